// The whole play's frames, level by level: the player of the whole-play test (tests/play/
// WholePlayer.h) plays the shipped game headless from a fresh save, at a fixed server time, to
// level 100, with the random sources and the levels' clock seeds fixed, so that every run is the
// same play. Each level's CPU time (its scene load, its screens and its run) is divided by its
// frames. Target: the frames of the late levels (91 to 100) cost at most 1.5 times those of the
// first levels (2 to 11; the first level is a short designed one): what a level costs must not grow
// with the player's progress (stored records, lists, pooled objects). Ten levels a side even out
// what their patterns hold. Both figures are printed; WHOLE_PLAY_LEVELS=1 prints every level's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "bench/Ratio.h"
#include "combat/hazards/Explosive.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Json.h"
#include "engine/platform/Random.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"
#include "foundation/Config.h"
#include "game/Host.h"
#include "tests/play/WholePlayer.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kServerTime = 1'794'312'000;  // 10 November 2026, 12:00 UTC
constexpr int kLast = 100;
constexpr int kMaxFrames = 2400 * 30;

// The shipped remote record delivered at the fixed server time, in a file of its own.
fs::path RemoteRecord() {
    std::ifstream in(fs::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json");
    engine::Json remote = engine::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    remote["runtime"] = {{"timestamp", kServerTime}, {"country", "US"}};
    const fs::path file = fs::temp_directory_path() / ("bench_whole_play_" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << remote.dump();
    return file;
}

// CPU milliseconds per frame over the levels from `from` to `to`.
double MsPerFrame(const wholeplay::WholePlayer& player, int from, int to) {
    double cpu = 0;
    int frames = 0;
    for (int level = from; level <= to; ++level) {
        cpu += player.levelCpu.at(level);
        frames += player.levelFrames.at(level);
    }
    return frames > 0 ? cpu * 1000 / frames : 0;
}

void BM_WholePlay(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const fs::path remote = RemoteRecord();
    double first = 0, late = 0;
    for (auto _ : state) {
        engine::Engine engine{engine::Engine::Settings{SLOWMO_ASSET_DIR, true}};
        game::Host::Settings settings{.assetRoot = SLOWMO_ASSET_DIR};
        settings.sdk.remoteConfigFile = remote;
        game::Host::StartCurrent(settings);
        Config::Load();
        engine::Screen::Reset();
        engine::Random::InitState(std::uint32_t(kServerTime));
        Explosive::Random().seed(std::uint32_t(kServerTime));
        wholeplay::WholePlayer player;
        player.fixedLevelSeeds = true;
        engine::SceneManager::LoadScene("Gameplay");
        const bool played = player.PlayTo(engine, kLast + 1, kMaxFrames);
        if (played) {
            if (std::getenv("WHOLE_PLAY_LEVELS"))
                for (int level = 1; level <= kLast; ++level)
                    std::printf("level %d: %d frames, %.3f ms per frame\n", level, player.levelFrames.at(level),
                                MsPerFrame(player, level, level));
            first = MsPerFrame(player, 2, 11);
            late = MsPerFrame(player, kLast - 9, kLast);
        }
        engine::Sdk::Shutdown();
        if (!played) {
            state.SkipWithError(("the play stopped: " + player.stuck.front()).c_str());
            break;
        }
        std::printf("whole play: levels 2-11 %.3f ms per frame, levels %d-%d %.3f ms per frame\n", first, kLast - 9,
                    kLast, late);
    }
    fs::remove(remote);
    state.counters["firstMs"] = first;
    state.counters["lateMs"] = late;
}
BENCHMARK(BM_WholePlay)->Unit(benchmark::kSecond);

}  // namespace

BENCH_MAIN_WITH_RATIOS(bench::Counters("BM_WholePlay", "lateMs", "firstMs", 1.5,
                                       "BM_WholePlay: a late level's frame / a first level's frame"))
