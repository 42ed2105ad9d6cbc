/*
 * Hides a character's `off` object while it is out of view and triggers its animator when it is
 * shown. CanOptimize is asked again in each callback, so a changed setting takes effect at the
 * next one.
 */
#include "combat/spots/ShowWhenVisible.h"

#include "engine/anim/Animator.h"
#include "foundation/VorlixKit.h"

bool ShowWhenVisible::CanOptimize() { return VorlixKit::gameConfig().disabling_characters_outside_screen_enabled == 1; }

void ShowWhenVisible::TurnOn() {
    if (engine::Animator* animator = GetComponentInParent<engine::Animator>()) animator->SetTrigger("TurnOn");
}

void ShowWhenVisible::Start() {
    if (!CanOptimize()) {
        TurnOn();
        return;
    }
    // Starts hidden; OnBecameVisible brings the object back.
    if (engine::GameObject* object = off.Get()) object->SetActive(false);
}

void ShowWhenVisible::OnBecameVisible() {
    if (!CanOptimize()) return;
    if (engine::GameObject* object = off.Get()) object->SetActive(true);
    TurnOn();
}

void ShowWhenVisible::OnBecameInvisible() {
    if (!CanOptimize()) return;
    if (engine::GameObject* object = off.Get()) object->SetActive(false);
}
