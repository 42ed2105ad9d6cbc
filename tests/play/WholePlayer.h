#pragma once
// A player of the whole game, frame by frame on a booted headless engine: during a run he taps
// where the aim hint of a careful player points (ScriptAim, the script's "aim" tap), and on the
// screens he taps their buttons where they stand, as a finger would. He wins his levels, lets some
// be lost on purpose and retries or skips them, claims the level-end rewards, takes every shop
// stop, opens each home-menu screen once it is there and comes back, builds in the base, rolls the
// weekly dice, plays the secret mission the missions screen offers and, while the winter event is
// on, opens its promo and presents. What he meets is kept: the screens (by panel id), the error
// and "Missing UI" lines, the analytics lines, the CPU time of each level and any screen he could
// not get out of. Shared by the whole-play test and its benchmark; main thread only.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "base/BaseCamera.h"
#include "base/Room.h"
#include "base/RoomLock.h"
#include "base/UIBase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/KeyValueStore.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/VorlixKit.h"
#include "game/Gameplay.h"
#include "game/ScriptAim.h"
#include "game/UIGameplay.h"
#include "level/hero/Player.h"
#include "level/patterns/Level.h"
#include "meta/shops/UISuitcase.h"
#include "screens/UIController.h"
#include "screens/UIPanel.h"

namespace wholeplay {

inline constexpr float kFrame = 1.0f / 30;
// A finger's pace: one decision (a tap, or a look) every this many frames.
inline constexpr int kTapEvery = 2;
// A screen that holds the player this long (game seconds) without his taps changing anything.
inline constexpr float kStuckSeconds = 90;

inline double CpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

// What a player has met and the course of his moves: all that a copy of him goes on from.
struct Course {
    // The levels whose runs he does not shoot in (they are lost), by shown level number.
    std::set<int> idleLevels = {9, 23, 47, 78};
    // Shown levels at which he opens the home menu's screens (each once), after the run's screens.
    int menuTourLevel = 12;
    // A level builds from a seed drawn from the device's clock (its milliseconds) unless its stored
    // record names one: when set, each new level's record is given the seed a fixed clock would
    // give, so that a play can be replayed.
    bool fixedLevelSeeds = false;

    // What he met.
    std::map<UI, int> seen;                   // screens shown, by the panel system's "screen:" line
    std::vector<std::string> errors;          // [error] lines, "Missing UI" included
    std::vector<std::string> warnings;        // [warning] lines
    std::vector<std::string> analytics;       // every analytics event, as its JSON line without its time
    std::vector<std::string> stuck;           // a screen he could not leave
    std::map<int, double> levelCpu;           // CPU seconds from a level's first start to its last end
    std::map<int, int> levelFrames;           // frames of each level, from its first start to its last end
    std::map<int, int> lost, won;             // times each shown level was lost / won
    int secretMissions = 0, baseBuilds = 0, diceRolls = 0, giftsOpened = 0;

protected:
    int seeds_ = 0;
    int frame_ = 0;
    std::optional<engine::Vector2> down_, up_;
    UI holding_ = UI::Invalid;
    int holdingSince_ = 0;
    Gameplay::State lastState_ = Gameplay::State::None;
    std::map<UI, int> tries_;
    int presentsLooked_ = 0;
    std::set<int> shopBought_;
    int claims_ = 0, baseTaps_ = 0, opened_ = 0, lastClaim_ = 0;
    bool paused_ = false, customized_ = false, storyRead_ = false;
};

class WholePlayer : public Course {
public:
    // Called around each engine step when set, the second with the view he is on (see View): a
    // play that draws some of its frames (play/WholeShots.h).
    std::function<void()> beforeStep;
    std::function<void(const std::string& view)> afterStep;
    // While set and true, he makes no move: someone else is looking at the screen.
    std::function<bool()> looking;

    WholePlayer() { Listen(); }
    ~WholePlayer() {
        if (sink_) engine::Log::RemoveSink(*sink_);
    }
    // A player who goes on from where `other` is: what he met and his course of moves so far, on
    // another engine booted from a copy of the same save (the benchmark's replay). He hears the log
    // and reads his clock from his first PlayTo on (the first player may play on meanwhile); the
    // callbacks are not copied.
    WholePlayer(const WholePlayer& other) : Course(other) {}
    WholePlayer& operator=(const WholePlayer&) = delete;

    // The shown level (stored level + 1).
    static int Level() { return Var::GetLevel() + 1; }

