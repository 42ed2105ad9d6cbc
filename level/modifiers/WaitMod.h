#pragma once
// The boss fight's set-up: with `onlyShowHeader` it only shows the boss-entrance header (and the
// fight sound); otherwise, once progress reaches `reloadAt`, the boss gets its lives for the
// bosses killed so far, the hero a full magazine with his automatic reload locked, and
// onEnterBoss tells the HUD. Once per level load.
//
// The boss spot is an object of the same pattern, held as a Ref.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "level/modifiers/IEnemySpot.h"
#include "level/path/PathModifier.h"

class WaitMod : public PathModifier {
public:
    bool onlyShowHeader = false;
    float reloadAt = 0;  // segment progress of the boss set-up
    engine::Ref<IEnemySpot> boss;
    bool _waiting = false;
    ENGINE_FIELDS(onlyShowHeader, reloadAt, boss, _waiting)

    // The HUD shows the boss's health.
    static inline engine::Event<> onEnterBoss;

    void OnStart(Runner* hero) override;
    void Evaluate(float t) override;
    bool IsStop() const override { return true; }
    // Nothing without a boss spot or its enemy.
    void Reload();

    // Entry clamp(bossesKilled, 0, count - 1) of the comma list `lives` (remote boss_lives); a
    // malformed list reads as the default list (the remote record keeps that default at load).
    static int BossLives(std::string_view lives, int bossesKilled);

private:
    engine::Tween headerHide_;
};
