// One step of the hero's run on a segment with three modifiers, against a bare loop that does the
// same arithmetic by hand: three virtual evaluations, the arc-length lookup and the cubic point in
// world space, the progress advance. The step's extra cost is reaching the segment, its spline and
// its modifiers through weak handles (each resolved through the handle table, not inlined), placing
// the transform (with the model below it) and the animator's progress float. Target: at most 10x
// the bare loop, about 100 ns a frame: nothing beside a frame's budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/Ratio.h"

#include "engine/anim/AnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderComponents.h"
#include "game/Game.h"
#include "level/hero/Player.h"
#include "level/path/PathModifier.h"
#include "level/path/BezierSpline.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"

namespace {

// A modifier with a little work, so its call is not folded away.
class SumMod : public PathModifier {
public:
    float sum = 0;
    void Evaluate(float t) override { sum += t; }
};

struct BareMod {
    virtual ~BareMod() = default;
    virtual void Evaluate(float t) = 0;
};
struct BareSum : BareMod {
    float sum = 0;
    void Evaluate(float t) override { sum += t; }
};

void BM_BareStep(benchmark::State& state) {
    std::vector<std::unique_ptr<BareMod>> mods;
    for (int i = 0; i < 3; ++i) mods.push_back(std::make_unique<BareSum>());
    const float length = 1e9f;
    const engine::Vector3 p0{0, 0, 0}, p1{0, 0, length / 3}, p2{0, 0, 2 * length / 3}, p3{0, 0, length};
    std::vector<float> arc(51);  // cumulative lengths at equal parameter steps, as the spline keeps
    for (std::size_t i = 0; i < arc.size(); ++i) arc[i] = length * float(i) / 50;
    engine::Matrix4x4 toWorld(1);
    benchmark::DoNotOptimize(toWorld);
    engine::Vector3 position{};
    float progress = 0, dt = 0.016f, speed = 10;
    benchmark::DoNotOptimize(dt);
    for (auto _ : state) {
        for (auto& mod : mods) mod->Evaluate(progress);
        // Arc fraction to curve parameter, then the cubic point in world space.
        const float target = progress * arc.back();
        const auto it = std::upper_bound(arc.begin(), arc.end(), target);
        const std::size_t hi = std::min<std::size_t>(std::size_t(it - arc.begin()), arc.size() - 1), lo = hi ? hi - 1 : 0;
        const float span = arc[hi] - arc[lo];
        const float t = (float(lo) + (span > 0 ? (target - arc[lo]) / span : 0)) / 50, u = 1 - t;
        const engine::Vector3 local = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
        position = engine::Vector3(toWorld * engine::Vector4(local, 1));
        progress += dt * speed / length;
        benchmark::DoNotOptimize(position);
    }
}

void BM_HeroStep(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& root = engine::GameObject::Create("Pattern");
    PathSegmentSet& set = root.AddComponent<PathSegmentSet>();
    engine::GameObject& object = engine::GameObject::Create("Segment", &root.GetTransform());
    BezierSpline& spline = object.AddComponent<BezierSpline>();
    const float length = 1e9f;  // never finished within a run
    spline.points = {{0, 0, 0}, {0, 0, length / 3}, {0, 0, 2 * length / 3}, {0, 0, length}};
    spline.modes.assign(2, BezierControlPointMode::Free);
    PathSegment& segment = object.AddComponent<PathSegment>();
    for (int i = 0; i < 3; ++i) object.AddComponent<SumMod>();
    segment.Init();
    engine::RegisterAnimComponents();
    engine::RegisterRenderComponents();
    game::RegisterComponents();
    engine::Resources::SetRoot(SLOWMO_ASSET_DIR);
    engine::GameObject* hero = engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/Player"));
    if (!hero || !hero->GetComponent<Player>()) {
        state.SkipWithError("the hero template did not load");
        return;
    }
    Player& player = *hero->GetComponent<Player>();
    player.Init({&set}, 0);
    player.StartRun();
    engine.Step(0.016f);
    for (auto _ : state) player.GameUpdate();
    benchmark::DoNotOptimize(player.MoveProgress());
}

BENCHMARK(BM_BareStep);
BENCHMARK(BM_HeroStep);

}  // namespace

BENCH_MAIN_WITH_RATIOS({"BM_HeroStep", "BM_BareStep", 10.0})
