/*
 * Runs one play of a level as a small state machine. Start builds the level and the hero, a
 * countdown in Update makes the state Ready, the first tap makes it Moving, and a finish, death,
 * boss kill or hostage kill makes it Stop. Input, hero, enemy and screen events arrive through
 * subscriptions held from OnEnable to OnDisable. What an ending does to progress and screens is
 * left to _handler, which SetUpLevel picks for a secret or an ordinary level. The next play begins
 * with a fresh scene, loaded by RestartQuick.
 */
#include "game/Gameplay.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "base/Base.h"
#include "base/collection/UIUnlockCharacter.h"
#include "combat/enemies/Enemy.h"
#include "combat/spots/Hostage.h"
#include "engine/core/Engine.h"
#include "engine/data/KeyValueStore.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/time/Tweens.h"
#include "screens/AndroidRateController.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/AudioManager.h"
#include "foundation/SoundEffect.h"
#include "foundation/Debugger.h"
#include "foundation/GameResources.h"
#include "foundation/Stats.h"
#include "foundation/Tracker.h"
#include "foundation/TransformExtensions.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitServerTime.h"
#include "game/LevelHandler.h"
#include "foundation/TimeScaleController.h"
#include "level/camera/CameraController.h"
#include "level/hero/Player.h"
#include "level/modifiers/CheckPointMod.h"
#include "level/modifiers/ShopMod.h"
#include "level/world/WorldController.h"
#include "meta/missions/Contracts.h"
#include "meta/missions/UIContracts.h"
#include "foundation/records/ChristmasEvent.h"
#include "meta/winter/UIChristmasEventHandler.h"
#include "screens/IPromo.h"
#include "screens/UIController.h"
#include "game/UIGameover.h"
#include "game/UIGameplay.h"
#include "screens/UIHeader.h"

namespace {

const VorlixKitGameConfig& Remote() { return VorlixKit::gameConfig(); }

bool Paused() { return TimeScaleController::GamePaused(); }

void SetScale(float scale) { TimeScaleController::RequestScale(scale, "Gameplay"); }

// Every later SetScale is dropped until the flag is cleared.
void Freeze() {
    // Callers request their scale first and freeze second; the other way round their own request
    // would be dropped. Start clears the flag again.
    if (TimeScaleController* time = TimeScaleController::Instance()) time->ToggleUpdating(true);
}

void PlaySound(const std::shared_ptr<SoundEffect>& sound) {
    if (sound) sound->Play();
}

}  // namespace

Gameplay::Gameplay() = default;
// Defined here, where LevelHandler is a complete type, which destroying _handler requires.
Gameplay::~Gameplay() = default;

void Gameplay::Awake() { instance_ = this; }

void Gameplay::OnEnable() {
    fingerDown_ = engine::Input::OnFingerDown.Subscribe([this](const engine::Finger& f) { OnTouchBegin(f); });
    fingerHeld_ = engine::Input::OnFingerHeld.Subscribe([this](const engine::Finger& f) { OnTouchHold(f); });
    fingerUp_ = engine::Input::OnFingerUp.Subscribe([this](const engine::Finger& f) { OnTouchEnd(f); });
    finish_ = Player::OnFinish.Subscribe([this](bool next) { OnFinishReached(next); });
    death_ = Player::OnDeath.Subscribe([this] { OnLose(); });
    skip_ = UIGameover::OnSkipSelected.Subscribe([this] { OnSkipLevel(); });
    hostage_ = Hostage::OnHostageKilled.Subscribe([this](Hostage* h) { HostageKilled(h); });
    enemy_ = Enemy::OnEnemyKilled.Subscribe([this](Enemy* e) { EnemyKilled(e); });
    shopNext_ = ShopMod::OnNextLevel.Subscribe([this] {
        if (_state != State::Stop) SetNext();  // a level already lost never advances
    });
    christmas_ = ChristmasEvent::onEventStarted.Subscribe([this] { OnChristmasEvent(); });
}

void Gameplay::OnDisable() {
    // Every subscription made in OnEnable has to be in this list: the callbacks capture this and
    // must not fire once the component is disabled or gone.
    for (engine::Subscription* s : {&fingerDown_, &fingerHeld_, &fingerUp_, &finish_, &death_, &skip_, &hostage_,
                                    &enemy_, &shopNext_, &christmas_})
        s->Reset();
}

