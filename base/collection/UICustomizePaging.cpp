/*
 * Makes and switches page dots, and holds the arrow and step helpers that paged screens share.
 * Setup has to run before SetPage, which only switches dots already made; new dots keep the
 * template's look until SetPage is called. The arrow helpers keep no state: callers pass in the
 * current page and the page count each time.
 */
#include "base/collection/UICustomizePaging.h"

#include "engine/core/Object.h"
#include "engine/time/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "screens/widgets/UIPagedScroll.h"

namespace {

engine::GameObject* Child(engine::GameObject& dot, std::string_view name) {
    engine::Transform& t = dot.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (t.GetChild(i)->GetGameObject().Name() == name) return &t.GetChild(i)->GetGameObject();
    return nullptr;
}

}  // namespace

void UICustomizePaging::Setup(int pageCount) {
    engine::Transform* parent = pagingParent.Get();
    if (!parent) parent = &GetTransform();
    for (int i = parent->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject& old = parent->GetChild(i)->GetGameObject();
        old.SetActive(false);  // gone from the row's layout at once
        engine::Destroy(&old);
    }
    pagingElements.clear();
    if (!pPagingElement) return;
    for (int i = 0; i < pageCount; ++i) {
        engine::GameObject* dot = engine::Instantiate(pPagingElement.get(), parent);
        if (!dot) continue;
        // Looked up once here by exact name among direct children, so SetPage needs no search.
        pagingElements.push_back({dot, Child(*dot, "Active"), Child(*dot, "InActive")});
    }
}

void UICustomizePaging::SetPage(int pg, bool) {
    for (int i = 0; i < int(pagingElements.size()); ++i) {
        if (engine::GameObject* a = pagingElements[std::size_t(i)].active.Get()) a->SetActive(i == pg);
        if (engine::GameObject* n = pagingElements[std::size_t(i)].inactive.Get()) n->SetActive(i != pg);
    }
}

void SetPageArrow(engine::CanvasGroup* arrow, bool on, bool with_animation) {
    if (!arrow) return;
    arrow->SetInteractable(on);
    arrow->blocksRaycasts = on;
    // A fade still running from the previous page would go on writing alpha against the new value.
    engine::Tweens::Kill(arrow);
    if (with_animation) engine::UITweens::Fade(*arrow, on ? 1.0f : 0.0f, 0.25f);
    else arrow->alpha = on ? 1.0f : 0.0f;
}

void UpdatePageArrows(engine::CanvasGroup* left, engine::CanvasGroup* right, int current, int pageCount,
                      bool with_animation) {
    // With 3 pages, page 0 shows only the right arrow, page 1 both, page 2 only the left. With 0
    // pages and current 0 both stay off, as 0 < -1 fails.
    SetPageArrow(left, current > 0, with_animation);
    SetPageArrow(right, current < pageCount - 1, with_animation);
}

void StepPage(UIPagedScroll* scroll, int delta, int pageCount) {
    if (!scroll) return;
    const int page = scroll->currentPage + delta;
    // There is no wrapping: from page 2 of 3, a step of +1 gives 3 and is ignored.
    if (page >= 0 && page < pageCount) scroll->ScrollToPage(page, true);
}
