#pragma once
// The set-up the base's play tests share: the shipped game started on a save file of its own in a
// temporary folder (named after the suite and the process), frames at 60 per second, taps in
// screen pixels or on interface elements, and a stop that closes the store. A test may stop and
// boot again on the same file (a restart).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "base/UIBase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/KeyValueStore.h"
#include "engine/input/Input.h"
#include "engine/sdk/Sdk.h"
#include "support/GameBoot.h"

namespace baseplay {

// The marker whose item takes the most taps (the first of them), for a build of several taps.
inline UIItemSelection* MostExpensiveMarker(const std::vector<UIItemSelection*>& markers) {
    UIItemSelection* target = markers.empty() ? nullptr : markers[0];
    for (UIItemSelection* m : markers)
        if (m->totalProgressRequired > target->totalProgressRequired) target = m;
    return target;
}

class BasePlayFixture : public testing::Test {
protected:
    explicit BasePlayFixture(std::string folder) : folder_(std::move(folder)) {}

    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / (folder_ + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        Stop();
        std::filesystem::remove_all(dir_);
    }

    // A start of the program on the save file (with the host's settings of a test run, or
    // others: a remote record of its own, a log folder).
    void Boot() { Boot(testsupport::HostSettings()); }
    void Boot(const game::Host::Settings& settings) {
        engine_.emplace(engine::Engine::Settings{SLOWMO_ASSET_DIR, true});
        std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(dir_ / "save.db");
        ASSERT_TRUE(store.has_value());
        engine_->UseStore(std::move(*store));
        game::Host::StartCurrent(settings);
        testsupport::AfterHostStart();
    }
    void Stop() {
        if (!engine_) return;
        engine::Sdk::Shutdown();
        EXPECT_TRUE(engine_->Close());
        engine_.reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step(1.0f / 60);
    }
    void Tap(const engine::Vector2& at) {
        engine::Input::FingerDown(0, at);
        Step();
        engine::Input::FingerUp(0, at);
        Step();
    }
    // A tap on an interface element: on the overlay canvas world units are screen pixels.
    void TapUI(const engine::GameObject& o) {
        const engine::Vector3 p = o.GetTransform().Position();
        Tap({p.x, p.y});
    }

    std::filesystem::path dir_;
    std::optional<engine::Engine> engine_;

private:
    std::string folder_;
};

}  // namespace baseplay
