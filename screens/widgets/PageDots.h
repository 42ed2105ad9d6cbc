#pragma once
// A row of page dots: its children are the dots; the dot of the shown page takes `active`, the
// others `inactive`. InitPages adds copies of the first dot until there is one per page.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

class PageDots : public engine::Component {
public:
    engine::Color active{1, 1, 1, 1};
    engine::Color inactive{1, 1, 1, 0.35f};
    ENGINE_FIELDS(active, inactive)

    void InitPages(int pageCount);
    void TogglePage(int page);
};
