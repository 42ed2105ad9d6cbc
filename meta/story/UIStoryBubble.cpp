/*
 * Shows one comic as bought, buyable or locked, and handles buying and opening it. The state is
 * not stored in the bubble but derived from its overall index and the shared comics_unlocked
 * count, so bubbles must be refreshed after the count or the piece balance changes. A purchase
 * changes the stored values and announces itself through the static events, which let the screen
 * open the viewer and refresh the other bubbles.
 */
#include "meta/story/UIStoryBubble.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/GameResources.h"
#include "foundation/Sounds.h"
#include "foundation/Var.h"
#include "meta/story/StorySounds.h"
#include "meta/story/UIStory.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

using story::Play;

}  // namespace

void UIStoryBubble::Set(UIStoryPage* page, int index, int startingIndex) {
    _page = page;
    _index = index;
    _startingIndex = startingIndex;
    // The overall index counts from 0 and the label from 1: index 2 after 7 earlier comics is 9,
    // shown as #10 and priced as comic 9.
    const int g = GetBubbleIndex();
    if (engine::Text* t = comicId.Get()) t->SetText("#" + std::to_string(g + 1));
    if (engine::Text* t = price.Get()) t->SetText(std::to_string(UIStory::GetStoryPrice(g)));
    UpdateState();
}

// With 5 unlocked, comics 0 to 4 are open, 5 is both locked and buyable, and 6 onwards are locked.
// Buyable is thus a special case of locked.
bool UIStoryBubble::IsLocked() const { return GetBubbleIndex() >= Var::GetInt(Var::comics_unlocked); }
bool UIStoryBubble::IsBuyable() const { return GetBubbleIndex() == Var::GetInt(Var::comics_unlocked); }
bool UIStoryBubble::HasEnough() { return UIStory::HasEnoughForNext(); }

void UIStoryBubble::UpdateState() { SetLocked(IsLocked(), IsBuyable(), HasEnough()); }

void UIStoryBubble::SetLocked(bool locked, bool buyable, bool hasEnough) {
    // The padlock is for later comics; the buyable one shows its picture on the locked background.
    SetActive(lockIcon, locked && !buyable);
    SetActive(comicIcon, !(locked && !buyable));
    SetActive(lockedBg, locked);
    SetActive(unlockedBg, !locked);
    if (engine::Button* b = bgButton.Get()) {
        // The buyable bubble is pressed through its buy button, so the background button is off
        // for it.
        b->GetGameObject().SetActive(!buyable);
        b->SetInteractable(!buyable);
    }
    SetActive(button, locked && buyable);
    if (YoYoButton* pulse = yoyo.Get()) {
        if (buyable && hasEnough) pulse->Play();
        else pulse->Stop();
    }
    SetActive(beams, hasEnough && buyable);
}

engine::Vector2 UIStoryBubble::GetPivot() const {
    engine::GameObject* camObject = engine::GameObject::FindWithTag("UICamera");
    engine::Camera* cam = camObject ? camObject->GetComponent<engine::Camera>() : nullptr;
    const engine::Vector3 world = GetTransform().Position();
    const engine::Vector3 screen = cam ? cam->WorldToScreenPoint(world) : world;
    // At least 1, so a screen size of 0 does not divide by zero.
    const float w = float(std::max(1, engine::Screen::Width())), h = float(std::max(1, engine::Screen::Height()));
    return {screen.x / w, screen.y / h};
}

void UIStoryBubble::OnBuy() {
    const int g = GetBubbleIndex();
    const int p = UIStory::GetStoryPrice(g);
    if (Var::GetPuzzles() < p) {
        onBought.Invoke(false, g);
        if (engine::GameObject* note = notEnough.Get()) {
            note->SetActive(false);
            note->SetActive(true);
        }
        return;
    }
    Var::AddToInt(Var::comics_unlocked, 1);
    AnalyticsLogger::LogScreenStoryUnlock();
    onShowComic.Invoke(this, true);
    // Taken before onBought, so listeners that refresh the bubbles judge the next comic by the
    // reduced balance. With 4 pieces and a price of 3, 1 is left.
    Var::AddPuzzles(-p);
    onBought.Invoke(true, g);
    Play(&Sounds::comicsPageUnlock);
}

void UIStoryBubble::OnSelect() {
    // The visible padlock decides, so SetLocked must have run; a locked comic shakes and does not
    // open.
    if (engine::GameObject* icon = lockIcon.Get(); icon && icon->ActiveSelf()) {
        if (!_shake.Get())
            if (engine::Button* b = bgButton.Get()) _shake = b->GetGameObject().GetComponentInChildren<ButtonShake>(true);
        if (ButtonShake* shake = _shake.Get()) shake->Shake();
        Play(&Sounds::comicsPressLocked);
        return;
    }
    onShowComic.Invoke(this, false);
    Play(&Sounds::comicsPressUnlocked);
}

// Otherwise a note left on would reappear with the bubble.
void UIStoryBubble::OnDisable() { SetActive(notEnough, false); }