void Gameplay::OnDestroy() {
    // The pending focus recheck belongs to this object, so it ends with it.
    _focusRecheck.Kill();
    TimeScaleController::Apply(1);  // past any freeze or pause: the next scene starts at full speed
    // Cleared only if it still points here; a newer Gameplay that has already taken the pointer
    // keeps it.
    if (instance_ == this) instance_ = nullptr;
}

// ---- set-up ----

void Gameplay::Start() {
    instance_ = this;
    engine::Resources::UnloadUnused();
    HideBanner();
    // The updating flag is lifted before the scale is requested below, because a request made
    // during a freeze is dropped. A pause left over from the previous play is released as well.
    if (TimeScaleController* time = TimeScaleController::Instance()) {
        time->ToggleUpdating(false);
        if (time->IsPaused()) time->TogglePause();
    }
    SetScale(1);
    Tracker::Load();
    SetUpLevel();
    // Needs the level from SetUpLevel, since the hero is placed on that level's path.
    CreatePlayer();
    if (UIGameplay* hud = uiGameplay.Get()) hud->UpdateUI();
    if (Veltro::AudioManager* audio = Veltro::AudioManager::Instance()) {
        audio->OnMusicStateChanged(Var::GetMusicEnabled());
        audio->OnSoundStateChanged(Var::GetSoundsEnabled());
    }
    UnMuffleMusic();
    // A negative countdown means it has already fired, so a negative remote value would keep the
    // level from ever becoming ready. Clamped, -1 becomes 0, and the first frame of 0.016 s takes
    // it to -0.016 and makes the game ready.
    _readyDelay = std::max(0.0f, Remote().gameplay_ready_delay);
}

void Gameplay::SetUpLevel() {
    Level* built = level.Get();
    if (!built) {
        engine::Log::Error("Gameplay: no level set on ", Describe(), "; the scene has nothing to play");
        return;
    }
    if (WorldController* world = GetComponent<WorldController>()) world->LoadLevel(*built);
    else engine::Log::Error("Gameplay: no WorldController beside ", Describe(), "; the level is built without a stage");
    // Covers a level that LoadLevel has not initialized, as when there is no WorldController; one
    // already built is not built twice.
    if (!built->Initialized()) built->Init(nullptr);

    const auto checkpoints = built->GetGameObject().GetComponentsInChildren<CheckPointMod>();
    const int count = int(checkpoints.size());
    // A bonus level reports one checkpoint fewer to the HUD: 4 in the level are shown as 3.
    if (UIGameplay* hud = uiGameplay.Get()) hud->SetTotalCheckpoints(built->IsBonusLevel() ? count - 1 : count);

    // Chosen once per play; the endings, skips and progress steps below all go through this
    // handler, so it has to exist before any of them.
    if (built->IsSecretLevel()) _handler = std::make_unique<SecretLevelHandler>(this, built);
    else _handler = std::make_unique<LevelHandler>(this, built);
    _handler->SetCheckpoint();

    if (Veltro::AudioManager* audio = Veltro::AudioManager::Instance())
        audio->ChangeMusic(0.5f, 1, built->IsSecretLevel() ? audio->secret : built->IsBonusLevel() ? audio->bonus : audio->main);
}

void Gameplay::CreatePlayer() {
    // The old hero goes first and the reference is emptied, so a failure below leaves no hero
    // rather than a stale one. The other methods test _player before using it.
    if (Player* old = _player.Get()) engine::Destroy(&old->GetGameObject());
    _player.Reset();
    if (!playerPrefab) {
        engine::Log::Error("Gameplay: no playerPrefab set on ", Describe(), "; the level has no hero");
        return;
    }
    engine::GameObject* hero = engine::Instantiate(playerPrefab.get(), nullptr);
    if (!hero) return;
    // A negative index means there is no such layer; the hero then keeps the layer of its
    // template.
    if (const int layer = engine::Layers::NameToLayer("Player"); layer >= 0) hero->SetLayer(layer);
    Player* player = hero->GetComponent<Player>();
    if (!player) {
        engine::Log::Error("Gameplay: the hero template ", playerPrefab->Path(), " has no Player");
        return;
    }
    _player = engine::Ref<Player>(player);
    // The hero starts from the saved checkpoint, not necessarily from the beginning of the path.
    if (Level* built = level.Get()) player->Init(built->GetPath(), Var::GetCheckpoint());
    if (CameraController* camera = cameraController.Get()) camera->SetPlayer(&hero->GetTransform(), true);
}

// ---- the frame ----

