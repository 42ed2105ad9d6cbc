#pragma once
// Sound descriptions: the game ships no recordings, so its clips are made from a few numbers.
// A description is one voice, or {"layers": [voice, ...]} mixed together, with optional
// "volume", "repeat" and "gap" (seconds between repeats) for the whole; "rate" (Hz) in either.
//
//   voice: "wave"      sine | square | triangle | saw | noise        (sine)
//          "freq"      Hz at the start; "freqEnd" Hz at the end (an exponential sweep)
//          "notes"     a tune instead of one pitch: "C4 E4 G4 - C5:2", a note per "step"
//                      seconds (":2" holds it two steps, "-" rests); each note gets the envelope
//          "start"     seconds into the sound; "duration" seconds (with notes: steps x step)
//          "attack"    seconds of rise; "decay" seconds for the level to fall by e (0: flat);
//          "release"   seconds of fall at the end
//          "volume"    0..1; "duty" a square's high share (0.5)
//          "vibratoRate" Hz, "vibratoDepth" semitones; "tremoloRate" Hz, "tremoloDepth" 0..1
//          "lowPass", "highPass" one-pole cut-offs in Hz (0: none), for colouring noise; a noise
//                      voice takes a new value "freq" times a second
//          "repeat", "gap": the voice again after gap seconds; "seed" for the noise
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/FieldList.h"
#include "engine/data/JsonFwd.h"

namespace engine {

struct SynthVoice {
    std::string wave = "sine";
    float freq = 440;
    float freqEnd = 0;  // 0: no sweep
    std::string notes;
    float step = 0.125f;
    float start = 0;
    float duration = 0.2f;
    float attack = 0.002f;
    float decay = 0;
    float release = 0.02f;
    float volume = 0.8f;
    float duty = 0.5f;
    float vibratoRate = 0;
    float vibratoDepth = 0;
    float tremoloRate = 0;
    float tremoloDepth = 0;
    float lowPass = 0;
    float highPass = 0;
    int repeat = 1;
    float gap = 0;
    std::uint32_t seed = 1;
    ENGINE_FIELDS(wave, freq, freqEnd, notes, step, start, duration, attack, decay, release, volume, duty, vibratoRate,
                  vibratoDepth, tremoloRate, tremoloDepth, lowPass, highPass, repeat, gap, seed)
};

struct SynthDescription {
    std::vector<SynthVoice> layers;
    float volume = 1;
    int repeat = 1;
    float gap = 0;
    int rate = 44100;
    ENGINE_FIELDS(layers, volume, repeat, gap, rate)
};

class Synth {
public:
    // Reads a description (one voice or layers); false with `error` naming the bad field or note.
    static bool Read(const Json& description, SynthDescription& out, std::string& error);
    // Mono samples, -1..1, clipped. The description must have passed Read.
    static std::vector<float> Render(const SynthDescription& description);
    // How many samples Render makes, without making them.
    static std::size_t Frames(const SynthDescription& description);
    // Semitones above A4 of a note name ("C4", "F#3", "Bb2"); false when it is not one.
    static bool ParseNote(std::string_view name, float& semitonesFromA4);
};

}  // namespace engine
