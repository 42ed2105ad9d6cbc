/*
 * Checks mixer groups by what is heard: sources are routed to a group, its exposed parameters are
 * changed by name, and the level or the high frequencies of the mix are compared before and after.
 * MixerTest loads one small mixer for each test on top of the loopback output. After a change the
 * tests render a short stretch and throw it away, so that the measured block holds only the
 * settled sound. Refused descriptions are tested without an engine, since they need only the
 * parser.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"

namespace engine {
namespace {

// Quiet hangs under Music, so its sources are scaled by both volumes, -12 dB in all. A parent has
// to be listed before its children. Only Music's properties are exposed, under names that differ
// from those of the properties.
const Json kMixer = Json::parse(R"({
  "groups": [{"name": "Master"},
             {"name": "Music", "parent": "Master", "volume": -6, "lowPass": 22000, "highPass": 10},
             {"name": "Quiet", "parent": "Music", "volume": -6}],
  "exposed": [{"name": "musicVolCompensate", "group": "Music", "property": "volume"},
              {"name": "musicLopass", "group": "Music", "property": "lowPass"},
              {"name": "musicHipass", "group": "Music", "property": "highPass"}]})");

class MixerTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        std::string error;
        mixer = AudioMixer::FromJson(kMixer, "Audio/Test", error);
        ASSERT_TRUE(mixer) << error;
        // This shared_ptr points at the group but shares ownership of the mixer, so a source that
        // holds the group keeps the whole mixer alive.
        music = std::shared_ptr<AudioMixerGroup>(mixer, mixer->FindGroup("Music"));
    }
    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<AudioMixerGroup> music;
};

// Decibels become a factor of 10^(dB / 20): -6 dB is about 0.501 and -12 dB about 0.251. The first
// source, which has no group, gives the level that the others are divided by, so the clip's own
// loudness drops out.
TEST_F(MixerTest, AGroupsVolumeInDecibelsScalesItsSourcesAndTheirChildren) {
    const auto noise = Describe({{"wave", "sine"}, {"freq", 500}, {"duration", 1}, {"volume", 0.5}});
    AudioSource& plain = NewSource(noise);
    plain.Play();
    const float alone = Rms(Left(Render(0.2f)));
    // Stopped so that the next measurement holds only the routed source.
    plain.Stop();
    AudioSource& s = NewSource(noise);
    s.outputAudioMixerGroup = music;
    s.Play();
    EXPECT_NEAR(Rms(Left(Render(0.2f))) / alone, std::pow(10.0f, -6 / 20.0f), 0.01f);
    s.outputAudioMixerGroup = std::shared_ptr<AudioMixerGroup>(mixer, mixer->FindGroup("Quiet"));
    Render(0.01f);
    EXPECT_NEAR(Rms(Left(Render(0.2f))) / alone, std::pow(10.0f, -12 / 20.0f), 0.01f) << "its parent's too";
    // The source is still in Quiet, so this also shows that a change to the parent reaches a
    // child's sources while they play.
    mixer->SetFloat("musicVolCompensate", -80);
    Render(0.01f);
    EXPECT_LT(Rms(Left(Render(0.1f))), 1e-4f) << "-80 dB is silence";
}

TEST_F(MixerTest, TheMuffleTakesTheHighsDownAndLiftingItBringsThemBack) {
    AudioSource& s = NewSource(Describe({{"wave", "noise"}, {"freq", 48000}, {"duration", 5}, {"volume", 0.5}}));
    s.outputAudioMixerGroup = music;
    s.Play();
    // Each call uses up 0.25 s of the 5 s noise, so the three calls measure different stretches of
    // it.
    const auto highs = [&] {
        Render(0.05f);  // let the filter settle
        return EnergyAbove(Left(Render(0.2f)), 2000, kRate);
    };
    const double open = highs();
    // Also guards the division by `open` at the end.
    ASSERT_GT(open, 0);
    // The settings screen's muffle: low-pass 300 Hz, high-pass 100 Hz, -3.5 dB (louder than -6).
    mixer->SetFloat("musicLopass", 300);
    mixer->SetFloat("musicHipass", 100);
    mixer->SetFloat("musicVolCompensate", -3.5f);
    // Raising the volume from -6 to -3.5 dB multiplies the energy by about 1.8, so a drop to under
    // a quarter can only come from the filters.
    const double muffled = highs();
    EXPECT_LT(muffled, open * 0.25) << "open " << open << ", muffled " << muffled;
    // Clearing a parameter returns it to the value in the mixer's description, here 22000 Hz, 10
    // Hz and -6 dB.
    mixer->ClearFloat("musicLopass");
    mixer->ClearFloat("musicHipass");
    mixer->ClearFloat("musicVolCompensate");
    // Noise differs from block to block, hence the 15 percent.
    EXPECT_NEAR(highs() / open, 1.0, 0.15);
}

// Filter gives 0 when the group needs none. Both cut-offs are set in each case, so nothing carries
// over from the case before.
TEST_F(MixerTest, OnlyCutOffsAnEarCouldTellRunAFilter) {
    const struct {
        float lowPass, highPass;
        bool filtered;
    } cases[] = {{22000, 10, false}, {15000, 10, false}, {22000, 100, false},  // within 0.2 dB
                 {300, 10, true},    {22000, 200, true},  {300, 100, true}};
    for (const auto& c : cases) {
        mixer->SetFloat("musicLopass", c.lowPass);
        mixer->SetFloat("musicHipass", c.highPass);
        EXPECT_EQ(music->Filter() != 0, c.filtered) << "low-pass " << c.lowPass << ", high-pass " << c.highPass;
    }
}

// Fifty steps of 0.01 s are half of the tween: 22000 - 21700 / 2 = 11150 Hz. One step moves 217
// Hz, so a tolerance of 50 also catches a tween that is one step early or late.
TEST_F(MixerTest, TweensMoveAnExposedParameterAndDieWithTheirMixerTarget) {
    AudioTweens::SetFloat(*mixer, "musicLopass", 300, 1).SetEase(Ease::Linear);
    for (int i = 0; i < 50; ++i) engine_->Step(0.01f);
    float value = 0;
    ASSERT_TRUE(mixer->GetFloat("musicLopass", value));
    EXPECT_NEAR(value, 22000 + (300 - 22000) * 0.5f, 50);
    // The tween is found by the mixer it moves, and Kill returns how many were ended. The 60
    // further steps would have carried it to 300 Hz, so an unchanged value shows that it is gone.
    EXPECT_EQ(Tweens::Kill(mixer.get()), 1);
    for (int i = 0; i < 60; ++i) engine_->Step(0.01f);
    float after = 0;
    mixer->GetFloat("musicLopass", after);
    EXPECT_EQ(after, value);
}

// The name has a w that the exposed musicLopass lacks. Setting and then reading it gives one
// warning in total, and the failed read leaves v as it was.
TEST_F(MixerTest, AnUnknownParameterWarnsOnceAndChangesNothing) {
    LogCapture log;
    float v = 1;
    EXPECT_FALSE(mixer->SetFloat("musicLowpass", 300));
    EXPECT_FALSE(mixer->GetFloat("musicLowpass", v));
    EXPECT_EQ(v, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(AudioMixerAsset, BadDescriptionsAreRefusedWithTheReason) {
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {R"({"groups": []})", "no groups"},
        {R"({"groups": [{"name": "A"}, {"name": "B", "parent": "C"}]})", "not named before"},
        {R"({"groups": [{"name": "A"}, {"name": "A"}]})", "two groups"},
        {R"({"groups": [{"name": "A"}], "exposed": [{"name": "x", "group": "A", "property": "pan"}]})", "property"},
        {R"({"groups": [{"name": "A", "volume": "loud"}]})", "volume"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioMixer::FromJson(Json::parse(c.json), "m", error)) << c.json;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " -> " << error;
    }
}

}  // namespace
}  // namespace engine
