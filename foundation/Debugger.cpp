/*
 * Implements the debugging aids, which share a few static switches and callbacks. The frame
 * counter gathers frames over about a second and then rewrites its label, adding to its histogram
 * only while the levelStarted callback reports a running level. The screenshot key builds a dated
 * path and passes it to the current window. The arrow functions all end in one helper that sends a
 * shaft and two head lines to the drawLine callback.
 */
#include "foundation/Debugger.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

// Dropping both callbacks stops histogram sampling and arrow drawing until they are set again.
void Debugger::ResetStatics() {
    enabled = addShop = addSkinShop = adsAutoFinish = fps = false;
    inGameAdsEnabled = true;
    Utils::FpsCounterUi::levelStarted = nullptr;
    DrawArrow::drawLine = nullptr;
}

// ---- the frame counter ----

namespace Utils {

void FpsCounterUi::Awake() { _fpsLabel = GetGameObject().GetComponent<engine::Text>(); }

std::string FpsCounterUi::Label(float fps) const {
    std::string text;
    // Integer division rounds each share down, so the shares can add up to less than 100: counts
    // of 1, 2 and 3 out of six give "16 33 50". With no samples the label is the rate alone, which
    // also avoids dividing by zero.
    if (_totalSamples > 0)
        for (std::int32_t band : _samples) text += std::to_string(band * 100 / _totalSamples) + " ";
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", double(fps));  // under 1000: no group separator to write
    return text + rate;
}

void FpsCounterUi::Update() {
    engine::Text* label = _fpsLabel.Get();
    // While switched off nothing is counted; a half-filled interval stays as it is and continues
    // when the counter is switched on again.
    if (!Debugger::fps) {
        if (label) label->SetEnabled(false);
        return;
    }
    if (label) label->SetEnabled(true);
    ++_countFrames;
    // Unscaled time keeps the rate true when the game's time scale is changed.
    _updateTextTimer += engine::Time::UnscaledDeltaTime();
    if (_updateTextTimer <= _updateTextTimeout) return;
    // Divides by the time that really passed, which is a little over the timeout: 51 frames in
    // 1.02 seconds give 50.0.
    const float fps = float(_countFrames) / _updateTextTimer;
    if (levelStarted && levelStarted()) {
        // The clamp keeps the index within the six bands: 45.2 falls in band 4, and 60 or more
        // becomes 59.9 and falls in band 5.
        ++_samples[std::size_t(std::floor(std::clamp(fps, 0.0f, 59.9f) * 0.1f))];
        ++_totalSamples;
    }
    if (label) label->SetText(Label(fps));
    _countFrames = 0;
    _updateTextTimer = 0;
}

}  // namespace Utils

// ---- the screenshot key ----

namespace {

// $XDG_DATA_HOME/slowmo, else ~/.local/share/slowmo: where the save lives too.
std::filesystem::path UserDataFolder() {
    // An XDG_DATA_HOME that is set but empty counts as unset. Without a usable HOME the path
    // starts at the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "slowmo";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local/share/slowmo";
}

}  // namespace

std::string SimpleScreenshot::FileName(const std::tm& local) {
    char name[64];
    // std::tm counts months from 0 and years from 1900, so tm_mon 2 and tm_year 124 are written as
    // 03 and 2024.
    std::snprintf(name, sizeof name, "Screenshot_%02d-%02d-%04d-%02d-%02d-%02d.png", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return name;
}

void SimpleScreenshot::Update() {
    if (!engine::Input::GetKeyDown(key) || engine::Input::GetKey(engine::KeyCode::LeftShift)) return;
    engine::Window* window = engine::Window::Current();
    if (!window) {
        engine::Log::Warning("SimpleScreenshot: no window to capture (headless run)");
        return;
    }
    const std::filesystem::path folder = UserDataFolder() / "screenshots";
    std::error_code error;
    // The error-code form reports a failure instead of throwing; a folder that already exists is
    // not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Log::Error("SimpleScreenshot: cannot make the folder ", folder.string(), " (", error.message(),
                           "); no screenshot taken");
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::filesystem::path file = folder / FileName(local);
    window->RequestScreenshot(file);
    engine::Log::Info("Took screenshot: ", file.string());
}

