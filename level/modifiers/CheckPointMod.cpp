/*
 * Compares the level's stored checkpoint number with this one's to decide between lighting the
 * marker quietly and a full activation. SetIndex and OnStart set _activated when the stored number
 * is already high enough, which makes Evaluate return early; otherwise Evaluate runs Activate once
 * the progress point is reached. Save(true) stores the number ahead of time and keeps that later
 * activation pending.
 */
#include "level/modifiers/CheckPointMod.h"

#include "engine/core/GameObject.h"
#include "foundation/Tracker.h"
#include "foundation/Var.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "foundation/GameServices.h"
#include "level/path/Runner.h"
#include "screens/UIController.h"

void CheckPointMod::Awake() { Marker(); }

CheckPointObject* CheckPointMod::Marker() {
    if (!checkpointObject.Get()) checkpointObject = GetGameObject().GetComponentInChildren<CheckPointObject>(true);
    return checkpointObject.Get();
}

void CheckPointMod::SetIndex(int index) {
    _index = index;
    if (Var::GetCheckpoint() >= _index) {
        _activated = true;
        if (CheckPointObject* marker = Marker()) marker->Activate();
    }
}

void CheckPointMod::OnStart(Runner* hero) {
    PathModifier::OnStart(hero);
    // A checkpoint stored ahead by Save(true) already passes the number comparison, so without the
    // flag test it would light up on entry instead of at its progress point.
    if (Var::GetCheckpoint() >= _index && !_forceActivate) {
        _activated = true;
        if (CheckPointObject* marker = Marker()) marker->Activate();
    }
}

void CheckPointMod::OnEnterPattern(PathSegmentSet*, PathSegment*) {
    if (!_activated) ISpawner::onSpawnableReached.Invoke(this);
}

void CheckPointMod::Evaluate(float t) {
    // The pending flag outranks _activated: with the default 0.45, t = 0.44 returns and t = 0.45
    // goes on.
    if ((_activated && !_forceActivate) || t < activationTimeInCurve) return;
    _activated = true;
    _forceActivate = false;
    Activate();
    CheckPointObject* marker = Marker();
    if (!marker) return;
    if (UIController* ui = UIController::Instance()) {
        const std::string text = VorlixKitLocalizedUIText::SafeGetText("checkpoint", "CHECKPOINT");
        ui->ShowFloatingText(text, marker->GetTransform().Position() + engine::Vector3(0, 1, 0), kTextColor,
                             kOutlineColor, 0.3f);
    }
    marker->Play();
}

void CheckPointMod::Activate() {
    GameServices::ShowInterstitial("ad_interstitial_checkpoint", Var::GetLevel() + 1);
    Save(false);
    if (Runner* hero = GetRunner()) hero->CheckPointReached(_index);
    if (CheckPointObject* marker = Marker()) marker->Activate();
}

void CheckPointMod::Save(bool forceActivate) {
    Var::SetCheckpoint(_index);
    Tracker::Save();
    _forceActivate = forceActivate;
}