void Gameplay::Update() {
    // Stops the hero and the camera only; the countdown to ready goes on.
    if (!stopUpdating) {
        if (Player* player = _player.Get()) player->GameUpdate();
        if (CameraController* camera = cameraController.Get()) camera->GameUpdate();
    }
    if (_readyDelay >= 0) {
        _readyDelay -= engine::Time::DeltaTime();
        if (_readyDelay < 0) SetGameReady();
    }
}

void Gameplay::SetGameReady() {
    // A second call is harmless to a level that is already ready or running: it neither restarts
    // the state nor opens the missions and promos again.
    if (_state == State::Ready || _state == State::Moving) return;
    _state = State::Ready;
    // Levels are stored from 0 and logged from 1, so stored level 4 reads as level 5.
    engine::Log::Info("Gameplay: ready, level ", Var::GetLevel() + 1);

    UIController* ui = UIController::Instance();
    const Contracts* contracts = GetComponent<Contracts>();
    // Missions come before promos. The promos wait for the missions panel to close, and when there
    // is no panel they are checked at once, so the chain is not broken.
    if (contracts && contracts->CheckContracts()) {
        UIContracts* missions = ui ? ui->GetPanel<UIContracts>(UI::Contracts) : nullptr;
        if (!missions) {
            engine::Log::Error("Gameplay: missions are waiting but the scene has no missions panel (UI ",
                               EnumName(UI::Contracts), "); going on to the promos");
            CheckForPromo();
        } else {
            if (const float delay = Remote().missions_appear_delay; delay > 0) missions->autoshowDelay = delay;
            ui->Show(UI::Contracts);
            // The panel's callback holds a Ref instead of this, so a call after this Gameplay is
            // destroyed finds null and does nothing. The rate and unlock screens below use the
            // same pattern.
            engine::Ref<Gameplay> self(this);
            missions->onClose = [self] {
                if (Gameplay* gameplay = self.Get()) gameplay->CheckForPromo();
            };
        }
    } else {
        CheckForPromo();
    }
    if (UIGameplay* hud = uiGameplay.Get()) hud->GameReady();
}

void Gameplay::ShowPromo() {
    UIController* ui = UIController::Instance();
    if (!ui) return;
    bool opened = false;
    // Walks a copy, so a promo that changes the controller's list while opening or skipping cannot
    // upset the loop. The first promo that can show is opened and later ones that could have shown
    // are told they were skipped: if A cannot and B and C can, B opens and C gets OnSkip.
    for (IPromo* promo : std::vector<IPromo*>(ui->promos)) {
        if (!promo->CanShow()) continue;
        if (!opened) {
            promo->Open();
            opened = true;
        } else {
            promo->OnSkip();
        }
    }
}

void Gameplay::StartLevel() {
    _state = State::Moving;
    engine::Log::Info("Gameplay: run started");
    if (Player* player = _player.Get()) player->StartRun();
    if (_handler) _handler->OnLevelStarted();
    if (Level* built = level.Get(); built && built->IsSecretLevel()) {
        const WorldController* world = GetComponent<WorldController>();
        // Mission numbers are reported from 1: index 0 is sent as 1, which is also the value
        // without a WorldController.
        AnalyticsLogger::LogSecretMissionStarted(world ? world->GetSecretMissionIndex() + 1 : 1,
                                                 Stats::lifetime.contractsStarted);
    }
}

// ---- touches ----

void Gameplay::OnTouchBegin(const engine::Finger& finger) {
    // While the base is open, taps neither start the run nor reach the hero.
    if (const Base* base = Base::Instance(); base && base->on) return;
    if (finger.IsOverGui() || !IsInsideScreen(finger) || Paused()) return;
    if (_state == State::Moving) {
        if (Player* player = _player.Get()) player->OnAction();
    } else if (_state == State::Ready) {
        StartLevel();  // the tap starts the run only; its finger's holds reach the hero from now on
    }
}

void Gameplay::OnTouchHold(const engine::Finger& finger) {
    if (finger.IsOverGui() || Paused() || _state != State::Moving) return;
    if (Player* player = _player.Get()) player->OnHoldAction();
}

// Unlike the other two touch handlers this checks neither pause nor state, so a finger lifted over
// the interface or during a pause still reaches the hero as a release.
void Gameplay::OnTouchEnd(const engine::Finger&) {
    if (Player* player = _player.Get()) player->OnTouchEnd();
}

bool Gameplay::IsInsideScreen(const engine::Finger& finger) {
    const engine::Vector2 p = finger.screenPosition;
    // The borders count as outside: on a screen 1080 wide, both x = 0 and x = 1080 are refused.
    return p.x > 0 && p.x < float(engine::Screen::Width()) && p.y > 0 && p.y < float(engine::Screen::Height());
}

