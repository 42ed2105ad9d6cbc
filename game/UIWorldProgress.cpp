/*
 * Builds a row of stage cells from the current world's structure and gives each its look by
 * comparing its index with the stored stage. UpdateData starts afresh on each call: it sets the
 * icons, empties the container through Clear, then clones a template per stage and passes the
 * state to UIProgressBar::SetType. SetType caches the images that UpdateState paints, so it has to
 * run first on a cell.
 */
#include "game/UIWorldProgress.h"

#include "engine/core/Template.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/UITweens.h"
#include "level/world/WorldController.h"

void UIProgressBar::SetType(Level::Type type, bool completed, bool current) {
    _stageType = type;
    _img = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    if (engine::Transform* result = GetTransform().Find("Result"))
        _result = engine::Ref<engine::Image>(result->GetGameObject().GetComponent<engine::Image>());
    UpdateState(completed);
    // Applied after UpdateState, which would otherwise paint over it with the empty colour.
    if (current)
        if (engine::Image* img = _img.Get()) img->color = currentColor;
}

void UIProgressBar::UpdateState(bool completed) {
    if (engine::Image* result = _result.Get()) {
        // Completion wins over the stage kind. An open stage that is neither Bonus nor Boss
        // matches no branch and keeps the template's sprite.
        if (completed) result->sprite = complete;
        else if (_stageType == Level::Type::Bonus) result->sprite = bonus;
        else if (_stageType == Level::Type::Boss) result->sprite = boss;
    }
    if (engine::Image* img = _img.Get()) img->color = completed ? completeColor : emptyColor;
}

void UIWorldProgress::Awake() { _bg = engine::Ref<engine::Image>(GetGameObject().GetComponentInChildren<engine::Image>(true)); }

void UIWorldProgress::Clear() {
    engine::Transform* container = progress.Get();
    if (!container) return;
    // Runs backwards so that removing a cell cannot shift the ones still to be visited.
    for (int i = container->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject& cell = container->GetChild(i)->GetGameObject();
        // The current cell's scale tween loops without end, so it is stopped before its transform
        // goes.
        engine::Tweens::Kill(&cell.GetTransform());
        engine::Destroy(&cell);
    }
}

void UIWorldProgress::UpdateData(bool levelComplete) {
    if (engine::Image* bg = _bg.Get()) bg->SetEnabled(!levelComplete);
    WorldController* world = WorldController::Instance();
    engine::Transform* container = progress.Get();
    if (!world || !container) return;
    const int stage = world->GetWorldData().level_index;
    const auto& structure = world->GetWorldStructure().structure;
    const int worldIndex = world->GetWorldIndex();
    const int worldCount = int(world->GetWorlds().size());
    const World* current = world->GetWorld(worldIndex);
    // The last world leads back to the first: with 4 worlds, index 3 gives (3 + 1) % 4 = 0. The
    // count test keeps the modulo from dividing by zero.
    const World* next = worldCount > 0 ? world->GetWorld((worldIndex + 1) % worldCount) : nullptr;
    // A world's badge is drawn in its own colours: the template's tint goes with it.
    const auto show = [](engine::Image* icon, const World* of) {
        if (!icon || !of) return;
        icon->sprite = of->icon;
        if (!of->icon.empty()) icon->color = {1, 1, 1, 1};
    };
    show(fromIcon.Get(), current);
    show(toIcon.Get(), next ? next : current);

    Clear();
    for (int i = 0; i < int(structure.size()); ++i) {
        const Level::Type type = structure[i];
        const bool big = type == Level::Type::Boss || type == Level::Type::Bonus;
        const engine::GameObject* original = big ? boss.Get() : simple.Get();
        // A missing template skips the cell but not the index, so later cells still match their
        // stages.
        if (!original) continue;
        engine::GameObject* cell = engine::Instantiate(original, container);
        // The templates are inactive, so the clone has to be switched on.
        cell->SetActive(true);
        // At stage 2 of 5, cells 0 and 1 are completed, 2 is current, and 3 and 4 are to come.
        if (UIProgressBar* bar = cell->GetComponent<UIProgressBar>()) bar->SetType(type, i < stage, i == stage);
        engine::Transform& t = cell->GetTransform();
        // Cell 0 starts after 0.05 seconds and cell 3 after 0.2, so the bounces run along the row.
        const float delay = 0.05f * float(i) + 0.05f;
        if (i < stage) {
            // Two yoyo loops stretch the cell and bring it back to its starting scale.
            engine::TransformTweens::Scale(t, engine::Vector3{1, 1.25f, 1}, 0.1f)
                .SetLoops(2, engine::LoopType::Yoyo)
                .SetDelay(delay)
                .SetTarget(&t);
        } else if (i == stage) {
            engine::TransformTweens::Scale(t, 1.15f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo).SetDelay(delay).SetTarget(&t);
            if (engine::Image* img = cell->GetComponent<engine::Image>())
                engine::UITweens::Color(*img, engine::Color{1, 1, 1, 1}, 0.3f)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetDelay(delay)
                    .SetTarget(img);
        }
    }
}
