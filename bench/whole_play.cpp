// The whole play's frames, late levels against the same levels from a fresh start. The player of
// the whole-play test (tests/play/WholePlayer.h) plays the shipped game headless from a fresh save,
// at a fixed server time, with the random sources and the levels' clock seeds fixed, to the menu of
// level 91, with all that a long play gathers in memory (scene objects, pools, listeners, the
// analytics log). There the saves are copied and he plays on to level 100; then a fresh engine and
// game start from the copied saves (which carry the levels' seeds), with a copy of the player as he
// was at level 91, and play levels 91 to 100 again. Both plays seed the random sources alike as
// each level begins. Judged: CPU time per frame of the late levels after the whole play over that
// of the same levels from the fresh start, at most 1.5x: what a level costs must not grow with the
// player's progress. The two sides run one right after the other, so a slow spell of the machine
// moves both alike. They meet the same level numbers and seeds, but the patterns are drawn from
// the engine's random source at each build, and the two plays' frames before a build differ (the
// fresh start's screens and timers are not the long play's), so most late levels get other
// patterns of the same kind; the line printed says how many matched and both sides' frames. What
// lives in statics beyond the engine and the game start is kept by the fresh start too and does
// not show. Printed for information: levels 2 to 11 and 91 to 100 in ms per frame and their ratio
// (the late levels hold more bodies); WHOLE_PLAY_LEVELS=1 prints every level's, WHOLE_PLAY_BUILDS=1
// the late levels' builds of both plays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/Ratio.h"
#include "combat/hazards/Explosive.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Json.h"
#include "engine/data/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"
#include "foundation/Config.h"
#include "foundation/Var.h"
#include "game/Host.h"
#include "level/patterns/Level.h"
#include "tests/play/WholePlayer.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kServerTime = 1'794'312'000;  // 10 November 2026, 12:00 UTC
constexpr int kLast = 100;
constexpr int kReplayed = kLast - 9;  // the first level played again from a fresh start
constexpr int kMaxFrames = 2400 * 30;
// One turn (a whole play and the replay) takes about this long; see main.
constexpr double kTurnSeconds = 40;

