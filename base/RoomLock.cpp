/*
 * Runs the gate in front of a closed room and the locks on it. SetupForRoom picks a layout for the
 * lock count, fills its slots with locks and lets them appear. A lifted finger is cast as a ray
 * onto a lock; if the lock accepts, its slot number goes to Room::TryUnlockLock, which spends the
 * key and records the lock. When that was the last one needed, the room's event comes back to the
 * gate, which plays the last lock's final animation, then its own opening, and hides itself.
 */
#include "base/RoomLock.h"

#include <algorithm>

#include "base/Base.h"
#include "base/BaseCamera.h"
#include "base/Room.h"
#include "base/UIBase.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "foundation/CatalogueSounds.h"
#include "foundation/GameResources.h"
#include "foundation/SoundEffect.h"
#include "foundation/Sounds.h"
#include "foundation/Var.h"
#include "screens/UIController.h"

namespace {

// A gate that cannot show its room's count is reported once per run: every room shares the table.
bool clampLogged = false;

BaseCamera* TheBaseCamera() {
    const Base* base = Base::Instance();
    return base ? base->baseCamera.Get() : nullptr;
}

// The slots are the direct children of the layout object; a preset without an object has none.
int SlotCount(const RoomLockController::LockPreset& lp) { return lp.preset ? lp.preset->ChildCount() : 0; }

}  // namespace

void ResetRoomLockStatics() { clampLogged = false; }

// ---- the gate ----

void RoomLockController::Awake() {
    // The handler captures this gate, so the subscription is held in touch_ and dropped in
    // OnDestroy.
    touch_ = engine::Input::OnFingerUp.Subscribe([this](const engine::Finger& f) { OnTouch(f); });
}

void RoomLockController::OnDestroy() {
    touch_.Reset();
    opened_.Reset();
    finalDone_.Reset();
}

void RoomLockController::SetupForRoom(Room& r, bool /*withAnimation*/) {
    room = &r;
    opened_ = r.OnRoomOpened.Subscribe([this] { Room_OnRoomOpened(); });
    // The order matters: SetLockCount switches one layout on, GetActiveLockPreset finds it by that
    // flag, InitLockPreset creates its locks, and ShowLockPreset animates the locks it finds
    // there.
    SetLockCount(Base::Instance()->GetLockCountForRoom(&r));
    const LockPreset active = GetActiveLockPreset();
    InitLockPreset(active);
    ShowLockPreset(active, true);
    playingAnimation = false;
}

void RoomLockController::SetLockCount(int lockCount) {
    lockCount_ = lockCount;
    if (lockPresets.empty()) return;
    const bool exact = std::any_of(lockPresets.begin(), lockPresets.end(),
                                   [&](const LockPreset& p) { return p.forLockCount == lockCount; });
    // The first match in list order, so with presets sorted upwards it is the smallest that is big
    // enough. Given layouts for 1, 3 and 5 locks, a count of 4 takes the one for 5, and a count of
    // 7 falls back to the largest, also 5.
    const auto atLeast = std::find_if(lockPresets.begin(), lockPresets.end(),
                                      [&](const LockPreset& p) { return p.forLockCount >= lockCount; });
    // No layout shows the count: the largest layout is taken rather than a room that never opens.
    const auto largest = std::max_element(lockPresets.begin(), lockPresets.end(), [](const LockPreset& a, const LockPreset& b) {
        return a.forLockCount < b.forLockCount;
    });
    const LockPreset* chosen = exact ? nullptr : &*(atLeast != lockPresets.end() ? atLeast : largest);
    for (const LockPreset& p : lockPresets) {
        // On an exact match, presets are switched by their count, so several made for the same
        // count all go on. Otherwise a single chosen one does.
        const bool on = exact ? p.forLockCount == lockCount : &p == chosen;
        if (p.preset) p.preset->SetActive(on);
    }
    const int slots = SlotCount(GetActiveLockPreset());
    if (lockCount > slots) {
        if (!clampLogged)
            engine::Log::Error("Base: the gate ", Describe(), " has no layout for ", lockCount, " locks; ", slots,
                               " are used. Add a lock preset with that many slots to the gate template.");
        clampLogged = true;
        // Room::LockCount reads this value, so the room opens at the number of locks that can be
        // tapped. For 7 locks on 5 slots it becomes 5, and it never drops below 1.
        lockCount_ = std::max(1, slots);
    }
}

// Returns a copy; an empty preset means that no layout is on, and callers test its object for
// that.
RoomLockController::LockPreset RoomLockController::GetActiveLockPreset() const {
    for (const LockPreset& p : lockPresets)
        if (p.preset && p.preset->ActiveSelf()) return p;
    return {};
}

