// The stones power: which stone each shot of the glove fires, the glove's glow, the stone pips'
// colours, the power button, and the power itself holding the game at 0.15 for 0.7 s of game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/core/Gun.h"
#include "combat/core/Weapons.h"
#include "combat/indicators/BulletIndicator.h"
#include "combat/indicators/GloveGun.h"
#include "combat/indicators/InfinityProjectileCreator.h"
#include "combat/indicators/PowerStones.h"
#include "combat/indicators/ThanosPowerButton.h"
#include "combat/indicators/UIStoneBullet.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/Resources.h"
#include "engine/time/Time.h"
#include "engine/time/Tweens.h"
#include "foundation/GameResources.h"
#include "foundation/TimeScaleController.h"
#include "foundation/Var.h"
#include "foundation/records/WeaponsData.h"
#include "level/camera/PowerEvents.h"
#include "screens/WidgetFixture.h"
#include "support/GameBoot.h"

namespace {

using namespace engine;

// Sets the list of collected stones in a bare catalogue, then checks what follows from it: the
// projectile index, the glowing stone on the glove, the pip colours and the power button. The
// position in the list is the order of shots, and the number stored there is the stone's colour,
// so one list drives all of these. Activating the button empties the list, raises the power events
// and holds the time scale until a delayed end, or a scene load, releases it. The fixture collects
// error logs, so tests can also check that missing data is reported and how often.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

class StonesPowerTest : public testsupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // The sink keeps only errors and captures this, so it must be removed before the fixture
        // goes away.
        sink_ = Log::AddSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) errors.emplace_back(m);
        });
        GameObject& object = GameObject::Create("GameResources");
        // The catalogue is inactive while its colours are filled in, so it is activated with the
        // three colours in place.
        object.SetActive(false);
        catalogue = &object.AddComponent<GameResources>();
        catalogue->stoneColors = {kRed, kGreen, kBlue};
        object.SetActive(true);
        time = &GameObject::Create("Time").AddComponent<TimeScaleController>();
        errors.clear();  // a catalogue without its pages says so; not what these tests watch
    }
    void TearDown() override {
        // Removed first, so nothing logged during the rest of the teardown reaches the captured
        // fixture.
        Log::RemoveSink(sink_);
        // The time scale is global, and a test that ends while the power holds 0.15 would slow the
        // next one.
        Time::SetTimeScale(1);
        WidgetFixture::TearDown();
    }
    // Replaces the whole list in collection order. Repeats are allowed, and an empty list means no
    // stones.
    void SetStones(std::vector<std::int32_t> stones) { catalogue->unlocks.warlordStones = std::move(stones); }

    // Named, otherwise empty templates, enough where a test only asks which template was chosen.
    static std::vector<std::shared_ptr<Template>> Projectiles(int count) {
        std::vector<std::shared_ptr<Template>> list;
        for (int i = 0; i < count; ++i) {
            const std::string name = "Stone" + std::to_string(i);
            list.push_back(Template::FromJson(Json{{"name", name}}, "test/" + name));
        }
        return list;
    }
    // A stone indicator of `pips` pips, each a UIStoneBullet over its lit child, body and glow.
    StoneBulletIndicator& StonePips(int pips) {
        RectTransform& row = Rect("Stones", {300, 50});
        for (int i = 0; i < pips; ++i) {
            RectTransform& pip = Rect("Pip", {20, 20}, &row);
            Rect("Lit", {20, 20}, &pip);
            Image& body = Rect("Body", {20, 20}, &pip).GetGameObject().AddComponent<Image>();
            Image& glow = Rect("Glow", {20, 20}, &pip).GetGameObject().AddComponent<Image>();
            UIStoneBullet& bullet = pip.GetGameObject().AddComponent<UIStoneBullet>();
            bullet.image = &body;
            bullet.glowRef = &glow;
        }
        // The indicator is added last, when the pips are already children of the row.
        return row.GetGameObject().AddComponent<StoneBulletIndicator>();
    }
    // Pips are the row's direct children in the order StonePips made them, so child i is pip i.
    static UIStoneBullet& PipOf(StoneBulletIndicator& row, int i) {
        return *row.GetTransform().GetChild(i)->GetGameObject().GetComponent<UIStoneBullet>();
    }
    // A glove with one glow per colour of the catalogue.
    GloveGun& Glove() {
        GameObject& object = GameObject::Create("Glove");
        GloveGun& glove = object.AddComponent<GloveGun>();
        // Six glows cover stone numbers 0 to 5, so a stone's number is also the index of its glow.
        for (int i = 0; i < 6; ++i) glove.stoneGlows.emplace_back(&GameObject::Create("Glow", &object.GetTransform()));
        return glove;
    }
    // Returns the index of the one lit glow, -1 when none is lit and -2 when several are.
    // Comparing with an index therefore also proves that no other glow is on.
    static int LitGlow(const GloveGun& glove) {
        int lit = -1;
        for (int j = 0; j < int(glove.stoneGlows.size()); ++j)
            if (glove.stoneGlows[std::size_t(j)]->ActiveSelf()) lit = lit == -1 ? j : -2;
        return lit;
    }
    // Builds a button with its three images wired but not yet toggled, so a test can set the
    // stones first and then call Toggle.
    ThanosPowerButton& Button() {
        RectTransform& root = Rect("Power", {100, 100});
        ThanosPowerButton& button = root.GetGameObject().AddComponent<ThanosPowerButton>();
        button.glow = &Rect("Glow", {242, 242}, &root).GetGameObject().AddComponent<Image>();
        button.darkness = &Rect("Dark", {100, 100}, &root).GetGameObject().AddComponent<Image>();
        button.progress = &Rect("Progress", {100, 100}, &root).GetGameObject().AddComponent<Image>();
        return button;
    }

    GameResources* catalogue = nullptr;
    TimeScaleController* time = nullptr;
    std::vector<std::string> errors;
    int sink_ = 0;
};

