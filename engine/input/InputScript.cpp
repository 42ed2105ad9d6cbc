/*
 * Turns a JSON list of events into down and up reports in time order. Load reads a file and passes
 * its text to Parse, which checks each entry, expands the tap-like kinds into a down and a later
 * up, and sorts the result. The first bad entry rejects the whole script, with an error that gives
 * its position counted from 1.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/data/Json.h"

namespace engine {
namespace {

// An absent optional key succeeds and leaves `out` untouched, so the caller's initial value is the
// default. On failure `error` is set and `out` is unchanged. The range test is written as a
// negated <= so that NaN fails it too.
bool Number(const Json& e, const char* key, double& out, bool required, std::string& error, const std::string& where) {
    auto it = e.find(key);
    if (it == e.end()) {
        if (required) error = where + ": \"" + key + "\" is missing";
        return !required;
    }
    // Positions become floats: a number past float range is refused, not taken as infinity.
    if (!it->is_number() || !(std::fabs(it->get<double>()) <= std::numeric_limits<float>::max())) {
        error = where + ": \"" + key + "\" must be a number in float range, not " + QuoteJson(*it);
        return false;
    }
    out = it->get<double>();
    return true;
}

}  // namespace

std::shared_ptr<InputScript> InputScript::Parse(std::string_view text, std::string_view name, std::string& error) {
    const std::string prefix = "script " + std::string(name);
    std::string why;
    Json json = ParseJson(text, &why);
    if (json.is_discarded()) {
        error = prefix + ": " + why;
        return nullptr;
    }
    if (!json.is_array()) {
        error = prefix + ": expected a list of events";
        return nullptr;
    }
    auto script = std::make_shared<InputScript>();
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& e = json[i];
        const std::string where = prefix + ": event " + std::to_string(i + 1);
        if (!e.is_object()) {
            error = where + ": expected an object";
            return nullptr;
        }
        auto kind = e.find("kind");
        if (kind == e.end() || !kind->is_string()) {
            error = where + ": \"kind\" must be \"down\", \"up\", \"tap\", \"hold\", \"aim\" or \"menu\"";
            return nullptr;
        }
        const std::string k = kind->get<std::string>();
        if (k != "down" && k != "up" && k != "tap" && k != "hold" && k != "aim" && k != "menu") {
            error = where + ": unknown kind '" + k + "' (down, up, tap, hold, aim or menu)";
            return nullptr;
        }
        // These are the defaults Number leaves in place: a tap at 2.0 lifts at 2.05, a hold at
        // 3.0.
        double t = 0, x = 0, y = 0, finger = 0, duration = k == "hold" ? 1.0 : 0.05;
        const bool needsPosition = k != "up";
        if (!Number(e, "t", t, true, error, where) || !Number(e, "x", x, needsPosition, error, where) ||
            !Number(e, "y", y, needsPosition, error, where) || !Number(e, "finger", finger, false, error, where) ||
            !Number(e, "duration", duration, false, error, where))
            return nullptr;
        // The range tests come before the cast, since converting a double outside int range is
        // undefined. A finger of 1.5 becomes 1, differs from the original and is refused.
        if (t < 0 || duration < 0 || finger < 0 || finger > 1000 || finger != double(int(finger))) {
            error = where + ": times and durations must not be negative, and a finger is a whole number from 0";
            return nullptr;
        }
        Report r;
        r.time = t;
        r.finger = int(finger);
        r.position = Vector2(float(x), float(y));
        r.hasPosition = needsPosition || e.contains("x");
        r.kind = k == "up" ? Kind::Up : Kind::Down;
        r.aimed = k == "aim" || k == "menu";
        r.menuOnly = k == "menu";
        script->reports_.push_back(r);
        if (k == "tap" || k == "hold" || k == "aim" || k == "menu") {
            r.time = t + duration;
            r.kind = Kind::Up;
            // The hint may have moved the down elsewhere, so an aimed up carries no position of
            // its own.
            r.hasPosition = !r.aimed;
            script->reports_.push_back(r);
        }
    }
    // Stability matters for a duration of 0: down and up share one time, and the down must stay
    // first or Input would ignore the up.
    std::stable_sort(script->reports_.begin(), script->reports_.end(),
                     [](const Report& a, const Report& b) { return a.time < b.time; });
    return script;
}

// The path doubles as the script's name in error messages.
std::shared_ptr<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "script " + file.string() + ": cannot be read";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}

}  // namespace engine
