/*
 * Turns the command line into a checked Options value and provides the checks that startup runs on
 * the paths in it. ParseOptions walks the arguments once, stops at the first bad one with a
 * message in error, and fills the save and log paths left empty from the XDG or home folders.
 * Usage resolves the same defaults, so the help text shows the paths this environment gives. The
 * two Problem functions report trouble as text, an empty string meaning none, and main puts that
 * text into its failure message.
 */
#include "app/Options.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/data/Json.h"

namespace app {
namespace {

// A variable that is set but empty counts as unset. Without a usable HOME either, the result is
// relative to the working directory, such as ./.local/share.
std::filesystem::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
    if (const char* v = std::getenv(variable); v && *v) return v;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallbackUnderHome;
}

// Succeeds only when the whole text is one number: "60x" stops before the end and "" has no
// digits, so both fail. After a failure out must not be used, since for "60x" it already holds 60.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::filesystem::path DefaultSaveFile() { return XdgFolder("XDG_DATA_HOME", ".local/share") / "slowmo" / "save.db"; }
std::filesystem::path DefaultLogFolder() { return XdgFolder("XDG_STATE_HOME", ".local/state") / "slowmo" / "logs"; }

std::string LogFolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return ec.message();
    // The error code overload also gives false when the path cannot be examined, so that case is
    // reported with the same words.
    if (!std::filesystem::is_directory(folder, ec)) return "not a folder";
    // Cleared because a stream that fails to open need not set errno, and a value left by an
    // earlier call would otherwise be reported as the reason.
    errno = 0;
    // Append mode creates the log when missing and leaves the lines of earlier runs in place;
    // opening for plain output would empty the file on each start.
    std::ofstream probe(folder / "slowmo.log", std::ios::app);
    if (!probe) return errno ? std::strerror(errno) : "slowmo.log cannot be opened";
    return "";
}

std::string JsonFileProblem(const std::filesystem::path& file) {
    // main passes both settings options through here whether or not they were given, so an empty
    // path has to count as no problem.
    if (file.empty()) return "";
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::string("cannot be read (") + (errno ? std::strerror(errno) : "unknown reason") + ")";
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    const engine::Json json = engine::ParseJson(text.str(), &why);
    // A syntax error arrives as a discarded value with its reason in why. Text that parses can
    // still be refused below: a bare list or number is valid JSON but not an object.
    if (json.is_discarded()) return why;
    if (!json.is_object()) return std::string("must be a JSON object, not ") + json.type_name();
    return "";
}

std::string Usage() {
    return "usage: slowmo [options]\n"
           "  --headless         run without a window (as fast as the machine goes)\n"
           "  --frames N         stop after N frames\n"
           "  --fps F            the fixed frame step in frames per second, and the window's pace (default 60)\n"
           "  --save FILE        the save file (default " + DefaultSaveFile().string() + ")\n"
           "  --log DIR          the log folder (default " + DefaultLogFolder().string() + ")\n"
           "  --log-level L      debug, info, warning or error (default info)\n"
           "  --remote-config FILE  the remote configuration the SDK delivers (JSON; default: the shipped\n"
           "                     assets/Data/Remote/game_settings.json)\n"
           "  --sdk-config FILE  the SDK's application key and endpoint (JSON)\n"
           "  --script FILE      replay timed taps and holds from FILE (JSON; x, y on the 1080x1920 screen)\n"
           "  --window WxH       the window's size in pixels (default: portrait, fitted to the display)\n"
           "  --screenshot FILE  write the window's frame (see --screenshot-frame) as PNG\n"
           "  --screenshot-frame N  the frame --screenshot writes, from 1 (default 1)\n"
           "  --record-audio FILE  mix the sound into FILE (WAV) instead of the sound card\n"
           "  -h, --help         this text\n";
}

// A repeated option overwrites the earlier value, so the last one wins. Parsing goes on after
// --help, and a bad option behind it still returns an error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current one and moves i onto it, so that the loop's own
        // step goes on to the next option. Call it once per option. The argument is taken whatever
        // it looks like: after --save, "--headless" is a file name.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return std::nullopt;
            // Zero is accepted and runs no frames. The -1 that means "until quit" is only the
            // default and cannot be typed.
            if (!ParseNumber(*v, o.frames) || o.frames < 0) {
                error = "--frames takes a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--fps") {
            const std::string* v = value("frames per second");
            if (!v) return std::nullopt;
            // Written as a negated range so that NaN, which from_chars can read and which fails
            // every comparison, is refused too. main divides by this value, so zero must not get
            // through.
            if (!ParseNumber(*v, o.fps) || !(o.fps >= 1 && o.fps <= 1000)) {
                error = "--fps takes frames per second between 1 and 1000, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--save") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.save = *v;
        } else if (a == "--log") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            o.logFolder = *v;
        } else if (a == "--remote-config") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.remoteConfig = *v;
        } else if (a == "--script") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--window") {
            const std::string* v = value("a size WxH");
            if (!v) return std::nullopt;
            const auto x = v->find('x');
            // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2"
            // for the height, which ParseNumber refuses. The npos test must come first, because
            // the substr calls rely on a found position.
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), o.windowWidth) ||
                !ParseNumber(v->substr(x + 1), o.windowHeight) || o.windowWidth < 1 || o.windowHeight < 1 ||
                o.windowWidth > 16384 || o.windowHeight > 16384) {
                error = "--window takes a size like 540x960, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--screenshot-frame") {
            const std::string* v = value("a frame number");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, o.screenshotFrame) || o.screenshotFrame < 1) {
                error = "--screenshot-frame takes a frame number from 1, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--record-audio") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.audioRecord = *v;
        } else if (a == "--sdk-config") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.sdkConfig = *v;
        } else if (a == "--log-level") {
            const std::string* v = value("a level");
            if (!v) return std::nullopt;
            // Checked here because main's ParseLevel turns any name it does not know into Info
            // without a word.
            if (*v != "debug" && *v != "info" && *v != "warning" && *v != "error") {
                error = "--log-level takes debug, info, warning or error, not '" + *v + "'";
                return std::nullopt;
            }
            o.logLevel = *v;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Tested after the loop so that the order of the two options does not matter.
    if (o.headless && !o.screenshot.empty()) {
        error = "--screenshot needs the window (drop --headless)";
        return std::nullopt;
    }
    // An empty value given on the command line ends up here as well and gets the default.
    if (o.save.empty()) o.save = DefaultSaveFile();
    if (o.logFolder.empty()) o.logFolder = DefaultLogFolder();
    return o;
}

}  // namespace app