// A stone's template index is its number plus one, because index 0 is the plain projectile. With 5
// bullets left the first shot is being fired: position 5 - 5 = 0 holds stone 3, so index 4. With 0
// left, position 5 holds stone 2, so index 3.
TEST_F(StonesPowerTest, AFullMagazineFiresTheStonesInTheOrderCollected) {
    SetStones({3, 1, 4, 0, 5, 2});
    // Bullets left once each of the six shots is counted off, and the template index it fires.
    struct Shot { int left, index; };
    for (const Shot s : std::vector<Shot>{{5, 4}, {4, 2}, {3, 5}, {2, 1}, {1, 6}, {0, 3}})
        EXPECT_EQ(InfinityProjectileCreator::ProjectileIndex(s.left, 7), s.index) << s.left;
    // Six left would give position -1; it is clamped to 0, which is stone 3 and index 4 again.
    EXPECT_EQ(InfinityProjectileCreator::ProjectileIndex(6, 7), 4) << "a count above the magazine clamps to shot one";

    GloveGun& glove = Glove();
    // The glove counts bullets before the shot, while ProjectileIndex counts them after it. Six
    // here and five there both mean the first shot.
    glove.OnBulletCountChanged(6);
    EXPECT_EQ(LitGlow(glove), -1) << "not aiming";
    // Aiming lights the glow for the count received earlier; no new count is needed.
    glove.OnWeaponToggled(true);
    EXPECT_EQ(LitGlow(glove), 3) << "six left: the first shot's stone";
    glove.OnBulletCountChanged(4);
    // Four left means two shots are gone, so position 2 is next and holds stone 4.
    EXPECT_EQ(LitGlow(glove), 4);

    SetStones({3, 1});
    // Three left is position 2, but the list now holds only positions 0 and 1.
    EXPECT_EQ(InfinityProjectileCreator::ProjectileIndex(3, 7), 0) << "past the stones: the plain projectile";
    glove.OnBulletCountChanged(4);
    EXPECT_EQ(LitGlow(glove), -1);
}

