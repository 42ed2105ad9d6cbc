// What dressing a level costs.
//  - Building a level of six shipped patterns in the night-city look (a lost level rebuilt from
//    its record: instanced, chained, floors fitted, spawns and variation pieces drawn) with its
//    dressing: the whole wall (not only the part near the camera, which is all the first frame
//    builds), windows, decor and skyline, the fog band, and the first frame's start of every
//    dressed object (floor materials, world variants and switches, shadows). The baseline
//    is the same build of the same patterns with the dressing taken out of them and no
//    generators, built in turns with the dressed one (bareUs and dressedUs a build each). As a
//    scene load does, every dressed build makes its wall and fog generator anew from the game
//    scene's object, and every build its own level root.
//    Target: the dressing adds at most 50%.
// What a dressed frame costs to draw is bench/dressed_frame.cpp: its window and GL driver stay
// with the process, and the builds timed after them here ran slower by a varying share.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/Ratio.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "game/Game.h"
#include "level/dressing/Fog.h"
#include "level/dressing/WallGenerator.h"
#include "level/patterns/Level.h"
#include "level/world/WorldController.h"

namespace {

using engine::Json;
const std::vector<std::string> kMiddle{"p_3_1", "p_3_2", "p_3_3", "p_3_4"};

Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
}

// The pattern as it was before it was dressed: no dressing behaviours, a variation group down to
// its first piece (as a child), no snow caps, prop spots left empty. The groups and spots still take their
// seeded draws, so the enemies after them are the same ones as in the dressed build.
void Strip(Json& node) {
    static const std::set<std::string> dressing{"EnvironmentObject", "BlobShadow", "EnableInWorld",
                                                "DisableInWorld", "RotateObject", "RandomizeRotation"};
    bool variations = false;
    if (node.contains("components")) {
        Json kept = Json::array();
        for (Json c : node["components"]) {
            const std::string type = c.value("type", "");
            variations = variations || type == "Variations";
            if (type == "Variations" && c.contains("pieces") && !c["pieces"].empty()) {
                // Its first piece as its one child, as the group was written before it had pieces.
                const std::string first = c["pieces"][0].get<std::string>();
                node["children"] = Json::array({ReadJson(std::filesystem::path(SLOWMO_ASSET_DIR) / (first + ".json"))});
                c.erase("pieces");
            }
            if (type == "EnvironmentSpot")
                for (Json& entry : c["enviromentObjects"]) entry = nullptr;  // the draw, nothing placed
            if (!dressing.contains(type)) kept.push_back(c);
        }
        node["components"] = kept;
    }
    if (!node.contains("children")) return;
    Json kept = Json::array();
    for (Json& child : node["children"]) {
        if (child.value("name", "") == "SnowCap") continue;
        Strip(child);
        kept.push_back(child);
        if (variations) break;
    }
    node["children"] = kept;
}

