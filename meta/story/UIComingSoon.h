#pragma once
// The coming-soon panel (22): a preview picture, the four follow buttons with their gem badges and
// a back button; its entry animation restarts on every show. UIComingSoonStory is the page's
// looping decoration.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "engine/ui/RectTransform.h"
#include "meta/story/UISocialButtons.h"
#include "screens/UIPanel.h"

class UIComingSoon : public UIPanel, public SocialRewardBadges {
public:
    using SOCIALS = social::SOCIALS;
    engine::Ref<engine::GameObject> comingSoonPreview, allSocialButtonsContent;
    ENGINE_FIELDS_BASE(UIPanel, reward_DravikFB, reward_DravikInsta, reward_VorlixGamesFB, reward_VorlixGamesInsta,
                       rewardLabels, comingSoonPreview, allSocialButtonsContent)

    void Awake() override { InitReward(); }
    void OnEnable() override;
    void Show() override;
    void OnBackButton();
    void OnSocialButton(int social) { Press(*this, social, false); }
    void OnDravikFB() { OnSocialButton(0); }
    void OnDravikInsta() { OnSocialButton(1); }
    void OnVorlixFB() { OnSocialButton(2); }
    void OnVorlixInsta() { OnSocialButton(3); }

private:
    engine::Tween seq;
};

class UIComingSoonStory : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _moveUpDown, _underglow, _violetShine;
    ENGINE_FIELDS(_moveUpDown, _underglow, _violetShine)

    void Start() override;
};
