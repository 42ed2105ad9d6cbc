#pragma once
// The gate of a closed room and its key locks. The gate picks the layout (a lock preset) for the
// room's lock count, fills its slots with big or small locks and animates them in; a tap cast from
// the base camera onto a lock spends a key (or is refused without one); the last lock plays the
// opening sequence. A lock's number is the position of its slot in the layout. Main thread only.
#include <memory>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/input/Input.h"

class Room;
class RoomLock;

class RoomLockController : public engine::Component, public engine::AnimationEventReceiver {
public:
    struct LockPreset {
        int forLockCount = 0;
        engine::Ref<engine::GameObject> preset;  // each direct child is one lock slot
        ENGINE_FIELDS(forLockCount, preset)
    };

    // ---- set in the template ----
    std::vector<LockPreset> lockPresets;
    engine::Ref<engine::Animator> animator;  // with the state "Open"
    std::shared_ptr<engine::Template> prefabLockBig, prefabLockSmall;
    ENGINE_FIELDS(lockPresets, animator, prefabLockBig, prefabLockSmall)

    // ---- state ----
    engine::Ref<Room> room;
    engine::Ref<RoomLock> lastLock;  // the last lock a tap hit
    bool playingAnimation = false;

    // A layout of at least 16 locks is filled with small locks.
    static constexpr int kSmallLocksFrom = 16;

    void SetupForRoom(Room& r, bool withAnimation);
    // Activates the layout for `lockCount` (below); a count no layout can show is held to the
    // largest layout's slots, logged once.
    void SetLockCount(int lockCount);
    // The locks that open the room: the count asked for, held to the active layout's slots.
    int LockCount() const { return lockCount_; }
    // The first preset whose layout is active; an empty one when none is.
    LockPreset GetActiveLockPreset() const;
    void InitLockPreset(const LockPreset& lp);
    void ShowLockPreset(const LockPreset& lp, bool withAnimation);
    // Redraws the locks from the record: called by the base on every entry.
    void Check();
    void OnTouch(const engine::Finger& finger);
    void OnLockUnlockSuccess(RoomLock& rl);
    void Room_OnRoomOpened();
    void OpenRoomAnimation();
    void OnOpenAnimationDone();
    // The locks of the active layout, in slot order.
    std::vector<RoomLock*> ActiveLocks() const;

    void Awake() override;
    void OnDestroy() override;
    void OnAnimationEvent(std::string_view function, const engine::AnimationEventArgs& args) override;

private:
    int lockCount_ = 1;
    engine::Subscription touch_, opened_, finalDone_;
};

class RoomLock : public engine::Component, public engine::AnimationEventReceiver {
public:
    // ---- set in the template ----
    engine::Ref<engine::Transform> visual;
    engine::Ref<engine::Animator> animator;  // with the states "Unlock", "UnlockFinal" and "Dissapear"
    ENGINE_FIELDS(visual, animator)

    // ---- state ----
    engine::Ref<RoomLockController> owner;
    bool locked = true;
    engine::Ref<engine::Component> uiBaseRef;  // the base screen's panel, when the scene has one
    engine::Event<> OnFinalAnimDone;

    void Init(bool isLocked, RoomLockController& lockOwner);
    void Check(bool isLocked);
    // False without effect for an unlocked or inactive lock, another gate's lock, or during
    // inspection; otherwise true with a key in the store, else the refusal.
    bool TryUnlock(const RoomLockController& lockController);
    void OnUnlockSuccess();
    void OnUnlockFail();
    void PlayFinalAnimation();
    void PlayDissapearAnimation();
    void OnFinalAnimationCompleted();

    void OnAnimationEvent(std::string_view function, const engine::AnimationEventArgs& args) override;
};

// The gates' one-time report of a lock count no layout shows, back to unreported (ResetBaseStatics).
void ResetRoomLockStatics();
