#pragma once
// Chooses the stone glove's bullets: shot n of a full magazine fires the projectile of stone n - 1
// (in the order collected), every shot past the stones the plain projectile (index 0).
// `stoneProjectiles`: index 0 the plain projectile, index c + 1 the projectile of stone colour c.
#include <cstdint>
#include <memory>
#include <vector>

#include "combat/core/IProjectileCreator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"

class InfinityProjectileCreator : public engine::Component, public IProjectileCreator {
public:
    std::vector<std::shared_ptr<engine::Template>> stoneProjectiles;
    std::int32_t constantUse = 0;         // not consulted in play
    std::vector<engine::Color> colors;    // not consulted in play
    ENGINE_FIELDS(stoneProjectiles, constantUse, colors)

    // The template for the shot being fired (the hero's count already lowered by it). With an
    // empty list: the gun's own bullet, logged once.
    std::shared_ptr<engine::Template> GetProjectilePrefab() override;
    // The index into `stoneProjectiles` for `bulletsLeft` in the magazine; -1 when a stone's colour
    // falls outside the list.
    static int ProjectileIndex(int bulletsLeft, int listSize);

private:
    bool loggedEmpty_ = false;
};
