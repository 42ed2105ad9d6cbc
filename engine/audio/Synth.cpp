/*
 * Turns a sound description into samples by adding up simple waves. Read fills and checks a
 * description; Render then parses the tunes, sizes the buffer, adds each repeat of each layer into
 * it, and last applies the volume and clips. Frames uses the same length sums as Render, so the
 * two agree on the count. No state is kept between calls, and noise comes from each voice's seed,
 * so a description gives the same samples every time.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

#include "engine/data/Fields.h"
#include "engine/data/Json.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kLongest = 60;  // seconds: anything longer is a typing error, not a sound

enum class Wave { Sine, Square, Triangle, Saw, Noise };

bool WaveOf(const std::string& name, Wave& wave) {
    static const std::pair<const char*, Wave> kWaves[] = {
        {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
        {"noise", Wave::Noise}};
    for (const auto& [n, w] : kWaves)
        if (name == n) {
            wave = w;
            return true;
        }
    return false;
}

struct Note {
    float freq;  // 0: a rest
    int steps;
};

// "C4 - E4:2" -> notes; false with `error` on a bad word.
bool ParseTune(const std::string& tune, std::vector<Note>& notes, std::string& error) {
    std::istringstream words(tune);
    std::string word;
    while (words >> word) {
        int steps = 1;
        std::string name = word;
        if (const auto colon = word.find(':'); colon != std::string::npos) {
            name = word.substr(0, colon);
            const std::string count = word.substr(colon + 1);
            // Two digits at most, so stoi can't overflow and a note lasts 1 to 99 steps. The empty
            // test is needed because all_of accepts an empty string, on which stoi would throw.
            if (count.empty() || count.size() > 2 || !std::all_of(count.begin(), count.end(), ::isdigit) ||
                (steps = std::stoi(count)) < 1) {
                error = "bad note length in '" + word + "'";
                return false;
            }
        }
        float semitones = 0;
        if (name == "-") {
            notes.push_back({0, steps});
        } else if (Synth::ParseNote(name, semitones)) {
            // Equal temperament around A4 at 440 Hz: C4 is -9 semitones, so 440 * 2^(-9/12), about
            // 261.6 Hz.
            notes.push_back({440.0f * std::exp2(semitones / 12.0f), steps});
        } else {
            error = "'" + word + "' is not a note (write C4, F#3, Bb2 or - for a rest)";
            return false;
        }
    }
    if (notes.empty()) error = "the tune has no notes";
    return !notes.empty();
}

// A tune overrides duration: "C4 - E4:2" has 4 steps, which at 0.125 s each last 0.5 s.
float VoiceLength(const SynthVoice& v, const std::vector<Note>& notes) {
    if (notes.empty()) return v.duration;
    int steps = 0;
    for (const Note& n : notes) steps += n.steps;
    return float(steps) * v.step;
}

// Multiplies a linear rise, an exponential fall and a linear fade. With attack 0.1 and decay 0.5,
// the level at 0.6 s is 1/e, about 0.37, before the fade. The release is measured back from the
// end, so in a short note it can overlap the attack. A part set to 0 is left out, which also
// avoids dividing by it.
float Envelope(const SynthVoice& v, float t, float length) {
    float level = v.attack > 0 ? std::min(1.0f, t / v.attack) : 1.0f;
    if (v.decay > 0 && t > v.attack) level *= std::exp(-(t - v.attack) / v.decay);
    if (v.release > 0) level *= std::clamp((length - t) / v.release, 0.0f, 1.0f);
    return level;
}

// Adds one pass of the voice to `out` from sample `first`.
void RenderVoice(const SynthVoice& v, const std::vector<Note>& tune, int rate, std::size_t first,
                 std::vector<float>& out) {
    // WaveOf leaves this alone for an unknown name, so the voice would be a sine; Read refuses
    // such names beforehand.
    Wave wave = Wave::Sine;
    WaveOf(v.wave, wave);
    std::vector<Note> notes = tune;
    if (notes.empty()) notes.push_back({v.freq, 1});
    const float stepSeconds = tune.empty() ? v.duration : v.step;
    // Seeded anew for each pass, so a repeated noise voice sounds the same each time.
    std::mt19937 random(v.seed);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    const float dt = 1.0f / float(rate);
    // The share of the distance to the input that a filter covers in one sample: a 1000 Hz cut-off
    // at 44100 Hz gives about 0.133. A low-pass share of 1 lets the input through unchanged.
    const float lowAlpha = v.lowPass > 0 ? 1 - std::exp(-kTwoPi * v.lowPass * dt) : 1;
    const float highAlpha = v.highPass > 0 ? 1 - std::exp(-kTwoPi * v.highPass * dt) : 0;
    float low = 0, highTrack = 0, held = noise(random);
    // Phase and filter state run on from note to note, so a new note doesn't restart the wave. A
    // double keeps the pitch exact as the phase grows.
    double phase = 0;
    std::size_t at = first;
    float voiceTime = 0;
    for (const Note& note : notes) {
        const float length = float(note.steps) * stepSeconds;
        const int count = int(std::lround(length * float(rate)));
        // Only a voice without a tune sweeps. The sweep is even in pitch: from 400 to 100 Hz it
        // stands at 200 Hz halfway.
        const float endFreq = tune.empty() && v.freqEnd > 0 ? v.freqEnd : note.freq;
        for (int i = 0; i < count; ++i, ++at, voiceTime += dt) {
            // Start and length are rounded separately, so a pass can reach slightly past the
            // buffer's end.
            if (at >= out.size()) return;
            const float t = float(i) * dt;
            // The loop header still advances the sample and the voice's time, and what other
            // layers added here stays.
            if (note.freq <= 0) continue;  // a rest
            // A glide only when there is one: pow(1, y) is 1, so a held note skips the call (most samples).
            float freq = endFreq == note.freq ? note.freq : note.freq * std::pow(endFreq / note.freq, t / length);
            if (v.vibratoDepth != 0)
                freq *= std::exp2(v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * voiceTime) / 12.0f);
            const double before = phase;
            phase += double(freq) * dt;
            const float cycle = float(phase - std::floor(phase));
            float x = 0;
            switch (wave) {
                case Wave::Sine: x = std::sin(kTwoPi * cycle); break;
                case Wave::Square: x = cycle < v.duty ? 1.0f : -1.0f; break;
                // Starts at 1, falls to -1 at mid-cycle and rises again.
                case Wave::Triangle: x = 4 * std::abs(cycle - 0.5f) - 1; break;
                case Wave::Saw: x = 2 * cycle - 1; break;
                case Wave::Noise:  // a new value each period: the frequency colours the noise
                    // The value changes when the phase passes a whole number: at 441 Hz and a rate
                    // of 44100, once in 100 samples.
                    if (std::floor(phase) != std::floor(before)) held = noise(random);
                    x = held;
                    break;
            }
            low += lowAlpha * (x - low);
            x = low;
            // highTrack follows the slow part of the signal, and taking it away leaves the fast
            // part. It works on the low-passed signal, so both cut-offs together leave a band.
            highTrack += highAlpha * (x - highTrack);
            x -= highAlpha > 0 ? highTrack : 0;
            float level = v.volume * Envelope(v, t, length);
            // Tremolo only lowers the level: a depth of 0.4 swings it between 0.6 and 1 times.
            if (v.tremoloDepth > 0)
                level *= 1 - v.tremoloDepth * (0.5f + 0.5f * std::sin(kTwoPi * v.tremoloRate * voiceTime));
            // Added, not assigned, so layers mix; the sum may pass 1 until Render clips it.
            out[at] += x * level;
        }
    }
}

// Leaves the parsed tune in notes, since the length check depends on it.
bool CheckVoice(const SynthVoice& v, std::vector<Note>& notes, std::string& error) {
    Wave wave;
    if (!WaveOf(v.wave, wave)) {
        error = "wave '" + v.wave + "' is not one of sine, square, triangle, saw, noise";
        return false;
    }
    if (!v.notes.empty() && !ParseTune(v.notes, notes, error)) return false;
    const float length = VoiceLength(v, notes);
    // Tested as "not above 0" so that NaN is refused too. The 60 seconds bound a single pass;
    // repeats and gaps come on top.
    if (!(length > 0 && length <= kLongest) || !(v.step > 0)) {
        error = "a voice lasts more than 0 and at most 60 seconds";
        return false;
    }
    if (!(v.freq > 0) || v.freqEnd < 0 || v.start < 0 || v.gap < 0 || v.repeat < 1 || v.repeat > 64) {
        error = "freq must be above 0, start and gap at least 0, repeat 1 to 64";
        return false;
    }
    return true;
}

}  // namespace

bool Synth::ParseNote(std::string_view name, float& semitonesFromA4) {
    static constexpr int kFromC[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G, in semitones above C
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return false;
    int semitone = kFromC[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') ++semitone, ++at;
    else if (name[at] == 'b') --semitone, ++at;
    // Exactly one character, the octave digit, must be left. The length is tested first, so "C#"
    // fails without a read past its end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return false;
    const int octave = name[at] - '0';
    // F#3 gives 5 + 1 - 9 - 12 = -15. A flat may cross the octave: Cb4 gives -10, the same as B3.
    semitonesFromA4 = float(semitone - 9 + (octave - 4) * 12);
    return true;
}

bool Synth::Read(const Json& description, SynthDescription& out, std::string& error) {
    if (!description.is_object()) {
        error = "a sound description is a JSON object";
        return false;
    }
    // Clears what the caller passed in. After a later failure, out may hold a partly read or
    // refused description.
    out = {};
    if (description.contains("layers")) {
        if (!FromJson(description, out, &error)) return false;
    } else {
        SynthVoice voice;
        if (!FromJson(description, voice, &error)) return false;
        // One voice: its own repeat, gap and volume; the rate beside them is the whole's.
        if (const auto rate = description.find("rate"); rate != description.end()) {
            if (!rate->is_number_integer()) {
                error = "rate: expected an integer, got " + QuoteJson(*rate);
                return false;
            }
            out.rate = rate->get<int>();
        }
        out.layers.push_back(std::move(voice));
    }
    if (out.layers.empty()) {
        error = "the description has no layers";
        return false;
    }
    if (out.rate < 8000 || out.rate > 96000 || out.repeat < 1 || out.repeat > 64 || out.gap < 0) {
        error = "rate must be 8000 to 96000 Hz, repeat 1 to 64, gap at least 0";
        return false;
    }
    for (std::size_t i = 0; i < out.layers.size(); ++i) {
        std::vector<Note> notes;
        if (!CheckVoice(out.layers[i], notes, error)) {
            if (out.layers.size() > 1) error = "layer " + std::to_string(i) + ": " + error;
            return false;
        }
    }
    return true;
}

namespace {

// The layers' tunes, and the length of one pass of the whole in seconds.
float Tunes(const SynthDescription& d, std::vector<std::vector<Note>>& tunes) {
    tunes.assign(d.layers.size(), {});
    float once = 0;
    for (std::size_t i = 0; i < d.layers.size(); ++i) {
        const SynthVoice& v = d.layers[i];
        // Read has already accepted this tune, so there is no error left to report.
        std::string ignored;
        if (!v.notes.empty()) ParseTune(v.notes, tunes[i], ignored);
        const float length = VoiceLength(v, tunes[i]);
        // A pass lasts until its latest layer ends, and gaps fall only between repeats: start 0.5
        // with 3 repeats of 0.2 s and gaps of 0.1 s ends at 1.3 s.
        once = std::max(once, v.start + float(v.repeat) * length + float(v.repeat - 1) * v.gap);
    }
    return once;
}

std::size_t FramesOf(const SynthDescription& d, float once) {
    const float whole = float(d.repeat) * once + float(d.repeat - 1) * d.gap;
    return std::size_t(std::lround(whole * float(d.rate)));
}

}  // namespace

std::size_t Synth::Frames(const SynthDescription& d) {
    std::vector<std::vector<Note>> tunes;
    return FramesOf(d, Tunes(d, tunes));
}

std::vector<float> Synth::Render(const SynthDescription& d) {
    std::vector<std::vector<Note>> tunes;
    const float once = Tunes(d, tunes);
    std::vector<float> out(FramesOf(d, once), 0.0f);
    for (int r = 0; r < d.repeat; ++r) {
        // Worked out from r rather than summed up, so rounding errors don't build up over the
        // repeats.
        const float base = float(r) * (once + d.gap);
        for (std::size_t i = 0; i < d.layers.size(); ++i) {
            const SynthVoice& v = d.layers[i];
            const float length = VoiceLength(v, tunes[i]);
            for (int k = 0; k < v.repeat; ++k) {
                const float at = base + v.start + float(k) * (length + v.gap);
                RenderVoice(v, tunes[i], d.rate, std::size_t(std::lround(at * float(d.rate))), out);
            }
        }
    }
    // The volume is applied before clipping, so it can bring a loud mix back into range: a peak of
    // 1.6 at volume 0.5 becomes 0.8 and stays whole.
    for (float& s : out) s = std::clamp(s * d.volume, -1.0f, 1.0f);
    return out;
}

}  // namespace engine
