#include "game/Host.h"

#include <utility>

#include "engine/data/KeyValueStore.h"
#include "engine/physics/Physics.h"
#include "engine/platform/QuietStderr.h"
#include "engine/render/RenderPipeline.h"
#include "game/Game.h"

namespace game {

Host::Host(Settings settings)
    : settings_(std::move(settings)),
      engine_(std::make_unique<engine::Engine>(engine::Engine::Settings{settings_.assetRoot, settings_.headless})) {}

Host::~Host() {
    engine_.reset();  // closes the session if the caller did not
    if (audioOpened_) engine::Audio::Close();
}

void Host::UseStore(engine::KeyValueStore store) { engine_->UseStore(std::move(store)); }

void Host::Start() {
    StartCurrent(settings_);
    audioOpened_ = settings_.audio.has_value();
}

void Host::StartCurrent(const Settings& settings) {
    // The SDK before any scene; it ends with the engine.
    engine::SdkSettings sdk = settings.sdk;
    if (sdk.remoteConfigFile.empty()) sdk.remoteConfigFile = settings.assetRoot / "Data/Remote/game_settings.json";
    engine::Sdk::Start(sdk);
    if (settings.audio) {
        engine::QuietStderr quiet;  // the sound libraries' own lines while they look for a card
        engine::Audio::Open(*settings.audio);
    }
    engine::Physics::LoadSettings();
    engine::RenderPipeline::Attach();
    Boot();  // every component type, the game's statics, the SDK bridge
}

void Host::Step(float dt) { engine_->Step(dt); }

void Host::SetPaused(bool paused) { engine_->SetPaused(paused); }

void Host::SetFocused(bool focused) { engine_->SetFocused(focused); }

bool Host::Close(std::chrono::milliseconds storeWait) { return engine_->Close(storeWait); }

}  // namespace game