// A folder of this run's files: the remote records and the saves.
fs::path Folder() {
    static const fs::path folder = fs::temp_directory_path() / ("bench_whole_play_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

// The shipped remote record delivered at `serverTime`, in a file of its own.
fs::path RemoteRecord(std::int64_t serverTime) {
    std::ifstream in(fs::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json");
    engine::Json remote = engine::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    remote["runtime"] = {{"timestamp", serverTime}, {"country", "US"}};
    const fs::path file = Folder() / ("remote_" + std::to_string(serverTime) + ".json");
    std::ofstream(file) << remote.dump();
    return file;
}

// A game start on a new engine over the saves in `save`.
std::unique_ptr<engine::Engine> Boot(const fs::path& save, std::int64_t serverTime) {
    auto engine = std::make_unique<engine::Engine>(engine::Engine::Settings{SLOWMO_ASSET_DIR, true});
    std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(save);
    if (store) engine->UseStore(std::move(*store));
    game::Host::Settings settings{.assetRoot = SLOWMO_ASSET_DIR};
    settings.sdk.remoteConfigFile = RemoteRecord(serverTime);
    game::Host::StartCurrent(settings);
    Config::Load();
    engine::Screen::Reset();
    return engine;
}


void SeedRandom(std::uint32_t seed) {
    engine::Random::InitState(seed);
    Explosive::Random().seed(seed);
}

// What a stretch of play met and cost, level by level (the CPU clock read once a level, as the
// player reads it).
struct Meter {
    std::map<int, double> cpu;
    std::map<int, int> frames;
    std::map<int, Level::LevelData> levels;  // each level's record as its first run saw it
    std::vector<std::string> builds;         // the levels built: their seeds and patterns
    int level = 0;
    double since = 0;
    // Seeds the random sources as each level begins, so that two plays of a level draw alike
    // (the pattern choice draws from the engine's source too).
    bool seedEachLevel = false;

    void Start() {
        level = wholeplay::WholePlayer::Level();
        since = wholeplay::CpuSeconds();
    }
    void Frame(const std::string& view) {
        if (const int now = wholeplay::WholePlayer::Level(); now != level) {
            Stop();
            Start();
            if (seedEachLevel) SeedRandom(std::uint32_t(kServerTime) + std::uint32_t(now));
        }
        const int now = level;
        ++frames[now];
        if (view == "Run" && !levels.contains(now))
            levels[now] = Var::LoadData<Level::LevelData>(Level::LEVEL_DATA).value_or(Level::LevelData{});
    }
    void Stop() { cpu[level] += wholeplay::CpuSeconds() - since; }

    // CPU milliseconds per frame over the levels from `from` to `to`.
    double Ms(int from, int to) const {
        double seconds = 0;
        for (int l = from; l <= to; ++l)
            if (auto c = cpu.find(l); c != cpu.end()) seconds += c->second;
        const int count = Frames(from, to);
        return count > 0 ? seconds * 1000 / count : 0;
    }
    int Frames(int from, int to) const {
        int count = 0;
        for (int l = from; l <= to; ++l)
            if (auto f = frames.find(l); f != frames.end()) count += f->second;
        return count;
    }
};

void Watch(wholeplay::WholePlayer& player, Meter& meter) {
    player.afterStep = [&meter](const std::string& view) { meter.Frame(view); };
}

// The level builds' lines while it lives, into `meter`.
class Builds {
public:
    explicit Builds(Meter& meter) {
        id_ = engine::Log::AddSink([&meter](engine::LogLevel, std::string_view line) {
            if (line.find("Level: built from seed") != std::string_view::npos)
                meter.builds.push_back(std::to_string(wholeplay::WholePlayer::Level()) + " " + std::string(line));
        });
    }
    ~Builds() { engine::Log::RemoveSink(id_); }
    Builds(const Builds&) = delete;
    Builds& operator=(const Builds&) = delete;

private:
    int id_ = 0;
};

void BM_WholePlay(benchmark::State& state) {
    engine::Log::SetStderr(false);
    double first = 0, late = 0, replayed = 0;
    int sameLevels = 0, framesWhole = 0, framesFresh = 0;
    for (auto _ : state) {
        const fs::path save = Folder() / "save.db", copy = Folder() / "save_91.db";
        for (const fs::path& f : {save, copy}) {
            fs::remove(f);
            fs::remove(f.string() + "-wal");
            fs::remove(f.string() + "-shm");
        }
        Meter whole, fresh;
        std::string stuck;
        std::optional<wholeplay::WholePlayer> replayer;
        std::int64_t serverTime = kServerTime;
        {
            std::unique_ptr<engine::Engine> engine = Boot(save, kServerTime);
            SeedRandom(std::uint32_t(kServerTime));
            wholeplay::WholePlayer player;
            player.fixedLevelSeeds = true;
            Watch(player, whole);
            engine::SceneManager::LoadScene("Gameplay");
            whole.Start();
            bool played = player.PlayTo(*engine, kReplayed, kMaxFrames);
            if (played) {
                // The saves as level 91 begins, and the player as he is.
                engine->Store().Flush();
                fs::copy_file(save, copy);
                if (fs::exists(save.string() + "-wal")) fs::copy_file(save.string() + "-wal", copy.string() + "-wal");
                serverTime += std::int64_t(whole.Frames(1, kReplayed) * wholeplay::kFrame);
                replayer.emplace(player);
                whole.cpu.erase(kReplayed);
                whole.frames.erase(kReplayed);
                whole.Start();
                whole.seedEachLevel = true;
                SeedRandom(std::uint32_t(kServerTime) + kReplayed);
                Builds builds(whole);
                played = player.PlayTo(*engine, kLast + 1, kMaxFrames);
            }
            whole.Stop();
            if (!played) stuck = "the play stopped: " + player.stuck.front();
            engine::Sdk::Shutdown();
        }
        if (stuck.empty()) {
            std::unique_ptr<engine::Engine> engine = Boot(copy, serverTime);
            Watch(*replayer, fresh);
            replayer->levelCpu.clear();
            replayer->levelFrames.clear();
            engine::SceneManager::LoadScene("Gameplay");
            // The fresh menu first (its start's frames are not the levels'), then the same levels.
            bool played = replayer->PlayTo(*engine, kReplayed, kMaxFrames);
            fresh = Meter{};
            fresh.Start();
            fresh.seedEachLevel = true;
            SeedRandom(std::uint32_t(kServerTime) + kReplayed);
            Builds builds(fresh);
            played = played && replayer->PlayTo(*engine, kLast + 1, kMaxFrames);
            fresh.Stop();
            if (!played) stuck = "the replay stopped: " + replayer->stuck.front();
            engine::Sdk::Shutdown();
        }
        if (!stuck.empty()) {
            state.SkipWithError(stuck.c_str());
            break;
        }
        sameLevels = 0;
        for (int level = kReplayed; level <= kLast; ++level)
            sameLevels += whole.levels.contains(level) && fresh.levels.contains(level) &&
                          whole.levels[level] == fresh.levels[level];
        if (std::getenv("WHOLE_PLAY_BUILDS")) {
            for (const std::string& b : whole.builds) std::printf("whole %s\n", b.c_str());
            for (const std::string& b : fresh.builds) std::printf("fresh %s\n", b.c_str());
        }
        if (std::getenv("WHOLE_PLAY_LEVELS"))
            for (int level = 1; level <= kLast; ++level) {
                std::printf("level %d: %d frames, %.3f ms per frame", level, whole.Frames(level, level),
                            whole.Ms(level, level));
                if (level >= kReplayed)
                    std::printf("; from a fresh start %d frames, %.3f ms per frame, seeds %d %d %s", fresh.Frames(level, level),
                                fresh.Ms(level, level), whole.levels[level].seed, fresh.levels[level].seed,
                                whole.levels[level] == fresh.levels[level] ? "same level" : "ANOTHER LEVEL");
                std::printf("\n");
            }
        first = whole.Ms(2, 11);
        late = whole.Ms(kReplayed, kLast);
        replayed = fresh.Ms(kReplayed, kLast);
        framesWhole = whole.Frames(kReplayed, kLast);
        framesFresh = fresh.Frames(kReplayed, kLast);
        std::printf("whole play: levels 2-11 %.3f ms per frame, levels %d-%d %.3f ms per frame (%d frames), "
                    "from a fresh start %.3f ms per frame (%d frames); %d of %d levels the same\n",
                    first, kReplayed, kLast, late, framesWhole, replayed, framesFresh, sameLevels, kLast - kReplayed + 1);
    }
    fs::remove_all(Folder());
    state.counters["firstMs"] = first;
    state.counters["lateMs"] = late;
    state.counters["freshMs"] = replayed;
    state.counters["sameLevels"] = sameLevels;
}
BENCHMARK(BM_WholePlay)->Unit(benchmark::kSecond);

}  // namespace

// A turn is a whole play and its replay, far more than the twelve runs of --benchmark_min_time
// that scripts/bench-check plans for a program's turn: the program plays as many turns as fit in
// what the check plans for all its turns (--turns times that), at least one.
int main(int argc, char** argv) {
    int turns = 7;
    double minTime = 0.5;
    int turnsArg = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--turns=")) {
            turns = std::max(1, std::atoi(arg.c_str() + 8));
            turnsArg = i;
        } else if (arg.starts_with("--benchmark_min_time=")) {
            minTime = std::atof(arg.c_str() + 21);
        }
    }
    const int fit = std::clamp(int(turns * 12 * minTime / kTurnSeconds), 1, turns);
    std::string turnsOption = "--turns=" + std::to_string(fit);
    std::vector<char*> args(argv, argv + argc);
    if (turnsArg >= 0) args[turnsArg] = turnsOption.data();
    else args.push_back(turnsOption.data());
    int count = int(args.size());
    args.push_back(nullptr);
    return bench::RunWithRatios(
        count, args.data(),
        {bench::Counters("BM_WholePlay", "lateMs", "freshMs", 1.5,
                         "BM_WholePlay: a late level's frame after the whole play / from a fresh start"),
         bench::Counters("BM_WholePlay", "lateMs", "firstMs", 0,
                         "BM_WholePlay: a late level's frame / a first level's frame")});
}