void RoomLockController::InitLockPreset(const LockPreset& lp) {
    if (!lp.preset) return;
    const Base::RoomData* record = room ? &room->GetData() : nullptr;
    // Fewer locks leave room for the big prefab; from kSmallLocksFrom on, the small one is used.
    const std::shared_ptr<engine::Template>& prefab = lp.forLockCount < kSmallLocksFrom ? prefabLockBig : prefabLockSmall;
    engine::Transform& layout = lp.preset->GetTransform();
    for (int k = 0; k < layout.ChildCount(); ++k) {
        engine::Transform& slot = *layout.GetChild(k);
        // Runs from the last child down, because each immediate destroy shortens the list and
        // would shift the indices still to come.
        for (int c = slot.ChildCount() - 1; c >= 0; --c) engine::DestroyImmediate(&slot.GetChild(c)->GetGameObject());
        engine::GameObject* made = prefab ? engine::Instantiate(prefab, &slot) : nullptr;
        RoomLock* lock = made ? made->GetComponent<RoomLock>() : nullptr;
        if (!lock) continue;
        // The slot number k is the lock's identity in the saved record, so reordering slots in a
        // layout changes which locks a saved game shows as open.
        const bool opened =
            record && std::find(record->locksOpened.begin(), record->locksOpened.end(), k) != record->locksOpened.end();
        lock->Init(!opened, *this);
    }
}

// The list skips slots that hold no lock, so a position in it equals the slot number as long as
// the slots before it are filled.
std::vector<RoomLock*> RoomLockController::ActiveLocks() const {
    std::vector<RoomLock*> locks;
    const LockPreset active = GetActiveLockPreset();
    if (!active.preset) return locks;
    engine::Transform& layout = active.preset->GetTransform();
    for (int k = 0; k < layout.ChildCount(); ++k)
        if (RoomLock* lock = layout.GetChild(k)->GetGameObject().GetComponentInChildren<RoomLock>(true)) locks.push_back(lock);
    return locks;
}

void RoomLockController::ShowLockPreset(const LockPreset& lp, bool /*withAnimation*/) {
    if (!lp.preset) return;
    const std::vector<RoomLock*> locks = ActiveLocks();
    for (std::size_t k = 0; k < locks.size(); ++k) {
        engine::Transform& t = locks[k]->GetTransform();
        engine::Tweens::Kill(&t);
        t.SetLocalScale({0, 0, 0});
        // The lock may be destroyed before its tween completes, so the callback holds a reference
        // that can turn null.
        engine::Ref<RoomLock> lock(locks[k]);
        // Each lock starts 0.05 s after the one before: the fourth, k = 3, begins at 0.15 s and is
        // full size at 0.5 s.
        engine::TransformTweens::Scale(t, 1.0f, 0.35f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(float(k) * 0.05f)
            .OnComplete([lock] {
                // The physics sizes a collider when it is placed, not as its object scales: the
                // lock's box is placed again at the lock's full size, for the taps cast onto it.
                if (RoomLock* l = lock.Get())
                    for (engine::Collider* c : l->GetGameObject().GetComponentsInChildren<engine::Collider>(true))
                        if (c->Enabled()) {
                            c->SetEnabled(false);
                            c->SetEnabled(true);
                        }
            });
    }
}

// Brings the gate in line with the record: an open room hides the whole gate, otherwise each
// visible lock is shown or hidden by its own entry.
void RoomLockController::Check() {
    if (!room) return;
    const Base::RoomData& record = room->GetData();
    if (record.opened) {
        GetGameObject().SetActive(false);
        return;
    }
    const std::vector<RoomLock*> locks = ActiveLocks();
    for (std::size_t k = 0; k < locks.size(); ++k) {
        if (!locks[k]->GetGameObject().ActiveInHierarchy()) continue;
        const bool opened = std::find(record.locksOpened.begin(), record.locksOpened.end(), int(k)) != record.locksOpened.end();
        locks[k]->Check(!opened);
    }
}

void RoomLockController::OnTouch(const engine::Finger& finger) {
    // Ignores a finger that went down on the interface, and any tap while the opening plays.
    if (finger.startedOverGui || !GetGameObject().ActiveInHierarchy() || playingAnimation) return;
    BaseCamera* camera = TheBaseCamera();
    // Lifting the finger after dragging the camera must not count as a tap on a lock.
    if (!camera || !camera->cam || camera->IsFingerMovingCamera()) return;
    const engine::Ray ray = camera->cam->ScreenPointToRay(finger.screenPosition);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, engine::Physics::kMaxRayLength)) return;
    RoomLock* lock = hit.collider ? hit.collider->GetComponent<RoomLock>() : nullptr;
    if (!lock) return;
    // Stored before the attempt, because a success can open the room within the next call, and
    // Room_OnRoomOpened then needs to know which lock was last.
    lastLock = lock;
    if (lock->TryUnlock(*this)) OnLockUnlockSuccess(*lock);
}

void RoomLockController::OnLockUnlockSuccess(RoomLock& rl) {
    // The lock sits directly under its slot, so the parent's place among its siblings is the slot
    // number that InitLockPreset compared with the record.
    if (Room* r = room.Get()) r->TryUnlockLock(rl.GetTransform().Parent()->GetSiblingIndex());
}

