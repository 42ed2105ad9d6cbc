#pragma once
// Where a script's "aim" taps land (engine::Input::SetAimHint), so that a headless play shoots as
// a careful player does. The hero's bullets fly along his sweeping aim line wherever the finger
// is, so during a run the hint decides WHEN to tap: while the gun is on and a shot along the line
// would strike a living enemy or a hittable hazard in the bullet's reach, and nothing on the
// bullet's path is a living hostage, it names that target's screen point (through the main
// camera); otherwise it skips the tap. Nor does it fire again at a target that a bullet already on
// its way will reach (a careful player does not spend his magazine on a far enemy already hit). Outside a run (menus, a shop stop's open screen, level-end screens, game over) the
// tap lands on the script's own point. A "menu" tap lands only outside a run, so a script can
// play the menus and screens of a player who never shoots. Main thread only.
#include <optional>

#include "engine/core/Math.h"

namespace ScriptAim {

// What a shot from `origin` along `direction` meets, as the hero's bullets do: they pass through
// enemies and hostages, hitting each, stop at solid level geometry, props, explosives and other
// hittables, and are harmless past `reach`.
struct Shot {
    std::optional<engine::Vector3> target;  // the first living enemy or live hazard struck; none when
    float distance = 0;                     // ... from the origin
    bool hostage = false;                   // a living hostage would be struck, or caught in a blast
    const void* what = nullptr;             // the enemy or hazard struck, for telling shots apart
    bool tough = false;                     // ... a hazard, or an enemy that takes several bullets
};
Shot Cast(const engine::Vector3& origin, const engine::Vector3& direction, float reach);

// The hint itself: the screen point to tap, or nullopt to skip; `fallback` outside a run.
std::optional<engine::Vector2> Aim(engine::Vector2 fallback, bool menuOnly = false);

// Registers the hint (game::Boot); Reset removes it.
void Install();
void Reset();

}  // namespace ScriptAim
