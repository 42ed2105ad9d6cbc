/*
 * Answers what the game asks about its machine, from three pieces of state that are each built on
 * first use: the facts, the quality list with its level, and the platform bridge. Facts are read
 * from the system at the first Get and then kept, unless SetFacts put others there first. The two
 * parsers work on text alone, and ReadSystemFacts feeds them from /proc/meminfo and the
 * environment. A page address is checked here before the bridge sees it. Nothing is locked, so
 * callers must stay on one thread.
 */
#include "engine/platform/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

// Passed to posix_spawnp so that the started program inherits the game's environment. POSIX leaves
// the declaration to the program.
extern char** environ;

namespace engine {
namespace {

// An empty optional means that nothing has been read or set yet; Get tests for exactly that.
std::optional<Device::Facts>& CurrentFacts() {
    static std::optional<Device::Facts> facts;
    return facts;
}

// `names` is never empty and `level` is always a valid index into it. The setters below keep both
// rules, and the clamp in SetQualityLevel depends on the first.
struct Quality {
    std::vector<std::string> names{"Low", "Medium", "High"};
    int level = 2;
};

Quality& QualityState() {
    static Quality quality;
    return quality;
}

// Never holds null, because SetBridge replaces null with a DesktopBridge. Bridge() can therefore
// dereference it unchecked.
std::unique_ptr<PlatformBridge>& BridgeSlot() {
    static std::unique_ptr<PlatformBridge> bridge = std::make_unique<DesktopBridge>();
    return bridge;
}

// Unset or empty gives the default silently; a bad value gives it with a logged error.
int GraphicsMemorySetting() {
    const char* v = std::getenv("SLOWMO_GRAPHICS_MEMORY_MB");
    if (!v || !*v) return Device::DesktopGraphicsMemoryMB;
    int mb = 0;
    const char* end = v + std::string_view(v).size();
    auto [ptr, ec] = std::from_chars(v, end, mb);
    // The number must fill the whole string: "512MB" parses 512 but stops at the M, so `ptr !=
    // end` rejects it. A value too large for int is reported through `ec`.
    if (ec != std::errc() || ptr != end || mb <= 0) {
        Log::Error("device: SLOWMO_GRAPHICS_MEMORY_MB must be a positive whole number of MB, not '", v,
                   "'; using ", Device::DesktopGraphicsMemoryMB);
        return Device::DesktopGraphicsMemoryMB;
    }
    return mb;
}

// Android is tested before Linux because its compilers define `__linux__` as well.
const char* PlatformOfBuild() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Unknown";
#endif
}

// `prefix` must be given in lower case, since only `text` is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

int Device::ParseMemInfoMB(std::string_view meminfo) {
    std::istringstream in{std::string(meminfo)};
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("MemTotal:")) continue;
        // 9 is the length of "MemTotal:". For "MemTotal: 16314624 kB" the stream then yields
        // 16314624 and "kB", and the division by 1024 gives 15932, rounded down.
        std::istringstream fields(line.substr(9));
        long long kb = 0;
        std::string unit;
        if (!(fields >> kb) || kb <= 0) return 0;
        fields >> unit;
        // A missing unit is taken as kB; a different one gives 0 rather than a wrongly scaled
        // size.
        if (!unit.empty() && unit != "kB") return 0;
        return int(kb / 1024);
    }
    return 0;
}

