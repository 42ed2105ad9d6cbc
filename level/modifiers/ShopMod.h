#pragma once
// An in-level shop: the hero stops at `stop`, the shop opens at `openAt` (its animation and
// sound, the shop counters for the weapon and case shops, OnNextLevel), and half a second of real
// time later its screen shows. Closing the screen ends the level (Player::FinishReached(false))
// and the hero runs off without modifiers while the camera stays behind. Each event acts once per
// level load.
//
// The animator is an object of the same pattern, held as a Ref.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "level/modifiers/ModEvent.h"
#include "level/path/PathModifier.h"
#include "screens/UI.h"

class ShopMod : public PathModifier {
public:
    enum class ShopType : std::int32_t { Invalid = 0, Weapon = 1, Case = 2, Secret = 3, Skins = 4, Bonus = 5 };

    // Stops the hero (time scale 1, no more running, gun off) once progress reaches `stopAt`.
    class StopAtEvent : public ModEvent {
    public:
        float stopAt = 0.4f;
        ENGINE_FIELDS(stopAt)
        bool Check(float currentTime) override { return !done && currentTime >= stopAt; }
        void Act(PathModifier* mod, Runner* hero) override;
    };

    // Opens the shop once progress reaches `openAt`; `mod` must be the ShopMod.
    class OpenAtEvent : public ModEvent {
    public:
        float openAt = 0.4f;
        ShopType type = ShopType::Invalid;
        ENGINE_FIELDS(openAt, type)
        bool Check(float currentTime) override { return !done && currentTime >= openAt; }
        void Act(PathModifier* mod, Runner* hero) override;
    };

    // Raised when a shop opens, before its screen: the game controller advances the level progress.
    static inline engine::Event<> OnNextLevel;

    engine::Ref<engine::Animator> shopAnimator;  // may be empty
    StopAtEvent stop;
    OpenAtEvent openAt;
    ENGINE_FIELDS(shopAnimator, stop, openAt)

    // Stores the hero and makes the money header's first button usable.
    void OnStart(Runner* hero) override;
    void Evaluate(float t) override;
    bool IsStop() const override { return true; }

    // The screen of each shop type (Weapon and Invalid: the gun shop).
    static UI PanelFor(ShopType type);
    // The screen's one-shot close: the level ends, the shop closes, the hero runs off.
    void OnShopClosed();
    // The shop screen with OnShopClosed as its close callback (OpenAtEvent runs it after 0.5 s);
    // without that screen (logged), OnShopClosed at once; nothing in a scene without a UIController.
    void ShowShop();

private:
    engine::Tween showDelay_;
};
