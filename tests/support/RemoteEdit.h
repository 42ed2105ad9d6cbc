#pragma once
// Tests change the delivered remote record field by field, on top of what is delivered now.
#include "foundation/VorlixKit.h"

namespace testsupport {

template <class Edit> void EditRemote(Edit edit) {
    VorlixKitGameConfig config = VorlixKit::gameConfig();
    edit(config);
    VorlixKit::SetGameConfig(config);
}

}  // namespace testsupport