    // One frame of play: the finger's last move, the engine's step, then what the player makes of
    // the screen. False once he is stuck.
    bool Frame(engine::Engine& engine) {
        // A tap is a frame with the finger down, then a frame with it up.
        bool fingerBusy = true;
        if (up_) {
            engine::Input::FingerUp(0, *up_);
            up_.reset();
        } else if (down_) {
            engine::Input::FingerDown(0, *down_);
            up_ = std::exchange(down_, std::nullopt);
        } else {
            fingerBusy = false;
        }
        const int level = Level();
        // Looked at only when the store changed (the records' lists grow with the play).
        if (fixedLevelSeeds && engine.Store().Revision() != seededRevision_) {
            FixLevelSeeds();
            seededRevision_ = engine.Store().Revision();
        }
        if (beforeStep) beforeStep();
        engine.Step(kFrame);
        ++frame_;
        Drain();
        if (afterStep) afterStep(View());
        Clock(level);
        if (!fingerBusy && frame_ % kTapEvery == 0 && !(looking && looking())) Act();
        return stuck.empty();
    }

    // Plays until the home menu shows `level` (or he is stuck, or `maxFrames` pass).
    bool PlayTo(engine::Engine& engine, int level, int maxFrames) {
        if (!sink_) Listen();
        // Debug lines (each sound played, ...) are not what he listens for.
        const engine::LogLevel logLevel = engine::Log::Level();
        engine::Log::SetLevel(std::max(logLevel, engine::LogLevel::Info));
        const bool played = Play(engine, level, maxFrames);
        engine::Log::SetLevel(logLevel);
        if (levelStart_) levelCpu[Level()] = CpuSeconds() - *levelStart_;
        return played;
    }

    // The home menu waits for its first tap, with no other screen open.
    bool AtMenu() {
        const Gameplay* gameplay = Gameplay::Instance();
        return gameplay && gameplay->GetState() == Gameplay::State::Ready && !TopPanel() &&
               !(Base::Instance() && Base::Instance()->IsOn());
    }

