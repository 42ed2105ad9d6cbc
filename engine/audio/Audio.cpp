/*
 * Owns the single OpenAL output of the program: a sound device, a loopback mixer rendered on
 * request, or nothing, in which case the game plays silent. Open() closes what was there, tries
 * the requested output and hooks Update() to the end of each engine frame. Update() places the
 * listener, lets the sources follow it and, when a recording is on, mixes as many frames as real
 * time has passed. All of it works on one shared State, whose generation number changes whenever
 * an output opens or closes.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/audio/AlApi.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// The mix of a play written out as 16-bit stereo PCM; the header's sizes are set on Finish.
class WavWriter {
public:
    // Writes a header for zero frames first, to hold its 44 bytes at the start of the file;
    // Finish() overwrites them once the length is known.
    bool Begin(const std::filesystem::path& file, int frequency) {
        out_.open(file, std::ios::binary | std::ios::trunc);
        if (!out_) return false;
        frequency_ = frequency;
        frames_ = 0;
        WriteHeader();
        return bool(out_);
    }
    bool Active() const { return out_.is_open(); }
    // Takes interleaved left and right samples, so the size is even and half of it is the frame
    // count. Values beyond full scale are clamped before the conversion, because they would not
    // fit 16 bits: 1.0 gives 32767, 0.5 gives 16384 and 1.7 gives 32767 as well.
    void Append(const std::vector<float>& stereo) {
        std::vector<std::int16_t> pcm(stereo.size());
        for (std::size_t i = 0; i < stereo.size(); ++i)
            pcm[i] = std::int16_t(std::lround(std::clamp(stereo[i], -1.0f, 1.0f) * 32767.0f));
        out_.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(pcm.size() * 2));
        frames_ += stereo.size() / 2;
    }
    void Finish() {
        // Does nothing when no recording is open, so Close() can call it unconditionally.
        if (!out_.is_open()) return;
        out_.seekp(0);
        WriteHeader();
        out_.close();
    }

private:
    void Put32(std::uint32_t v) { out_.write(reinterpret_cast<const char*>(&v), 4); }
    void Put16(std::uint16_t v) { out_.write(reinterpret_cast<const char*>(&v), 2); }
    void WriteHeader() {
        // A frame is two channels of two bytes. One second at 48000 Hz is 192000 data bytes, and
        // the RIFF size is 192036: the data plus the 36 header bytes that follow the size field.
        const auto bytes = std::uint32_t(frames_ * 4);
        out_.write("RIFF", 4);
        Put32(36 + bytes);
        out_.write("WAVEfmt ", 8);
        // The format chunk is 16 bytes long: encoding, channels, sample rate, bytes per second,
        // bytes per frame and bits per sample, in this order.
        Put32(16);
        Put16(1);  // PCM
        Put16(2);
        Put32(std::uint32_t(frequency_));
        Put32(std::uint32_t(frequency_) * 4);
        Put16(4);
        Put16(16);
        out_.write("data", 4);
        Put32(bytes);
    }
    std::ofstream out_;
    int frequency_ = 48000;
    std::size_t frames_ = 0;
};

struct State {
    Audio::Output output = Audio::Output::Null;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    al::Api api;
    int frequency = 48000;
    // Goes up on every successful open and every close of an open output, so a number noted
    // earlier that no longer matches belongs to an output that is gone.
    std::uint32_t generation = 1;
    Audio::Configuration configuration;
    int centreMeasuredAt = 0;  // the rate `centre` was measured at (0: not yet)
    float centre = 0;          // what a centred mono source gives each side of its level; 0: unknown
    Matrix4x4 worldToListener{1.0f};
    WavWriter capture;
    double captureOwed = 0;  // frames of real time not yet mixed into the capture
    Subscription hook;
};

// Made on first use, out of line: every play asks for the state, and the making's set-up would
// otherwise be paid on each ask.
[[gnu::noinline]] State& MakeState() {
    static State s;
    return s;
}
// Null before any initialiser runs, so S() also works when called during static initialisation;
// later asks cost one null test.
State* g_state = nullptr;
State& S() { return g_state ? *g_state : *(g_state = &MakeState()); }

// Leaves f null when the library does not know the name. The alc names can be asked with a null
// device, which the loopback calls need since they are what opens one.
template <class F> void Lookup(ALCdevice* device, F& f, const char* name, bool alc) {
    f = reinterpret_cast<F>(alc ? alcGetProcAddress(device, name) : alGetProcAddress(name));
}

// What a mono source at the listener, unspatialised (as a 2D voice plays), gives each side of its
// own level: OpenAL pans it by its own law (0.596, -4.5 dB, in OpenAL Soft 1.19). Measured with a
// steady level on a loopback device of the output's rate, so that any output and any version of
// the library are met; 0 when there is no loopback device to measure on.
float CentreLevel(int frequency) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return 0;
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    Lookup(nullptr, open, "alcLoopbackOpenDeviceSOFT", true);
    Lookup(nullptr, render, "alcRenderSamplesSOFT", true);
    ALCdevice* device = open && render ? open(nullptr) : nullptr;
    if (!device) return 0;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    // MakeContext() calls this with the output's context already current, so that context is
    // remembered and put back at the end.
    ALCcontext* const previous = alcGetCurrentContext();
    ALCcontext* const context = alcCreateContext(device, attributes);
    float level = 0;
    if (context && alcMakeContextCurrent(context)) {
        constexpr int kFrames = 64;
        const std::vector<std::int16_t> steady(kFrames, 16384);  // half of full scale
        ALuint buffer = 0, source = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, steady.data(), ALsizei(steady.size() * 2), frequency);
        alGenSources(1, &source);
        // Relative to the listener, and at the default position of zero, the source sits exactly
        // at the listener.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        if (alIsExtensionPresent("AL_SOFT_source_spatialize")) alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, AL_FALSE);
        alSourcei(source, AL_BUFFER, ALint(buffer));
        alSourcePlay(source);
        std::vector<float> out(kFrames);  // half the clip, so that it still plays at the last frame
        render(device, out.data(), kFrames / 2);
        // The 32 rendered frames fill all 64 floats, so the last two are the last frame's left and
        // right. Dividing by the 0.5 that was played turns them into shares: 0.298 becomes 0.596.
        const float left = out[kFrames - 2] / 0.5f, right = out[kFrames - 1] / 0.5f;
        // A level counts only if no AL call failed, there was sound, and both sides agree within a
        // thousandth; otherwise 0 reports it as unknown.
        if (alGetError() == AL_NO_ERROR && left > 0 && std::abs(left - right) <= 1e-3f * left) level = left;
        alDeleteSources(1, &source);
        alDeleteBuffers(1, &buffer);
    }
    // The probe's context must stop being current before it is destroyed, and the AL calls that
    // follow must reach the output again.
    alcMakeContextCurrent(previous);
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return level;
}

// Opens a context on the device; false (device closed) when it cannot.
bool MakeContext(State& s, const ALCint* attributes) {
    // Takes over s.device: on failure both handles end up null, which is how Close() knows that
    // nothing is open.
    s.context = alcCreateContext(s.device, attributes);
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        if (s.context) alcDestroyContext(s.context);
        alcCloseDevice(s.device);
        s.context = nullptr;
        s.device = nullptr;
        return false;
    }
    // Sources are placed relative to the listener by Update; distance falls off as 1/d past minDistance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Looked up once the context is current. Without the extension the pointers stay null and
    // HasFilters() is false.
    if (alcIsExtensionPresent(s.device, "ALC_EXT_EFX")) {
        Lookup(s.device, s.api.GenFilters, "alGenFilters", false);
        Lookup(s.device, s.api.DeleteFilters, "alDeleteFilters", false);
        Lookup(s.device, s.api.Filteri, "alFilteri", false);
        Lookup(s.device, s.api.Filterf, "alFilterf", false);
    }
    if (alcIsExtensionPresent(s.device, "ALC_SOFT_HRTF")) Lookup(s.device, s.api.ResetDevice, "alcResetDeviceSOFT", true);
    ALCint frequency = 0;
    // The device may run at another rate than expected, so the rate it reports replaces the stored
    // one.
    alcGetIntegerv(s.device, ALC_FREQUENCY, 1, &frequency);
    if (frequency > 0) s.frequency = frequency;
    s.api.spatializeSwitch = alIsExtensionPresent("AL_SOFT_source_spatialize");
    // The measurement outlives Close(), so reopening at the same rate does not repeat it. A failed
    // one is remembered too and is tried again only when the rate changes.
    if (s.centreMeasuredAt != s.frequency) {
        s.centre = CentreLevel(s.frequency);
        s.centreMeasuredAt = s.frequency;
        if (!(s.centre > 0)) Log::Info("audio: 2D sounds play at this OpenAL's centre pan level, which could not be measured");
    }
    // A measured 0.596 gives a lift of about 1.678. Close() clears the api, so this is set again
    // on every open.
    s.api.centreLift = s.centre > 0 ? 1 / s.centre : 1;
    return true;
}

bool OpenDevice(State& s) {
    s.device = alcOpenDevice(nullptr);
    if (!s.device) return false;
    // Refresh rate from the mixing period; HRTF off so that headphones and speakers hear the same mix.
    const ALCint attributes[] = {ALC_REFRESH, std::max(1, s.frequency / s.configuration.dspBufferSize),
                                 ALC_HRTF_SOFT, ALC_FALSE, 0};
    return MakeContext(s, attributes);
}

bool OpenLoopback(State& s, int frequency) {
    // The extension is asked of the null device, since no loopback device exists yet.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT supported = nullptr;
    Lookup(nullptr, open, "alcLoopbackOpenDeviceSOFT", true);
    Lookup(nullptr, supported, "alcIsRenderFormatSupportedSOFT", true);
    Lookup(nullptr, s.api.RenderSamples, "alcRenderSamplesSOFT", true);
    if (!open || !supported || !s.api.RenderSamples) return false;
    s.device = open(nullptr);
    if (!s.device) return false;
    // Render() hands out stereo floats, so a device that cannot mix in that format at this rate is
    // given back.
    if (!supported(s.device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(s.device);
        s.device = nullptr;
        return false;
    }
    s.frequency = frequency;
    // No limiter and no HRTF: what a source plays comes out at the level it was given.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    return MakeContext(s, attributes);
}

void PlaceListener(State& s) {
    const Transform* eye = nullptr;
    // The current AudioListener wins over the main camera; with neither, world space is used as
    // listener space.
    if (AudioListener* listener = AudioListener::Current()) eye = &listener->GetTransform();
    else if (Camera* camera = Camera::Main()) eye = &camera->GetTransform();
    if (!eye) {
        s.worldToListener = Matrix4x4(1.0f);
        return;
    }
    // The inverse of the eye's placement: first move the eye to the origin, then undo its
    // rotation. An unrotated eye at (0, 0, 5) maps the world origin to (0, 0, -5). Scale plays no
    // part, so distances stay in world units.
    s.worldToListener = glm::mat4_cast(glm::conjugate(eye->Rotation())) * glm::translate(Matrix4x4(1.0f), -eye->Position());
}

}  // namespace

namespace al {
const Api& Calls() { return S().api; }
}  // namespace al

Audio::Output Audio::Open(const Settings& settings) {
    // Runs before anything is opened, so that two outputs never share the one State and a running
    // recording gets its final header.
    Close();
    State& s = S();
    bool opened = false;
    if (settings.output == Output::Device) {
        opened = OpenDevice(s);
        if (!opened) Log::Info("audio: no sound device could be opened; the game plays silent");
    } else if (settings.output == Output::Loopback) {
        opened = OpenLoopback(s, settings.frequency);
        if (!opened) Log::Info("audio: the loopback output is missing from this OpenAL; the game plays silent");
    } else {
        Log::Info("audio: ", settings.nullReason, "; the game plays silent");
    }
    // Records what was really opened, so the caller and Current() see Null after a failed attempt.
    s.output = opened ? settings.output : Output::Null;
    if (opened) ++s.generation;
    if (opened && !s.api.HasFilters())
        Log::Info("audio: this OpenAL has no EFX filters; mixer cut-offs are not heard");
    // Only the loopback output returns its samples to the program, so only there can the mix be
    // recorded. The writer gets the rate read back from the context, not the one in the settings.
    // If the file cannot be written, the output still stays open.
    if (s.output == Output::Loopback && !settings.capture.empty()) {
        if (s.capture.Begin(settings.capture, s.frequency))
            Log::Info("audio: recording the mix to ", settings.capture.string());
        else
            Log::Error("audio: cannot write the recording ", settings.capture.string(), "; the mix is not kept");
        s.captureOwed = 0;
    }
    Attach();
    return s.output;
}

void Audio::Close() {
    State& s = S();
    // Comes before the device test, so the recording is completed whatever the state of the
    // device.
    s.capture.Finish();
    if (!s.device) return;
    // Has to happen while the context still exists and is current; destroying it comes after.
    AudioSource::ForgetOutput();
    alcMakeContextCurrent(nullptr);
    if (s.context) alcDestroyContext(s.context);
    alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    // The looked-up calls and the centre lift belonged to the closed output. The configuration,
    // the listener matrix and the frame hook stay for the next one.
    s.api = {};
    s.output = Output::Null;
    ++s.generation;
}

Audio::Output Audio::Current() { return S().output; }
int Audio::Frequency() { return S().frequency; }
std::uint32_t Audio::Generation() { return S().generation; }
const Matrix4x4& Audio::WorldToListener() { return S().worldToListener; }

std::vector<float> Audio::Render(int frames) {
    State& s = S();
    // Two floats a frame, left then right; empty on any other output or for a count of zero or
    // less. Each call moves playback on by that many frames, and only Update() passes the result
    // to the recording.
    if (s.output != Output::Loopback || frames <= 0) return {};
    std::vector<float> out(std::size_t(frames) * 2);
    s.api.RenderSamples(s.device, out.data(), frames);
    return out;
}

Audio::Configuration Audio::GetConfiguration() { return S().configuration; }

bool Audio::Reset(const Configuration& configuration) {
    State& s = S();
    s.configuration = configuration;
    // The limits keep the divisions by this size valid: a request for 10 is stored as 64, which at
    // 48000 Hz asks for 750 periods a second.
    s.configuration.dspBufferSize = std::clamp(configuration.dspBufferSize, 64, 8192);
    // With no device open, or one that cannot be reset, the stored size is simply used by the next
    // OpenDevice(), and that counts as success.
    if (s.output != Output::Device || !s.api.ResetDevice) return true;
    const ALCint attributes[] = {ALC_REFRESH, std::max(1, s.frequency / s.configuration.dspBufferSize),
                                 ALC_HRTF_SOFT, ALC_FALSE, 0};
    if (s.api.ResetDevice(s.device, attributes)) return true;
    Log::Warning("audio: the sound device kept its mixing period (", s.configuration.dspBufferSize,
                 " samples were asked)");
    return false;
}

void Audio::Update(float unscaledDeltaTime) {
    State& s = S();
    // The listener goes first, so that the sources are updated against this frame's matrix; mixing
    // comes last, so that the recording hears both changes.
    PlaceListener(s);
    AudioSource::UpdateAll(unscaledDeltaTime);
    if (s.capture.Active()) {
        s.captureOwed += double(unscaledDeltaTime) * s.frequency;
        // Only whole frames can be mixed, and the remainder is carried over so that the recording
        // does not drift from real time. At 48000 Hz, a step of 0.0167 s owes 801.6 frames: 801
        // are mixed now, and the next equal step owes 802.2 and mixes 802.
        const int frames = int(s.captureOwed);
        s.captureOwed -= frames;
        if (frames > 0) s.capture.Append(Render(frames));
    }
}

void Audio::Attach() {
    State& s = S();
    // Subscribes once, however often Open() is called. Without an engine nothing is hooked, and a
    // later call can still do it.
    if (s.hook.Active() || !Engine::Exists()) return;
    // Unscaled time keeps sound and recording in step with real time when the game's time is
    // slowed or stopped.
    s.hook = Engine::Instance().OnEndOfFrame.Subscribe([] { Update(Time::UnscaledDeltaTime()); });
}

}  // namespace engine