TEST_F(StonesPowerTest, TheShippedCatalogueHoldsTheStoneGloveWithAProjectilePerStoneColour) {
    testsupport::RegisterGameComponents();  // the gun model's parts and its bullets
    const auto page = Resources::Load<WeaponsData>("Data/Weapons/ultimate");
    ASSERT_NE(page, nullptr);
    // The iterator points into page->list, so page has to stay alive for as long as entry is used.
    const auto entry = std::ranges::find(page->list, std::string("glove"), &WeaponsData::WeaponData::resourceRightName);
    ASSERT_NE(entry, page->list.end()) << "an ultimate gun is the stone glove";
    EXPECT_EQ(entry->magazineSize, GloveGun::kMagazine) << "one shot per stone";
    GameObject* model = Instantiate(Weapons::GetPrefab(*entry));
    ASSERT_NE(model, nullptr) << (errors.empty() ? std::string() : errors.front());
    GloveGun* glove = model->GetComponent<GloveGun>();
    const auto* creator = model->GetComponent<InfinityProjectileCreator>();
    ASSERT_TRUE(glove && creator);
    // Stone numbers run from 0 to 5 and are shifted by one, so the highest index is 6 and seven
    // templates are needed.
    ASSERT_EQ(creator->stoneProjectiles.size(), 7u) << "the plain bullet, then one per stone colour";
    for (const auto& projectile : creator->stoneProjectiles) EXPECT_NE(projectile, nullptr);
    ASSERT_EQ(glove->stoneGlows.size(), 6u);
    // The first stone is 2 and not 0, so a glow chosen by shot position instead of stone number
    // would fail the check below.
    SetStones({2, 0});
    glove->OnBulletCountChanged(6);
    glove->OnWeaponToggled(true);
    EXPECT_EQ(LitGlow(*glove), 2) << "the first shot's stone glows";
}

TEST_F(StonesPowerTest, WithoutStonesTheGloveFiresPlainAndLightsNothingAndTheButtonIsDark) {
    SetStones({});
    // Every count a magazine of six can show, both ends included, must give the plain projectile.
    for (int left = 0; left <= 6; ++left) EXPECT_EQ(InfinityProjectileCreator::ProjectileIndex(left, 7), 0) << left;
    GloveGun& glove = Glove();
    glove.OnWeaponToggled(true);
    glove.OnBulletCountChanged(6);
    EXPECT_EQ(LitGlow(glove), -1);

    StoneBulletIndicator& pips = StonePips(3);
    pips.SetBullets(3, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PipOf(pips, i).image->color, Color(1)) << i;
        EXPECT_FALSE(PipOf(pips, i).glowRef->GetGameObject().ActiveSelf()) << i;
    }

    ThanosPowerButton& button = Button();
    // Toggling on with no stones still shows the button, but in its dark state with an empty
    // progress image.
    button.Toggle(true);
    EXPECT_FALSE(ThanosPowerButton::CanBeActive());
    EXPECT_TRUE(button.darkness->GetGameObject().ActiveSelf());
    EXPECT_FALSE(button.glow->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(button.progress->FillAmount(), 0);
    EXPECT_TRUE(errors.empty());
}

