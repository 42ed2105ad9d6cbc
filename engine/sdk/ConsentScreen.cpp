#include "engine/sdk/ConsentScreen.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"

namespace engine {

void ConsentScreen::Update() {
    if (held_ || closed_) return;
    secondsLeft -= Time::UnscaledDeltaTime();
    if (secondsLeft <= 0) Close(true);
}

void ConsentScreen::Close(bool accepted) {
    if (closed_) return;
    closed_ = true;
    // A screen left over from an SDK that was replaced tells nobody.
    if (Sdk::Exists() && Sdk::Instance().CurrentConsentScreen() == this) Sdk::Instance().ConsentClosed(accepted);
    Destroy(&GetGameObject());
}

}  // namespace engine