// Pauses a run in progress, or opens the Back screen before the run. In a paused run or after the
// end it does nothing.
void Gameplay::OnBack() {
    if (_state == State::Moving && !Paused()) {
        if (UIGameplay* hud = uiGameplay.Get()) hud->Pause();
    } else if (_state == State::Ready) {
        if (UIController* ui = UIController::Instance()) ui->Show(UI::Back);
    }
}

// ---- the ends of a level ----

bool Gameplay::TakeEnd(std::string_view what) {
    // Several endings can arrive in one play, for example a death during the slow motion after a
    // boss kill. The first gets true and sets Stop; a later one gets false, and its caller must
    // return without touching progress or screens.
    if (_state == State::Stop) {
        engine::Log::Info("Gameplay: ", what, " after the level has ended; ignored");
        return false;
    }
    _state = State::Stop;
    return true;
}

void Gameplay::LevelCompleted(float delay) {
    Tracker::Clear();
    if (CameraController* camera = cameraController.Get()) camera->StopFollow();
    // Set here too, because this method can be called without going through TakeEnd.
    _state = State::Stop;
    if (_handler) _handler->LevelCompleted(delay);
}

void Gameplay::OnFinishReached(bool next) {
    if (!TakeEnd("finish")) return;
    if (_handler) _handler->OnLevelFinished(next);
}

void Gameplay::ShowLevelComplete() {
    if (_handler) _handler->ShowLevelComplete();
}

void Gameplay::OnSkipLevel() {
    if (_handler) _handler->OnSkip();
}

// True means the prompt is open and ShowLevelComplete will be called when it hides. On false no
// such call is coming, so the caller has to carry on itself. CheckUnlock follows the same rule.
bool Gameplay::ShowRateUs() {
    if (Var::GetLevel() != Remote().rate_us_level) return false;
    HideBanner();
    if (!VorlixKit::showCustomRateAppPopup(0)) return false;
    UIController* ui = UIController::Instance();
    auto* rate = ui ? ui->ShowAndReturn<AndroidRateController>(UI::AndroidRateUs) : nullptr;
    if (!rate) return false;  // no prompt in the scene (logged by the controller): go straight on
    engine::Ref<Gameplay> self(this);
    rate->onHide = [self] {
        if (Gameplay* gameplay = self.Get()) gameplay->ShowLevelComplete();
    };
    return true;
}

bool Gameplay::CheckUnlock() {
    // Reaching the amount is enough: with 100 required, 99 is refused and 100 opens the screen.
    if (Var::GetInt(Var::unlock_progress) < Remote().outfit_unlock_critical_amount) return false;
    UIController* ui = UIController::Instance();
    auto* unlock = ui ? ui->ShowAndReturn<UIUnlockCharacter>(UI::Unlock) : nullptr;
    if (!unlock) return false;  // no unlock screen in the scene (logged by the controller)
    engine::Ref<Gameplay> self(this);
    unlock->onHide = [self] {
        if (Gameplay* gameplay = self.Get()) gameplay->ShowLevelComplete();
    };
    return true;
}

void Gameplay::SetNext() {
    // Listeners are told before the handler advances, so they receive the type of the level being
    // left, not of the next one.
    if (OnLevelCompleted.ListenerCount() > 0)
        if (const Level* built = level.Get()) OnLevelCompleted.Invoke(built->GetLevelType());
    if (_handler) _handler->SetNextLevel();
}

void Gameplay::GoToNextBonusDebug() {
    WorldController* world = GetComponent<WorldController>();
    // Read once before the loop, because SetNext moves the progress this distance is measured
    // from. With 3 levels to go it steps three times; with 0 it only reloads.
    const int steps = world ? world->GetLevelsTillBonus() : 0;
    for (int i = 0; i < steps; ++i) SetNext();
    RestartQuick();
}

void Gameplay::MoveToEnd() {
    if (_state != State::Ready) return;
    if (Player* player = _player.Get()) player->MoveToEnd();
}

