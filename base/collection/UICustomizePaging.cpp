#include "base/collection/UICustomizePaging.h"

#include "engine/core/Object.h"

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
        pagingElements.push_back({dot, Child(*dot, "Active"), Child(*dot, "InActive")});
    }
}

void UICustomizePaging::SetPage(int pg, bool) {
    for (int i = 0; i < int(pagingElements.size()); ++i) {
        if (engine::GameObject* a = pagingElements[std::size_t(i)].active.Get()) a->SetActive(i == pg);
        if (engine::GameObject* n = pagingElements[std::size_t(i)].inactive.Get()) n->SetActive(i != pg);
    }
}
