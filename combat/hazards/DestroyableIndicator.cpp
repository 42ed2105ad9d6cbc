/*
 * Starts an endless colour pulse on the mesh found in Awake if the config switch is on, the player
 * is new and no mark is stored for the id. Save writes that mark for later Starts to read;
 * indicators with the same id share it.
 */
#include "combat/hazards/DestroyableIndicator.h"

#include "combat/hazards/MaterialTween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/KeyValueStore.h"
#include "engine/render/Renderer.h"
#include "engine/time/Tweens.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"

void DestroyableIndicator::Awake() {
    _indicator = engine::Ref<engine::MeshRenderer>(GetComponentInChildren<engine::MeshRenderer>());
}

void DestroyableIndicator::Start() {
    engine::MeshRenderer* renderer = _indicator.Get();
    if (!renderer || VorlixKit::gameConfig().explosive_indicator_enabled != 1) return;
    if (Var::GetInt(Var::new_player) != 1 || engine::Engine::Store().GetInt(GetKey(), 0) != 0) return;
    _pulsing = true;
    TweenMaterialColor(*renderer, color, animTime).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

void DestroyableIndicator::Save() const { engine::Engine::Store().SetInt(GetKey(), 1); }
