/*
 * Checks that sources keep correct time when nothing is mixed. With the null output the play head
 * moves when the engine steps, so the tests step by 10 ms and read IsPlaying and Time instead of
 * measuring sound. Results can be off by about one step, which the tolerances allow for.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The null output: silent, yet a source plays for as long as its clip lasts at its pitch.
class NullOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<Engine>();
        // Captures only what opening the output logs. The given reason has to appear there, and a
        // null output that was asked for is no cause for a warning.
        LogCapture log;
        Audio::Settings settings;
        settings.output = Audio::Output::Null;
        settings.nullReason = "headless";
        EXPECT_EQ(Audio::Open(settings), Audio::Output::Null);
        EXPECT_EQ(log.Count(LogLevel::Debug), 1);
        EXPECT_TRUE(log.Contains("headless", LogLevel::Info));
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
    void TearDown() override {
        engine_.reset();
        Audio::Close();
    }
    // Seconds until the source stops, stepping the engine by 10 ms.
    float PlayedFor(AudioSource& s, float limit = 5) {
        // The limit ends the loop for a source that would never stop, such as a looping or held
        // one.
        float t = 0;
        while (s.IsPlaying() && t < limit) {
            engine_->Step(0.01f);
            t += 0.01f;
        }
        return t;
    }
    std::unique_ptr<Engine> engine_;
};

TEST_F(NullOutputTest, ASourceKeepsTimeAsIfItWereHeard) {
    const auto clip = Describe({{"duration", 0.5}});
    // A clip lasts its length divided by the size of the pitch: 0.5 / 2 = 0.25 s. The sign changes
    // only the direction.
    const struct {
        float pitch, lasts;
    } cases[] = {{1, 0.5f}, {2, 0.25f}, {0.5f, 1}, {-1, 0.5f}};
    for (const auto& c : cases) {
        AudioSource& s = GameObject::Create("S").AddComponent<AudioSource>();
        s.clip = clip;
        s.pitch = c.pitch;
        s.Play();
        EXPECT_TRUE(s.IsPlaying());
        EXPECT_NEAR(PlayedFor(s), c.lasts, 0.015f) << "pitch " << c.pitch;
    }
}

TEST_F(NullOutputTest, ThePlayHeadMovesOnUnscaledTimeLoopsAndHolds) {
    AudioSource& s = GameObject::Create("S").AddComponent<AudioSource>();
    s.clip = Describe({{"duration", 0.5}});
    s.loop = true;
    Time::SetTimeScale(0.1f);  // slow motion does not slow a source down
    s.Play();
    for (int i = 0; i < 70; ++i) engine_->Step(0.01f);
    EXPECT_TRUE(s.IsPlaying());
    // 0.7 s of steps in a 0.5 s loop leave the head at 0.2. On scaled time it would be at only
    // 0.07.
    EXPECT_NEAR(s.Time(), 0.2f, 0.011f);
    s.pitch = 0;  // held
    for (int i = 0; i < 30; ++i) engine_->Step(0.01f);
    EXPECT_NEAR(s.Time(), 0.2f, 0.011f);
    EXPECT_TRUE(s.IsPlaying());
    s.loop = false;
    s.pitch = 1;
    // With looping off, the source plays on from 0.2 to the clip's end, 0.3 s more.
    EXPECT_NEAR(PlayedFor(s), 0.3f, 0.015f);
}

// Play without a clip leaves the source stopped, and a null one-shot is ignored. The step shows
// that a placed source also gets through a frame without a listener.
TEST_F(NullOutputTest, ACameraOrListenerNeedNotExistAndAClipNeedNotBeSet) {
    AudioSource& s = GameObject::Create("S").AddComponent<AudioSource>();
    s.spatialBlend = 1;
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
    s.PlayOneShot(nullptr);
    engine_->Step(0.01f);
    EXPECT_EQ(s.Time(), 0);
}

}  // namespace
}  // namespace engine
