#pragma once
// The controller of the game scene, which is the whole game: it sets the level up once per scene
// load (the level through WorldController and Level, the level handler, the hero on the stored
// checkpoint, the music), counts down to Ready, routes touches (the first valid tap starts the run,
// later taps and holds go to the hero), steps the hero and then the camera each frame, and reacts
// to the ends of a level with time-scale changes, the freeze flag and unscaled delays, handing the
// rest of each end to the level handler. Its static services (adverts, the music muffle, restarts)
// serve the whole game. There is no way out of Stop: every next level, retry or way home reloads
// the scene, which builds a new controller.
//
// The first end of a level decides it: once a finish, boss kill, hostage kill or death has been
// taken (the state is Stop), any later one in the same level is ignored, so no level counts both a
// win and a loss. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "engine/input/Input.h"
#include "engine/time/Tween.h"
#include "foundation/GameServices.h"
#include "level/LevelEvents.h"
#include "level/camera/CameraController.h"
#include "level/patterns/Level.h"
#include "game/UIGameplay.h"

class Enemy;
class Hostage;
class LevelHandler;
class Player;

class Gameplay : public engine::Component {
public:
    enum class State : std::int32_t { None = 0, Ready = 1, Moving = 2, Waiting = 3, Stop = 4 };

    // The controller of the loaded scene; null outside the game scene.
    static Gameplay* Instance() { return instance_; }
    // Raised by SetNext with the type of the level just won, before progress advances.
    static inline engine::Event<Level::Type>& OnLevelCompleted = LevelEvents::OnLevelCompleted;
    // From the SDK's "showing" answer until the interstitial's close callback.
    static inline bool& interstitialPlaying = GameServices::interstitialPlaying;

    // ---- set in the scene (same scene: Refs read null once their object is gone) ----
    engine::Ref<UIGameplay> uiGameplay;
    std::shared_ptr<engine::Template> playerPrefab;
    engine::Ref<CameraController> cameraController;
    engine::Ref<Level> level;
    bool stopUpdating = false;  // skips the hero's and camera's step; set by the pause screen's home
    ENGINE_FIELDS(uiGameplay, playerPrefab, cameraController, level, stopUpdating)

    Gameplay();
    ~Gameplay() override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    LevelHandler* Handler() const { return _handler.get(); }
    Player* GetPlayer() const { return _player.Get(); }
    State GetState() const { return _state; }
    float ReadyDelay() const { return _readyDelay; }

    void SetGameReady();
    void CheckForPromo() { ShowPromo(); }
    // Opens the first promo that can show; tells every later one that can show to skip.
    void ShowPromo();
    // Ready -> Moving: the hero runs.
    void StartLevel();

    // ---- touches ----
    void OnTouchBegin(const engine::Finger& finger);
    void OnTouchHold(const engine::Finger& finger);
    void OnTouchEnd(const engine::Finger& finger);
    // 0 < x < width and 0 < y < height, all strict.
    static bool IsInsideScreen(const engine::Finger& finger);
    // In Moving and not paused: the HUD's pause; in Ready: the quit dialog; else nothing.
    void OnBack();

    // ---- the ends of a level ----
    void LevelCompleted(float delay);
    void OnFinishReached(bool next);
    void ShowLevelComplete();
    void OnSkipLevel();
    // The rate prompt when the stored level equals rate_us_level and the SDK allows it; its close
    // shows the level-complete screen. False when nothing was shown.
    bool ShowRateUs();
    // The outfit-unlock screen when its progress is critical; its close shows the level-complete
    // screen. False when nothing was shown.
    bool CheckUnlock();
    // Raises OnLevelCompleted, then the handler's SetNextLevel (progress advances).
    void SetNext();
    void GoToNextBonusDebug();
    void MoveToEnd();
    void EnemyKilled(Enemy* enemy);
    void BossKillEffect(Enemy* enemy);
    void HostageKilled(Hostage* hostage);
    void OnLose();
    void ShowGameover(float delay);
    void OnChristmasEvent();
    void RecheckEvent();

    // ---- static services ----
    // Fades out and reloads "Gameplay"; then, when `save`, flushes the store.
    static void Restart(bool save) { GameServices::Restart(save); }
    // Loads "Gameplay" at once, without fade (killing every tween first when performance_kill_tweens).
    static void RestartQuick();
    static void SaveToServer(int level);
    // Nothing below interstitial_min_level; a shown interstitial sets interstitialPlaying and
    // counts interstitials_watched.
    static void ShowInterstitial(std::string_view placement, int level) {
        GameServices::ShowInterstitial(placement, level);
    }
    static void OnInterstitialFinished() { GameServices::OnInterstitialFinished(); }
    static bool IsInterstitialPlaying() { return interstitialPlaying; }
    // onClose(true) at once under Debugger::adsAutoFinish; else the SDK's answer. A failure thrown
    // by onClose is logged ("Cought: ...") and goes no further.
    static void ShowRewarded(std::string_view placement, std::function<void(bool)> onClose) {
        GameServices::ShowRewarded(placement, std::move(onClose));
    }
    static bool isRewardedAvailable(std::string_view placement) { return GameServices::IsRewardedAvailable(placement); }
    // The audio manager's music muffle (Veltro::AudioManager::MuffleMusic, UnMuffleMusic).
    static void MuffleMusic(float lowPass, float highPass, float compensation);
    static void UnMuffleMusic();
    static void HideBanner();
    static bool CheckConnection() { return GameServices::CheckConnection(); }

private:
    // The first end of a level takes it: the state becomes Stop. False for a later one.
    bool TakeEnd(std::string_view what);
    void SetUpLevel();
    void CreatePlayer();

    static inline Gameplay* instance_ = nullptr;

    std::unique_ptr<LevelHandler> _handler;
    engine::Ref<Player> _player;
    State _state = State::None;
    float _readyDelay = 0.1f;  // seconds of scaled time until Ready; negative once it has fired
    engine::Tween _focusRecheck;

    engine::Subscription fingerDown_, fingerHeld_, fingerUp_, finish_, death_, skip_, hostage_, enemy_, shopNext_,
        christmas_;
};
