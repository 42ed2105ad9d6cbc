/*
 * Spawns a short burst of blood at a hit, turned along the given direction, and has it destroyed
 * after kLife. The remote settings are asked on each call, before anything is loaded; the two
 * templates are loaded together by the first call that passes them and are shared by later calls
 * until ResetStatics.
 */
#include "combat/core/GlobalEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/Resources.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"

void GlobalEffects::SpawnBloodEffect(const engine::Vector3& point, const engine::Vector3& direction, bool hs) {
    const auto& remote = VorlixKit::gameConfig();
    if (remote.blood_enabled != 1) return;
    if (Var::IsFestiveSetting() && remote.christmas_event_no_blood_with_event_items != 0) return;
    if (!loaded) {  // a missing template is logged by the loader once, then skipped
        // Marks the attempt, not its success, so a template that failed to load is not asked for
        // again at every hit.
        loaded = true;
        bloodHS = engine::Resources::Load<engine::Template>("Prefabs/Effects/BloodDirectionalHeadshot");
        bloodDir = engine::Resources::Load<engine::Template>("Prefabs/Effects/BloodDirectional");
    }
    const std::shared_ptr<engine::Template>& effect = hs ? bloodHS : bloodDir;
    if (!effect) return;
    // A near-zero direction cannot be normalized without dividing by almost nothing, so the burst
    // then faces world forward. A direction of (0, 0, -5) becomes (0, 0, -1).
    const engine::Vector3 forward = glm::length(direction) > 1e-6f ? glm::normalize(direction) : engine::Vectors::Forward;
    engine::GameObject* made = engine::Instantiate(effect.get(), point, engine::Quaternions::LookRotation(forward), nullptr);
    if (made) engine::Destroy(made, kLife);
}

void GlobalEffects::ResetStatics() {
    bloodHS.reset();
    bloodDir.reset();
    // Must be cleared with the templates: left true, the next spawn would skip loading and find
    // both pointers empty.
    loaded = false;
}
