/*
 * Sets up the scene that hero tests derive from and turns the animator's trigger state into one
 * string they can compare. SetUp registers the component types first, since the objects made later
 * are built from them. A test then calls MakeHero, which also points anim_ at the new hero's
 * animator. SetTriggers and ClearTriggers read through that pointer, so they need a hero first and
 * speak of the latest one made.
 */
#pragma once
// The engine, the game's component types and a hero whose animator knows every trigger and float
// the path modifiers set, so a test can read what they asked of him.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/Json.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "foundation/VorlixKit.h"
#include "game/Game.h"
#include "foundation/TimeScaleController.h"
#include "level/hero/Player.h"

class HeroFixture : public testing::Test {
protected:
    // Serves both as the list of trigger parameters given to the animator and as the order in
    // which SetTriggers reports them. Reordering it changes the strings that tests expect; a name
    // left out is not reported.
    static constexpr std::string_view kTriggers[] = {
        "Jump01", "StopSlide", "Land01", "LandJump", "WallJump", "WallJumpRotate", "Slide", "Nothing",
        "StartSlideInAir", "Cancle", "Roll", "RandomLandRoll", "FastJump", "Run01", "Stop", "Reload"};

    void SetUp() override {
        engine::RegisterAnimComponents();
        engine::RegisterRenderComponents();
        engine::RegisterUIComponents();  // the camera
        game::RegisterComponents();
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        engine::GameObject::Create("Time").AddComponent<TimeScaleController>();
    }

    Player& MakeHero() {
        engine::Json parameters = engine::Json::array();
        for (std::string_view name : kTriggers) parameters.push_back({{"name", name}, {"type", "trigger"}});
        for (const char* name : {"SlopeSlideAngle", "Land_Strenght", "Flight_Time"})
            parameters.push_back({{"name", name}, {"type", "float"}});
        // One layer with a single state and no transitions, so no transition uses up a trigger and
        // it stays set until a test reads or clears it.
        const engine::Json controller = {
            {"parameters", parameters},
            {"layers", {{{"name", "Base"}, {"states", {{{"name", "Idle"}}}}}}},
        };
        engine::GameObject& hero = engine::GameObject::Create("Hero");
        engine::GameObject& model = engine::GameObject::Create("Character", &hero.GetTransform());
        anim_ = &model.AddComponent<engine::Animator>();
        anim_->SetController(engine::AnimatorController::FromJson(controller, "Test/Hero"));
        return hero.AddComponent<Player>();
    }

    // The triggers now set on the hero, in kTriggers order, joined by spaces.
    std::string SetTriggers() const {
        std::string set;
        for (std::string_view name : kTriggers)
            if (anim_->GetBool(name)) set += (set.empty() ? "" : " ") + std::string(name);
        return set;
    }
    void ClearTriggers() {
        for (std::string_view name : kTriggers) anim_->ResetTrigger(name);
    }

    engine::Engine engine_;
    engine::Animator* anim_ = nullptr;
};
