#pragma once
// Facts about the device the game runs on, its quality levels, and the bridge to the platform's
// own services (haptics, opening a web page). Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class HapticKind { Selection, Light, Medium, Heavy, Success, Warning, Error };

// What the platform does for the game beyond the engine. Tests install a recording one.
class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;
    virtual bool HapticsSupported() = 0;
    virtual void Haptic(HapticKind kind) = 0;
    // `url` has already been checked by Device::OpenPage.
    virtual bool OpenPage(const std::string& url) = 0;
};

// The desktop: no haptics; a page opens through `xdg-open url`, started without a shell.
class DesktopBridge : public PlatformBridge {
public:
    bool HapticsSupported() override { return false; }
    void Haptic(HapticKind) override {}
    bool OpenPage(const std::string& url) override;
};

class Device {
public:
    struct Facts {
        std::string platform;        // "Linux", "Android", ...
        bool mobile = false;
        int systemMemoryMB = 0;
        int graphicsMemoryMB = 0;
        std::string systemLanguage;  // an English language name: "English", "German", "ChineseSimplified"
    };

    // Read once from the system on first use: /proc/meminfo, LC_ALL / LC_MESSAGES / LANG, and
    // SLOWMO_GRAPHICS_MEMORY_MB (else DesktopGraphicsMemoryMB).
    static const Facts& Get();
    static const std::string& PlatformName() { return Get().platform; }
    static bool IsMobilePlatform() { return Get().mobile; }
    static int SystemMemoryMB() { return Get().systemMemoryMB; }
    static int GraphicsMemoryMB() { return Get().graphicsMemoryMB; }
    static const std::string& SystemLanguage() { return Get().systemLanguage; }
    // Tests (and settings) replace the facts; ReadSystemFacts gives the real ones back.
    static void SetFacts(Facts facts);
    static Facts ReadSystemFacts();

    static constexpr int DesktopGraphicsMemoryMB = 2048;
    // MemTotal of a /proc/meminfo text in MB; 0 when it has none.
    static int ParseMemInfoMB(std::string_view meminfo);
    // "de_DE.UTF-8" -> "German"; "C", "POSIX" and empty -> "English"; an unknown code -> "Unknown".
    static std::string LanguageFromLocale(std::string_view locale);

    // Quality levels, lowest first. Setting the names keeps the current level within them.
    static const std::vector<std::string>& QualityNames();
    static void SetQualityNames(std::vector<std::string> names);
    static int QualityLevel();
    // Clamped to the defined levels; raises OnQualityChanged (with the new level) when it changes.
    static void SetQualityLevel(int level);
    static inline Event<int> OnQualityChanged;

    static bool HapticsSupported() { return Bridge().HapticsSupported(); }
    static void Haptic(HapticKind kind) { Bridge().Haptic(kind); }
    // The bridge in use (the desktop one unless replaced); null restores the desktop one.
    static PlatformBridge& Bridge();
    static void SetBridge(std::unique_ptr<PlatformBridge> bridge);
    // Opens an http, https or mailto address in the platform's browser; anything else is refused
    // with a logged error. False when it could not be opened.
    static bool OpenPage(const std::string& url);
};

}  // namespace engine
