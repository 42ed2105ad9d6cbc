// Reward tokens: how a flock shares its amount, when its tokens appear, how they shrink and arrive,
// and how concurrent and destroyed flocks leave the counter at the stored amount.
#include <gtest/gtest.h>

#include <vector>

#include "combat/indicators/IndicatorComponents.h"
#include "combat/pickups/PickupComponents.h"
#include "combat/tokens/FlyingTokens.h"
#include "combat/tokens/TokenComponents.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/time/Time.h"
#include "foundation/Var.h"
#include "screens/UIController.h"
#include "screens/WidgetFixture.h"
#include "screens/header/UICurrencyHeader.h"

namespace {

using namespace engine;

// Each test starts a flock with Spawn, collects its tokens from beneath the UI camera, moves
// either time or the tokens themselves, and reads back the counter and activeFlocks. Bar() builds
// a currency bar whose shown number may lag the stored amount, and that gap is what the arrival
// tests watch close. The arrival tests put tokens straight on their target instead of waiting for
// the flight, so they decide which token lands when. Flock counts are static and outlive a flock's
// objects, so static state is reset on both sides of every test.
class RewardTokensTest : public testsupport::WidgetFixture {
protected:
    // A static SetUpTestSuite hides the base's, so the base's has to be called by name or its own
    // registrations would be skipped.
    static void SetUpTestSuite() {
        WidgetFixture::SetUpTestSuite();
        RegisterRenderComponents();
        RegisterIndicatorComponents();
        RegisterPickupComponents();
        RegisterTokenComponents();
    }
    void SetUp() override {
        WidgetFixture::SetUp();
        // Repeated here although TearDown does it too, so a test does not depend on what ran
        // before it in the same process.
        ResetIndicatorStatics();
        ResetTokenStatics();
        GameObject& camera = GameObject::Create("UICamera");
        camera.SetTag("UICamera");
        uiCamera = &camera.AddComponent<Camera>();
    }
    void TearDown() override {
        ResetIndicatorStatics();
        ResetTokenStatics();
        WidgetFixture::TearDown();
    }
    // The search includes inactive objects, so tokens that have not appeared yet are counted as
    // well. Objects already marked for destruction are left out. The tests index the result as
    // spawn order, with back() as the last token spawned.
    std::vector<FlyingCash*> Tokens() const {
        std::vector<FlyingCash*> all;
        for (FlyingCash* t : uiCamera->GetGameObject().GetComponentsInChildren<FlyingCash>(true))
            if (!t->GetGameObject().IsDestroying()) all.push_back(t);
        return all;
    }
    // A currency bar whose money counter sits at the top of the screen, shown as `shown`.
    UIMoney& Bar(int shown) {
        RectTransform& root = Rect("Bar", {1080, 150});
        // The root stays inactive until header.money is set, so the components are activated with
        // their counter already wired.
        root.GetGameObject().SetActive(false);
        root.GetGameObject().AddComponent<UIController>();
        auto& header = root.GetGameObject().AddComponent<UICurrencyHeader>();
        RectTransform& m = Rect("Money", {200, 100}, &root);
        m.SetAnchoredPosition({0, 800});
        UIMoney& money = m.GetGameObject().AddComponent<UIMoney>();
        header.money = &money;
        root.GetGameObject().SetActive(true);
        Step();
        // Written after the step, so the test starts from this number whatever activation put in
        // the counter.
        money._count = shown;
        return money;
    }

