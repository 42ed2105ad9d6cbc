// The finish: the level is finished once, past stopFollowAt; the finish hands its spawn point to
// the gun; the platform ride.
#include "EndModFixture.h"
#include "combat/core/GunKillTracker.h"
#include "level/modifiers/FinishMod.h"

using engine::GameObject;

// The finish lies on the second segment, and the hero runs there by normal frames, so the order of
// checking and moving within a frame is part of what is tested.
TEST_F(EndModFixture, FinishReachedIsRaisedOncePastStopFollowAt) {
    PathSegmentSet* set = MakeSet("P", {10, 10});
    auto& finish = SegmentObject(set, 1).AddComponent<FinishMod>();
    finish.stopFollowAt = 0.5f;
    std::vector<bool> finishes;
    const engine::Subscription sub = Player::OnFinish.Subscribe([&](bool next) { finishes.push_back(next); });

    player_->Init({set}, 0);
    player_->StartRun();
    StepUntil([&] { return player_->CurveIndex() == 1 && player_->MoveProgress() >= 0.5f; }, 3);
    EXPECT_TRUE(finishes.empty()) << "progress 0.5 is not past stopFollowAt";
    // Running on until the hero is no longer alive covers the raise and later frames; exactly one
    // entry proves there was no repeat. The value is true here, whereas closing a shop raises the
    // same event with false.
    StepUntil([&] { return !player_->IsAlive(); }, 3);
    EXPECT_EQ(finishes, std::vector<bool>{true});
    EXPECT_TRUE(finish._reached);
    EXPECT_TRUE(player_->IsFinishReached());
}

// Modifier calls are made by hand, without a run. The platform starts at z 3 and must end at 10,
// the end of the single segment.
TEST_F(EndModFixture, FinishHandsItsSpawnPointToTheGunAndTheHeroRidesThePlatform) {
    PathSegmentSet* set = MakeSet("P", {10});
    auto& finish = SegmentObject(set, 0).AddComponent<FinishMod>();
    finish.specialTeleportPosition = &GameObject::Create("Drop").GetTransform();
    std::vector<engine::Transform*> spawns;
    const engine::Subscription sub =
        GunKillTracker::onSpawnableReached.Subscribe([&](ISpawner* s) { spawns.push_back(s->GetSpawnPosition()); });
    finish.OnEnterPattern(set, nullptr);
    EXPECT_EQ(spawns, std::vector<engine::Transform*>{finish.specialTeleportPosition.Get()});

    finish.OnStart(player_);
    finish.JumpOn();  // no platform: nothing
    EXPECT_EQ(player_->GetTransform().Parent(), nullptr);
    GameObject& platform = GameObject::Create("Platform");
    platform.GetTransform().SetPosition({0, 1, 3});
    finish.jumpOn = &platform.GetTransform();
    finish.JumpOn();
    EXPECT_EQ(player_->GetTransform().Parent(), &platform.GetTransform());
    // 120 steps of 0.02 s leave 0.3 s to spare after the 2.1 s of jump and ride, so both movements
    // have ended when positions are compared.
    for (int i = 0; i < 120; ++i) engine_.Step(0.02f);  // 2.4 s: the jump (0.6 s), then the ride (1.5 s)
    EXPECT_NEAR(platform.GetTransform().Position().z, 10.0f, 1e-3f) << "carried to the segment's end";
    // The hero became the platform's child in JumpOn, so he has to arrive at the same z.
    EXPECT_NEAR(player_->GetTransform().Position().z, 10.0f, 1e-3f);
}
