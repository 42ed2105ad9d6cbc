// In-level shops: the hero stops, the shop opens with its counters and the level advance, its
// screen shows half a second of real time later, and closing it ends the level while the hero
// runs off and the camera stays.
#include "EndModFixture.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderComponents.h"
#include "game/Game.h"
#include "foundation/Var.h"
#include "level/camera/CameraController.h"
#include "level/modifiers/ShopMod.h"
#include "screens/UIController.h"
#include "screens/UIPanel.h"

using engine::GameObject;

namespace {

// Adds a canvas with one hidden panel for each screen a shop can open, and a camera that follows
// the hero, so both the opening of a screen and the release of the camera can be seen.
class ShopModTest : public EndModFixture {
protected:
    void SetUp() override {
        EndModFixture::SetUp();
        GameObject& canvas = GameObject::Create("Canvas");
        for (UI id : {UI::Shop, UI::ChestRoom, UI::SecretShop, UI::Slots, UI::BonusShop}) {
            GameObject& panel = GameObject::Create(EnumName(id), &canvas.GetTransform());
            panel.AddComponent<UIPanel>().type = id;
            panel.SetActive(false);
        }
        // Added after the panels, because the controller registers the panels it finds when it
        // awakes.
        ui_ = &canvas.AddComponent<UIController>();
        GameObject& rig = GameObject::Create("Rig");
        camera_ = &rig.AddComponent<CameraController>();
        GameObject::Create("Main Camera", &rig.GetTransform()).SetTag("MainCamera");
        // Gives the camera a target from the start, so that a null target later really means the
        // shop let go of the hero.
        camera_->SetPlayer(&player_->GetTransform(), true);
    }

    // Returns the first panel whose own active flag is set, or null if none is open. It can tell
    // which screen is up only if earlier ones have been hidden.
    UIPanel* OpenPanel() const {
        for (auto& [id, panel] : ui_->panels)
            if (panel && panel->GetGameObject().ActiveSelf()) return panel.Get();
        return nullptr;
    }

    UIController* ui_ = nullptr;
    CameraController* camera_ = nullptr;
};

}  // namespace

TEST_F(ShopModTest, EachShopTypeOpensItsScreenAndOnlyWeaponAndCaseShopsCountTheShop) {
    struct Case {
        ShopMod::ShopType type;
        UI panel;
        bool counts;
    };
    const Case cases[] = {
        {ShopMod::ShopType::Invalid, UI::Shop, false},  {ShopMod::ShopType::Weapon, UI::Shop, true},
        {ShopMod::ShopType::Case, UI::ChestRoom, true}, {ShopMod::ShopType::Secret, UI::SecretShop, false},
        {ShopMod::ShopType::Skins, UI::Slots, false},   {ShopMod::ShopType::Bonus, UI::BonusShop, false},
    };
    VorlixKitGameConfig remote;
    // Differs from the 1 written to the counter in each pass, so a restarted cooldown reads 9 and
    // an untouched one 1.
    remote.shop_cooldown = 9;
    VorlixKit::SetGameConfig(remote);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // Both counters persist between passes and are written anew each time: a counting shop
        // takes them from 1 and 3 to 9 and 4, while the others must leave 1 and 3 as they are.
        Var::SetInt(Var::shop_cooldown, 1);
        Var::SetInt(Var::shop_index, 3);
        auto& shop = GameObject::Create("Shop").AddComponent<ShopMod>();
        shop.openAt.type = c.type;
        shop.openAt.openAt = 0.5f;
        int advances = 0;
        const engine::Subscription sub = ShopMod::OnNextLevel.Subscribe([&] { ++advances; });
        shop.OnStart(player_);
        // 0.49 is short of openAt, 0.5 opens the shop, and 0.8 checks that later progress does not
        // open it again.
        shop.Evaluate(0.49f);
        EXPECT_EQ(advances, 0);
        shop.Evaluate(0.5f);
        shop.Evaluate(0.8f);
        EXPECT_EQ(advances, 1) << "the shop opens once";
        EXPECT_EQ(Var::GetInt(Var::shop_cooldown), c.counts ? 9 : 1);
        EXPECT_EQ(Var::GetInt(Var::shop_index), c.counts ? 4 : 3);

        time_->SetScale(0.01f);  // the screen waits for real time, not game time
        // 0.4 s and then 0.15 s add up to 0.55 s of real time, just past the half second. At scale
        // 0.01 that is merely 0.0055 s of game time, so a delay counted in game time would leave
        // the screen closed.
        engine_.Step(0.4f);
        EXPECT_EQ(OpenPanel(), nullptr);
        engine_.Step(0.15f);
        UIPanel* open = OpenPanel();
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->type, c.panel);
        // Hidden before the next pass, since OpenPanel would otherwise find this screen again. The
        // scale is restored for the same reason: it would carry over.
        open->Hide();
        time_->SetScale(1);
        engine::Destroy(&shop.GetGameObject());
        engine_.Step(0.02f);
    }
}

