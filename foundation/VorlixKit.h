#pragma once
// The game's side of the publisher SDK. For now only the remote-configuration record; the bridge
// (adverts, analytics, consent, texts) grows here over the engine's SDK stand-in.
#include <memory>

#include "foundation/VorlixKitGameConfig.h"

class VorlixKit {
public:
    // The current record: built-in defaults until the SDK delivers one. Main thread: read a field
    // and use it at once; the reference is good until the next SetGameConfig.
    static const VorlixKitGameConfig& gameConfig();

    // The current record for another thread (the heavy configuration's worker): immutable, and
    // kept alive by the pointer even if a newer record is delivered meanwhile.
    static std::shared_ptr<const VorlixKitGameConfig> GameConfigSnapshot();

    // Main thread: the SDK's delivery, and tests. A newer record takes effect at the next read.
    static void SetGameConfig(VorlixKitGameConfig config);
};
