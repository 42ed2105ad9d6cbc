// slowmo: starts the engine, opens the store and the log, boots the first scene and steps frames
// until told to stop (a frame count, a signal, or the game quitting).
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "SlowmoVersion.h"
#include "app/Options.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/QuietStderr.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "engine/ui/UIComponents.h"
#include "game/Game.h"

namespace {

std::atomic<bool> g_quit{false};

constexpr std::chrono::milliseconds kExitSaveWait{5000};

void OnSignal(int) { g_quit = true; }

bool g_logOpen = false;

// The program's own word: one line on standard error, and into the log file once it is open.
void Say(const std::string& message) {
    if (g_logOpen) {
        engine::Log::SetStderr(false);
        engine::Log::Error(message);
        engine::Log::SetStderr(true);
    }
    std::fprintf(stderr, "slowmo: %s\n", message.c_str());
}

int Fail(const std::string& message) {
    Say(message);
    return 2;
}

// The first line of each run's log: when, which build, and how it was started.
void LogStart(int argc, char** argv) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &utc);
    std::string args;
    for (int i = 1; i < argc; ++i) args += std::string(" ") + argv[i];
    engine::Log::SetStderr(false);  // standard error keeps to what a run says, the file records it all
    engine::Log::Info("slowmo ", SLOWMO_VERSION, " started ", date, ", options:", args.empty() ? " none" : args);
    engine::Log::SetStderr(true);
}

engine::LogLevel ParseLevel(const std::string& level) {
    if (level == "debug") return engine::LogLevel::Debug;
    if (level == "warning") return engine::LogLevel::Warning;
    if (level == "error") return engine::LogLevel::Error;
    return engine::LogLevel::Info;
}

// A turning cube's worth of state: the scene the program shows until the game brings its own.
class BootSpinner : public engine::Component {
public:
    float degreesPerSecond = 90;
    ENGINE_FIELDS(degreesPerSecond)

    void Start() override { engine::Log::Info("boot scene started"); }
    void Update() override { GetTransform().Rotate({0, degreesPerSecond * engine::Time::DeltaTime(), 0}); }
};

