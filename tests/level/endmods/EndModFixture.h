/*
 * Builds a small world for the end-of-level tests: a time controller, a hero, and straight paths
 * laid end to end along z. SetUp creates the world and runs one frame, so components have started
 * before a test body begins. MakeSet adds patterns from the position kept in end_, and Step moves
 * engine and hero together. The names of played sounds are gathered in a list, which lets tests
 * check sounds without an audio manager.
 */
#pragma once
// A hero (no model) on straight patterns along +z, stepped the way the game controller steps him.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/SoundEffect.h"
#include "foundation/VorlixKit.h"
#include "foundation/TimeScaleController.h"
#include "level/hero/Player.h"
#include "level/path/BezierSpline.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"

class EndModFixture : public testing::Test {
protected:
    void SetUp() override {
        // The game configuration is global, so it is put back to its defaults before and after
        // each test; otherwise a value changed by one test would reach the next.
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        played.clear();
        playedHook = SoundEffect::OnPlayed.Subscribe([this](const SoundEffect& e) { played.push_back(e.Name()); });
        time_ = &engine::GameObject::Create("Time").AddComponent<TimeScaleController>();
        engine::GameObject& hero = engine::GameObject::Create("Hero");
        engine::GameObject::Create("Character", &hero.GetTransform());
        player_ = &hero.AddComponent<Player>();
        engine_.Step(0.02f);
    }
    void TearDown() override { VorlixKit::SetGameConfig(VorlixKitGameConfig{}); }

    // A pattern of straight segments continuing where the last one ended, named "<name><index>".
    PathSegmentSet* MakeSet(const std::string& name, const std::vector<float>& lengths) {
        engine::GameObject& root = engine::GameObject::Create(name);
        auto* set = &root.AddComponent<PathSegmentSet>();
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            const float l = lengths[i];
            engine::GameObject& object = engine::GameObject::Create(name + std::to_string(i), &root.GetTransform());
            // end_ carries over between calls, so a second set starts where the first one stopped.
            object.GetTransform().SetPosition({0, 0, end_});
            auto& spline = object.AddComponent<BezierSpline>();
            // Control points at the thirds make the curve linear: progress 0.5 on a segment of 10
            // lies exactly at 5 units, so tests can turn progress into distance.
            spline.points = {{0, 0, 0}, {0, 0, l / 3}, {0, 0, 2 * l / 3}, {0, 0, l}};
            spline.modes.assign(2, BezierControlPointMode::Free);
            auto& segment = object.AddComponent<PathSegment>();
            segment.lastInSet = i + 1 == lengths.size();
            segment.Init();
            end_ += l;
        }
        return set;
    }
    static engine::GameObject& SegmentObject(PathSegmentSet* set, int index) {
        return set->GetTransform().GetChild(index)->GetGameObject();
    }

    // The engine step comes first, so the hero's update works with the time and components of the
    // current frame.
    void Step(float dt) {
        engine_.Step(dt);
        player_->GameUpdate();
    }
    // Steps until `done` or `seconds` of frames have passed.
    template <class Pred> void StepUntil(Pred done, float seconds, float dt = 0.02f) {
        // The condition is tested before each step, so nothing moves if it already holds. Running
        // out of time raises no failure; callers must check the outcome themselves.
        for (float t = 0; t < seconds && !done(); t += dt) Step(dt);
    }

    engine::Engine engine_;
    TimeScaleController* time_ = nullptr;
    Player* player_ = nullptr;
    // The names of the sound effects played, in order (no manager here: nothing is heard).
    std::vector<std::string> played;
    engine::Subscription playedHook;
    static std::shared_ptr<SoundEffect> Sfx(std::string name) {
        auto e = std::make_shared<SoundEffect>(std::move(name));
        // 80 silent samples at 8000 Hz give a clip of 0.01 s.
        e->clips.push_back(engine::AudioClip::FromSamples("click", std::vector<std::int16_t>(80, 0), 1, 8000));
        return e;
    }
    float end_ = 0;
};
