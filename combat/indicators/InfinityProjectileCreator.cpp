/*
 * Turns the hero's bullets left into an index of the projectile list, counting on the hero's count
 * being lowered before the template is asked for. An empty list or an index outside it falls back
 * to another projectile.
 */
#include "combat/indicators/InfinityProjectileCreator.h"

#include <algorithm>

#include "combat/core/Gun.h"
#include "combat/indicators/PowerStones.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/EnumerableExtension.h"
#include "level/hero/Player.h"

int InfinityProjectileCreator::ProjectileIndex(int bulletsLeft, int listSize) {
    // The first shot of six leaves 5, so `a` is 0 and stone 0 fires; its colour 2 gives index 3.
    // With 3 stones and 2 bullets left `a` is 3, past the stones, so index 0.
    const int a = std::clamp(5 - bulletsLeft, 0, 5);
    const int index = a < PowerStones::Count() ? PowerStones::ColorIndexAt(a) + 1 : 0;
    return index >= 0 && index < listSize ? index : -1;
}

std::shared_ptr<engine::Template> InfinityProjectileCreator::GetProjectilePrefab() {
    if (stoneProjectiles.empty()) {
        // The gun's own bullet stands in for the plain projectile.
        if (!loggedEmpty_)
            engine::Log::Error(Describe(), " has no stoneProjectiles: the glove fires its plain bullet. ",
                               "Give the list the plain projectile first, then one per stone colour.");
        loggedEmpty_ = true;
        const Gun* gun = GetComponent<Gun>();
        return gun ? gun->bullet : nullptr;
    }
    const Player* hero = GetComponentInParent<Player>(true);
    // Without a hero the count is taken as 0, the last shot of the magazine.
    const int index = ProjectileIndex(hero ? hero->Bullets() : 0, int(stoneProjectiles.size()));
    if (index < 0) {
        engine::Log::Error("Missing data in bullet creation");
        return EnumerableExtension::PickRandom(stoneProjectiles);
    }
    return stoneProjectiles[std::size_t(index)];
}
