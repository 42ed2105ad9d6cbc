#pragma once
// A hero (no model) on straight patterns along +z, stepped the way the game controller steps him.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/AudioManager.h"
#include "foundation/VorlixKit.h"
#include "foundation/TimeScaleController.h"
#include "level/hero/Player.h"
#include "level/path/BezierSpline.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"

class EndModFixture : public testing::Test {
protected:
    void SetUp() override {
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        Veltro::AudioManager::played.clear();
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
            object.GetTransform().SetPosition({0, 0, end_});
            auto& spline = object.AddComponent<BezierSpline>();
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

    void Step(float dt) {
        engine_.Step(dt);
        player_->GameUpdate();
    }
    // Steps until `done` or `seconds` of frames have passed.
    template <class Pred> void StepUntil(Pred done, float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds && !done(); t += dt) Step(dt);
    }

    engine::Engine engine_;
    TimeScaleController* time_ = nullptr;
    Player* player_ = nullptr;
    float end_ = 0;
};