    // What he looks at: the top screen's panel name, else "Menu" at the home menu, "Run" (or
    // "SecretRun") in a run; empty between them.
    std::string View() {
        if (const UIPanel* top = TopPanel()) return EnumName(top->type);
        const Gameplay* gameplay = Gameplay::Instance();
        if (!gameplay || !UIController::Instance()) return "";
        if (AtMenu()) return "Menu";
        if (gameplay->GetState() == Gameplay::State::Moving) return Var::IsSecretMission() ? "SecretRun" : "Run";
        return "";
    }

private:
    void Listen() {
        sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) { Hear(level, line); });
    }

    bool Play(engine::Engine& engine, int level, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (AtMenu() && Level() >= level) return true;
            if (!Frame(engine)) return false;
        }
        stuck.push_back("level " + std::to_string(Level()) + " not passed in " + std::to_string(maxFrames) + " frames");
        return false;
    }

    // ---- what the log and the analytics say ----
    void Hear(engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error || line.find("Missing UI") != std::string_view::npos)
            errors.emplace_back(line);
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
        constexpr std::string_view screen = "screen: ";
        if (line.starts_with(screen)) {
            const std::string_view name = line.substr(screen.size());
            for (int id = 0; id < 64; ++id)
                if (ScreenName(UI(id)) == name) ++seen[UI(id)];
        }
        constexpr std::string_view end = "Gameplay: level ";
        if (const std::size_t at = line.find(end); at != std::string_view::npos) {
            const std::string rest(line.substr(at + end.size()));
            const int shown = std::atoi(rest.c_str());
            if (rest.find(" won") != std::string::npos) ++won[shown];
            if (rest.find(" lost") != std::string::npos) ++lost[shown];
        }
    }
    void Drain() {
        engine::AnalyticsSink& sink = engine::Sdk::Instance().Analytics();
        for (const engine::AnalyticsEvent& e : sink.Events()) {
            engine::Json line = e.ToJson();
            line.erase("t");
            analytics.push_back(line.dump());
        }
        sink.ClearMemory();
    }
    // A level's time runs from its first start to the menu of the next level (the CPU clock is read
    // once a level: it is a system call).
    void Clock(int levelBefore) {
        const int now = Level();
        if (now != levelBefore || !levelStart_) {
            const double cpu = CpuSeconds();
            if (levelStart_) levelCpu[levelBefore] = cpu - *levelStart_;
            levelStart_ = cpu;
            levelStartFrame_ = frame_;
        }
        levelFrames[now] = frame_ - levelStartFrame_;
    }

    void FixLevelSeeds() {
        for (const std::string_view key : {Level::LEVEL_DATA, Level::SECRET_LEVEL_DATA}) {
            Var::Record<Level::LevelData> record = Var::LoadData<Level::LevelData>(key);
            if (record && record->seed != 0) continue;
            Level::LevelData data = record.value_or(Level::LevelData{});
            data.seed = std::int32_t(1 + 1000 * Level() + (++seeds_ % 1000));
            Var::SaveData(data, key);
        }
    }

    // ---- the finger ----
    void Tap(engine::Vector2 at) { down_ = at; }
    static engine::Vector2 Centre(const engine::GameObject& o) {
        if (const auto* rect = o.GetComponent<engine::RectTransform>()) {
            const auto corners = rect->WorldCorners();
            const engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
            return {c.x, c.y};
        }
        const engine::Vector3 p = o.GetTransform().Position();
        return {p.x, p.y};
    }
    // The button at `path` under `root` when a finger can press it now.
    static engine::Button* Pressable(const engine::GameObject& root, std::string_view path) {
        const engine::Transform* t = path.empty() ? &root.GetTransform() : root.GetTransform().Find(path);
        if (!t || !t->GetGameObject().ActiveInHierarchy()) return nullptr;
        engine::Button* button = t->GetGameObject().GetComponent<engine::Button>();
        return button && button->IsInteractable() ? button : nullptr;
    }
    // Taps the first pressable button of `paths` under `root`; false when none is.
    bool Press(const engine::GameObject& root, std::initializer_list<std::string_view> paths) {
        for (std::string_view path : paths)
            if (engine::Button* button = Pressable(root, path)) {
                Tap(Centre(button->GetGameObject()));
                return true;
            }
        return false;
    }

    // ---- the screens ----
    // The open panel drawn on top of the others (the last active one in hierarchy order), not the
    // menu/HUD itself; null when none.
    UIPanel* TopPanel() {
        const UIController* ui = UIController::Instance();
        if (!ui) return nullptr;
        // The registered panels in hierarchy order, found once per scene (a reload makes another
        // controller).
        if (orderedFor_ != ui || ordered_.empty() || !ordered_.front()) {
            orderedFor_ = ui;
            ordered_.clear();
            for (UIPanel* panel : ui->GetGameObject().GetComponentsInChildren<UIPanel>(true))
                if (panel->type != UI::Gameplay && ui->GetPanel<UIPanel>(panel->type) == panel) ordered_.emplace_back(panel);
        }
        UIPanel* top = nullptr;
        for (const engine::Ref<UIPanel>& ref : ordered_)
            if (UIPanel* panel = ref.Get(); panel && panel->GetGameObject().ActiveInHierarchy()) top = panel;
        return top;
    }

    void Act() {
        const Gameplay* gameplay = Gameplay::Instance();
        if (!gameplay || !UIController::Instance()) return;  // a scene is loading
        UIPanel* top = TopPanel();
        const UI on = top ? top->type : UI::Invalid;
        const bool base = Base::Instance() && Base::Instance()->IsOn();
        if (on != holding_ || (on == UI::Invalid && gameplay->GetState() != lastState_)) {
            holding_ = on;
            holdingSince_ = frame_;
            opened_ = 0;
        }
        lastState_ = gameplay->GetState();
        if (on != UI::Invalid && float(frame_ - holdingSince_) * kFrame > kStuckSeconds) {
            std::string buttons;
            for (const engine::Button* b : top->GetGameObject().GetComponentsInChildren<engine::Button>())
            {
                const engine::Vector2 at = Centre(b->GetGameObject());
                buttons += " " + b->GetGameObject().Path() + " at " + std::to_string(int(at.x)) + "," +
                           std::to_string(int(at.y)) + (b->IsInteractable() ? "" : " (off)");
            }
            stuck.push_back("the screen " + EnumName(on) + " held the player at level " + std::to_string(Level()) +
                            "; its buttons:" + buttons);
            return;
        }
        if (top) {
            OnScreen(*top);
            return;
        }
        if (base) return;  // the base's own screen is a panel: nothing else to do in there
        switch (gameplay->GetState()) {
            case Gameplay::State::Ready: return OnMenu(*gameplay);
            case Gameplay::State::Moving: return OnRun();
            default: return;
        }
    }

    // Seconds the top screen has held the player.
    float Held() const { return float(frame_ - holdingSince_) * kFrame; }

    void OnRun() {
        const int level = Level();
        if (idleLevels.contains(level) && !lost.contains(level)) return;  // he lets this one go
        // Once in the run he pauses and comes back (the HUD's pause button).
        if (!paused_ && level >= menuTourLevel) {
            const UIGameplay* hud = UIController::Instance()->GetPanel<UIGameplay>(UI::Gameplay);
            if (hud && Press(hud->GetGameObject(), {"PauseButton"})) {
                paused_ = true;
                return;
            }
        }
        if (const std::optional<engine::Vector2> at = ScriptAim::Aim({540, 1200})) Tap(*at);
    }

    void OnMenu(const Gameplay& gameplay) {
        const UIGameplay* menu = UIController::Instance()->GetPanel<UIGameplay>(UI::Gameplay);
        if (!menu || gameplay.ReadyDelay() >= 0) return;
        const int level = Level();
        const engine::GameObject& root = menu->GetGameObject();
        // The home menu's screens, each once from the tour level on, as their gates open (the base
        // after its promo, which only a base with every room shut offers). A press that opened
        // nothing (a screen still closing over the button) is tried again, a few times.
        if (level >= menuTourLevel) {
            const bool afterBasePromo = level > VorlixKit::gameConfig().promo_base_level;
            const std::array<std::pair<const char*, UI>, 7> tour = {{{"Buttons/Guns", UI::Customize},
                                                                    {"Buttons/Outfits", UI::Outfits},
                                                                    {"Buttons/Missions", UI::Contracts},
                                                                    {"SettingsButton", UI::Settings},
                                                                    {"Buttons/House", UI::Base},
                                                                    {"DiceButton", UI::WeeklyEvent},
                                                                    {"Buttons/Story", UI::Story}}};
            for (const auto& [path, id] : tour) {
                if (seen.contains(id) || tries_[id] >= 5 || (id == UI::Base && !afterBasePromo)) continue;
                engine::Button* button = Pressable(root, path);
                if (!button)
                    if (const engine::Transform* t = root.GetTransform().Find(path); t && t->GetGameObject().ActiveInHierarchy())
                        for (engine::Button* b : t->GetGameObject().GetComponentsInChildren<engine::Button>())
                            if (b->IsInteractable()) button = b;
                if (!button) continue;
                ++tries_[id];
                Tap(Centre(button->GetGameObject()));
                return;
            }
            // The back key at the menu asks whether to quit, and so does the quit button.
            if (!seen.contains(UI::Back) && tries_[UI::Back]++ < 5) {
                engine::Input::BackKeyPressed();
                return;
            }
            if (!seen.contains(UI::QuitGame) && tries_[UI::QuitGame] < 5 && Press(root, {"QuitButton"})) {
                ++tries_[UI::QuitGame];
                return;
            }
        }
        // The winter presents on the menu, when the event is on.
        // The winter presents on the menu, when the event is on: one look per level.
        if (presentsLooked_ != level &&
            Press(root, {"Logo/WinterEvent/Presents/Present0", "Logo/WinterEvent/Presents/Present1"})) {
            presentsLooked_ = level;
            ++giftsOpened;
            return;
        }
        Tap({540, 1200});  // the run starts
    }

    void OnScreen(UIPanel& panel) {
        const engine::GameObject& root = panel.GetGameObject();
        const int level = Level();
        switch (panel.type) {
            case UI::LevelComplete:
                // A boss's reward is taken five times over (an advert) every other time; the
                // plain claim otherwise.
                if (++claims_ % 2 == 0 && Press(root, {"Card/BossReward/ClaimX5"})) return;
                Press(root, {"Card/Claim"});
                return;
            case UI::GameOver:
                // The first loss of a level is retried; a second is skipped through its advert.
                Press(root, lost[level] > 1 ? std::initializer_list<std::string_view>{"Card/Skip", "Card/Retry"}
                                            : std::initializer_list<std::string_view>{"Card/Retry", "Card/Skip"});
                return;
            case UI::Unlock:
                Press(root, {"Popup/Claim", "Popup/LoseIt"});
                return;
            case UI::AndroidRateUs: Press(root, {"Popup/Later"}); return;
            case UI::Shop:
                if (!shopBought_.contains(level) && Press(root, {"ShopItem/Button"})) {
                    shopBought_.insert(level);
                    return;
                }
                for (engine::Button* b : root.GetComponentsInChildren<engine::Button>())
                    if (b->GetGameObject().Name() == "Button" && b->IsInteractable() && !shopBought_.contains(level)) {
                        Tap(Centre(b->GetGameObject()));
                        shopBought_.insert(level);
                        return;
                    }
                Press(root, {"NoThanks"});
                return;
            case UI::ChestRoom:
            case UI::BonusShop:
            case UI::SecretShop:
                // The free container and one more through its advert; then away.
                if (opened_ < 2)
                    for (UISuitcase* suitcase : root.GetComponentsInChildren<UISuitcase>())
                        if (!suitcase->IsOpen()) {
                            if (Press(suitcase->GetGameObject(), {"", "AdButton"})) ++opened_;
                            return;
                        }
                Press(root, {"NoThanks"});
                return;
            case UI::Slots: Press(root, {"FreeSpin", "Done", "NoThanks"}); return;
            case UI::Contracts:
                for (engine::Button* b : root.GetComponentsInChildren<engine::Button>())
                    if (b->GetGameObject().Name() == "Claim" && b->IsInteractable()) {
                        Tap(Centre(b->GetGameObject()));
                        lastClaim_ = frame_;
                        return;
                    }
                if (Press(root, {"Popup/PlayButton"})) {
                    ++secretMissions;
                    return;
                }
                // The play button of a secret mission comes a moment after the last claim.
                if (Held() > 2 && float(frame_ - lastClaim_) * kFrame > 2) Press(root, {"Popup/Close"});
                return;
            case UI::SecretLevelComplete: Press(root, {"Card/DiceButton", "Card/Claim", "Card/Home"}); return;
            case UI::Customize:
                if (!customized_ && Press(root, {"Right"})) {
                    customized_ = true;
                    return;
                }
                Press(root, {"Close"});
                return;
            case UI::Outfits: Press(root, {"Close"}); return;
            case UI::Settings: Press(root, {"Box/Close"}); return;
            case UI::Pause: Press(root, {"Card/Resume"}); return;
            case UI::QuitGame:
            case UI::Back:
                for (engine::Button* b : root.GetComponentsInChildren<engine::Button>())
                    if (b->GetGameObject().Name() == "No" && b->IsInteractable()) {
                        Tap(Centre(b->GetGameObject()));
                        return;
                    }
                engine::Input::BackKeyPressed();
                return;
            case UI::WeeklyEvent:
                if (Press(root, {"RewardPopup/Claim"})) return;
                if (Press(root, {"Lower/Buttons/RollButtons/Roll"})) {
                    ++diceRolls;
                    return;
                }
                if (Press(root, {"Lower/Rolling/Next"})) return;
                Press(root, {"Close"});
                return;
            case UI::Base: return OnBase(root);
            case UI::BasePromo: Press(root, {"Popup/Go", "Popup/Close"}); return;
            case UI::StoryPromo: Press(root, {"Card/Go", "Card/Close"}); return;
            case UI::Story:
                if (Press(root, {"BasementNotice/Ok", "Comics/Controls/Close", "Comics/Preview/Back"})) return;
                if (!storyRead_ && Press(root, {"Dots/Dot3"})) {
                    storyRead_ = true;
                    return;
                }
                Press(root, {"Close"});
                return;
            case UI::ComingSoon: Press(root, {"Card/Back"}); return;
            case UI::ChristmasEvent: Press(root, {"Popup/Play", "Popup/Close"}); return;
            default:
                // A screen he has no plan for: the back key, as a player would try.
                engine::Input::BackKeyPressed();
                return;
        }
    }

    // In the base: open a lock while keys last, tap the build markers while hammers last, then back.
    void OnBase(const engine::GameObject& root) {
        Base* base = Base::Instance();
        UIBase* screen = UIBase::Instance();
        if (!base || !screen) return;
        ++baseTaps_;
        if (baseTaps_ < 200) {
            if (Var::GetKeys() > 0 && screen->currentRoom)
                if (RoomLockController* gate = screen->currentRoom->GetLockController())
                    for (const RoomLock* lock : gate->ActiveLocks()) {
                        if (!lock->locked || !base->baseCamera) continue;  // an opened one shows a while
                        const engine::Vector3 at = base->baseCamera->cam->WorldToScreenPoint(lock->GetTransform().Position());
                        if (at.z > 0) {
                            Tap({at.x, at.y});
                            return;
                        }
                    }
            if (Var::GetHammers() > 0)
                for (UIItemSelection* marker : screen->Markers())
                    if (marker->GetGameObject().ActiveInHierarchy()) {
                        Tap(Centre(marker->GetGameObject()));
                        ++baseBuilds;
                        return;
                    }
        }
        if (baseTaps_ < 75) return;  // an opened room's gate goes and its markers come in a few seconds
        if (Press(root, {"Main/Back"})) baseTaps_ = 0;
    }

    std::optional<int> sink_;
    // The controller ordered_ was made for, compared only (a new one may take a freed address,
    // but then the old panels read as gone).
    const UIController* orderedFor_ = nullptr;
    std::vector<engine::Ref<UIPanel>> ordered_;
    std::uint64_t seededRevision_ = 0;
    std::optional<double> levelStart_;
    int levelStartFrame_ = 0;
};

}  // namespace wholeplay