// Covers two gaps in the data: no stone templates at all, where the gun's own bullet is used, and
// too few templates for a stone's number, where one of the existing templates stands in. Both are
// reported as errors, but a projectile is still returned.
TEST_F(StonesPowerTest, AGloveWithoutStoneTemplatesFiresItsOwnBulletAndSaysSoOnce) {
    SetStones({1, 2});
    GameObject& object = GameObject::Create("Glove");
    Gun& gun = object.AddComponent<Gun>();
    gun.bullet = Projectiles(1)[0];
    InfinityProjectileCreator& creator = object.AddComponent<InfinityProjectileCreator>();
    EXPECT_EQ(creator.GetProjectilePrefab(), gun.bullet);
    // The second call gives the same bullet without a second error, so a whole magazine does not
    // flood the log.
    EXPECT_EQ(creator.GetProjectilePrefab(), gun.bullet);
    EXPECT_EQ(errors.size(), 1u);

    creator.stoneProjectiles = Projectiles(2);  // no template for colour 2
    errors.clear();
    EXPECT_TRUE(creator.GetProjectilePrefab()) << "no hero: shot six, past the stones";
    // The sixth stone is number 6, which asks for index 7, while only indices 0 and 1 exist.
    SetStones({1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(creator.GetProjectilePrefab()) << "a random stone template";
    // The list was cleared before both calls, so this single entry also shows that the plain shot
    // before it logged nothing.
    EXPECT_EQ(errors, std::vector<std::string>{"Missing data in bullet creation"});
}

// Pip i takes the colour of stone i, wrapped by the number of catalogue colours: stone 2 is blue,
// and stone 4 gives 4 % 3 = 1, green. The third pip has no stone and stays white with its glow
// off.
TEST_F(StonesPowerTest, StonePipsTakeTheColourOfTheStoneTheirShotFiresAndTurnWhiteAfterThePower) {
    SetStones({2, 4});  // 4 wraps round the three colours to green
    StoneBulletIndicator& pips = StonePips(3);
    pips.SetBullets(3, 3);
    EXPECT_EQ(PipOf(pips, 0).image->color, kBlue);
    EXPECT_EQ(PipOf(pips, 1).image->color, kGreen);
    EXPECT_EQ(PipOf(pips, 2).image->color, Color(1));
    EXPECT_FLOAT_EQ(PipOf(pips, 0).glowRef->color.a, 0.5f);
    EXPECT_TRUE(PipOf(pips, 1).glowRef->GetGameObject().ActiveSelf());
    EXPECT_FALSE(PipOf(pips, 2).glowRef->GetGameObject().ActiveSelf());

    SetStones({});
    // Only the event is raised, without another SetBullets, so the pips must recolour themselves
    // in response to it.
    PowerEvents::OnPowerActivated.Invoke();
    EXPECT_EQ(PipOf(pips, 0).image->color, Color(1));
    EXPECT_FALSE(PipOf(pips, 0).glowRef->GetGameObject().ActiveSelf());
}

// Follows one activation from a full set of six stones to its end. The hold is counted in scaled
// time, so the slowdown it causes also stretches it in real time.
TEST_F(StonesPowerTest, ThePowerSpendsAndStoresTheStonesAndHoldsPointOneFiveForPointSevenSecondsOfGameTime) {
    SetStones({0, 1, 2, 0, 1, 2});
    ThanosPowerButton& button = Button();
    button.Toggle(true);
    ASSERT_TRUE(ThanosPowerButton::CanBeActive());
    EXPECT_TRUE(button.glow->GetGameObject().ActiveSelf());
    EXPECT_FALSE(button.darkness->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(button.progress->FillAmount(), 1);

    int started = 0, ended = 0;
    auto a = PowerEvents::OnPowerActivated.Subscribe([&] { ++started; });
    auto b = PowerEvents::OnPowerDeactivated.Subscribe([&] { ++ended; });
    button.Activate();
    EXPECT_FALSE(button.GetGameObject().ActiveSelf());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(PowerStones::Count(), 0);
    // Reads the stored text rather than the catalogue, since an emptied list in memory alone would
    // bring the stones back after a restart.
    const std::string stored = Engine::Store().GetString(Var::unlocks);
    EXPECT_NE(stored.find("\"warlordStones\":[]"), std::string::npos) << stored;
    EXPECT_FALSE(Engine::Store().HasUnflushedChanges()) << "written to the file at once";
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.15f);

    // While the power runs, other callers of SetScale must not change the effective scale.
    time->SetScale(0.4f);  // a slow-motion modifier
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.15f);
    // 0.7 s of game time at 0.15 is about 4.67 s of real time.
    PlayTo(4.5);
    // 4.5 s of real time is 0.675 s of game time, just short of 0.7.
    EXPECT_EQ(ended, 0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.15f);
    // 4.8 s of real time is 0.72 s of game time, so the end has now run.
    PlayTo(4.8);
    EXPECT_EQ(ended, 1);
    // The scale returns to 1, not to the 0.4 requested during the hold.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    time->SetScale(0.4f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.4f) << "the hold is released";
}

// The power normally ends through a delayed call. When that call is killed, the scene load has to
// end the power instead, or the game would stay at 0.15 and Running() would stay true.
TEST_F(StonesPowerTest, ASceneLoadThatDropsThePowersDelayedEndEndsThePower) {
    SetStones({0, 1, 2, 0, 1, 2});
    ThanosPowerButton& button = Button();
    button.Toggle(true);
    int ended = 0;
    auto b = PowerEvents::OnPowerDeactivated.Subscribe([&] { ++ended; });
    button.Activate();
    ASSERT_TRUE(ThanosPowerButton::Running());
    // The next scene makes its own TimeScaleController, because the fixture's belongs to the scene
    // being left.
    SceneManager::Register("StonesNext", [](Scene&) { GameObject::Create("Time").AddComponent<TimeScaleController>(); });
    Tweens::KillAll();  // as a load with performance_kill_tweens does
    SceneManager::LoadScene("StonesNext");
    Step();
    EXPECT_FALSE(ThanosPowerButton::Running());
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    // Goes through Instance() because the fixture's time pointer refers to the previous scene's
    // controller.
    TimeScaleController::Instance()->SetScale(0.4f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.4f) << "the hold is released";
    // Runs past the 4.67 s at which the dropped end would have fired, to catch a second
    // deactivation.
    PlayTo(6);
    EXPECT_EQ(ended, 1) << "ended once";
}

}  // namespace
