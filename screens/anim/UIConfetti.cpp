/*
 * Turns a few child pieces into a looping confetti shower. Awake builds the list of pieces, Start
 * optionally spreads them horizontally, and a delayed call then starts one endless tween per
 * piece. Shuffle must precede Fall, since Fall reads each piece's x to work out where it lands.
 */
#include "screens/anim/UIConfetti.h"

#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/time/Tweens.h"
#include "engine/ui/UITweens.h"

using namespace engine;

namespace {

float Uniform(float a, float b) {
    static std::mt19937 random{std::random_device{}()};
    // The distribution requires a <= b, so an empty or reversed range returns a; a maxRandomDelay
    // of 0 takes this path.
    return a >= b ? a : std::uniform_real_distribution<float>(a, b)(random);
}

}  // namespace

void UIConfetti::Awake() {
    Transform& parent = GetTransform();
    // The children are listed before any copying, because the copies join the same parent and
    // would otherwise be copied in turn.
    std::vector<GameObject*> originals;
    for (int i = 0; i < parent.ChildCount(); ++i) originals.push_back(&parent.GetChild(i)->GetGameObject());
    for (GameObject* original : originals) {
        _confetti.emplace_back(RectTransform::Of(&original->GetTransform()));
        for (int c = 0; c < copies; ++c)
            if (GameObject* copy = Instantiate(original, &parent)) _confetti.emplace_back(RectTransform::Of(&copy->GetTransform()));
    }
}

void UIConfetti::Start() {
    if (shuffle) Shuffle();
    Ref<UIConfetti> self(this);
    Tweens::DelayedCall(0.1f, [self] {
        if (UIConfetti* c = self.Get()) c->Fall();
    }, true).SetTarget(this);
}

void UIConfetti::Shuffle() {
    const RectTransform* rect = RectTransform::Of(&GetTransform());
    const int n = int(_confetti.size());
    if (!rect || n == 0) return;
    const int columns = Divisions();
    const float column = rect->GetRect().width / float(columns);
    // Integer division gives each column the same number of pieces: with 33 pieces and 4 columns,
    // 8 land in each and the last keeps its place.
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < n / columns; ++j)
            if (RectTransform* piece = _confetti[std::size_t((i + j * columns) % n)].Get())
                piece->SetAnchoredPosition({Uniform(column * float(i), column * float(i + 1)), 0});
}

void UIConfetti::Fall() {
    const RectTransform* rect = RectTransform::Of(&GetTransform());
    if (!rect) return;
    const float height = rect->GetRect().height;
    const int columns = Divisions();
    const float band = maxRandomDelay / float(columns);
    for (const Ref<RectTransform>& ref : _confetti) {
        RectTransform* piece = ref.Get();
        if (!piece) continue;
        // The delay group comes from the sibling index. With 4 divisions and maxRandomDelay 2, a
        // band is 0.5 s, so group 2 waits between 1.02 and 1.52 s.
        const float a = float(piece->GetSiblingIndex() % columns);
        const float x = piece->AnchoredPosition().x;
        UITweens::AnchorPosition(*piece, {x - 200, -height}, float(fallTime))
            .SetEase(easing)
            .SetLoops(-1, LoopType::Restart)
            .SetDelay(Uniform(0.01f * a + band * a, 0.01f * a + band * (a + 1)));
    }
}
