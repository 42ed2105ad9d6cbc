/*
 * Keeps two sets of pooled labels found under this object and shows them on request at world
 * points. Awake fills both lists, hides their objects and publishes the instance, so callers need
 * it to have run first. Both show methods look for an entry whose sibling index is 0 and stop
 * after using it. ShowX2 animates its label here, while ShowFloatingText hands the work to the
 * chosen entry.
 */
#include "screens/WorldUIController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/UITweens.h"
#include "screens/FloatingText.h"

void WorldUIController::Awake() {
    instance_ = this;
    texts = GetGameObject().GetComponentsInChildren<FloatingText>(true);
    for (FloatingText* text : texts) text->GetGameObject().SetActive(false);
    // The x2 labels are the texts that are not part of a rising text.
    for (engine::Text* label : GetGameObject().GetComponentsInChildren<engine::Text>(true)) {
        bool pooled = false;
        // Pointer identity decides it: a text that a FloatingText already owns must not enter the
        // second pool as well.
        for (FloatingText* text : texts) pooled = pooled || text->_text.Get() == label;
        if (pooled) continue;
        x2Texts.push_back(label);
        label->GetGameObject().SetActive(false);
    }
}

void WorldUIController::OnDestroy() {
    // Cleared only when it still points here, so a later instance that has taken over stays
    // registered.
    if (instance_ == this) instance_ = nullptr;
}

void WorldUIController::ShowFloatingText(std::string_view text, const engine::Vector3& worldPosition,
                                         std::optional<engine::Color> textColor,
                                         std::optional<engine::Color> outlineColor, float time) {
    for (FloatingText* floating : texts) {
        if (floating->GetTransform().GetSiblingIndex() != 0) continue;
        floating->Set(text, worldPosition, textColor.value_or(engine::Color(1, 1, 1, 1)),
                      outlineColor.value_or(engine::Color(0, 0, 0, 0)), time);
        return;
    }
}

void WorldUIController::ShowX2(const engine::Vector3& worldPosition) {
    for (engine::Text* label : x2Texts) {
        engine::Transform& t = label->GetTransform();
        if (t.GetSiblingIndex() != 0) continue;
        // The scale and move tweens are targeted at the transform and the fade at the label, so
        // both targets must be cleared before reuse.
        engine::Tweens::Kill(&t);
        engine::Tweens::Kill(label);
        label->GetGameObject().SetActive(true);
        // The previous fade ended at alpha 0, so without this a reused label would stay invisible.
        label->color.a = 1;
        t.SetPosition(worldPosition);
        t.SetLocalScale({0, 0, 0});
        const float dx = engine::Random::Range(0, 2) == 0 ? 0.5f : -0.5f;
        const float dy = engine::Random::Range(0, 2) == 0 ? 0.5f : -0.5f;
        engine::TransformTweens::Scale(t, 1.25f, 0.5f).SetEase(engine::Ease::OutBack).SetTarget(&t);
        engine::TransformTweens::Move(t, {dx, dy, 0}, 0.5f).SetRelative().SetTarget(&t);
        // The delay equals the length of the pop, so fading runs from 0.5 s to 1 s.
        engine::UITweens::Fade(*label, 0, 0.5f).SetDelay(0.5f).SetTarget(label);
        t.SetAsLastSibling();
        return;
    }
}