void RegisterBootScene() {
    engine::ComponentRegistry::Register<BootSpinner>("BootSpinner");
    engine::SceneManager::Register("Boot", [](engine::Scene&) {
        engine::GameObject& cube = engine::GameObject::Create("Spinner");
        cube.AddComponent<BootSpinner>();
        cube.AddComponent<engine::MeshRenderer>();
        engine::GameObject& eye = engine::GameObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0, 1, -3});
        eye.GetTransform().LookAt({0, 0, 0});
        eye.AddComponent<engine::Camera>();
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) return Fail(error);
    if (options->help) {
        std::cout << app::Usage();
        return 0;
    }

    engine::Log::SetLevel(ParseLevel(options->logLevel));
    if (const std::string why = app::LogFolderProblem(options->logFolder); !why.empty() || !engine::Log::OpenFile(options->logFolder))
        return Fail("cannot write the log folder " + options->logFolder.string() + " (" + (why.empty() ? "cannot open slowmo.log" : why) + ")");
    g_logOpen = true;
    LogStart(argc, argv);

    // A script that cannot be replayed, or a settings file that is not JSON, ends the run before the first frame.
    std::shared_ptr<engine::InputScript> script;
    if (!options->script.empty()) {
        script = engine::InputScript::Load(options->script, error);
        if (!script) return Fail(error);
    }
    for (const auto& [option, file] : {std::pair{"--sdk-config", options->sdkConfig}, std::pair{"--remote-config", options->remoteConfig}})
        if (const std::string why = app::JsonFileProblem(file); !why.empty())
            return Fail(std::string(option) + " " + file.string() + ": " + why);
    auto store = engine::KeyValueStore::Open(options->save, &error);
    if (!store) return Fail("cannot open the save file " + options->save.string() + ": " + error);

    // The window before the engine, so that it outlives it.
    std::unique_ptr<engine::Window> window;
    if (!options->headless) {
        window = engine::Window::Open({options->windowWidth, options->windowHeight}, error);
        if (!window) return Fail(error);
    }

    // Closing the terminal ends the run as Ctrl-C does, with the save written; a closed pipe on
    // the log stream only ends that stream (Log stops writing to it).
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);

    int status = 0;
    bool shotWritten = false;
    std::string shotProblem;  // a screenshot asked for and not written: the run failed at its task
    std::optional<std::string> unsaved;  // why the session's changes could not be written
    {
        engine::Engine engine(engine::Engine::Settings{SLOWMO_ASSET_DIR, options->headless});
        engine.UseStore(std::move(*store));
        // The publisher SDK, before any scene; it ends with the engine.
        // Without --remote-config the SDK delivers the game's shipped settings (the pattern pool it ships).
        const std::filesystem::path remoteConfig = options->remoteConfig.empty()
                                                       ? std::filesystem::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json"
                                                       : options->remoteConfig;
        engine::Sdk::Start({remoteConfig, options->sdkConfig, options->logFolder});
        // Sound: the sound card with the window; headless, none, unless the mix is recorded.
        engine::Audio::Settings audio;
        audio.output = !options->audioRecord.empty() ? engine::Audio::Output::Loopback
                       : options->headless          ? engine::Audio::Output::Null
                                                    : engine::Audio::Output::Device;
        audio.capture = options->audioRecord;
        audio.nullReason = "headless";
        {
            engine::QuietStderr quiet;  // the sound libraries' own lines while they look for a card
            engine::Audio::Open(audio);
        }
        engine::Physics::LoadSettings();
        engine::RenderPipeline::Attach();
        RegisterBootScene();
        game::Boot();  // every component type, the game's statics, the SDK bridge
        if (script) engine::Input::Play(script);

        const std::string first = game::FirstScene();
        if (!engine::SceneManager::Exists(first)) {
            engine::Log::Error("no scene '", first, "' to start with");
            status = 1;
        } else {
            engine::SceneManager::LoadScene(first);
            const float dt = float(1.0 / options->fps);
            const auto frameTime = std::chrono::duration<double>(1.0 / options->fps);
            auto next = std::chrono::steady_clock::now();
            for (long long frame = 0; !g_quit && !game::QuitRequested() && (options->frames < 0 || frame < options->frames); ++frame) {
                if (window && !window->PumpEvents()) {
                    engine::Log::Info("the window was closed");
                    break;
                }
                engine.Step(dt);
                if (window) {
                    if (!options->screenshot.empty() && frame + 1 == options->screenshotFrame) {
                        if (!window->SaveScreenshot(options->screenshot, &error)) {
                            shotProblem = "cannot write the screenshot " + options->screenshot.string() + " (" + error + ")";
                            break;
                        }
                        shotWritten = true;
                        engine::Log::Info("screenshot of frame ", frame + 1, " written to ", options->screenshot.string());
                    }
                    window->Present();
                }
                if (!options->headless) {  // keep real-time pace when someone is watching
                    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
                    std::this_thread::sleep_until(next);
                }
            }
            engine::Log::Info("stopped after ", engine::Time::FrameCount(), " frames");
            if (!options->screenshot.empty() && !shotWritten && shotProblem.empty())
                shotProblem = "no screenshot written to " + options->screenshot.string() + ": the run stopped after " +
                              std::to_string(engine::Time::FrameCount()) + " frames, before frame " +
                              std::to_string(options->screenshotFrame);
        }
        if (!shotProblem.empty()) status = Fail(shotProblem);
        // The last write of the session waits out a short lock (a tool reading the save); a
        // longer one loses the session's changes, which must not pass for success.
        if (!engine.Close(kExitSaveWait)) unsaved = engine::Engine::Store().LastFlushError();
    }
    engine::Audio::Close();  // after the engine: its sources let go of the output first
    engine::Log::CloseFile();
    if (unsaved) {  // after the engine's last log lines, so that this is the last word
        std::fprintf(stderr, "slowmo: this session's progress was not written to %s (%s, still after %llds)\n",
                     options->save.c_str(), unsaved->c_str(),
                     (long long)std::chrono::duration_cast<std::chrono::seconds>(kExitSaveWait).count());
        return 3;
    }
    return status;
}
