/*
 * Collects layout roots that need work and rebuilds them together, each in four steps: measure
 * widths, set widths, measure heights, set heights. Measuring goes children first because a
 * parent's totals need theirs; setting goes parents first because children divide the size they
 * are given. One flag, shared by queued and immediate rebuilds, shuts out new requests while
 * either runs.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool g_rebuilding = false;
std::vector<Ref<RectTransform>>& Pending() {
    static std::vector<Ref<RectTransform>> pending;
    return pending;
}

void CalculateHorizontal(RectTransform& rect) {
    const auto& elements = rect.LayoutElements();
    // Nothing here measures or groups children, so the branch below is not visited.
    if (elements.empty() && !rect.HasLayoutGroup()) return;
    for (RectTransform* child : rect.ActiveRectChildren()) CalculateHorizontal(*child);
    for (ILayoutElement* e : elements) e->CalculateLayoutInputHorizontal();
}

void CalculateVertical(RectTransform& rect) {
    const auto& elements = rect.LayoutElements();
    if (elements.empty() && !rect.HasLayoutGroup()) return;
    for (RectTransform* child : rect.ActiveRectChildren()) CalculateVertical(*child);
    for (ILayoutElement* e : elements) e->CalculateLayoutInputVertical();
}

template <bool Horizontal> void Control(RectTransform& rect) {
    const auto& controllers = rect.LayoutControllers();
    if (controllers.empty()) return;
    // Self controllers go in pass 0, so groups in pass 1 divide the size already fitted.
    for (int pass = 0; pass < 2; ++pass)
        for (ILayoutController* c : controllers) {
            if (c->IsSelfController() != (pass == 0)) continue;
            if constexpr (Horizontal) c->SetLayoutHorizontal();
            else c->SetLayoutVertical();
        }
    for (RectTransform* child : rect.ActiveRectChildren()) Control<Horizontal>(*child);
}

void Rebuild(RectTransform& rect) {
    CalculateHorizontal(rect);
    Control<true>(rect);
    CalculateVertical(rect);
    Control<false>(rect);
}

}  // namespace

bool LayoutRebuilder::Rebuilding() { return g_rebuilding; }

int LayoutRebuilder::PendingCount() { return int(Pending().size()); }

void LayoutRebuilder::MarkLayoutForRebuild(const RectTransform& rect) {
    // Requests made during a rebuild are dropped, not queued for later.
    if (g_rebuilding) return;
    const RectTransform* root = &rect;
    // Climbs through an unbroken chain of groups, since a changed child can alter the size of each
    // one above it. The first parent without a group ends the climb.
    for (auto* parent = RectTransform::Of(root->Parent()); parent && parent->HasLayoutGroup();
         parent = RectTransform::Of(parent->Parent()))
        root = parent;
    if (root == &rect && rect.LayoutControllers().empty()) return;  // nothing lays it out
    auto& pending = Pending();
    for (const auto& p : pending)
        if (p.Get() == root) return;
    pending.emplace_back(const_cast<RectTransform*>(root));
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    // Restores the earlier value, so a call from inside another rebuild does not clear the flag
    // too soon.
    const bool was = g_rebuilding;
    g_rebuilding = true;
    Rebuild(rect);
    g_rebuilding = was;
}

void LayoutRebuilder::RebuildPending() {
    if (g_rebuilding) return;
    auto roots = std::move(Pending());
    Pending().clear();
    g_rebuilding = true;
    for (const auto& root : roots)
        if (RectTransform* rect = root.Get(); rect && rect->GetGameObject().ActiveInHierarchy()) Rebuild(*rect);
    g_rebuilding = false;
}

}  // namespace engine