struct Bench {
    engine::Engine engine{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
    GameResources* catalogue = nullptr;
    std::shared_ptr<engine::Template> generators;  // the game scene's WallGenerator object
    WallGenerator* walls = nullptr;  // those of the dressed build in hand, else null
    FogGenerator* fog = nullptr;
    std::map<std::string, GameResources::TemplatePtr> dressed, bare;

    Bench() {
        engine::Log::SetStderr(false);
        engine::RegisterUIComponents();
        engine::RegisterAnimComponents();
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        game::RegisterComponents();
        engine::Physics::LoadSettings();  // the layer names the spots and pieces are put on, as the game has them
        engine::GameObject& camera = engine::GameObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>().fieldOfView = 100;
        camera.GetTransform().SetPosition({1, 2, -10});
        // The night city: the look with the most pieces (lit windows, skyline, prop variants).
        WorldController& controller = engine::GameObject::Create("GameplayController").AddComponent<WorldController>();
        controller.worlds = {engine::Resources::Load<World>("Data/Worlds/World_4")};
        Var::SetWorld(0);
        Var::SetLevel(9);
        if (engine::GameObject* made = engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/GameResources")))
            catalogue = made->GetComponent<GameResources>();
        // The scene's own generators, from the game scene.
        const Json scene = ReadJson(std::filesystem::path(SLOWMO_ASSET_DIR) / "Scenes/Gameplay.json");
        for (const Json& child : scene.value("children", Json::array()))
            if (child.value("name", "") == "WallGenerator") generators = engine::Template::FromJson(child, "Bench/WallGenerator");
        if (!catalogue) return;
        catalogue->starts = {"p_start_1"};
        catalogue->finishes = {"p_finish_1"};
        std::vector<std::pair<std::string, std::string>> files{{"Start/p_start_1", "Start/p_start_1"},
                                                               {"Finish/p_finish_1", "Finish/p_finish_1"}};
        for (const std::string& name : kMiddle) files.push_back({name, "Default/random/" + name});
        for (const auto& [name, file] : files) {
            Json json = ReadJson(std::filesystem::path(SLOWMO_ASSET_DIR) / ("Prefabs/Patterns/" + file + ".json"));
            dressed[name] = engine::Template::FromJson(json, "Bench/" + name);
            Strip(json);
            bare[name] = engine::Template::FromJson(json, "Bench/bare/" + name);
        }
    }
    // The scene's generators made anew; false when the object lacks either.
    bool MakeGenerators() {
        walls = nullptr;
        fog = nullptr;
        engine::GameObject* made = generators ? engine::Instantiate(generators) : nullptr;
        if (!made) return false;
        walls = made->GetComponent<WallGenerator>();
        fog = made->GetComponent<FogGenerator>();
        return walls && fog;
    }
    bool Ok() {
        const bool made = MakeGenerators();
        if (walls) engine::DestroyImmediate(&walls->GetGameObject());
        walls = nullptr;
        fog = nullptr;
        if (!catalogue || !made || dressed.size() != 6) return false;
        for (const auto& [name, t] : dressed)
            if (!t || !bare.at(name)) return false;
        return true;
    }
    void Use(bool withDressing) {
        for (const auto& [name, t] : withDressing ? dressed : bare) catalogue->patternMapByName[name] = t;
        Level::LevelData record;
        record.seed = 5131;
        record.path = kMiddle;
        Var::SaveData(record, Level::LEVEL_DATA);
    }
    // A level built and its objects started; null when it did not place six sets.
    engine::GameObject* Build(bool withDressing) {
        engine::GameObject& root = engine::GameObject::Create("Level");
        Level& level = root.AddComponent<Level>();
        if (withDressing && MakeGenerators()) {
            level.wallGenerator = engine::Ref<WallGenerator>(walls);
            level.fogGenerator = engine::Ref<FogGenerator>(fog);
        }
        level.Init();
        engine.Step(0);  // the first frame's starts: floor materials, variants, switches, shadows
        if (level.GetPath().size() == 6) return &root;
        engine::DestroyImmediate(&root);
        return nullptr;
    }
    void EndBatch(benchmark::State& state, std::vector<engine::GameObject*>& built, bool inLoop = true) {
        if (inLoop) state.PauseTiming();
        for (engine::GameObject* o : built) engine::Destroy(o);
        built.clear();
        // The generators go with their wall and fog band, as they go with the scene.
        if (walls) engine::Destroy(&walls->GetGameObject());
        walls = nullptr;
        fog = nullptr;
        engine.Step(0);
        bench::SettleHeap();
        if (inLoop) state.ResumeTiming();
    }
};

std::size_t Count(const engine::GameObject& o) {
    std::size_t n = 1;
    for (int i = 0; i < o.ChildCount(); ++i) n += Count(o.ChildAt(i));
    return n;
}

// The two builds in turns, each timed on its own, so that a slow spell of a shared machine slows
// both alike (two separate runs do not share one: on this kind of machine they differ by half).
void BM_BuildLevelInTurns(benchmark::State& state) {
    Bench bench;
    if (!bench.Ok()) {
        state.SkipWithError("the shipped patterns, catalogue or scene generators did not load");
        return;
    }
    std::vector<engine::GameObject*> built;
    double seconds[2] = {0, 0};  // bare, dressed
    for (auto _ : state) {
        for (const bool withDressing : {false, true}) {
            state.PauseTiming();
            bench.Use(withDressing);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            engine::GameObject* root = bench.Build(withDressing);
            if (withDressing && bench.walls) bench.walls->BuildUpTo(std::numeric_limits<float>::infinity());  // the whole wall
            seconds[withDressing] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!root || (withDressing && !bench.walls)) {
                state.SkipWithError(root ? "the scene's generators did not build" : "the level did not place six sets");
                break;
            }
            built.push_back(root);
            state.PauseTiming();
            if (withDressing) {
                // Every piece of the wall (as objects or instances) and the objects holding them.
                state.counters["pieces"] = double(bench.walls->Pieces().size());
                state.counters["wallObjects"] = double(Count(bench.walls->GetGameObject()) - 1);
            }
            state.counters[withDressing ? "dressedObjects" : "bareObjects"] = double(Count(*root));
            state.ResumeTiming();
            bench.EndBatch(state, built);
        }
    }
    bench.EndBatch(state, built, false);
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["bareUs"] = 1e6 * seconds[0] / n;
    state.counters["dressedUs"] = 1e6 * seconds[1] / n;
}
BENCHMARK(BM_BuildLevelInTurns)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const int status = bench::RunWithRatios(
        argc, argv,
        {bench::Counters("BM_BuildLevelInTurns", "dressedUs", "bareUs", 1.5, "BM_BuildLevelInTurns: dressed / bare build")});
    return status;
}