void Gameplay::EnemyKilled(Enemy* enemy) {
    if (!enemy) return;
    engine::Log::Info("Gameplay: an enemy is killed (category ", int(enemy->type), ")");
    // Ordinary enemies are only logged; a boss's death ends the level as a win.
    if (enemy->type != EnemyCategory::Boss) return;
    if (!TakeEnd("boss kill")) return;
    SetScale(0.15f);
    Freeze();
    if (Player* player = _player.Get()) {
        player->StopUpdates();
        player->EndUpdating();
    }
    Var::AddToInt(Var::bosses_kiled, 1);
    SetNext();
    LevelCompleted(2);
    // Has to follow LevelCompleted, which stops the camera's follow; run earlier, the new target
    // on the boss's head would be undone.
    BossKillEffect(enemy);
    if (const GameResources* catalogue = GameResources::Instance(); catalogue && catalogue->sounds) {
        PlaySound(catalogue->sounds->bossKillEffectSound);
        PlaySound(catalogue->sounds->bossKillDeathVoice);
    }
}

void Gameplay::BossKillEffect(Enemy* enemy) {
    CameraController* camera = cameraController.Get();
    if (!camera || !enemy) return;
    // The boss's head: its rigid body once physics bodies exist, its object named "Head" until then.
    engine::Transform* head = TransformExtensions::FindDeepChild(enemy->GetTransform(), "Head");
    // Without a head the camera keeps its target and only the delta tracking below is switched on.
    // The zoom also needs a last projectile on the enemy.
    if (head) {
        camera->SetPlayer(head, false);
        if (enemy->GetLastProjectile()) camera->ZoomIn(1.5f, 0.5f, engine::Ease::OutSine);
    }
    camera->TrackWithDelta();
}

void Gameplay::HostageKilled(Hostage* /*hostage*/) {
    if (!TakeEnd("hostage kill")) return;
    engine::Log::Info("Gameplay: a hostage is killed; the level fails");
    // Slow motion is requested before the freeze and then held by it, as in the boss kill.
    SetScale(0.15f);
    Freeze();
    if (Player* player = _player.Get()) {
        player->StopUpdates();
        player->OnHostageKilled();
    }
    if (UIController* ui = UIController::Instance())
        if (UIHeader* hostage = ui->GetHeader(Headers::Hostage)) hostage->GetGameObject().SetActive(true);
    if (_handler) _handler->ShowLevelFailed(1.5f);
    Tracker::Reset();
}

void Gameplay::OnLose() {
    if (!TakeEnd("death")) return;
    engine::Log::Info("Gameplay: the hero is dead; the level fails");
    // No freeze follows here, unlike the boss and hostage endings, so later scale requests still
    // get through.
    SetScale(0.2f);
    if (_handler) _handler->ShowLevelFailed(0.15f);
    Tracker::Reset();
}

void Gameplay::ShowGameover(float delay) {
    if (_handler) _handler->ShowLevelFailed(delay);
}

void Gameplay::OnChristmasEvent() {
    if (Remote().christmas_event_enabled == 1 && _handler) _handler->OnEventActive();
}

void Gameplay::RecheckEvent() {
    // The event is checked only against fresh server time and only before the run starts, so a run
    // in progress is not interrupted.
    if (!VorlixKitServerTime::IsTimeFresh() || _state != State::Ready) return;
    if (UIGameplay* hud = uiGameplay.Get())
        if (UIChristmasEventHandler* handler = hud->christmasHandler.Get()) handler->CheckForEvent();
}

void Gameplay::OnApplicationFocus(bool focused) {
    // Each focus change cancels the waiting recheck, so quick switching leaves at most one
    // pending, counted from the last return.
    _focusRecheck.Kill();
    if (!focused) return;
    engine::Ref<Gameplay> self(this);
    _focusRecheck = engine::Tweens::DelayedCall(
                        3,
                        [self] {
                            if (Gameplay* gameplay = self.Get()) gameplay->RecheckEvent();
                        },
                        true)
                        .SetTarget(this);
}

// ---- static services ----

void Gameplay::RestartQuick() {
    // Tweens are stopped before the scene they may act on is replaced; the remote setting has to
    // be exactly 1.
    if (Remote().performance_kill_tweens == 1) engine::Tweens::KillAll();
    engine::SceneManager::LoadScene("Gameplay");
}

// Flushes the engine's key-value store; the level number is not used.
void Gameplay::SaveToServer(int /*level*/) { engine::Engine::Store().Flush(); }

void Gameplay::MuffleMusic(float lowPass, float highPass, float compensation) {
    Veltro::AudioManager::MuffleMusic(lowPass, highPass, compensation);
}

void Gameplay::UnMuffleMusic() { Veltro::AudioManager::UnMuffleMusic(); }

void Gameplay::HideBanner() {
    // Hides the banner only when the remote setting is 0; with another value this call does
    // nothing.
    if (Remote().vorlixkit_banner_enabled == 0) VorlixKit::hideBanner();
}

