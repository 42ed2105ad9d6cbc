/*
 * Leaves one variation of a piece in view, either by building a single template from a list or by
 * showing one child and hiding its siblings.
 */
#include "level/dressing/Variations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"

void ShowOnlyChild(engine::GameObject& object, int k) {
    for (int i = 0; i < object.ChildCount(); ++i) object.ChildAt(i).SetActive(i == k);
}

void Variations::Randomize(std::mt19937& generator) {
    // Drawn before anything is checked, so each call moves the generator on by the same one step.
    const std::uint32_t r = generator() >> 1;
    if (!pieces.empty()) {
        if (const auto& piece = pieces[r % pieces.size()]) engine::Instantiate(piece, &GetTransform());
        return;
    }
    const int n = GetGameObject().ChildCount();
    if (n == 0) {
        if (!loggedEmpty_)
            engine::Log::Error("Variations on '", GetGameObject().Path(), "' has no piece or child to show; nothing is picked. "
                               "Give it its variation pieces or remove it.");
        loggedEmpty_ = true;
        return;
    }
    // The remainder picks the child: a draw of 7 among 3 children shows child 1.
    ShowOnlyChild(GetGameObject(), int(r % std::uint32_t(n)));
}

void VariationsNoSeed::Start() {
    const int n = GetGameObject().ChildCount();
    if (n == 0) return;
    ShowOnlyChild(GetGameObject(), engine::Random::Range(0, n));
}
