/*
 * Checks how an AudioClip gets its samples, from WAV bytes or from a JSON description that Synth
 * reads and renders, and what is reported when the input is bad. WAV input is built in memory by a
 * small writer, so no files are needed. Tables of cases run through one loop, and the checks carry
 * the case's input as a label. Refusals are matched by a fragment of the error text, so a reworded
 * message has to keep that fragment. One test opens and closes an audio output itself, because the
 * output in use decides when a described clip's samples are made.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/data/FieldList.h"
#include "engine/data/Fields.h"
#include "engine/data/Json.h"

namespace engine {
namespace {

// Writes the header fields from the arguments without checking them, so it can also build files a
// reader must refuse. The RIFF size is left as the text 0000, which means a reader that trusted it
// would fail these tests.
std::string Wav(int format, int channels, int rate, int bits, const std::string& data, bool extensible = false) {
    std::string b = "RIFF0000WAVEfmt ";
    auto put = [&](std::uint32_t v, int bytes) {
        // WAV numbers are little-endian, so the lowest byte goes first: 0x1234 in two bytes
        // becomes 34 12.
        for (int i = 0; i < bytes; ++i) b.push_back(char((v >> (8 * i)) & 0xFF));
    };
    // The extensible format chunk is the plain 16 bytes, a 2-byte extension size and a 22-byte
    // extension: 40 in all.
    put(extensible ? 40 : 16, 4);
    put(extensible ? 0xFFFE : std::uint32_t(format), 2);
    put(std::uint32_t(channels), 2);
    put(std::uint32_t(rate), 4);
    put(std::uint32_t(rate * channels * bits / 8), 4);
    put(std::uint32_t(channels * bits / 8), 2);
    put(std::uint32_t(bits), 2);
    if (extensible) {
        // The 22 bytes are 2 for the valid bits, 4 for the channel mask and 16 for the sub-format,
        // whose first two bytes hold the real format tag.
        put(22, 2);
        put(std::uint32_t(bits), 2);
        put(0, 4);
        put(std::uint32_t(format), 2);
        b.append(14, '\0');
    }
    // An unrelated chunk sits before the samples, so the reader has to skip it by its size. That
    // size is 3 although 4 bytes follow; without stepping over the pad byte it would miss the data
    // chunk.
    b += "LIST";
    put(3, 4);
    b += "abc";
    b.push_back('\0');  // an odd chunk is padded
    b += "data";
    put(std::uint32_t(data.size()), 4);
    return b + data;
}

// The first sample of each case encodes half of full scale, which is 16384 in 16 bits. For 8-bit,
// which is unsigned around 128, 0xC0 is 192 and (192 - 128) * 256 gives 16384. For 24-bit,
// 0x400000 loses its low byte and becomes 0x4000, also 16384.
TEST(AudioClipTest, WavFilesOfEveryCommonSampleFormatRead) {
    const float half = 0.5f;
    char f[4];
    std::memcpy(f, &half, 4);
    const struct {
        const char* what;
        std::string file;
        int channels;
        std::int16_t first;
    } cases[] = {
        {"8-bit", Wav(1, 1, 8000, 8, std::string{char(0xC0), char(0x80)}), 1, 16384},
        {"16-bit", Wav(1, 1, 22050, 16, std::string{char(0x00), char(0x40), 0, 0}), 1, 16384},
        {"24-bit", Wav(1, 2, 44100, 24, std::string{0, 0, char(0x40), 0, 0, char(0xC0)}), 2, 16384},
        {"32-bit", Wav(1, 1, 48000, 32, std::string{0, 0, 0, char(0x40)}), 1, 16384},
        {"float", Wav(3, 1, 48000, 32, std::string(f, 4)), 1, 16384},
        {"extensible", Wav(1, 1, 48000, 16, std::string{char(0x00), char(0x40)}, true), 1, 16384},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto clip = AudioClip::FromWav("w", c.file, error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->Channels(), c.channels) << c.what;
        // The tolerance of 2 leaves room for scaling by 32767 rather than 32768: 0.5 as a float
        // may become 16383 or 16384.
        EXPECT_NEAR(clip->Samples()[0], c.first, 2) << c.what;
    }
}

// The cut-off file keeps 20 bytes, which ends right after the format chunk's size, so the chunk
// has a header but no body. The six-channel file holds one full frame of 12 bytes, so only its
// channel count can be the reason.
TEST(AudioClipTest, WhatIsNotAReadableWavIsRefusedWithTheReason) {
    const struct {
        const char* what;
        std::string file;
        const char* says;
    } cases[] = {
        {"text", "hello there, not a sound", "RIFF"},
        {"compressed", Wav(2, 1, 8000, 4, "ab"), "PCM"},
        {"six channels", Wav(1, 6, 8000, 16, std::string(12, '\0')), "channels"},
        {"empty", Wav(1, 1, 8000, 16, ""), "no samples"},
        {"cut off", Wav(1, 1, 8000, 16, "").substr(0, 20), "PCM"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::FromWav("w", c.file, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << " -> " << error;
    }
}

// Octave numbers change at C, so C4 lies 9 semitones below A4 and C5 lies 3 above. F#3 is an
// octave and 3 more below, -15; Bb2 is two octaves below and 1 up, -23. A name needs an upper-case
// letter from A to G and an octave within range.
TEST(AudioClipTest, NotesReadAsSemitonesFromA4) {
    const struct {
        const char* name;
        bool ok;
        float semitones;
    } cases[] = {{"A4", true, 0}, {"C4", true, -9}, {"C5", true, 3}, {"F#3", true, -15}, {"Bb2", true, -23},
                 {"H4", false, 0}, {"C", false, 0}, {"C#", false, 0}, {"C9", false, 0}, {"c4", false, 0}};
    for (const auto& c : cases) {
        // Starts at a value that no case expects, so a successful parse that forgot to write its
        // result would show.
        float s = 99;
        EXPECT_EQ(Synth::ParseNote(c.name, s), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(s, c.semitones) << c.name;
        }
    }
}

// Gaps fall only between repeats: 3 * 0.1 + 2 * 0.05 = 0.4. In notes a dash is a rest of one step
// and :2 holds a note for two, so 1 + 1 + 2 steps of 0.1 make 0.4. Layers last until the latest
// one ends, 0.3 + 0.1 = 0.4, and two rounds with a gap of 0.1 make 0.9.
TEST(AudioClipTest, ADescriptionGivesASoundOfItsLength) {
    const struct {
        const char* json;
        float seconds;
    } cases[] = {
        {R"({"duration": 0.3})", 0.3f},
        {R"({"duration": 0.1, "repeat": 3, "gap": 0.05})", 0.4f},
        {R"({"notes": "C4 - E4:2", "step": 0.1})", 0.4f},
        {R"({"layers": [{"duration": 0.2}, {"duration": 0.1, "start": 0.3}], "repeat": 2, "gap": 0.1})", 0.9f},
    };
    for (const auto& c : cases) {
        SynthDescription d;
        std::string error;
        ASSERT_TRUE(Synth::Read(Json::parse(c.json), d, error)) << c.json << ": " << error;
        const std::vector<float> samples = Synth::Render(d);
        EXPECT_NEAR(float(samples.size()) / float(d.rate), c.seconds, 0.001f) << c.json;
        // The right length alone would also pass for silence, so the peak is checked too.
        EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 0.1f) << c.json;
        EXPECT_EQ(Synth::Render(d), samples) << "the same description gives the same sound";
    }
}

TEST(AudioClipTest, ADescribedClipKnowsItsLengthAtOnceAndHoldsTheRenderedSamples) {
    const char* json = R"({"layers": [{"wave": "noise", "duration": 0.2, "lowPass": 900},
                                     {"notes": "C4 E4", "step": 0.05, "start": 0.1}], "volume": 0.7})";
    SynthDescription d;
    std::string error;
    ASSERT_TRUE(Synth::Read(Json::parse(json), d, error)) << error;
    // The reference clip is built from samples rendered here, so it involves neither the worker
    // nor the null output's rendering on request.
    const auto rendered = AudioClip::FromFloats("r", Synth::Render(d), 1, d.rate);
    // On the null output they are made when asked for; on another, by the worker, so that of
    // several clips some are taken before the worker reaches them and some after.
    for (const Audio::Output output : {Audio::Output::Null, Audio::Output::Loopback}) {
        Audio::Settings settings;
        settings.output = output;
        ASSERT_EQ(Audio::Open(settings), output);
        std::vector<std::shared_ptr<AudioClip>> clips;
        for (int i = 0; i < 8; ++i) clips.push_back(AudioClip::FromDescription("d", Json::parse(json), error));
        for (const auto& clip : clips) {
            ASSERT_TRUE(clip) << error;
            // Length and rate are checked before any samples are asked for, so they have to be
            // known without waiting for the render.
            EXPECT_EQ(clip->Frames(), rendered->Frames());
            EXPECT_EQ(clip->Frequency(), d.rate);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (const auto& clip : clips) EXPECT_EQ(clip->Samples(), rendered->Samples());
        Audio::Close();
    }

    // A sound shorter than one sample is no sound.
    EXPECT_FALSE(AudioClip::FromDescription("tiny", Json::parse(R"({"duration": 0.00001})"), error));
    EXPECT_NE(error.find("no sound"), std::string::npos) << error;
}

// A message quotes the offending value or names the field. Layers are counted from 0, so the bad
// second layer is reported as layer 1.
TEST(AudioClipTest, BadDescriptionsNameWhatIsWrong) {
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {R"({"wave": "hum"})", "hum"},
        {R"({"notes": "C4 X9"})", "X9"},
        {R"({"notes": "C4:0"})", "length"},
        {R"({"duration": 600})", "60 seconds"},
        {R"({"duration": "long"})", "duration"},
        {R"({"freq": 0})", "freq"},
        {R"({"layers": []})", "no layers"},
        {R"({"layers": [{"duration": 0.1}, {"wave": "buzz"}]})", "layer 1"},
        {R"({"rate": 100})", "rate"},
        {R"([1, 2])", "object"},
    };
    for (const auto& c : cases) {
        SynthDescription d;
        std::string error;
        EXPECT_FALSE(Synth::Read(Json::parse(c.json), d, error)) << c.json;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " -> " << error;
    }
}

// ENGINE_FIELDS makes the list known to FromJson and ToJson, which lets the test load and save
// clips as a component's field would.
struct Holder {
    std::vector<std::shared_ptr<AudioClip>> clips;
    ENGINE_FIELDS(clips)
};

// In a clip field an object is a description and a string is the path of an asset. A bad entry
// does not fail the load: its slot stays null, so later entries keep their index, and it adds one
// warning. Saving gives back the description rather than samples.
TEST(AudioClipTest, AFieldTakesADescriptionInPlaceAndABadOneStaysSilentWithAWarning) {
    LogCapture log;
    Holder h;
    ASSERT_TRUE(FromJson(Json::parse(R"({"clips": [{"duration": 0.25}, {"wave": "hum"}, "Audio/NoSuchClip"]})"), h));
    ASSERT_EQ(h.clips.size(), 3u);
    ASSERT_TRUE(h.clips[0]);
    EXPECT_NEAR(h.clips[0]->Length(), 0.25f, 0.001f);
    EXPECT_FALSE(h.clips[1]);
    EXPECT_FALSE(h.clips[2]);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("hum"));
    EXPECT_TRUE(log.Contains("Audio/NoSuchClip"));
    EXPECT_EQ(ToJson(h)["clips"][0]["duration"], 0.25) << "written back as it was described";
}

}  // namespace
}  // namespace engine
