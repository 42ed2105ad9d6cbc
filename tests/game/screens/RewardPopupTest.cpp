// The reward popup and the prize card as a prize screen embeds them, in the shipped game scene:
// the laps title written or left to the owner, OnClose on every claim until replaced, a claimed
// cash prize flying at most 60 tokens and crediting nothing, a gun prize flying nothing, drags
// that turn a gun and not an amount, and a card that shows only its own kind and fades its
// claimed overlay in.
#include <gtest/gtest.h>

#include <string>

#include "combat/tokens/FlyingTokens.h"
#include "combat/tokens/UIWeeklyEventReward.h"
#include "combat/tokens/UIWeeklyEventRewardPopup.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/data/Resources.h"
#include "foundation/Var.h"
#include "support/GameSceneFixture.h"

namespace {

using RewardData = UIWeeklyEventReward::RewardData;
using Kind = UIWeeklyEventReward::RewardType;

// Each fixture test gets a fresh popup instantiated from its prefab under the scene's Canvas and
// holds it in popup_. The tests drive it through its own entry points, ShowForReward, then
// OnClaimButton or the drag handlers, and read the result from its public fields. Effects that
// need time, such as token flights, the throw after a drag and the overlay's fade, are read only
// after Seconds has run the scene. The card test builds its object by hand instead, and the
// equality test at the end needs no scene.
class RewardPopupTest : public testsupport::GameSceneFixture {
protected:
    // The base SetUp comes first because the Canvas is looked up in the scene. A fatal failure
    // here keeps the test body from running, so the tests use popup_ without checking it.
    void SetUp() override {
        GameSceneFixture::SetUp();
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        engine::GameObject* built =
            engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/UI/RewardPopup"), &canvas->GetTransform());
        ASSERT_NE(built, nullptr);
        popup_ = built->GetComponent<UIWeeklyEventRewardPopup>();
        ASSERT_NE(popup_, nullptr);
        Step();
    }
    std::string Title() const { return popup_->titleLabel->text; }
    // Tokens are looked for under the token camera, and those already being destroyed are not
    // counted. With no such camera the count is 0.
    static int CashTokens() {
        int n = 0;
        if (engine::Camera* cam = tokens_detail::TokenCamera())
            for (FlyingCash* t : cam->GetGameObject().GetComponentsInChildren<FlyingCash>(true))
                n += !t->GetGameObject().IsDestroying();
        return n;
    }
    // One move and its release share the same event data, so the release still carries the delta.
    // No frame runs in between, so a rotation read straight afterwards comes from the handlers
    // alone.
    static void Drag(UIWeeklyEventRewardPopup& popup, engine::Vector2 delta) {
        engine::PointerEventData data;
        data.delta = delta;
        popup.OnDrag(data);
        popup.OnEndDrag(data);
    }