// ---- arrows ----

std::array<engine::Vector3, 2> DrawArrow::HeadEnds(const engine::Vector3& pos, const engine::Vector3& direction,
                                                   float arrowHeadLength, float arrowHeadAngle, float arrowPosition) {
    // arrowPosition is a fraction of the direction's length: 1 puts the head at the far end, 0.5
    // halfway.
    const engine::Vector3 tip = pos + direction * arrowPosition;
    const float length = glm::length(direction);
    // A zero direction cannot be normalised, so both head lines shrink to the tip.
    if (length <= 0) return {tip, tip};
    const engine::Vector3 back = -direction / length;
    // Turned about an axis across the direction (world up, or world right for a vertical arrow).
    engine::Vector3 axis = glm::cross(back, engine::Vector3(0, 1, 0));
    // For an arrow along world up the first cross product is nearly zero, and normalising it would
    // give an unusable axis.
    if (glm::length(axis) < 1e-5f) axis = glm::cross(back, engine::Vector3(1, 0, 0));
    axis = glm::normalize(axis);
    const float angle = glm::radians(arrowHeadAngle);
    // Equal and opposite turns make the head symmetric. For pos at the origin, direction (0, 0,
    // 2), length 0.25, angle 20 and position 1, the ends lie near z 1.77 with y 0.09 and -0.09.
    const engine::Vector3 right = glm::angleAxis(angle, axis) * back;
    const engine::Vector3 left = glm::angleAxis(-angle, axis) * back;
    return {tip + right * arrowHeadLength, tip + left * arrowHeadLength};
}

namespace {

void Arrow(const engine::Vector3& pos, const engine::Vector3& direction, const engine::Color& color, float length,
           float angle, float position) {
    // Calling an empty std::function would throw, so an unset callback ends the drawing here.
    if (!DrawArrow::drawLine) return;
    DrawArrow::drawLine(pos, pos + direction, color);
    const engine::Vector3 tip = pos + direction * position;
    for (const engine::Vector3& end : DrawArrow::HeadEnds(pos, direction, length, angle, position))
        DrawArrow::drawLine(tip, end, color);
}

}  // namespace

void DrawArrow::ForGizmo(const engine::Vector3& pos, const engine::Vector3& direction, const engine::Color& color,
                         float arrowHeadLength, float arrowHeadAngle, float arrowPosition) {
    // The colour is kept, so later ForGizmo calls without a colour draw in it too.
    gizmoColor = color;
    Arrow(pos, direction, color, arrowHeadLength, arrowHeadAngle, arrowPosition);
}

void DrawArrow::ForGizmo(const engine::Vector3& pos, const engine::Vector3& direction, float arrowHeadLength,
                         float arrowHeadAngle, float arrowPosition) {
    Arrow(pos, direction, gizmoColor, arrowHeadLength, arrowHeadAngle, arrowPosition);
}

void DrawArrow::ForDebug(const engine::Vector3& pos, const engine::Vector3& direction, const engine::Color& color,
                         float arrowHeadLength, float arrowHeadAngle, float arrowPosition) {
    Arrow(pos, direction, color, arrowHeadLength, arrowHeadAngle, arrowPosition);
}

// Without a colour this draws in white, whatever gizmoColor holds.
void DrawArrow::ForDebug(const engine::Vector3& pos, const engine::Vector3& direction, float arrowHeadLength,
                         float arrowHeadAngle, float arrowPosition) {
    Arrow(pos, direction, engine::Color(1, 1, 1, 1), arrowHeadLength, arrowHeadAngle, arrowPosition);
}
