#pragma once
// A base built from the shipped room, gate and lock templates under a remote record the test
// shapes, with the shipped catalogue (guns, outfits, sounds) beside it, the game booted as the
// program boots it. No game scene: no screen, no camera; the store is the engine's in-memory one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Base.h"
#include "base/Room.h"
#include "base/RoomItem.h"
#include "base/RoomLock.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/data/Fields.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitGameConfig.h"
#include "game/Game.h"
#include "support/GameBoot.h"

namespace basetest {

inline const std::vector<std::string> kRoomNames = {"Quenbolt", "PUBG", "Ninja", "GTA", "Batman",
                                                    "Robinhood", "RickAndMorty", "HarryPotter", "Halo", "Basement"};

class BaseFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::RegisterUIComponents();
        engine::RegisterAnimComponents();
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        game::RegisterComponents();
    }
    void SetUp() override {
        testsupport::StartGame();
        if (engine::GameObject* made = engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/GameResources")))
            catalogue_ = made->GetComponent<GameResources>();
        ASSERT_NE(catalogue_, nullptr);
    }
    void TearDown() override {
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        engine::Sdk::Shutdown();
    }

    // A base over the remote record as `shape` leaves it, woken (its configuration and record read).
    Base& MakeBase(const std::function<void(VorlixKitGameConfig&)>& shape = {}) {
        VorlixKitGameConfig remote;
        if (shape) shape(remote);
        VorlixKit::SetGameConfig(remote);
        engine::GameObject& object = engine::GameObject::Create("Base");
        object.SetActive(false);
        Base& base = object.AddComponent<Base>();
        for (const std::string& name : kRoomNames)
            base.roomPrefabs.push_back(engine::Resources::Load<engine::Template>("Prefabs/Base/Rooms/Room_" + name));
        base.wallPrefab = engine::Resources::Load<engine::Template>("Prefabs/Base/Wall");
        base.roofPrefab = engine::Resources::Load<engine::Template>("Prefabs/Base/Roof");
        object.SetActive(true);
        return base;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(1.0f / 60);
    }
    static Base::Data Stored() {
        Base::Data data;
        engine::FromJsonText(engine::Engine::Store().GetString(std::string(Base::DATA_KEY)), data);
        return data;
    }

    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
    GameResources* catalogue_ = nullptr;
};

}  // namespace basetest
