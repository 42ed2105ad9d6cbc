/*
 * Shows one world label by running two independent tween chains, one on the text's alpha and one
 * on this object's position. SetText needs the text that Awake looked up, and does nothing without
 * it.
 */
#include "screens/anim/FloatingWorldText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/Effects.h"
#include "engine/ui/UITweens.h"

using namespace engine;

void FloatingWorldText::Awake() { text_ = GetGameObject().GetComponentInChildren<Text>(true); }

void FloatingWorldText::SetText(std::string_view text, const Vector3& position, const Color& color,
                                const Color& outlineColor, float thickness, float fontSize) {
    Text* label = text_.Get();
    if (!label) return;
    label->SetText(text);
    label->color = Color(color.r, color.g, color.b, 0);
    // The outline colour at 8 bits per channel.
    auto byte = [](float c) { return std::round(std::clamp(c, 0.0f, 1.0f) * 255) / 255; };
    Outline* outline = label->GetGameObject().GetComponent<Outline>();
    if (!outline) outline = &label->GetGameObject().AddComponent<Outline>();
    outline->effectColor = {byte(outlineColor.r), byte(outlineColor.g), byte(outlineColor.b), byte(outlineColor.a)};
    // The callbacks hold a Ref and check it, because the label may be destroyed before the fade-in
    // ends.
    Ref<Text> ref(label);
    UITweens::Fade(*label, 1, 0.2f).SetUnscaled().OnComplete([ref] {
        if (Text* t = ref.Get()) UITweens::Fade(*t, 0, 1.3f).SetEase(Ease::Linear).SetUnscaled();
    });
    outline->effectDistance = {thickness, -thickness};
    label->SetFontSize(int(fontSize));
    GetTransform().SetPosition(position);
    GameObject* self = &GetGameObject();
    Ref<GameObject> object(self);
    // The fades take 0.2 + 1.3 = 1.5 s, so the label is already transparent when the object is
    // switched off at 1.6 s.
    TransformTweens::Move(GetTransform(), {0, 1, 0}, 1.6f).SetRelative().SetUnscaled().OnComplete([object] {
        if (GameObject* o = object.Get()) o->SetActive(false);
    });
}
