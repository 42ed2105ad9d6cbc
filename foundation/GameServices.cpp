/*
 * Passes game code's requests on to the scene change, the store and the SDK's adverts. An
 * interstitial marks interstitialPlaying until its close callback clears it, while a rewarded
 * advert keeps no state here and answers through onClose.
 */
#include "foundation/GameServices.h"

#include "engine/core/Engine.h"
#include "engine/data/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "foundation/Debugger.h"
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
        // Set only after the SDK has accepted, so a refused request leaves no flag waiting for a
        // close callback.
        interstitialPlaying = true;
        Var::AddToInt(Var::interstitials_watched, 1);
    }
}

bool IsRewardedAvailable(std::string_view placement) { return VorlixKit::isRewardedAvailable(placement); }

void ShowRewarded(std::string_view placement, std::function<void(bool)> onClose) {
    if (Debugger::adsAutoFinish) {
        onClose(true);
        return;
    }
    // The callback is moved into the lambda, which keeps it alive however late the SDK answers.
    VorlixKit::showRewarded(placement, [onClose = std::move(onClose)](bool rewarded) {
        try {
            onClose(rewarded);
        } catch (const std::exception& e) {
            engine::Log::Error("Cought: ", e.what());
        } catch (...) {
            engine::Log::Error("Cought: an unknown failure");
        }
    });
}

bool CheckConnection() { return engine::Web::InternetReachable(); }

}  // namespace GameServices
