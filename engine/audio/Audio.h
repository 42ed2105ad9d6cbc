#pragma once
// The audio output, on OpenAL Soft. One at a time, for the whole program (it may outlive an
// Engine): the sound card, the loopback device (mixed on request, for tests and for recording a
// play) or the null output, which plays nothing while every source keeps time as if it did. A
// sound card that cannot be opened gives the null output with one info line; nothing fails for
// lack of sound. Until Open is called the output is null.
//
// Each frame, after LateUpdate (Engine::OnEndOfFrame), the output places the listener (the
// enabled AudioListener, else the main camera), brings every playing source's volume, pitch,
// position and mixer group up to date, and on the null output moves the sources' play heads.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Audio {
public:
    enum class Output { Null, Device, Loopback };
    struct Settings {
        Output output = Output::Device;
        int frequency = 48000;              // loopback mixing rate
        std::filesystem::path capture;      // loopback: each frame's mix is appended to this WAV file
        std::string nullReason = "no sound"; // for the info line when asked for the null output
    };
    // Closes any open output first; answers the output now in use.
    static Output Open(const Settings& settings);
    // Stops every source (they keep their settings and play again on Play); closes the capture.
    static void Close();
    static Output Current();
    static bool IsNull() { return Current() == Output::Null; }
    static int Frequency();
    // Changes each time an output opens or closes: objects made on an older one are gone.
    static std::uint32_t Generation();

    // Loopback only (empty otherwise): mixes `frames` stereo frames, interleaved left and right.
    static std::vector<float> Render(int frames);

    // Samples per mixing period. Reset applies it to the sound card (a no-op elsewhere).
    struct Configuration {
        int dspBufferSize = 1024;
    };
    static Configuration GetConfiguration();
    static bool Reset(const Configuration& configuration);

    // The frame's update (the engine calls it; tests may call it after moving things).
    static void Update(float unscaledDeltaTime);
    // Hooks Update into the current engine's frame (once per engine); sources call it on play.
    static void Attach();

    // Where the listener stood at the last update: world to listener space (+x right, +y up, +z ahead).
    static const Matrix4x4& WorldToListener();
};

}  // namespace engine
