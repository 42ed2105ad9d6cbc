/*
 * Shows one outfit record and reports taps on it. Setup must run first, because it stores the
 * three pointers everything else reads, and without a record UpdateData does nothing. UpdateData
 * then works out ownership from the catalogue and selection from the screen afresh on each call,
 * so the cell is never told either state. The opening pop-in is separate and touches only the
 * view's scale.
 */
#include "base/collection/UIOutfitsCell.h"

#include "base/collection/UIOutfits.h"
#include "engine/core/GameObject.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/UITweens.h"
#include "foundation/GameResources.h"
#include "foundation/VorlixKitLocalizedUIText.h"

void UIOutfitsCell::Setup(const PlayerVariations::PlayerVariant* variant, UIOutfitsPage* page, UIOutfits* screen) {
    data = variant;
    owner = page;
    outfits = screen;
}

bool UIOutfitsCell::IsUnlocked() const {
    const GameResources* catalogue = GameResources::Instance();
    return data && catalogue && catalogue->unlocks.IsUnlocked(data->type);
}

// Compares addresses, not outfit ids: the screen's selection must point at the same record this
// cell was given, and an equal copy would not count.
bool UIOutfitsCell::IsSelected() const { return data && outfits && outfits->GetSelected() == data; }

void UIOutfitsCell::UpdateData(bool with_animation) {
    if (!data) return;
    if (engine::Text* label = nameLabel.Get())
        label->text = VorlixKitLocalizedUIText::SafeGetText(UIOutfits::GetLocalizedOutfitName(data->type), data->name);
    if (engine::Image* image = icon.Get()) {
        image->sprite = data->ListSprite();
        image->color = data->ListTint();
    }
    const bool unlocked = IsUnlocked(), chosen = IsSelected();
    GetGameObject().SetActive(unlocked);
    if (unlocked) {
        const float selectedAlpha = chosen ? 1.0f : 0.0f;
        // The two alphas add up to 1: a chosen cell gets 1 and 0, any other owned cell 0 and 1.
        for (auto [group, alpha] : {std::pair{groupSelected.Get(), selectedAlpha}, std::pair{groupUnlocked.Get(), 1 - selectedAlpha}}) {
            if (!group) continue;
            if (!with_animation) {
                group->alpha = alpha;
                continue;
            }
            // Ends a fade still running from an earlier change, so that two tweens don't drive the
            // same alpha.
            engine::Tweens::Kill(group);
            engine::UITweens::Fade(*group, alpha, 0.06f);
        }
    }
    if (engine::RectTransform* v = view.Get()) {
        const float y = chosen ? liftedY : loweredY;
        if (!with_animation) {
            v->SetAnchoredPosition({v->AnchoredPosition().x, y});
        } else {
            engine::Tweens::Kill(v);
            // Rises in 0.125 s but sinks in 0.25 s, keeping its x.
            engine::UITweens::AnchorPosition(*v, {v->AnchoredPosition().x, y}, chosen ? 0.125f : 0.25f)
                .SetEase(engine::Ease::OutQuad);
        }
    }
    previousSelected = chosen;
    previousUnlocked = unlocked;
}

void UIOutfitsCell::PrepareOpen() {
    if (engine::RectTransform* v = view.Get()) {
        const engine::Vector3 s = v->LocalScale();
        v->SetLocalScale({s.x, 0, s.z});
    }
}

void UIOutfitsCell::PlayShowAnimation(int delayIt) {
    engine::RectTransform* v = view.Get();
    if (!v) return;
    // Flattened now, not when the tween starts, so the cell stays unseen through its delay:
    // delayIt 3 waits 0.105 s and is done at 0.305 s.
    PrepareOpen();
    engine::Tweens::Kill(v);
    engine::TransformTweens::Scale(*v, {v->LocalScale().x, 1, v->LocalScale().z}, 0.2f)
        .SetDelay(float(delayIt) * 0.035f)
        .SetEase(engine::Ease::OutBack);
}

void UIOutfitsCell::OnClick() {
    if (outfits) outfits->OnClickCell(this);
}
