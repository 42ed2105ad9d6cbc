/*
 * Picks the types of a pattern's pickups and controls when they can be hit. Start shuffles the
 * configured rolls, takes the first one the level allows and passes it to ApplyRoll, which trims
 * and types the shared list. OnStart and OnFinish then switch the colliders of whatever is still
 * listed, and CanProceed tests that same list.
 */
#include "level/modifiers/CollectablesMod.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "foundation/JsonWrap.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "level/modifiers/CheckPointMod.h"
#include "level/modifiers/ICollectable.h"
#include "level/modifiers/ILevelKind.h"
#include "level/path/PathSegment.h"
#include "level/path/Runner.h"

namespace {

// Casts across two unrelated bases, so it depends on the object's runtime type. Null gives null,
// which lets callers pass entries that are gone.
ICollectable* PickupOf(Hittable* target) { return dynamic_cast<ICollectable*>(target); }

}  // namespace

void CollectablesMod::Start() {
    const VorlixKitGameConfig& remote = VorlixKit::gameConfig();
    const Rows requirements = QuixUtils::JsonWrap2<int>::FromJson(remote.collectables_requirements, kRequirementsFallback);
    Rows rolls = QuixUtils::JsonWrap2<int>::FromJson(remote.collectables_rolls, kRollsFallback);
    // A fresh order each time, apart from the level's seeded generator.
    for (int i = int(rolls.size()) - 1; i > 0; --i) std::swap(rolls[std::size_t(i)], rolls[std::size_t(engine::Random::Range(0, i + 1))]);
    const ILevelKind* level = GetGameObject().GetComponentInParent<ILevelKind>(true);
    ApplyRoll(ChooseRoll(rolls, requirements, Var::GetLevel() + 1), level && level->IsBonusLevel());
}

// With the fallback tables and shown level 10, types 1, 4 and 5 are usable but 2 needs level 20,
// so only [1,1,4,1,1], [1,1,1,1,1] and [1,4,1,4,1] qualify, and the shuffle decides which comes
// first. An empty roll qualifies too. The result points into `rolls`, which must outlive its use.
const std::vector<int>* CollectablesMod::ChooseRoll(const Rows& rolls, const Rows& requirements, int shownLevel) {
    const auto usable = [&](int type) {
        for (const std::vector<int>& row : requirements)
            if (row.size() >= 2 && row[0] == type) return shownLevel >= row[1];
        return false;
    };
    for (const std::vector<int>& roll : rolls)
        if (std::ranges::all_of(roll, usable)) return &roll;
    return nullptr;
}

void CollectablesMod::ApplyRoll(const std::vector<int>* roll, bool bonusLevel) {
    std::vector<engine::Ref<Hittable>>& list = collectables.list;
    if (!roll) {
        list.clear();
        return;
    }
    // Seven pickups with a roll of five leave five listed; the other two are not destroyed here.
    // With fewer pickups than entries, the roll's tail is ignored.
    if (list.size() > roll->size()) list.resize(roll->size());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (ICollectable* pickup = PickupOf(list[i].Get()))
            pickup->Add(bonusLevel ? CollectableType((*roll)[i]) : CollectableType::Puzzle);
}

void CollectablesMod::OnStart(Runner* hero) {
    PathModifier::OnStart(hero);
    // Passing true keeps the checkpoint's own activation pending, though its number is already
    // stored when the hero gets there.
    if (hero)
        if (PathSegment* next = hero->GetNextCheckpoint())
            if (auto* checkpoint = next->GetComponent<CheckPointMod>()) checkpoint->Save(true);
    ToggleColliders(true);
}

void CollectablesMod::OnFinish() {
    PathModifier::OnFinish();
    ToggleColliders(false);
}

void CollectablesMod::Hide() {
    for (const engine::Ref<Hittable>& entry : collectables.list)
        if (Hittable* pickup = entry.Get()) engine::Destroy(&pickup->GetGameObject());
    // An empty list passes HittableData::Evaluate, so CanProceed does not hold anything up after
    // hiding.
    collectables.list.clear();
}

float CollectablesMod::GetMaxDifficulty() { return VorlixKit::gameConfig().bonus_level_difficulty_max; }

void CollectablesMod::CollectAll() {
    for (Hittable* pickup : GetGameObject().GetComponentsInChildren<Hittable>(true)) {
        if (!PickupOf(pickup)) continue;
        // Compares by address, so repeated calls add no duplicates and a pickup never takes two
        // roll entries.
        const bool listed = std::ranges::any_of(collectables.list, [&](const engine::Ref<Hittable>& e) { return e.Get() == pickup; });
        if (!listed) collectables.list.emplace_back(pickup);
    }
}

void CollectablesMod::ToggleColliders(bool on) {
    for (const engine::Ref<Hittable>& entry : collectables.list)
        if (ICollectable* pickup = PickupOf(entry.Get())) pickup->ToggleCollider(on);
}
