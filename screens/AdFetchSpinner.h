#pragma once
// A waiting overlay over an advert offer: it counts down from 9.99 s of game time on its label and
// hides itself once an advert for its placement is ready (checked every 0.5 s of game time). While
// it is up the offer shows its unavailable sprite with its pulse and video icons off; hidden, the
// available sprite, the pulse and the icons. The countdown has no effect of its own at 0.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/anim/ButtonAnimation.h"


class AdFetchSpinner : public engine::Component {
public:
    static constexpr float AD_CHECK_INTERVAL = 0.5f;
    static constexpr float kCountdown = 9.99f;

    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Image> imageTarget;
    std::string spriteAdUnavailable, spriteAdAvailable;  // sprite resource paths
    engine::Ref<YoYoButton> yoyoButton;
    engine::Ref<engine::GameObject> videoIcons;
    std::string adId = "ad_rewarded_skip_level";
    ENGINE_FIELDS(timerText, imageTarget, spriteAdUnavailable, spriteAdAvailable, yoyoButton, videoIcons, adId)

    bool adAvailable = false;
    float adCheckTimer = 0;
    float counterTimer = kCountdown;

    // Shows the spinner and starts its countdown and checks again.
    void Activate();
    void SetAdId(std::string id) { adId = std::move(id); }
    void CheckAdAvailable(bool force);
    void UpdateLabelTimer();
    void OnAdBecameAvailable();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowOffer(bool available);
};
