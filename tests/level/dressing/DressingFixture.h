#pragma once
// A headless engine with the game's components, a world controller showing one look, tiny
// templates built from JSON and the errors logged while a test runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "foundation/Var.h"
#include "game/Game.h"
#include "level/LevelComponents.h"
#include "level/world/WorldController.h"

class DressingFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        game::RegisterComponents();
    }
    void SetUp() override {
        ResetLevelStatics();
        sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override { engine::Log::RemoveSink(sink_); }

    // A world controller whose current look is `look`.
    void ShowLook(WorldId look) {
        if (!controller_) controller_ = &engine::GameObject::Create("GameplayController").AddComponent<WorldController>();
        auto world = std::make_shared<World>();
        world->type = look;
        controller_->worlds = {world};
        Var::SetWorld(0);
    }

    static std::shared_ptr<engine::Template> Make(const engine::Json& json) {
        auto made = engine::Template::FromJson(json, "test/" + json.value("name", std::string("t")));
        EXPECT_TRUE(made);
        return made;
    }
    // An object of unit size whose box is [0, w] x [0, h] x [-d/2, d/2] from its origin.
    static engine::Json BoxJson(const std::string& name, float w, float h, float d = 1) {
        return {{"name", name},
                {"children", engine::Json::array({{{"name", "Mesh"},
                                                   {"position", {w / 2, h / 2, 0}},
                                                   {"scale", {w, h, d}},
                                                   {"components", engine::Json::array({{{"type", "MeshRenderer"}, {"mesh", "Cube"}}})}}})}};
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(1.0f / 60);
    }

    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
    std::vector<std::string> errors;

private:
    WorldController* controller_ = nullptr;
    int sink_ = 0;
};
