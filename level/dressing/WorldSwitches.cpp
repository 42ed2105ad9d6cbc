/*
 * Each of the two switches hands its own comma list to Switch, which reads the current look, asks
 * KeptInWorld for the verdict and turns the object off when it is not kept; nothing here turns an
 * object on again. OnEnable does nothing until Start has run, so the list is first applied in
 * Start. OffsetsByWorld works apart from them and moves its object once, at start.
 */
#include "level/dressing/WorldSwitches.h"

#include <exception>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/Utilities.h"
#include "level/dressing/CurrentLook.h"

bool KeptInWorld(const std::string& list, int w, bool disable, const engine::Component& owner) {
    std::vector<int> entries;
    try {
        entries = Utilities::Split(list, ',');
    } catch (const std::exception&) {
        engine::Log::Error(disable ? "DisableInWorld" : "EnableInWorld", " on '", owner.GetGameObject().Path(), "': \"",
                           list, "\" is not a comma list of look numbers; the object is left on");
        return true;
    }
    // The first match decides. With disable set and look 2, "2,5" returns false at the 2, while
    // "3" matches nothing and returns true.
    for (int entry : entries)
        if (entry == w || entry == -1) return !disable;
    return disable;
}

namespace {

// Both switches act only while the controller exists, the object is active and the list has an entry.
void Switch(engine::Component& owner, const std::string& list, bool disable) {
    const std::optional<WorldId> look = CurrentLook();
    if (!look || !owner.GetGameObject().ActiveSelf() || list.find_first_not_of(" \t") == std::string::npos) return;
    if (!KeptInWorld(list, int(*look), disable, owner)) owner.GetGameObject().SetActive(false);
}

}  // namespace

void DisableInWorld::Start() {
    started_ = true;
    Apply();
}
void DisableInWorld::OnEnable() {
    if (started_) Apply();
}
void DisableInWorld::Apply() { Switch(*this, disableInWorld, true); }

void EnableInWorld::Start() {
    started_ = true;
    Apply();
}
void EnableInWorld::OnEnable() {
    if (started_) Apply();
}
void EnableInWorld::Apply() { Switch(*this, enabledInWorlds, false); }

void OffsetsByWorld::Start() {
    const std::optional<WorldId> look = CurrentLook();
    engine::Vector3 offset;
    // A look without an entry leaves the local position as it was.
    if (look && offsetByWorld.TryGetValue(*look, offset)) GetTransform().SetLocalPosition(offset);
}
