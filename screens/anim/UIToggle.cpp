/*
 * Looks up the child once at Awake, then scales it between 0 and 1; being off also means inactive,
 * which is set only once the shrink has finished.
 */
#include "screens/anim/UIToggle.h"

#include "engine/core/Transform.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"

using namespace engine;

void UIToggle::Awake() {
    Transform* first = GetTransform().GetChild(0);
    _child = first ? &first->GetGameObject() : nullptr;
}

void UIToggle::Toggle(bool on) {
    _on = on;
    // Without this, a shrink still running from an earlier TurnOff could end later and deactivate
    // a child just turned on.
    if (GameObject* child = _child.Get()) Tweens::Kill(&child->GetTransform());
    if (on) TurnOn();
    else TurnOff();
}

void UIToggle::TurnOn() {
    GameObject* child = _child.Get();
    if (!child) return;
    child->SetActive(true);
    Transform& t = child->GetTransform();
    t.SetLocalScale(Vector3(0));
    // With the default 0.1 s, the pip at sibling index 3 starts after 0.3 s.
    TransformTweens::Scale(t, 1, kPopSeconds).SetDelay(_delayPerIndex * float(GetTransform().GetSiblingIndex())).SetUnscaled();
}

void UIToggle::TurnOff() {
    GameObject* child = _child.Get();
    if (!child) return;
    Ref<GameObject> ref(child);
    TransformTweens::Scale(child->GetTransform(), 0, kPopSeconds).SetUnscaled().OnComplete([ref] {
        if (GameObject* c = ref.Get()) c->SetActive(false);
    });
}