    UIWeeklyEventRewardPopup* popup_ = nullptr;
};

TEST_F(RewardPopupTest, TheLapsTitleIsWrittenOnlyWhileAutoSetTitleIsOn) {
    popup_->ShowForReward(RewardData(Kind::CASH, 300, 5));
    EXPECT_EQ(Title(), "5 LAPS COMPLETED");
    EXPECT_TRUE(popup_->GetGameObject().ActiveSelf());
    EXPECT_TRUE(popup_->cashGroup->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup_->cashValue->text, "+300");

    // The flag goes off before the next showing, because ShowForReward is what writes the laps
    // title and would replace the text set here.
    popup_->autoSetTitle = false;
    popup_->OverrideTitleText("BASE GUN UNLOCKED");
    popup_->ShowForReward(RewardData(Kind::WEAPON, WeaponType::Akm, 0));
    EXPECT_EQ(Title(), "BASE GUN UNLOCKED") << "the owner's title stays";
    EXPECT_FALSE(popup_->cashGroup->GetGameObject().ActiveSelf()) << "one kind's view at a time";
    EXPECT_TRUE(popup_->gunGroup->GetGameObject().ActiveSelf());
    EXPECT_GT(popup_->previewParent->ChildCount(), 0) << "the gun's model stands in its box";
}

TEST_F(RewardPopupTest, OnCloseRunsOnEveryClaimUntilItIsReplaced) {
    int first = 0, second = 0;
    // The callback refers to a local counter, so no claim may run once the test body has ended.
    popup_->OnClose = [&] { ++first; };
    // A second round is needed to tell a callback that stays from one dropped after its first use.
    for (int i = 0; i < 2; ++i) {
        popup_->ShowForReward(RewardData(Kind::GEMS, 5, 1));
        popup_->OnClaimButton();
        EXPECT_FALSE(popup_->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(first, 2) << "not cleared after use";
    popup_->OnClose = [&] { ++second; };
    popup_->ShowForReward(RewardData(Kind::GEMS, 5, 1));
    popup_->OnClaimButton();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(RewardPopupTest, ACashPrizeFliesAtMostSixtyTokensAndCreditsNothingAndAGunFliesNone) {
    const int money = Var::GetMoney();
    popup_->ShowForReward(RewardData(Kind::CASH, 300, 0));
    popup_->OnClaimButton();
    EXPECT_EQ(CashTokens(), 60) << "300 coins as 60 tokens";
    // The balance is compared only after the flights have ended, so a credit paid on landing would
    // show up too.
    Seconds(8);
    EXPECT_EQ(Var::GetMoney(), money) << "the popup only moves the display";
    EXPECT_EQ(CashTokens(), 0);

    popup_->ShowForReward(RewardData(Kind::WEAPON, WeaponType::Akm, 0));
    popup_->OnClaimButton();
    EXPECT_EQ(CashTokens(), 0) << "a gun flies nothing";
}

TEST_F(RewardPopupTest, DragsTurnAGunButNotAnAmount) {
    popup_->ShowForReward(RewardData(Kind::HAMMER, 20, 0));
    Drag(*popup_, {100, 40});
    EXPECT_EQ(popup_->previewRotation, engine::Vector3(0)) << "an amount does not turn";

    popup_->ShowForReward(RewardData(Kind::WEAPON, WeaponType::Akm, 0));
    EXPECT_EQ(popup_->previewRotation, engine::Vector3(0)) << "every showing starts level";
    Drag(*popup_, {100, 40});
    // Both axes turn by -0.3 degrees per unit of drag: 100 sideways gives -30 about y, and 40
    // vertically gives -12 about x.
    EXPECT_FLOAT_EQ(popup_->previewRotation.y, -30);
    EXPECT_FLOAT_EQ(popup_->previewRotation.x, -12);
    // The holder's angle reads back within a full turn, so -30 becomes 360 - 30 = 330.
    EXPECT_FLOAT_EQ(popup_->previewParent->LocalEulerAngles().y, 330) << "the holder turns with it";
    Seconds(10);
    EXPECT_NEAR(popup_->previewRotation.x, 0, 1) << "the throw dies out and the tilt eases back to level";
}

TEST_F(RewardPopupTest, ACardShowsOnlyItsPrizesKindAndItsClaimedOverlay) {
    engine::GameObject& object = engine::GameObject::CreateWith<engine::RectTransform>("Card");
    UIWeeklyEventReward& card = object.AddComponent<UIWeeklyEventReward>();
    auto group = [&](const char* name) {
        engine::GameObject& o = engine::GameObject::CreateWith<engine::RectTransform>(name, &object.GetTransform());
        return engine::Ref<engine::CanvasGroup>(&o.AddComponent<engine::CanvasGroup>());
    };
    auto label = [&](const char* name) {
        engine::GameObject& o = engine::GameObject::CreateWith<engine::RectTransform>(name, &object.GetTransform());
        return engine::Ref<engine::Text>(&o.AddComponent<engine::Text>());
    };
    card.cashGroup = group("Cash");
    card.gemsGroup = group("Gems");
    card.hammerGroup = group("Hammer");
    card.weaponsGroup = group("Gun");
    card.outfitGroup = group("Outfit");
    card.claimedOverlay = group("Claimed");
    card.cashRewardLabel = label("CashLabel");
    card.hammerRewardLabel = label("HammerLabel");
    card.rewardRequirement = label("Laps");
    // Joins the names of all active views, so a view left on by mistake gives a text such as "cash
    // hammer" and fails the comparison.
    auto shown = [&] {
        std::string kinds;
        // Naming std::pair on the first entry fixes the list's element type, which the bare braces
        // after it convert to.
        for (const auto& [name, g] : {std::pair{"cash", card.cashGroup}, {"gems", card.gemsGroup},
                                      {"hammer", card.hammerGroup}, {"gun", card.weaponsGroup}, {"outfit", card.outfitGroup}})
            if (g->GetGameObject().ActiveSelf()) kinds += std::string(kinds.empty() ? "" : " ") + name;
        return kinds;
    };
    card.Init(RewardData(Kind::HAMMER, 20, 10), true);
    EXPECT_EQ(shown(), "hammer");
    EXPECT_EQ(card.hammerRewardLabel->text, "+20");
    EXPECT_FLOAT_EQ(card.claimedOverlay->alpha, 1);
    // The same card is filled again on purpose: a new one could not show that the previous kind's
    // view is switched off.
    card.Init(RewardData(Kind::CASH, 500, 25), false);
    EXPECT_EQ(shown(), "cash") << "the hammer view goes";
    EXPECT_EQ(card.cashRewardLabel->text, "+500");
    EXPECT_EQ(card.rewardRequirement->text, "25");
    EXPECT_FLOAT_EQ(card.claimedOverlay->alpha, 0) << "Init applies the state at once";
    card.SetClaimed(true, true);
    // This is halfway through the fade, and the wide bounds accept any partly faded value without
    // fixing the curve.
    Seconds(0.25f);
    EXPECT_GT(card.claimedOverlay->alpha, 0.1f);
    EXPECT_LT(card.claimedOverlay->alpha, 0.9f) << "fading in over 0.5 s";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(card.claimedOverlay->alpha, 1);
}

// Code that compares two rewards to notice a change will not see a different outfit, while a
// different lap count or weapon does make them unequal.
TEST(RewardDataTest, TheOutfitTakesNoPartInEquality) {
    EXPECT_EQ(RewardData(Kind::OUTFIT, Unlocks::Outfit::Mario, 3), RewardData(Kind::OUTFIT, Unlocks::Outfit::PinkGirl, 3));
    EXPECT_NE(RewardData(Kind::CASH, 100, 3), RewardData(Kind::CASH, 100, 4));
    EXPECT_NE(RewardData(Kind::WEAPON, WeaponType::Akm, 0), RewardData(Kind::WEAPON, WeaponType::Pistol, 0));
}

}  // namespace