TEST_F(ShopModTest, TheHeroStopsAtTheShopAndRunsOnWhenItsScreenCloses) {
    PathSegmentSet* set = MakeSet("P", {10, 10, 10});
    auto& shop = SegmentObject(set, 1).AddComponent<ShopMod>();
    shop.openAt.type = ShopMod::ShopType::Case;
    std::vector<bool> finishes;
    const engine::Subscription sub = Player::OnFinish.Subscribe([&](bool next) { finishes.push_back(next); });

    player_->Init({set}, 0);
    player_->StartRun();
    // Stopping at the shop already ends the hero's alive state, although the finish event is
    // raised later, when the screen closes.
    StepUntil([&] { return !player_->IsAlive(); }, 3);
    EXPECT_EQ(player_->CurveIndex(), 1);
    EXPECT_NEAR(player_->MoveProgress(), 0.42f, 0.03f) << "stopped at stopAt (with the move of that frame)";
    const float stoppedAt = player_->GetTransform().Position().z;
    // 30 steps of 0.02 s make 0.6 s, which is long enough for the delayed screen to appear while
    // the hero must not move.
    for (int i = 0; i < 30; ++i) Step(0.02f);
    EXPECT_FLOAT_EQ(player_->GetTransform().Position().z, stoppedAt) << "he waits while the shop is up";
    EXPECT_TRUE(shop.openAt.done) << "both default to 0.4: the shop opens in the frame the hero stops";

    UIPanel* open = ui_->GetPanel<UIPanel>(UI::ChestRoom);
    ASSERT_TRUE(open->GetGameObject().ActiveSelf());
    EXPECT_TRUE(finishes.empty());
    // Closing the screen is what ends the level: the finish event, the hero's departure and the
    // camera's release follow within this call, before another frame runs.
    open->Hide();
    EXPECT_EQ(finishes, std::vector<bool>{false}) << "closing the shop ends the level without a second advance";
    EXPECT_TRUE(player_->IsJustMovingAway());
    EXPECT_EQ(camera_->Target(), nullptr) << "the camera stays behind";
    // Half a second of frames; more than 4 units in that time shows a real run and not a leftover
    // drift.
    for (int i = 0; i < 25; ++i) Step(0.02f);
    EXPECT_GT(player_->GetTransform().Position().z, stoppedAt + 4) << "the hero runs off";
}

TEST_F(ShopModTest, AShopWhoseScreenIsMissingClosesAtOnce) {
    // The panel is gone only after the step, so the controller is awakened again after it;
    // otherwise it would still hold an entry for the lost panel.
    engine::Destroy(&ui_->GetPanel<UIPanel>(UI::BonusShop)->GetGameObject());
    engine_.Step(0.02f);
    ui_->Awake();  // registers the panels left
    auto& shop = GameObject::Create("Shop").AddComponent<ShopMod>();
    shop.openAt.type = ShopMod::ShopType::Bonus;
    std::vector<bool> finishes;
    const engine::Subscription sub = Player::OnFinish.Subscribe([&](bool next) { finishes.push_back(next); });
    engine::LogCapture log;
    shop.OnStart(player_);
    shop.Evaluate(1);
    // Covers the half-second wait, after which the missing screen is noticed. The level then ends
    // as if a screen had been closed, so the hero is not left standing at the shop.
    engine_.Step(0.6f);
    EXPECT_TRUE(log.Contains("Missing UI")) << log.Text();
    EXPECT_EQ(finishes, std::vector<bool>{false});
    EXPECT_TRUE(player_->IsJustMovingAway());
}

TEST_F(ShopModTest, TheShippedShopPatternsOpenTheirOwnScreens) {
    engine::RegisterRenderComponents();
    game::RegisterComponents();
    engine::Resources::SetRoot(SLOWMO_ASSET_DIR);
    const std::pair<const char*, UI> cases[] = {
        {"shop", UI::Shop}, {"CaseShop", UI::ChestRoom}, {"SecretShop", UI::SecretShop},
        {"SkinShop", UI::Slots}, {"BonusShop", UI::BonusShop},
    };
    for (const auto& [name, panel] : cases) {
        SCOPED_TRACE(name);
        auto pattern = engine::Resources::Load<engine::Template>(std::string("Prefabs/Patterns/Default/shop/") + name);
        ASSERT_NE(pattern, nullptr);
        // The template's prototype is inspected directly, with no instance made and no shop
        // opened; PanelFor gives the screen that the stored type leads to.
        const std::vector<ShopMod*> shops = pattern->Prototype().GetComponentsInChildren<ShopMod>(true);
        ASSERT_EQ(shops.size(), 1u);
        EXPECT_EQ(ShopMod::PanelFor(shops[0]->openAt.type), panel);
    }
}
