/*
 * Sets up a boss fight in one of two ways, chosen by onlyShowHeader. In header mode OnStart does
 * all the work and Evaluate stays idle; otherwise Evaluate waits for the progress mark and calls
 * Reload once, guarded by _waiting. The boss's lives come from a remote comma list indexed by the
 * stored count of killed bosses.
 */
#include "level/modifiers/WaitMod.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "foundation/SoundEffect.h"
#include "foundation/GameResources.h"
#include "foundation/Utilities.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "level/path/Runner.h"
#include "screens/UIController.h"
#include "screens/UIHeader.h"

void WaitMod::OnStart(Runner* hero) {
    PathModifier::OnStart(hero);
    if (!onlyShowHeader) return;
    UIController* ui = UIController::Instance();
    if (UIHeader* entrance = ui ? ui->GetHeader(Headers::BossEntrance) : nullptr) {
        engine::GameObject& header = entrance->GetGameObject();
        header.SetActive(true);
        // The callbacks run later, when the header may be gone, so they hold a Ref and check it
        // instead of keeping the plain reference.
        engine::Ref<engine::GameObject> shown(&header);
        headerHide_ = engine::Tweens::DelayedCall(
                          1.0f,
                          [shown] {
                              engine::GameObject* h = shown.Get();
                              if (!h) return;
                              auto* group = h->GetComponent<engine::CanvasGroup>();
                              if (!group) {
                                  h->SetActive(false);
                                  return;
                              }
                              // The header is switched off only after the fade ends, a quarter of
                              // a second after the delay; without a CanvasGroup there is nothing
                              // to fade and it goes at once.
                              engine::UITweens::Fade(*group, 0.0f, 0.25f).SetUnscaled().OnComplete([shown] {
                                  if (engine::GameObject* g = shown.Get()) g->SetActive(false);
                              });
                          },
                          true)
                          .SetTarget(this);
    }
    if (VorlixKit::gameConfig().boss_fight_sound_enabled == 1) {
        const GameResources* catalogue = GameResources::Instance();
        if (catalogue && catalogue->sounds && catalogue->sounds->bossFight) catalogue->sounds->bossFight->Play();
    }
}

void WaitMod::Evaluate(float t) {
    if (t < reloadAt || _waiting || onlyShowHeader) return;
    // Set before the call, so a Reload that returns early for want of a boss spot is not tried
    // again on the next Evaluate.
    _waiting = true;
    Reload();
}

int WaitMod::BossLives(std::string_view lives, int bossesKilled) {
    std::vector<int> list;
    try {
        list = Utilities::Split(lives, ',');
    } catch (const std::exception&) {
        // A fresh config record carries the built-in default list, so a bad remote text still
        // yields lives.
        list = Utilities::Split(VorlixKitGameConfig{}.boss_lives, ',');
    }
    // With "10,20,30", no kills give 10, one gives 20, and five give 30 because the last entry
    // repeats.
    return list[std::size_t(std::clamp(bossesKilled, 0, int(list.size()) - 1))];
}

void WaitMod::Reload() {
    IEnemySpot* spot = boss.Get();
    // Without a spot the hero is not reloaded or locked and the HUD is not told.
    if (!spot) return;
    if (!spot->SetEnemyLives(BossLives(VorlixKit::gameConfig().boss_lives, Var::GetInt(Var::bosses_kiled)))) {
        // IEnemySpot is an interface, so the cast finds the component behind it, just to name its
        // object in the log.
        const auto* where = dynamic_cast<const engine::Component*>(spot);
        engine::Log::Error("WaitMod on '", GetGameObject().Path(), "': the boss spot '",
                           where ? where->GetGameObject().Path() : std::string("?"), "' holds no enemy; the boss keeps its lives");
    }
    if (Runner* hero = GetRunner()) {
        hero->Reload();
        hero->LockAutoReload(true);
    }
    onEnterBoss.Invoke();
}
