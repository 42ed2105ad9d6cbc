/*
 * Fills a banner's icon and caption on request, and starts the caption's endless pulse only if
 * animateText is already set when Start runs.
 */
#include "game/UISecretMissionGameplay.h"

#include "engine/time/TransformTweens.h"
#include "level/world/WorldController.h"

void UISecretMissionGameplay::Start() {
    if (!animateText) return;
    if (engine::Text* text = secretText.Get())
        engine::TransformTweens::Scale(text->GetTransform(), 1.04f, 0.25f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget(&text->GetTransform());
}

void UISecretMissionGameplay::UpdateData() {
    WorldController* world = WorldController::Instance();
    const World* current = world ? world->GetCurrentWorld() : nullptr;
    if (engine::Image* img = worldImg.Get(); img && current) {
        img->sprite = current->icon;
        // An empty icon name leaves the image's colour as it was.
        if (!current->icon.empty()) img->color = {1, 1, 1, 1};  // the badge in its own colours
    }
}

void UISecretMissionGameplay::SetText(std::string_view text) {
    if (engine::Text* label = secretText.Get()) label->SetText(text);
}