std::string Device::LanguageFromLocale(std::string_view locale) {
    // Drops the encoding and modifier: "pt_BR.UTF-8" becomes "pt_BR", which splits into "pt" and
    // "BR" below. Without either mark `cut` is npos and the whole text stays.
    const std::size_t cut = locale.find_first_of(".@");
    std::string_view tag = locale.substr(0, cut);
    if (tag.empty() || tag == "C" || tag == "POSIX") return "English";
    const std::size_t sep = tag.find_first_of("_-");
    std::string language(tag.substr(0, sep));
    std::string region(sep == std::string_view::npos ? std::string_view() : tag.substr(sep + 1));
    for (char& c : language) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : region) c = char(std::toupper(static_cast<unsigned char>(c)));

    // Chinese is the one language whose name depends on the region, so it is settled before the
    // table. A bare "zh" gives ChineseSimplified.
    if (language == "zh")
        return region == "TW" || region == "HK" || region == "MO" || region == "HANT" ? "ChineseTraditional"
                                                                                      : "ChineseSimplified";
    static const std::pair<const char*, const char*> kNames[] = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
        {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},
        {"et", "Estonian"},  {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
        {"el", "Greek"},     {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},  {"id", "Indonesian"},
        {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},
        {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
        {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"hr", "SerboCroatian"},
        {"sr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"}, {"es", "Spanish"},
        {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
        {"hi", "Hindi"},
    };
    for (const auto& [code, name] : kNames)
        if (language == code) return name;
    return "Unknown";
}

// Builds a fresh set on each call and stores nothing; Get and SetFacts do the storing.
Device::Facts Device::ReadSystemFacts() {
    Facts facts;
    facts.platform = PlatformOfBuild();
    facts.mobile = facts.platform == "Android";
    // Where this file cannot be opened, the memory stays 0 and the warning below is logged.
    if (std::ifstream meminfo("/proc/meminfo"); meminfo) {
        std::stringstream text;
        text << meminfo.rdbuf();
        facts.systemMemoryMB = ParseMemInfoMB(text.str());
    }
    if (facts.systemMemoryMB == 0) Log::Warning("device: no MemTotal in /proc/meminfo; system memory reads 0 MB");
    facts.graphicsMemoryMB = GraphicsMemorySetting();
    std::string locale;
    // The first variable that is set and not empty wins, in the POSIX order of precedence. With
    // none, the empty locale reads as English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) {
            locale = v;
            break;
        }
    facts.systemLanguage = LanguageFromLocale(locale);
    return facts;
}

const Device::Facts& Device::Get() {
    auto& facts = CurrentFacts();
    if (!facts) facts = ReadSystemFacts();
    return *facts;
}

void Device::SetFacts(Facts facts) { CurrentFacts() = std::move(facts); }

const std::vector<std::string>& Device::QualityNames() { return QualityState().names; }

void Device::SetQualityNames(std::vector<std::string> names) {
    Quality& q = QualityState();
    if (names.empty()) {
        Log::Error("device: a quality list needs at least one level; keeping ", q.names.size());
        return;
    }
    q.names = std::move(names);
    // Runs after the new names are stored, so the clamp uses their count. At level 2, a list of
    // two names moves the level to 1 and raises the event; a list of three leaves it alone.
    SetQualityLevel(q.level);
}

int Device::QualityLevel() { return QualityState().level; }

void Device::SetQualityLevel(int level) {
    Quality& q = QualityState();
    level = std::clamp(level, 0, int(q.names.size()) - 1);
    if (level == q.level) return;
    // Stored before the event is raised, so a handler that asks for QualityLevel gets the new one.
    q.level = level;
    OnQualityChanged.Invoke(level);
}

PlatformBridge& Device::Bridge() { return *BridgeSlot(); }

void Device::SetBridge(std::unique_ptr<PlatformBridge> bridge) {
    BridgeSlot() = bridge ? std::move(bridge) : std::make_unique<DesktopBridge>();
}

bool Device::OpenPage(const std::string& url) {
    const bool schemeOk = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://") ||
                          StartsWithNoCase(url, "mailto:");
    const bool charsOk = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Rejects control characters, the space and DEL. The unsigned cast matters: as a negative
        // char, a UTF-8 byte above 0x7f would count as below 0x20.
        return u <= 0x20 || u == 0x7f;
    });
    if (!schemeOk || !charsOk) {
        Log::Error("device: refused to open '", url, "': only http, https and mailto addresses without blanks open");
        return false;
    }
    return Bridge().OpenPage(url);
}

// True means only that xdg-open was started; its own result is not looked at.
bool DesktopBridge::OpenPage(const std::string& url) {
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, 0 for success, and does not report through
    // errno.
    const int failed = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (failed) {
        Log::Error("device: cannot start xdg-open to open ", url, " (error ", failed, ")");
        return false;
    }
    // Reap the child when it ends, without holding the frame.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace engine
