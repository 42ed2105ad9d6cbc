#pragma once
// The row of page dots of the gun, outfit and story screens: one dot per page, made from the dot
// template, whose child "Active" shows on the current page's dot and "InActive" on the others
// (a dot without one of them is simply not switched).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"

class UICustomizePaging : public engine::Component {
public:
    struct PagingElement {
        engine::Ref<engine::GameObject> parent, active, inactive;
    };

    std::shared_ptr<engine::Template> pPagingElement;
    engine::Ref<engine::Transform> pagingParent;
    ENGINE_FIELDS(pPagingElement, pagingParent)

    std::vector<PagingElement> pagingElements;

    // Destroys the old dots and makes one per page.
    void Setup(int pageCount);
    // `with_animation` has no effect.
    void SetPage(int pg, bool with_animation);
};

class UIPagedScroll;
namespace engine { class CanvasGroup; }

// The page arrows of the gun and outfit screens: an arrow is seen and tappable only while a page
// lies its way; `with_animation` fades it in 0.25 s.
void SetPageArrow(engine::CanvasGroup* arrow, bool on, bool with_animation);
void UpdatePageArrows(engine::CanvasGroup* left, engine::CanvasGroup* right, int current, int pageCount,
                      bool with_animation);
// Scrolls `scroll` one page left (-1) or right (+1), where there is such a page of `pageCount`.
void StepPage(UIPagedScroll* scroll, int delta, int pageCount);
