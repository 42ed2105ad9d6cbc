// slowmo: opens the log, the store and the window, starts the game's host (game/Host.h), loads the
// first scene and steps frames until told to stop (a frame count, a signal, or the game quitting).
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
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/KeyValueStore.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"
#include "game/Game.h"
#include "game/Host.h"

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
        // The publisher SDK, then the sound: the sound card with the window; headless, none,
        // unless the mix is recorded. Without --remote-config the SDK delivers the game's shipped
        // settings (the pattern pool it ships).
        engine::Audio::Settings audio;
        audio.output = !options->audioRecord.empty() ? engine::Audio::Output::Loopback
                       : options->headless          ? engine::Audio::Output::Null
                                                    : engine::Audio::Output::Device;
        audio.capture = options->audioRecord;
        audio.nullReason = "headless";
        game::Host host({SLOWMO_ASSET_DIR, options->headless, {options->remoteConfig, options->sdkConfig, options->logFolder}, audio});
        host.UseStore(std::move(*store));
        host.Start();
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
                host.Step(dt);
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
        if (!host.Close(kExitSaveWait)) unsaved = engine::Engine::Store().LastFlushError();
    }
    engine::Log::CloseFile();  // after the host, which closed the sound output after the engine
    if (unsaved) {  // after the engine's last log lines, so that this is the last word
        std::fprintf(stderr, "slowmo: this session's progress was not written to %s (%s, still after %llds)\n",
                     options->save.c_str(), unsaved->c_str(),
                     (long long)std::chrono::duration_cast<std::chrono::seconds>(kExitSaveWait).count());
        return 3;
    }
    return status;
}
