#include "foundation/GameServices.h"

#include "engine/core/Engine.h"
#include "engine/data/KeyValueStore.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"

namespace GameServices {

void Restart(bool save) {
    Var::ChangeSceneToGameplay();
    if (save) engine::Engine::Store().Flush();
}

void ShowInterstitial(std::string_view placement, int level) {
    if (level < VorlixKit::gameConfig().interstitial_min_level) return;
    if (VorlixKit::showInterstitial(placement, &OnInterstitialFinished, 0)) {
        interstitialPlaying = true;
        Var::AddToInt(Var::interstitials_watched, 1);
    }
}

}  // namespace GameServices
