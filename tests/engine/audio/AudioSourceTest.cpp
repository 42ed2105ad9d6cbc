/*
 * Plays sources into the loopback output and measures the mix to check volume, pitch, placement,
 * looping, pausing and recording. Nearly everything uses a steady sine, so expected levels follow
 * from arithmetic: a sine of amplitude a has an RMS of a / sqrt(2). Source settings are read when
 * Render updates the sources, so a test changes a field and then renders. Where sources are
 * compared in turn, the earlier one is stopped or has ended before the next is heard, because the
 * mix adds up whatever is playing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AudioFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/data/Json.h"

namespace engine {
namespace {

// A steady 1 kHz tone at amplitude 0.5 (RMS 0.354), with no fades at its ends.
Json Tone(float seconds) {
    return {{"wave", "sine"}, {"freq", 1000}, {"duration", seconds}, {"volume", 0.5}, {"attack", 0}, {"release", 0}};
}

// Frames of `out` (left side) until the sound last rose above silence.
std::size_t HeardFrames(const std::vector<float>& out) {
    // Keeps the last frame above the threshold, so zero crossings within the tone do not end the
    // count. Gives 0 if nothing was heard.
    const std::vector<float> left = Left(out);
    std::size_t last = 0;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (std::abs(left[i]) > 1e-3f) last = i + 1;
    return last;
}

TEST_F(AudioFixture, ATwoDimensionalSourcePlaysItsClipAtItsVolumeOnBothSides) {
    const auto clip = Describe(Tone(1));
    for (float volume : {1.0f, 0.5f, 0.1f}) {
        AudioSource& s = NewSource(clip);
        s.volume = volume;
        s.Play();
        const std::vector<float> out = Render(0.25f);
        std::vector<float> right(out.size() / 2);
        for (std::size_t i = 0; i < right.size(); ++i) right[i] = out[2 * i + 1];
        // Expected are 0.354, 0.177 and 0.035. The tolerance shrinks with the volume, so the quiet
        // case is held to the same relative precision.
        EXPECT_NEAR(Rms(Left(out)), 0.5f / std::sqrt(2.0f) * volume, 0.01f * volume) << "volume " << volume;
        EXPECT_NEAR(Rms(right), Rms(Left(out)), 1e-4f);
        s.Stop();
        EXPECT_FALSE(s.IsPlaying());
        EXPECT_EQ(Rms(Render(0.05f)), 0.0f) << "a stopped source is silent";
    }
}

// Switches one playing source from 2D to placed and back. Its volume of 3 must not be cut to 1,
// and the panning of the placed state must not linger once it is 2D again.
TEST_F(AudioFixture, ATwoDimensionalSourceKeepsItsLevelAboveFullVolumeAndAfterBeingPlaced) {
    // Amplitude 0.1 at volume 3: 0.3 on each side, under full scale.
    AudioSource& s = NewSource(Describe(
        {{"wave", "sine"}, {"freq", 1000}, {"duration", 2}, {"volume", 0.1}, {"attack", 0}, {"release", 0}}));
    s.volume = 3;
    s.Play();
    const auto heard = [&] {
        Render(0.02f);  // the output eases into a change
        return Render(0.2f);
    };
    // About 0.212; placed 2 units away it falls to half, about 0.106.
    const float level = 0.1f / std::sqrt(2.0f) * 3;
    std::vector<float> out = heard();
    EXPECT_NEAR(Rms(Left(out)), level, 0.01f);
    EXPECT_NEAR(Rms(Right(out)), Rms(Left(out)), 1e-4f);
    s.spatialBlend = 1;
    s.GetTransform().SetPosition({2, 0, 0});  // on the right of a listener at the origin
    out = heard();
    EXPECT_GT(Rms(Right(out)), 10 * Rms(Left(out))) << "placed, it is panned";
    EXPECT_NEAR(Rms(Right(out)), level / 2, 0.01f) << "2 away: half its level";
    s.spatialBlend = 0;
    out = heard();
    EXPECT_NEAR(Rms(Left(out)), level, 0.01f) << "2D again, it is centred at its level";
    EXPECT_NEAR(Rms(Right(out)), Rms(Left(out)), 1e-4f);
}

TEST_F(AudioFixture, DoublingThePitchHalvesTheLengthHeard) {
    const auto clip = Describe(Tone(0.5f));
    // The entries of a braced list are evaluated from left to right, so the first source has
    // played to its end before the second one starts.
    const std::size_t frames[2] = {[&] {
                                       AudioSource& s = NewSource(clip);
                                       s.Play();
                                       const std::size_t heard = HeardFrames(Render(1));
                                       // Render updates the sources before it mixes, so an end
                                       // reached during the mix is noticed only by another update.
                                       Audio::Update(0);
                                       EXPECT_FALSE(s.IsPlaying()) << "it ended with its clip";
                                       return heard;
                                   }(),
                                   [&] {
                                       AudioSource& s = NewSource(clip);
                                       s.pitch = 2;
                                       s.Play();
                                       return HeardFrames(Render(1));
                                   }()};
    // 24000 frames at pitch 1 and 12000 at pitch 2, give or take 480 frames, which is 10 ms.
    EXPECT_NEAR(double(frames[0]), 0.5 * kRate, 0.01 * kRate);
    EXPECT_NEAR(double(frames[1]), 0.25 * kRate, 0.01 * kRate);
}

TEST_F(AudioFixture, APitchChangedWhilePlayingIsHeardAtTheNextUpdate) {
    AudioSource& s = NewSource(Describe(Tone(1)));
    s.Play();
    Render(0.25f);
    s.pitch = 3;  // the rest (0.75 s) now takes a quarter of a second
    // 0.75 s left at three times the speed lasts 0.25 s, or 12000 frames.
    EXPECT_NEAR(double(HeardFrames(Render(1))), 0.25 * kRate, 0.01 * kRate);
}

TEST_F(AudioFixture, ANegativePitchPlaysTheClipBackwards) {
    // Silence, then a tone: backwards the tone comes first.
    Json late = Tone(0.2f);
    // As a layer that starts at 0.2 s, the tone makes a clip of 0.4 s whose first half is silent.
    late["start"] = 0.2;
    Json layers = Json::object();
    layers["layers"] = Json::array({late});
    const auto clip = Describe(layers);
    AudioSource& s = NewSource(clip);
    // Played backwards, the source has to begin at the clip's end; from the start it would have
    // nothing left to play.
    s.pitch = -1;
    s.Play();
    const std::vector<float> left = Left(Render(0.4f));
    EXPECT_GT(Rms(left, 0, kRate / 5), 0.3f);
    // Skips 480 frames, 10 ms, past the middle so that the edge of the tone does not count.
    EXPECT_LT(Rms(left, kRate / 5 + 480), 0.01f);
}

TEST_F(AudioFixture, AFarSourceInTheWorldIsQuieterThanANearOne) {
    GameObject& ear = GameObject::Create("Ear");
    ear.AddComponent<AudioListener>();
    // The listener is moved off the origin, so distances measured from the origin instead of from
    // it would give another ratio.
    ear.GetTransform().SetPosition({10, 0, 0});
    const auto clip = Describe(Tone(1));
    float level[2];
    const float distance[2] = {2, 40};
    for (int i = 0; i < 2; ++i) {
        AudioSource& s = NewSource(clip);
        s.spatialBlend = 1;
        s.GetTransform().SetPosition({10, 0, distance[i]});  // straight ahead
        s.Play();
        level[i] = Rms(Left(Render(0.2f)));
        s.Stop();
    }
    // Makes sure that the near source is heard at all before its level is used as a divisor.
    EXPECT_GT(level[0], 0.05f);
    // minDistance 1: the level falls as 1 / distance.
    EXPECT_NEAR(level[1] / level[0], distance[0] / distance[1], 0.01f);
}

TEST_F(AudioFixture, ASourceToTheListenersRightIsHeardOnTheRight) {
    GameObject& ear = GameObject::Create("Ear");
    ear.AddComponent<AudioListener>();
    ear.GetTransform().SetRotation(Quaternions::Euler({0, 90, 0}));  // facing +x: +z is now on the left
    AudioSource& s = NewSource(Describe(Tone(1)));
    s.spatialBlend = 1;
    // Without the listener's turn this place would be straight behind it and equally loud on both
    // sides, so the test depends on the rotation being used.
    s.GetTransform().SetPosition({0, 0, -2});
    s.Play();
    const std::vector<float> out = Render(0.2f);
    std::vector<float> right(out.size() / 2);
    for (std::size_t i = 0; i < right.size(); ++i) right[i] = out[2 * i + 1];
    EXPECT_GT(Rms(right), 10 * Rms(Left(out)));
}

TEST_F(AudioFixture, OneShotsPlayOverTheClipAndMuteSilencesBoth) {
    const auto clip = Describe(Tone(1));
    AudioSource& s = NewSource(clip);
    s.Play();
    s.PlayOneShot(clip, 1);  // in phase with the clip: twice the level
    // Two tones of amplitude 0.5 in step add up to 1.0, an RMS of about 0.707. They line up only
    // because both start in the same update.
    EXPECT_NEAR(Rms(Left(Render(0.2f))), 2 * 0.5f / std::sqrt(2.0f), 0.02f);
    s.mute = true;
    Render(0.01f);
    EXPECT_LT(Rms(Left(Render(0.1f))), 1e-4f);
    EXPECT_TRUE(s.IsPlaying()) << "muted is still playing";
}

TEST_F(AudioFixture, ALoopingSourcePlaysOnAndPauseHoldsItsPlace) {
    AudioSource& s = NewSource(Describe(Tone(0.1f)));
    s.loop = true;
    s.Play();
    // Measures from frame 19200, at 0.4 s, to the end. By then the 0.1 s clip has gone round four
    // times.
    EXPECT_GT(Rms(Left(Render(0.5f)), 2 * kRate / 5), 0.3f) << "still heard after five rounds";
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    const float at = s.Time();
    EXPECT_LT(Rms(Left(Render(0.1f))), 1e-4f);
    EXPECT_FLOAT_EQ(s.Time(), at);
    s.UnPause();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_GT(Rms(Left(Render(0.1f))), 0.3f);
}

// The clip has the output's own rate, so this fastest possible alternation needs no resampling,
// which would change it. A square wave's RMS equals its amplitude: 8000 / 32767 is about 0.244.
TEST_F(AudioFixture, AClipOfTwoChannelsKeepsItsSides) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < kRate / 2; ++i) {
        samples.push_back(std::int16_t(i % 2 ? 8000 : -8000));  // left: a square at the Nyquist rate
        samples.push_back(0);
    }
    AudioSource& s = NewSource(AudioClip::FromSamples("stereo", samples, 2, kRate));
    s.Play();
    const std::vector<float> out = Render(0.2f);
    std::vector<float> right(out.size() / 2);
    for (std::size_t i = 0; i < right.size(); ++i) right[i] = out[2 * i + 1];
    EXPECT_NEAR(Rms(Left(out)), 8000.0f / 32767, 0.01f);
    EXPECT_LT(Rms(right), 1e-4f);
}

// Opens its own output instead of using the fixture, because the capture file has to be set when
// the output opens and is read only after it closes.
TEST(AudioRecording, ARecordedPlayIsAWavFileOfItsMixInRealTime) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "audio_recording.wav";
    {
        Engine engine;
        Audio::Settings settings;
        settings.output = Audio::Output::Loopback;
        settings.frequency = 48000;
        settings.capture = file;
        ASSERT_EQ(Audio::Open(settings), Audio::Output::Loopback);
        AudioSource& s = GameObject::Create("S").AddComponent<AudioSource>();
        s.clip = Describe(Tone(0.25f));
        s.Play();
        // Nothing calls Render here: stepping the engine is what moves the recording on, 30 / 60 =
        // 0.5 s of it.
        for (int i = 0; i < 30; ++i) engine.Step(1 / 60.0f);  // half a second
    }
    // The engine has already ended with the block above, and the file is read only after this
    // close.
    Audio::Close();
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto mix = AudioClip::FromWav("mix", bytes, error);
    ASSERT_TRUE(mix) << error;
    EXPECT_EQ(mix->Channels(), 2);
    EXPECT_NEAR(mix->Length(), 0.5f, 0.001f);
    std::vector<float> left;
    // Every other sample is the left side. Dividing by 32767 brings it back to the range of -1 to
    // 1 that the levels are given in.
    for (int i = 0; i < mix->Frames(); ++i) left.push_back(float(mix->Samples()[std::size_t(2 * i)]) / 32767);
    EXPECT_NEAR(Rms(left, 0, 12000), 0.5f / std::sqrt(2.0f), 0.01f) << "the tone, then silence";
    // The tone ends at frame 12000; the 1000 frames skipped, about 21 ms, leave room for its tail.
    EXPECT_LT(Rms(left, 13000), 1e-3f);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine
