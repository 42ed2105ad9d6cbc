#pragma once
// The testing aids that ship in the game but stay hidden from players: the run's debug switches
// (not stored), the frame counter with its histogram, the desktop screenshot key and the arrow
// drawing of the level designer's editor drawings. The debug panel (game/DebugUI) flips the
// switches; the panel controller's debug toggle keeps `enabled` on only when the scene's device
// debug flag is set or the remote debug_enabled is 1.
#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/input/Input.h"

namespace engine {
class Text;
}

class Debugger {
public:
    static inline bool enabled = false;
    static inline bool addShop = false;      // a shop in every level (the pattern list reads it)
    static inline bool addSkinShop = false;  // the skins shop in every level
    static inline bool adsAutoFinish = false;  // rewarded adverts succeed at once, without the SDK
    static inline bool inGameAdsEnabled = true;  // only shown by the panel
    static inline bool fps = false;          // the frame counter shows

    static void ResetStatics();
};

namespace Utils {

// A frames-per-second label with a histogram of six 10-fps bands (0-9, ..., 50-59.9) over the
// seconds sampled while a level runs: "17 33 50 0 0 0 45.2" (each band's share in whole percent,
// then the current rate with one decimal). Disabled while Debugger::fps is off.
class FpsCounterUi : public engine::Component {
public:
    static constexpr float _updateTextTimeout = 1.0f;  // seconds
    ENGINE_FIELDS()

    // Whether the current level has started (the game layer sets it); none: never.
    static inline std::function<bool()> levelStarted;

    engine::Ref<engine::Text> _fpsLabel;
    std::int32_t _countFrames = 0;
    float _updateTextTimer = 0;
    std::int32_t _totalSamples = 0;
    std::array<std::int32_t, 6> _samples{};

    void Awake() override;
    void Update() override;
    // The label for the counts so far and the current rate.
    std::string Label(float fps) const;
};

}  // namespace Utils

// Left shift not held and the key pressed: a PNG of the screen into the user's data folder's
// "screenshots", named "Screenshot_" + day-month-year-hour-minute-second (24-hour clock) + ".png".
class SimpleScreenshot : public engine::Component {
public:
    std::int32_t superSize = 1;  // the engine captures at the window's size
    engine::KeyCode key = engine::KeyCode::Z;
    ENGINE_FIELDS(superSize)

    void Update() override;
    // The file name for a local time.
    static std::string FileName(const std::tm& local);
};

// The arrows of the editor drawings: a ray from pos along direction with a two-line head of
// arrowHeadLength at pos + direction * arrowPosition, each line turned arrowHeadAngle degrees to
// one side of the reversed direction. The lines go to `drawLine`, which the engine does not draw
// in the game; none set: nothing is drawn.
class DrawArrow {
public:
    using Line = std::function<void(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color)>;
    static inline Line drawLine;
    static inline engine::Color gizmoColor{1, 1, 1, 1};  // the current editor drawing colour

    static void ForGizmo(const engine::Vector3& pos, const engine::Vector3& direction, const engine::Color& color,
                         float arrowHeadLength = 0.25f, float arrowHeadAngle = 20, float arrowPosition = 1);
    static void ForGizmo(const engine::Vector3& pos, const engine::Vector3& direction, float arrowHeadLength = 0.25f,
                         float arrowHeadAngle = 20, float arrowPosition = 1);
    static void ForDebug(const engine::Vector3& pos, const engine::Vector3& direction, const engine::Color& color,
                         float arrowHeadLength = 0.25f, float arrowHeadAngle = 20, float arrowPosition = 1);
    static void ForDebug(const engine::Vector3& pos, const engine::Vector3& direction, float arrowHeadLength = 0.25f,
                         float arrowHeadAngle = 20, float arrowPosition = 1);
    // The two head lines' far ends.
    static std::array<engine::Vector3, 2> HeadEnds(const engine::Vector3& pos, const engine::Vector3& direction,
                                                   float arrowHeadLength, float arrowHeadAngle, float arrowPosition);
};