void RoomLockController::Room_OnRoomOpened() {
    if (RoomLock* last = lastLock.Get()) {
        // Subscribed before the animation starts, since a lock without an animator reports its end
        // at once, inside PlayFinalAnimation.
        finalDone_ = last->OnFinalAnimDone.Subscribe([this] { OpenRoomAnimation(); });
        last->PlayFinalAnimation();
    }
    playingAnimation = true;
    // Affects locks that are still closed; PlayDissapearAnimation returns early for the others.
    for (RoomLock* lock : ActiveLocks()) lock->PlayDissapearAnimation();
    // A room opened without a tap on this gate has no last lock to wait for, so the opening starts
    // right away.
    if (!lastLock) OpenRoomAnimation();
}

void RoomLockController::OpenRoomAnimation() {
    // Ends the subscription so that a later final animation cannot start the opening again.
    finalDone_.Reset();
    playingAnimation = false;
    // With an animator, the clip's event OnOpenAnimationDone hides the gate; without one it is
    // hidden here.
    if (engine::Animator* a = animator.Get()) a->Play("Open");
    else OnOpenAnimationDone();
    for (RoomLock* lock : ActiveLocks()) {
        // A scale tween still running would enlarge the lock again after it is set to zero.
        engine::Tweens::Kill(&lock->GetTransform());
        lock->GetTransform().SetLocalScale({0, 0, 0});
    }
}

void RoomLockController::OnOpenAnimationDone() { GetGameObject().SetActive(false); }

void RoomLockController::OnAnimationEvent(std::string_view function, const engine::AnimationEventArgs&) {
    if (function == "OnOpenAnimationDone") OnOpenAnimationDone();
}

// ---- one lock ----

void RoomLock::Init(bool isLocked, RoomLockController& lockOwner) {
    owner = &lockOwner;
    locked = isLocked;
    if (UIController* ui = UIController::Instance()) uiBaseRef = ui->GetPanel<engine::Component>(UI::Base);
    // A lock opened in an earlier session starts with its visual at zero size, matching the end of
    // the shrink in OnUnlockSuccess.
    if (engine::Transform* v = visual.Get()) v->SetLocalScale(locked ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0});
    if (engine::Animator* a = animator.Get()) a->Rebind();
}

void RoomLock::Check(bool isLocked) {
    engine::Transform& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) t.GetChild(i)->GetGameObject().SetActive(isLocked);
    if (engine::Animator* a = animator.Get()) a->SetEnabled(isLocked);
}

// Refuses a lock that is open, hidden or owned by another gate, and any lock while the camera
// inspects. True means that a key is available and the lock has opened on screen; the key itself
// is taken later, in Room::TryUnlockLock.
bool RoomLock::TryUnlock(const RoomLockController& lockController) {
    if (!locked || !GetGameObject().ActiveInHierarchy() || owner.Get() != &lockController) return false;
    if (const BaseCamera* camera = TheBaseCamera(); camera && camera->IsInspecting()) return false;
    if (Var::GetKeys() > 0) {
        OnUnlockSuccess();
        return true;
    }
    OnUnlockFail();
    return false;
}

void RoomLock::OnUnlockSuccess() {
    PlayCatalogueSound(&Sounds::baseLockOpen);
    engine::Tweens::Kill(&GetTransform());
    if (engine::Animator* a = animator.Get()) a->Play("Unlock");
    // The opened lock's visual shrinks away.
    if (engine::Transform* v = visual.Get()) engine::TransformTweens::Scale(*v, 0.0f, 0.3f).SetEase(engine::Ease::InBack);
    // From here a second tap is refused, so one lock cannot cost two keys, and the lock is left
    // out of the disappearing animation.
    locked = false;
}

void RoomLock::OnUnlockFail() {
    engine::Log::Info("Base: not enough keys for the lock ", Describe());
    if (UIBase* screen = UIBase::Instance()) screen->OnNotEnoughKeys(GetTransform().Position());
    engine::Transform& t = GetTransform();
    t.SetLocalScale({1.15f, 1.15f, 1.15f});
    engine::Tweens::Kill(&t);
    // The lock jumps to 1.15 times its size and settles back to 1 in 0.15 s; the kill above keeps
    // an earlier bounce from interfering.
    engine::TransformTweens::Scale(t, 1.0f, 0.15f).SetEase(engine::Ease::OutBack);
    PlayCatalogueSound(&Sounds::baseLockNeg);
}

// With an animator, the clip must send the event OnFinalAnimationCompleted, as the gate waits for
// it before opening. Without one the end is reported immediately.
void RoomLock::PlayFinalAnimation() {
    if (engine::Animator* a = animator.Get()) a->Play("UnlockFinal");
    else OnFinalAnimationCompleted();
}

void RoomLock::PlayDissapearAnimation() {
    if (!locked) return;
    if (engine::Animator* a = animator.Get()) a->Play("Dissapear");
}

void RoomLock::OnFinalAnimationCompleted() { OnFinalAnimDone.Invoke(); }

void RoomLock::OnAnimationEvent(std::string_view function, const engine::AnimationEventArgs&) {
    if (function == "OnFinalAnimationCompleted") OnFinalAnimationCompleted();
}
