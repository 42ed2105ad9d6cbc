#pragma once
// Stand-in for the audio manager and the music mixer, to be replaced by the audio code once the
// engine plays sound: what the game controller and the screens set (the music clip, the two
// switches, the mixer's exposed music parameters), kept as plain values. Main thread only.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Veltro {

class AudioManager {
public:
    // The music of each level kind, by sound asset name.
    static inline std::string mainClip = "music_main";
    static inline std::string bonusClip = "music_bonus";
    static inline std::string secretMissionClip = "music_secret_mission";

    static inline std::string currentClip;  // empty: no music yet
    static inline bool musicOn = true;
    static inline bool soundOn = true;

    // Fades to `clip` after `delay` seconds over `fade`; nothing when it already plays.
    static void ChangeMusic(float /*delay*/, float /*fade*/, std::string_view clip) { currentClip = clip; }
    static void OnMusicStateChanged(bool on) { musicOn = on; }
    static void OnSoundStateChanged(bool on) { soundOn = on; }
    // One sound by asset name; the stand-in only records it (while sounds are on).
    static inline std::vector<std::string> played;
    static void PlayOneShot(std::string_view sound) {
        if (soundOn) played.emplace_back(sound);
    }
};

// The music group's exposed parameters: cut-off frequencies in hertz, the volume offset in dB.
class AudioMixer {
public:
    static float GetFloat(std::string_view name) {
        const auto it = values().find(name);
        return it == values().end() ? 0.0f : it->second;
    }
    static void SetFloat(std::string_view name, float value) { values()[std::string(name)] = value; }

private:
    static std::map<std::string, float, std::less<>>& values() {
        static std::map<std::string, float, std::less<>> v{
            {"musicVolCompensate", -11.4f}, {"musicLopass", 22000.0f}, {"musicHipass", 10.0f}};
        return v;
    }
};

}  // namespace Veltro
