// A screen of 40 animated elements for one frame against the same tweens run bare, in the same run.
//  - Screen: 40 images under a canvas, each moved by a screen component (bobs, pulses, glint
//    sweeps, nudges, spinners), stepped one engine frame.
//  - Bare: the same 40 images with the same tweens made directly (no components), stepped alike.
// Target: the screen at most 1.5x the bare tweens. Both include the canvas's end-of-frame step.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "screens/anim/ButtonAnimation.h"
#include "screens/anim/Spinner.h"
#include "screens/anim/UIElement.h"

namespace {

using namespace engine;

constexpr int kElements = 40;
constexpr float kFrame = 1.0f / 60;

struct ScreenOf40 {
    explicit ScreenOf40(bool components) {
        Screen::Reset();
        GameObject& root = GameObject::CreateWith<RectTransform>("Canvas");
        root.AddComponent<Canvas>();
        for (int i = 0; i < kElements; ++i) {
            GameObject& o = GameObject::CreateWith<RectTransform>("Element", &root.GetTransform());
            auto& rect = static_cast<RectTransform&>(o.GetTransform());
            rect.SetSizeDelta({120, 120});
            rect.SetAnchoredPosition({float(i % 8) * 130 - 450, float(i / 8) * 130 - 300});
            o.AddComponent<Image>();
            if (components) {
                o.SetActive(false);  // as a template builds it: settings first, then the object comes on
                AddComponentOf(i, o);
                o.SetActive(true);
            } else {
                AddBareTween(i, rect);
            }
        }
        engine.Step(kFrame);
    }

    // Kind by index (each plays when its object comes on): 10 bobs, 10 pulses, 10 glint sweeps, 5 nudges, 5 spinners.
    static void AddComponentOf(int i, GameObject& o) {
        if (i < 10) {
            auto& bob = o.AddComponent<UIUpDownAnim>();
            bob.time = 0.8f;
            bob.moveTo = {0, 20};
        } else if (i < 20) {
            o.AddComponent<YoYoButton>();
        } else if (i < 30) {
            auto& blik = o.AddComponent<UIMoveBlik>();
            blik.moveFrom = {-200, 0};
            blik.moveTo = {0, 0};
            blik.moveTo2 = {200, 0};
        } else if (i < 35) {
            auto& nudge = o.AddComponent<RepeatingMoveAnimation>();
            nudge.direction = {10, 0, 0};
        } else {
            o.AddComponent<Spinner>();
        }
    }

    // What each component builds, written out.
    static void AddBareTween(int i, RectTransform& rect) {
        if (i < 10) {
            UITweens::AnchorPosition(rect, {0, 20}, 0.8f).SetRelative().SetLoops(-1, LoopType::Yoyo).SetUnscaled();
        } else if (i < 20) {
            TransformTweens::Scale(rect, 1.05f, 0.4f).SetLoops(-1, LoopType::Yoyo).SetUnscaled();
        } else if (i < 30) {
            rect.SetAnchoredPosition({-200, 0});
            Sequence s = Tweens::NewSequence();
            s.Append(UITweens::AnchorPosition(rect, {0, 0}, 0.25f).SetEase(Ease::OutBack))
                .Insert(1.25f, UITweens::AnchorPosition(rect, {200, 0}, 0.25f).SetEase(Ease::InBack));
            s.SetLoops(-1, LoopType::Restart).SetTarget(&rect).SetUnscaled();
        } else if (i < 35) {
            Sequence s = Tweens::NewSequence();
            s.Append(TransformTweens::MoveLocal(rect, {10, 0, 0}, 0.5f).SetRelative().SetLoops(4, LoopType::Yoyo))
                .AppendInterval(2);
            s.SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart).SetDelay(0.25f).SetTarget(&rect);
        } else {
            TransformTweens::RotateLocal(rect, {0, 0, 30}, 1, RotateMode::Euler)
                .SetRelative()
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Incremental);
        }
    }

    Engine engine;
};

void Run(benchmark::State& state, bool components) {
    ScreenOf40 screen(components);
    if (Tweens::ActiveCount() != kElements) state.SkipWithError("every element should run one tween");
    for (auto _ : state) screen.engine.Step(kFrame);
    if (Tweens::ActiveCount() != kElements) state.SkipWithError("tweens ended");
}

void BM_BareTweens40(benchmark::State& state) { Run(state, false); }
void BM_Screen40(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_BareTweens40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Screen40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN_WITH_RATIOS({"BM_Screen40", "BM_BareTweens40", 1.5})
