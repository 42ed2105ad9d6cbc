// The remote configuration as the server delivers it: the delivery, then the game's record of it.
#include "engine/sdk/SdkRemoteConfig.h"
#include "foundation/VorlixKitGameConfig.h"
#include "fuzz/FuzzTarget.h"

SLOWMO_FUZZ_TARGET(remote_record) {
    fuzz::Boot();
    const engine::SdkRemoteConfig delivery = engine::SdkRemoteConfig::Parse(input, "fuzz", 1700000000);
    VorlixKitGameConfig::Read(delivery.gameSettings);
}
