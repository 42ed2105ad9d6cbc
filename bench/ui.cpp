// The interface's two hot paths against a baseline in the same run.
//  - A full layout rebuild of a 500-element screen (50 rows of a vertical group, each a horizontal
//    group of 9 elements) against one pass that only sums the same elements' preferred sizes.
//    Target: at most 10x. Every rebuild moves every element (the padding alternates).
//  - Hit-testing one pointer against 500 elements, the worst case: the point lies only on the
//    element drawn first, so every element above it is tried. Target: under 20 microseconds.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

RectTransform& Make(const char* name, Transform& parent, Vector2 size) {
    auto& rt = static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent).GetTransform());
    rt.SetSizeDelta(size);
    return rt;
}

struct Screen500 {
    Screen500() {
        Screen::Reset();
        GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>();
        root = &Make("List", canvas.GetTransform(), {1000, 1800});
        column = &root->GetGameObject().AddComponent<VerticalLayoutGroup>();
        for (int r = 0; r < 50; ++r) {
            RectTransform& row = Make("Row", *root, {1000, 30});
            row.GetGameObject().AddComponent<HorizontalLayoutGroup>().spacing = 4;
            auto& re = row.GetGameObject().AddComponent<LayoutElement>();
            re.preferredHeight = 30;
            elements.push_back(&row);
            for (int c = 0; c < 9; ++c) {
                RectTransform& cell = Make("Cell", row, {100, 30});
                auto& e = cell.GetGameObject().AddComponent<LayoutElement>();
                e.preferredWidth = 100;
                e.preferredHeight = 30;
                elements.push_back(&cell);
            }
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    }
    Engine engine;
    RectTransform* root = nullptr;
    VerticalLayoutGroup* column = nullptr;
    std::vector<RectTransform*> elements;
};

void BM_SumPreferredSizes500(benchmark::State& state) {
    Screen500 screen;
    for (auto _ : state) {
        float total = 0;
        for (const RectTransform* e : screen.elements) total += LayoutUtility::GetPreferredSize(*e, 1);
        benchmark::DoNotOptimize(total);
    }
}

void BM_LayoutRebuild500(benchmark::State& state) {
    Screen500 screen;
    int flip = 0;
    for (auto _ : state) {
        screen.column->padding.top = (flip ^= 1) * 10;
        LayoutRebuilder::ForceRebuildLayoutImmediate(*screen.root);
        benchmark::DoNotOptimize(screen.elements.back()->LocalPosition());
    }
}

void BM_HitTest500(benchmark::State& state) {
    Engine engine;
    Screen::Reset();
    GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    // 25 panels of 20 images; the first image is alone at the bottom-left corner.
    Transform& root = canvas.GetTransform();
    RectTransform& first = Make("First", root, {40, 40});
    first.SetAnchors({0, 0}, {0, 0});
    first.SetAnchoredPosition({20, 20});
    first.GetGameObject().AddComponent<Image>();
    for (int p = 0; p < 25; ++p) {
        RectTransform& panel = Make("Panel", root, {1000, 1700});
        panel.SetAnchoredPosition({0, 50});
        for (int i = 0; i < 20 - (p == 0 ? 1 : 0); ++i) {
            RectTransform& img = Make("Image", panel, {40, 60});
            img.SetAnchoredPosition({float(i * 45 - 450), float(p * 65 - 800)});
            img.GetGameObject().AddComponent<Image>();
        }
    }
    const Vector2 point(20, 20);
    if (EventSystem::RaycastTopmost(point) != &first.GetGameObject()) state.SkipWithError("the point misses the first image");
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastTopmost(point));
}

BENCHMARK(BM_SumPreferredSizes500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutRebuild500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitTest500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN_WITH_RATIOS({"BM_LayoutRebuild500", "BM_SumPreferredSizes500", 10})
