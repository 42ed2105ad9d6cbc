// Checkpoints: resuming at the stored one with the earlier markers lit silently, the next one
// triggering at its progress point (stored, told to the HUD, with its sound), the early save of a
// collectables stretch, the kill tally, and the marker's colours.
#include <algorithm>

#include "EndModFixture.h"
#include "combat/core/GunKillTracker.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "foundation/Tracker.h"
#include "foundation/Var.h"
#include "game/Game.h"
#include "level/modifiers/CheckPointMod.h"
#include "level/modifiers/CheckPointObject.h"

using engine::Color;
using engine::GameObject;

namespace {

// Markers are built by hand and the reached events are recorded, so a test can tell a checkpoint
// lit silently from one that triggered: the first leaves reached_ and played empty, the second
// adds to both.
class CheckPointModTest : public EndModFixture {
protected:
    // A checkpoint modifier on `segment` with a marker (a flag and a glow) whose sound is "cp<index>".
    CheckPointMod& AddCheckpoint(GameObject& segment, int index) {
        // The marker and its renderers exist before the modifier is added, so they are already
        // there when SetIndex sets their colour.
        GameObject& marker = GameObject::Create("Marker", &segment.GetTransform());
        GameObject::Create("Flag", &marker.GetTransform()).AddComponent<engine::MeshRenderer>();
        GameObject::Create("Glow", &marker.GetTransform()).AddComponent<engine::MeshRenderer>();
        marker.AddComponent<CheckPointObject>().sfx = Sfx("cp" + std::to_string(index));
        auto& mod = segment.AddComponent<CheckPointMod>();
        // SetIndex compares the index with the stored checkpoint and lights the marker at once if
        // it was already reached. A test that resumes must therefore call Var::SetCheckpoint
        // before this helper.
        mod.SetIndex(index);
        return mod;
    }
    // A tally of n kills in progress.
    static void Kills(int n) {
        // The tally is static and adds up, so it is emptied first; otherwise the total would
        // include kills from an earlier call.
        Tracker::Reset();
        for (int i = 0; i < n; ++i) Tracker::OnKilled(EnemyCategory::Default, 0);
    }
    // The kills of the tally stored with the checkpoint.
    static int StoredKills() {
        // Load overwrites Tracker::kills with the stored tally, so the running one is copied first
        // and put back afterwards. That lets a test read the stored total in the middle of a run
        // without changing what the next save writes.
        const KillsDictionary inProgress = Tracker::kills;
        Tracker::Load();
        const int stored = Tracker::TotalKills(Tracker::kills);
        Tracker::kills = inProgress;
        return stored;
    }
    // Needs a marker with a flag renderer, since nothing here is checked for null; do not call it
    // for a modifier without a marker.
    static Color FlagColor(CheckPointMod& mod) {
        return mod.Marker()->GetRenderer()->GetMaterial().GetColor("_Color");
    }

    // Declared before the subscription whose handler writes to it: members are built in this order
    // and destroyed in reverse, so the handler cannot outlive the list.
    std::vector<int> reached_;  // OnCheckPointReached, without the all-done marker value
    engine::Subscription reachedSub_ = Player::OnCheckPointReached.Subscribe([this](int i) {
        if (i != Player::kAllCheckpointsDone) reached_.push_back(i);
    });
};

}  // namespace

