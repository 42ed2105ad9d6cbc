#pragma once
// A script of timed finger events, replayed frame by frame:
//
//   [{"t": 1.0, "kind": "tap", "x": 540, "y": 960},
//    {"t": 2.0, "kind": "hold", "x": 540, "y": 300, "duration": 1.5},
//    {"t": 4.0, "kind": "down", "x": 100, "y": 100}, {"t": 4.5, "kind": "up"},
//    {"t": 5.0, "kind": "aim", "x": 540, "y": 600}]
//
// t: seconds from the start of the run; x, y: pixels from the bottom-left of the 1080x1920
// reference screen, scaled to the running screen when replayed, so that one script presses the
// same buttons in any window; "finger" (default 0) names the finger. A tap is a down and an up `duration` later (default 0.05 s), a
// hold the same with a default of 1 s; an up without a position lifts the finger where it is.
// An aim is a tap at the point the running game's aim hint names when it is reported (see
// Input::SetAimHint), or at x, y without a hint; a hint may skip it.
// An event is reported in the first frame whose unscaled time has reached it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class InputScript {
public:
    enum class Kind { Down, Up };
    struct Report {
        double time = 0;
        Kind kind = Kind::Down;
        int finger = 0;
        Vector2 position{0, 0};
        bool hasPosition = true;
        bool aimed = false;  // an aim's down asks the aim hint; its up lifts the finger where it is
        bool menuOnly = false;  // a menu tap: aimed, and the hint skips it during a run
    };

    // Null, with a one-line `error`, when the text is not such a script. `name` is for messages.
    static std::shared_ptr<InputScript> Parse(std::string_view text, std::string_view name, std::string& error);
    static std::shared_ptr<InputScript> Load(const std::filesystem::path& file, std::string& error);

    // The screen script positions are written for (portrait, as headless runs use by default).
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;
    // A script position on a screen of `width` x `height` pixels.
    static Vector2 ToScreen(Vector2 reference, int width, int height) {
        return {reference.x * float(width) / ReferenceWidth, reference.y * float(height) / ReferenceHeight};
    }

    // In time order (stable: events at one time keep the script's order).
    const std::vector<Report>& Reports() const { return reports_; }

private:
    std::vector<Report> reports_;
};

}  // namespace engine
