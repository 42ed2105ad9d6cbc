/*
 * Holds the steps the suitcase rooms run in common, with the state kept by the room and passed in.
 * A room draws an order of tiers, builds its row of containers, and on each opening reads the tier
 * at its `opened` count before CountOpening raises it. ToggleTimerCheck then shows either the
 * advert mark or a countdown that keeps calling CheckAd. BringHeader and RestoreHeader are a pair
 * for the room's showing and hiding.
 */
#include "meta/shops/SuitcaseRooms.h"

#include <algorithm>
#include <string>

#include "engine/platform/Random.h"
#include "engine/core/Template.h"
#include "engine/time/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/EnumerableExtension.h"
#include "foundation/GameServices.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "meta/shops/ShopLists.h"
#include "screens/UIController.h"
#include "screens/UIHeader.h"
#include "screens/anim/UIElement.h"
#include "screens/widgets/ButtonTimer.h"

namespace SuitcaseRooms {

// Weights {20, 30, 50} reach r = 20 at index 0, r = 21 at index 1 and r = 51 at index 2. Weights
// past the sixth are ignored, since there are six orders to choose from.
int DrawPattern(const std::vector<int>& weights, int r, int previous) {
    int sum = 0;
    for (int i = 0; i < int(weights.size()) && i < int(kPatterns.size()); ++i) {
        sum += weights[std::size_t(i)];
        if (sum >= r) return i;
    }
    return previous;
}

// The lists nest: remote text, then the built-in text, then {100}, whose single weight reaches any
// r below 100 and so gives pattern 0.
int DrawPattern(std::string_view text, std::string_view key, std::string_view builtIn, int previous) {
    const std::vector<int> weights = ShopLists::Read(text, key, ShopLists::Read(builtIn, key, {100}));
    return DrawPattern(weights, engine::Random::Range(0, 100), previous);
}

// Pattern 3 is {3, 1, 2}, so `opened` = 1 gives tier 1. Both indexes are clamped, so a count of 3
// after the last opening still reads the third place.
int TierAt(int patternIndex, int opened) {
    const Order& order = kPatterns[std::size_t(std::clamp(patternIndex, 0, 5))];
    return order[std::size_t(std::clamp(opened, 0, 2))];
}

// The innermost {0} keeps the list given to PickRandom from being empty.
int Pick(std::string_view text, std::string_view key, std::string_view builtIn) {
    return EnumerableExtension::PickRandom(ShopLists::Read(text, key, ShopLists::Read(builtIn, key, {0})));
}

// The template must not be a child of `parent`, because the children are destroyed before it is
// cloned. `out` can end up with fewer than three entries, or none when the template or `parent` is
// missing.
void Build(UISuitcase* original, engine::Transform* parent, std::vector<engine::Ref<UISuitcase>>& out,
           std::function<void(UISuitcase&)> action) {
    out.clear();
    if (!parent) return;
    // Walks backwards so that a child leaving the list does not shift those still to be visited.
    for (int i = parent->ChildCount() - 1; i >= 0; --i)
        if (engine::Transform* child = parent->GetChild(i)) {
            child->GetGameObject().SetActive(false);
            engine::Destroy(&child->GetGameObject());
        }
    if (!original) return;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* made = engine::Instantiate(&original->GetGameObject(), parent);
        UISuitcase* suitcase = made ? made->GetComponent<UISuitcase>() : nullptr;
        if (!suitcase) continue;
        made->SetActive(true);
        suitcase->Set(action);
        out.emplace_back(suitcase);
        engine::Transform& t = made->GetTransform();
        t.SetLocalScale(engine::Vector3(0));
        // The delays are 0.1, 0.2 and 0.3 seconds, on unscaled time so that the row still appears
        // while the game's time is stopped.
        engine::TransformTweens::Scale(t, 1.0f, 0.2f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(0.1f * float(i + 1))
            .SetUnscaled();
    }
}

// Call it after the reward for the current place has been read, since it moves `opened` on to the
// next place.
void CountOpening(std::vector<engine::Ref<UISuitcase>>& cases, int& opened, engine::GameObject* noThanks) {
    for (auto& ref : cases)
        if (UISuitcase* c = ref.Get()) c->GoHigher(1);
    ++opened;
    if (opened >= 3 && noThanks)
        if (auto* t = noThanks->GetComponentInChildren<engine::Text>(true))
            t->SetText(VorlixKitLocalizedUIText::SafeGetText("im_done", "I'M DONE"));
}

void RevealLeave(engine::GameObject* noThanks) {
    // Rooms call this on every tap; once the button is active, later calls leave its fade alone.
    if (!noThanks || noThanks->ActiveSelf()) return;
    auto* group = noThanks->GetComponent<engine::CanvasGroup>();
    if (group) group->interactable = false;
    noThanks->SetActive(true);
    if (auto* fade = noThanks->GetComponent<UIFadeAnim>()) {
        // The callback keeps a Ref and checks it, as the group may be gone by the time the fade
        // ends.
        engine::Ref<engine::CanvasGroup> ref(group);
        fade->OnComplete = [ref] {
            if (engine::CanvasGroup* g = ref.Get()) g->interactable = true;
        };
        fade->Play(true);
    } else if (group) {
        // Without a fade there is no OnComplete to give back the interaction taken away above.
        group->interactable = true;
    }
}

void CheckAd(std::vector<engine::Ref<UISuitcase>>& cases, std::string_view adId) {
    if (!GameServices::IsRewardedAvailable(adId)) return;
    for (auto& ref : cases)
        if (UISuitcase* s = ref.Get()) {
            if (engine::GameObject* g = s->adReady.Get()) g->SetActive(true);
            if (engine::GameObject* g = s->waitForAd.Get()) g->SetActive(false);
            if (auto* timer = s->GetGameObject().GetComponentInChildren<ButtonTimer>(true)) timer->Stop();
        }
}

// The timers' callback refers to `cases` itself, so the vector must outlive the timers; the rooms
// pass a member.
void ToggleTimerCheck(std::vector<engine::Ref<UISuitcase>>& cases, std::string_view adId) {
    if (GameServices::IsRewardedAvailable(adId)) {
        CheckAd(cases, adId);
        return;
    }
    // Copied because the rooms pass the temporary string of GetAdId, which is gone when a timer
    // later fires.
    const std::string id(adId);
    for (auto& ref : cases)
        if (UISuitcase* s = ref.Get()) {
            if (auto* timer = s->GetGameObject().GetComponentInChildren<ButtonTimer>(true))
                timer->SetWatch(10, 0.5f, [&cases, id] { CheckAd(cases, id); });
            if (engine::GameObject* g = s->adReady.Get()) g->SetActive(false);
            if (engine::GameObject* g = s->waitForAd.Get()) g->SetActive(true);
        }
}

void ShowAdAndReward(std::string_view adId, std::function<void()> reward) {
    if (!GameServices::IsRewardedAvailable(adId)) return;
    GameServices::ShowRewarded(adId, [reward = std::move(reward)](bool success) {
        if (success && reward) reward();
    });
}

void BringHeader(engine::Transform& screen) {
    UIController* ui = UIController::Instance();
    // One past the screen's own sibling index places the money header directly over the room.
    if (UIHeader* header = ui ? ui->GetHeader(Headers::Money) : nullptr) header->BringTo(screen.GetSiblingIndex() + 1);
}

void RestoreHeader() {
    UIController* ui = UIController::Instance();
    if (UIHeader* header = ui ? ui->GetHeader(Headers::Money) : nullptr) header->BringBackToLastSiblingIndex();
}

}  // namespace SuitcaseRooms
