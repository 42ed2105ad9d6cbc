/*
 * Runs the render phase and works out quality settings, with the hook, backend and quality table
 * in one shared state. Each frame updates visibility first, then draws if a backend is set.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct State {
    Subscription hook;
    RenderBackend* backend = nullptr;
    std::vector<QualitySettings> table;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void RenderPipeline::Attach() {
    State& s = S();
    // An active hook means the phase is already subscribed; a second one would render twice per
    // frame.
    if (s.hook.Active() || !Engine::Exists()) return;
    s.hook = Engine::Instance().OnRender.Subscribe([] { RenderFrame(); });
}

void RenderPipeline::RenderFrame() {
    Renderer::UpdateVisibility();
    if (RenderBackend* b = S().backend) b->DrawFrame();
}

void RenderPipeline::SetBackend(RenderBackend* backend) {
    S().backend = backend;
    if (backend) Attach();
}

RenderBackend* RenderPipeline::Backend() { return S().backend; }

QualitySettings RenderPipeline::Quality() {
    const int count = int(Device::QualityNames().size());
    const int level = std::clamp(Device::QualityLevel(), 0, std::max(0, count - 1));
    const auto& table = S().table;
    // A table shorter than the level list uses its last entry for the levels beyond it.
    if (!table.empty()) return table[std::size_t(std::min(level, int(table.size()) - 1))];
    if (count <= 1) return {};
    const float t = float(level) / float(count - 1);
    // With three levels, the middle one has t = 0.5 and gives 0.625 of the particles, 0.75 scale
    // and fog.
    return {0.25f + 0.75f * t, 0.5f + 0.5f * t, level > 0};
}

void RenderPipeline::SetQualityTable(std::vector<QualitySettings> table) { S().table = std::move(table); }

}  // namespace engine