    Camera* uiCamera = nullptr;
};

TEST_F(RewardTokensTest, AFlockCarriesExactlyItsAmountOverAtMostMaxVisualTokens) {
    struct Case { int amount, maxVisual; std::vector<int> shares; };
    // 250 over 100 tokens gives 2 each; the first 99 carry 198 and the last takes the remaining
    // 52.
    std::vector<int> big(100, 2);
    big.back() = 52;
    for (const Case& c : std::vector<Case>{{250, 100, big}, {7, 100, std::vector<int>(7, 1)}, {0, 100, {}}, {5, 1, {5}}})
        EXPECT_EQ(FlyingTokenBase::Shares(c.amount, c.maxVisual), c.shares) << c.amount << " over " << c.maxVisual;

    FlyingCash::Spawn(250, 100, 10, 1, 1);
    const auto tokens = Tokens();
    ASSERT_EQ(tokens.size(), 100u);
    int sum = 0;
    // The whole amount must be handed out: shares that were only rounded down would total 200 and
    // lose 50.
    for (FlyingCash* t : tokens) sum += t->rewardAmount;
    EXPECT_EQ(sum, 250);
    EXPECT_EQ(tokens.back()->rewardAmount, 52) << "the last spawned carries the remainder";
    EXPECT_EQ(FlyingCash::activeFlocks, 1);
    EXPECT_EQ(FlyingGem::activeFlocks, 0) << "each currency counts its own flocks";
    FlyingCash::Spawn(0, 100, 10, 1, 1);
    EXPECT_EQ(FlyingCash::activeFlocks, 1) << "nothing to fly starts nothing";
}

// Token i of three is due at i/3 s, so the samples sit just before and just after 0.333 s and
// 0.667 s.
TEST_F(RewardTokensTest, ThreeTokensOverOneSecondAppearAThirdOfASecondApart) {
    FlyingCash::Spawn(3, 100, 10, 1, 1);
    const auto tokens = Tokens();
    ASSERT_EQ(tokens.size(), 3u);
    struct Sample { double at; std::vector<bool> shown; };
    for (const Sample& s : std::vector<Sample>{{0.0, {true, false, false}}, {0.32, {true, false, false}},
                                               {0.35, {true, true, false}}, {0.65, {true, true, false}},
                                               {0.68, {true, true, true}}}) {
        PlayTo(s.at);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(tokens[std::size_t(i)]->HasAppeared(), s.shown[std::size_t(i)]) << i << " at " << s.at;
    }
}

TEST_F(RewardTokensTest, ATokenShrinksOverItsLastStretchAndArrivesWithinTheSquaredDistance) {
    FlyingCash::Spawn(1, 100, 10, 0, 1);
    FlyingCash& token = *Tokens()[0];
    PlayTo(0.5);  // popped in
    ASSERT_TRUE(token.flying);
    // With offset, speed and acceleration at zero, UpdateFlying cannot move the token, so the
    // distances set below are exactly the ones it measures.
    token.offset = {0, 0};
    token.flySpeed = 0;
    token.flyAcceleration = 0;  // stands still, so the check is the shrink alone
    const Vector3 target = uiCamera->ViewportToWorldPoint(token.viewportFlyLocation);
    token.GetTransform().SetPosition({target.x + 0.5f, target.y, token.GetTransform().Position().z});  // d² = 0.25
    EXPECT_FALSE(token.UpdateFlying(0.01f));
    // Half a unit away the token is at half its original scale and has not arrived, hence the
    // false above.
    EXPECT_NEAR(token.visual->LocalScale().x, token.originalScale.x * 0.5f, 1e-4f);
    // 0.22² is 0.0484, just inside the 0.05 limit, so UpdateFlying reports the arrival.
    token.GetTransform().SetPosition({target.x + 0.22f, target.y, token.GetTransform().Position().z});  // d² < 0.05
    EXPECT_TRUE(token.UpdateFlying(0.01f));
}

// Shares here are 1 each, so the counter can be followed token by token: 990 plus the first
// flock's 4 is 994, five of the second flock bring 999, and the tenth token brings 1000. The
// expected 1000 needs a stored balance of zero before AddMoney.
TEST_F(RewardTokensTest, TwoFlocksAddTheirSharesAndOnlyTheLastArrivalShowsTheStoredAmount) {
    Var::AddMoney(1000);
    UIMoney& money = Bar(990);
    FlyingCash::Spawn(4, 100, 10, 0, 1);
    FlyingCash::Spawn(6, 100, 10, 0, 1);
    ASSERT_EQ(FlyingCash::activeFlocks, 2);
    auto tokens = Tokens();
    ASSERT_EQ(tokens.size(), 10u);
    // The first flock's tokens arrive one by one; its last one closes it but only adds.
    auto arrive = [&](FlyingCash* t) {
        // Places the token on its own target and marks it as flying, which skips the pop-in, so a
        // single step is enough for it to land.
        t->GetTransform().SetPosition(uiCamera->ViewportToWorldPoint(t->viewportFlyLocation));
        t->flying = true;
        Step();
    };
    for (int i = 0; i < 4; ++i) arrive(tokens[std::size_t(i)]);
    EXPECT_EQ(FlyingCash::activeFlocks, 1);
    EXPECT_EQ(money._count, 994);
    for (int i = 4; i < 9; ++i) arrive(tokens[std::size_t(i)]);
    EXPECT_EQ(money._count, 999);
    arrive(tokens[9]);
    EXPECT_EQ(FlyingCash::activeFlocks, 0);
    EXPECT_EQ(money._count, 1000) << "the stored amount";
}

// The counter starts at 48 with 50 stored, so five arriving shares of 1 would reach 53 without the
// cap. The second flock stays open meanwhile, which shows that the cap does not wait for the last
// flock.
TEST_F(RewardTokensTest, TheCounterNeverPassesTheStoredAmountAndADestroyedFlockCloses) {
    Var::AddMoney(50);
    UIMoney& money = Bar(48);  // the screen already showed most of it
    FlyingCash::Spawn(5, 100, 10, 0, 1);
    FlyingCash::Spawn(5, 100, 10, 0, 1);
    auto tokens = Tokens();
    for (int i = 0; i < 5; ++i) {
        tokens[std::size_t(i)]->GetTransform().SetPosition(uiCamera->ViewportToWorldPoint(tokens[std::size_t(i)]->viewportFlyLocation));
        tokens[std::size_t(i)]->flying = true;
    }
    // All five tokens of the first flock land in this one step.
    Step();
    EXPECT_EQ(money._count, 50);
    EXPECT_EQ(FlyingCash::activeFlocks, 1);
    // A scene reload takes the second flock's tokens before they arrive.
    for (int i = 5; i < 10; ++i) Destroy(&tokens[std::size_t(i)]->GetGameObject());
    Step();
    EXPECT_EQ(FlyingCash::activeFlocks, 0);
    // If the destroyed tokens had closed their flock more than once, the count would be below zero
    // and this new flock would not bring it to 1.
    FlyingCash::Spawn(1, 100, 10, 0, 1);
    EXPECT_EQ(FlyingCash::activeFlocks, 1) << "counts from zero again, never below";
}

TEST_F(RewardTokensTest, AKeyFlightThatNeverArrivesLetsItsCounterHide) {
    Var::AddKeys(2);
    RectTransform& root = Rect("Bar", {1080, 150});
    root.GetGameObject().SetActive(false);
    root.GetGameObject().AddComponent<UIController>();
    auto& header = root.GetGameObject().AddComponent<UICurrencyHeader>();
    RectTransform& k = Rect("Keys", {200, 100}, &root);
    k.SetAnchoredPosition({0, 800});
    UIKeys& keys = k.GetGameObject().AddComponent<UIKeys>();
    header.keys = &keys;
    root.GetGameObject().SetActive(true);
    Step();
    FlyingKey::Spawn(2, 100, 10, 0, 1);
    // Two tokens are in flight but the level is 1: the hold belongs to the flock, not to each
    // token.
    EXPECT_EQ(keys.noHideLevel, 1) << "held open for the flight";
    std::vector<FlyingKey*> tokens = uiCamera->GetGameObject().GetComponentsInChildren<FlyingKey>(true);
    ASSERT_EQ(tokens.size(), 2u);
    for (FlyingKey* token : tokens) Destroy(&token->GetGameObject());  // a scene reload takes them
    Step();
    EXPECT_EQ(FlyingKey::activeFlocks, 0);
    EXPECT_EQ(keys.noHideLevel, 0) << "the failed flight lets the counter go";
    // Runs two seconds' worth of steps, giving the released counter time to hide.
    Step(int(2.0f / kDt));
    EXPECT_FALSE(keys.GetGameObject().ActiveSelf()) << "it hides as after an arrival";
}

}  // namespace