// Four segments of 10 units start at z 0, 10, 20 and 30, so resuming at checkpoint 2 puts the hero
// at 20. Indices 0 to 2 are at or below the stored value and light up; index 3 has to be reached
// by running.
TEST_F(CheckPointModTest, ResumingAtCheckpointTwoLightsTheEarlierOnesSilentlyAndTriggersTheThird) {
    // Must come before the modifiers are made, because they read the stored checkpoint when they
    // get their index.
    Var::SetCheckpoint(2);
    PathSegmentSet* set = MakeSet("P", {10, 10, 10, 10});
    std::vector<CheckPointMod*> mods;
    for (int i = 0; i < 4; ++i) mods.push_back(&AddCheckpoint(SegmentObject(set, i), i));

    player_->Init({set}, 2);
    EXPECT_FLOAT_EQ(player_->GetTransform().Position().z, 20.0f) << "placed at checkpoint 2's segment";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(mods[i]->_activated) << i;
        EXPECT_TRUE(mods[i]->Marker()->IsActivated()) << i;
        EXPECT_EQ(FlagColor(*mods[i]), Color(0, 1, 0, 1)) << i;
    }
    EXPECT_FALSE(mods[3]->Marker()->IsActivated());

    player_->StartRun();
    StepUntil([&] { return player_->CurveIndex() == 3; }, 3);
    // StepUntil also returns when its time is up, so the arrival is asserted before anything is
    // concluded from the empty lists below.
    ASSERT_EQ(player_->CurveIndex(), 3);
    EXPECT_TRUE(reached_.empty()) << "checkpoint 2 was already stored";
    EXPECT_TRUE(played.empty());

    StepUntil([&] { return mods[3]->_activated; }, 2);
    ASSERT_TRUE(mods[3]->_activated);
    // Progress is sampled once a frame, so the trigger is seen slightly past its point; 0.03 of a
    // 10-unit segment allows 0.3 units of overshoot.
    EXPECT_NEAR(player_->MoveProgress(), 0.45f, 0.03f) << "triggers at activationTimeInCurve";
    EXPECT_EQ(Var::GetCheckpoint(), 3);
    EXPECT_EQ(reached_, std::vector<int>{3});
    EXPECT_EQ(Var::GetInt(Var::interstitials_watched), 1) << "the checkpoint advert";
    EXPECT_EQ(played, std::vector<std::string>{"cp3"});
    EXPECT_EQ(FlagColor(*mods[3]), Color(0, 1, 0, 1));
    EXPECT_EQ(mods[3]->Marker()->GetGlow()->GetMaterial().GetColor("_Color"), Color(0, 1, 0, 0.5f));

    // Running on to the end of the path gives the checkpoint many more frames past its point, in
    // which a second trigger would show up as another entry.
    StepUntil([&] { return !player_->IsAlive(); }, 2);
    EXPECT_EQ(reached_, std::vector<int>{3}) << "a checkpoint triggers once";
}

// Progress is fed to Evaluate by hand here, with no run, so that both sides of the trigger point
// can be hit exactly.
TEST_F(CheckPointModTest, TriggersOnceAtItsProgressPointAndAgainOnlyAfterAnEarlySave) {
    PathSegmentSet* set = MakeSet("P", {10});
    CheckPointMod& mod = AddCheckpoint(SegmentObject(set, 0), 4);
    // The comparison includes the point itself: 0.59 leaves the checkpoint waiting and 0.6
    // triggers it.
    mod.activationTimeInCurve = 0.6f;
    mod.OnStart(player_);
    EXPECT_FALSE(mod._activated) << "the stored checkpoint (0) is below 4";
    // The tally has to be in place before the trigger, because activation is what stores it.
    Kills(7);

    mod.Evaluate(0.59f);
    EXPECT_FALSE(mod._activated);
    EXPECT_EQ(Var::GetCheckpoint(), 0);
    mod.Evaluate(0.6f);
    EXPECT_TRUE(mod._activated);
    EXPECT_EQ(Var::GetCheckpoint(), 4);
    EXPECT_EQ(StoredKills(), 7) << "the kill tally is kept with the checkpoint";
    mod.Evaluate(0.9f);
    EXPECT_EQ(reached_, std::vector<int>{4});

    // A collectables stretch before it stores it early; reaching it still plays its activation.
    Var::SetCheckpoint(0);
    // Nine instead of seven, so the tally written by the early save cannot be mistaken for the one
    // stored by the first activation.
    Kills(9);
    // Stores index and tally straight away and raises _forceActivate. Without that flag the next
    // OnStart would find the checkpoint already stored and light it silently, and the player would
    // miss its sound and event.
    mod.Save(true);
    EXPECT_EQ(Var::GetCheckpoint(), 4);
    EXPECT_EQ(StoredKills(), 9);
    mod.OnStart(player_);  // stored >= index, but forced: not lit silently
    EXPECT_TRUE(mod._forceActivate);
    // 0.7 is past the 0.6 point, so the forced activation runs: event and sound come a second time
    // and the flag is cleared, which makes the force good for one activation.
    mod.Evaluate(0.7f);
    EXPECT_EQ(reached_, (std::vector<int>{4, 4}));
    EXPECT_FALSE(mod._forceActivate);
    EXPECT_EQ(played, (std::vector<std::string>{"cp4", "cp4"}));
    // The tracker's state is static and outlives the fixture, so it is cleared for the tests that
    // follow.
    Tracker::ResetStatics();
}

// Both modifiers enter the pattern, but the one at index 0 counts as reached because the stored
// checkpoint is 0. A spawn point from it would add a second entry to the list and fail the
// comparison.
TEST_F(CheckPointModTest, OnlyANotYetActivatedCheckpointHandsItsSpawnPointToTheGun) {
    PathSegmentSet* set = MakeSet("P", {10, 10});
    CheckPointMod& fresh = AddCheckpoint(SegmentObject(set, 0), 1);
    CheckPointMod& stored = AddCheckpoint(SegmentObject(set, 1), 0);  // stored checkpoint 0: lit at SetIndex
    fresh.specialTeleportPosition = &GameObject::Create("Drop").GetTransform();
    std::vector<engine::Transform*> spawns;
    const engine::Subscription sub =
        GunKillTracker::onSpawnableReached.Subscribe([&](ISpawner* s) { spawns.push_back(s->GetSpawnPosition()); });
    fresh.OnEnterPattern(set, nullptr);
    stored.OnEnterPattern(set, nullptr);
    EXPECT_EQ(spawns, std::vector<engine::Transform*>{fresh.specialTeleportPosition.Get()});
}

TEST_F(CheckPointModTest, AMarkerBlinksGreyToYellowUntilActivatedAndAMissingMarkerIsSkipped) {
    PathSegmentSet* set = MakeSet("P", {10, 10});
    CheckPointMod& mod = AddCheckpoint(SegmentObject(set, 0), 1);
    CheckPointObject& marker = *mod.Marker();
    EXPECT_EQ(FlagColor(mod), marker.inactive2);
    engine_.Step(0.5f);
    EXPECT_LT(glm::distance(FlagColor(mod), marker.inactive), 1e-3f) << "yellow after 0.5 s";
    engine_.Step(0.5f);
    EXPECT_LT(glm::distance(FlagColor(mod), marker.inactive2), 1e-3f) << "and back to grey (yoyo)";
    engine_.Step(0.25f);
    EXPECT_GT(glm::distance(FlagColor(mod), marker.inactive2), 1e-2f) << "for ever";
    mod.OnStart(player_);
    mod.Evaluate(1);
    // Time must pass after the activation: a blink still running would overwrite the active colour
    // during this step.
    engine_.Step(0.25f);
    EXPECT_EQ(FlagColor(mod), marker.active) << "the blink is stopped";

    // No marker child is created for this one. Activation must still store checkpoint 2, while the
    // list of sounds stays at the one entry from the first modifier.
    auto& bare = SegmentObject(set, 1).AddComponent<CheckPointMod>();
    bare.SetIndex(2);
    bare.OnStart(player_);
    engine::LogCapture log;
    bare.Evaluate(1);
    EXPECT_EQ(Var::GetCheckpoint(), 2);
    EXPECT_EQ(played, std::vector<std::string>{"cp1"});
}

TEST_F(CheckPointModTest, TheShippedCheckpointsBlinkTheirFlag) {
    // Component types are registered before the prefabs are loaded, so that the templates can
    // create the components they name.
    engine::RegisterRenderComponents();
    game::RegisterComponents();
    engine::Resources::SetRoot(SLOWMO_ASSET_DIR);
    for (const char* name : {"checkpoint/p_checkpoint_1", "checkpoint/p_checkpoint_2", "boss_checkpoint/p_boss_checkpoint_1"}) {
        SCOPED_TRACE(name);
        GameObject* pattern = engine::Instantiate(
            engine::Resources::Load<engine::Template>(std::string("Prefabs/Patterns/Default/") + name));
        ASSERT_NE(pattern, nullptr);
        CheckPointMod* mod = pattern->GetComponentInChildren<CheckPointMod>(true);
        ASSERT_NE(mod, nullptr);
        ASSERT_NE(mod->Marker(), nullptr);
        ASSERT_NE(mod->Marker()->GetRenderer(), nullptr);
        EXPECT_EQ(mod->Marker()->GetRenderer()->GetGameObject().Name(), "Flag");
        // No engine step has run since the pattern was created, so the flag still shows the colour
        // its blink starts from.
        EXPECT_EQ(FlagColor(*mod), mod->Marker()->inactive2);
    }
}
