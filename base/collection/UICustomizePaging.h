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
#include "engine/data/Fields.h"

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
