// Sound effects through the audio manager, on the null output with the engine's fake clock: the
// clip choice, the delay and concurrency rules, the pools, the switches and the music.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "foundation/AudioManager.h"
#include "foundation/SoundEffect.h"

namespace {

using engine::AudioSource;
using Veltro::AudioManager;

// A clip of `seconds` (heard by nobody: the output is null, yet a source plays for its length).
std::shared_ptr<engine::AudioClip> Clip(float seconds, const char* name = "c") {
    // The length turns into 8000 mono samples for each second, so 0.5 s gives 4000 samples. Tests
    // that wait for a sound to end rely on this length.
    return engine::AudioClip::FromSamples(name, std::vector<std::int16_t>(std::size_t(seconds * 8000), 100), 1, 8000);
}

// One object carries both the music source and the manager, and a test moves time on by itself
// through Steps. SetUp leaves the clock one frame of 0.01 s past zero, which the minimum delay
// test counts on.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the random clip choices the same on each run.
        engine::Random::InitState(7);
        engine::GameObject& object = engine::GameObject::Create("AudioManager");
        // The music source is complete before the manager joins it and before the first frame
        // runs. Its volume of 0.8 is the value that the switch and fade tests expect to get back.
        music = &object.AddComponent<AudioSource>();
        music->volume = 0.8f;
        music->loop = true;
        music->playOnAwake = false;
        music->clip = Clip(5, "main");
        manager = &object.AddComponent<AudioManager>();
        engine.Step(0.01f);  // Start: the music plays
    }
    // Settings that a test does not touch keep the effect's defaults. Each clip is a separate
    // object, so comparing clip pointers tells which index was played.
    std::shared_ptr<SoundEffect> Effect(int clips = 1, float seconds = 1) {
        auto e = std::make_shared<SoundEffect>("fx");
        for (int i = 0; i < clips; ++i) e->clips.push_back(Clip(seconds));
        return e;
    }
    // Plays every `interval` seconds (stepping in between) and lists the clip indices played.
    std::vector<int> Indices(SoundEffect& e, int plays, float interval) {
        std::vector<int> out;
        for (int i = 0; i < plays; ++i) {
            // A refused play adds no entry, so the list can be shorter than `plays`. The index is
            // read right after the play, before another one can change it.
            if (e.Play()) out.push_back(e.lastIndex);
            // The wait also follows the last play, so a caller starts with `interval` seconds
            // already gone since then.
            Steps(interval);
        }
        return out;
    }
    void Steps(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, because the float division may land just
        // under a whole number and the cast would then lose a frame. 0.05 s gives 5 frames.
        for (int i = 0; i < int(seconds / 0.01f + 0.5f); ++i) engine.Step(0.01f);
    }
    // The member shares its name with the namespace. A name before :: is looked up among
    // namespaces, types and templates, so engine::Random still works beside engine.Step.
    engine::Engine engine;
    AudioSource* music = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, IsTheOneInstanceAndSurvivesItsDuplicates) {
    EXPECT_EQ(AudioManager::Instance(), manager);
    engine::GameObject::Create("Second").AddComponent<AudioManager>();
    // A frame runs before the second check, so that start-up or end-of-frame work of the duplicate
    // has had its turn.
    engine.Step(0.01f);
    EXPECT_EQ(AudioManager::Instance(), manager);
    ASSERT_TRUE(manager->sourcesGO);
    EXPECT_EQ(manager->sourcesGO->Name(), "AUDIO_SOURCES");
    EXPECT_EQ(engine::Audio::GetConfiguration().dspBufferSize, 512);
}

TEST_F(AudioManagerTest, APlayWithinTheMinimumDelayIsDropped) {
    auto e = Effect();
    e->minDelay = 0.1f;
    // With no concurrency rule, the delay is what decides each play here. The clock reads about
    // 0.01 s at the first try, 0.11 at the second, 0.16 after the next wait and 0.22 at the end.
    e->concurrentLimit = SoundEffect::ConcurrentLimit::None;
    EXPECT_FALSE(e->Play()) << "the last play counts from 0 until the first";
    Steps(0.1f);
    EXPECT_TRUE(e->Play());
    EXPECT_FALSE(e->Play()) << "the same frame";
    Steps(0.05f);
    EXPECT_FALSE(e->Play());
    Steps(0.06f);
    // 0.11 s have passed since the last successful play. Had the refused try at 0.16 s restarted
    // the delay, just 0.06 s would count and this play would be dropped too.
    EXPECT_TRUE(e->Play());
}

TEST_F(AudioManagerTest, DontPlayRefusesAtItsLimitUntilASourceEnds) {
    auto e = Effect(1, 0.5f);
    e->concurrentLimit = SoundEffect::ConcurrentLimit::DontPlay;
    e->maxConcurrentSounds = 2;
    EXPECT_TRUE(e->Play());
    EXPECT_TRUE(e->Play());
    EXPECT_FALSE(e->Play());
    EXPECT_FALSE(manager->IsBelowConcurrentLimit(*e));
    // Both clips last 0.5 s, so after 0.6 s neither counts against the limit of 2.
    Steps(0.6f);
    EXPECT_TRUE(e->Play());
}

TEST_F(AudioManagerTest, RestartOldestPlaysTheNewClipOnTheSourceThatHasPlayedLongest) {
    auto e = Effect(2);
    e->concurrentLimit = SoundEffect::ConcurrentLimit::RestartOldest;
    e->maxConcurrentSounds = 1;
    AudioSource* first = e->Play(0);
    Steps(0.3f);
    const std::size_t pool = manager->audioSources.size();
    // The first clip lasts 1 s and is 0.3 s in, so the limit of 1 is reached. The time is checked
    // before another frame, while the restarted source still stands at zero.
    AudioSource* second = e->Play(1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->clip, e->clips[1]);
    EXPECT_NEAR(second->Time(), 0, 1e-6) << "from the start";
    EXPECT_EQ(manager->audioSources.size(), pool) << "nothing allocated at the limit";
}

TEST_F(AudioManagerTest, RestartOldestTakesAnIdleSourceFirstElseTheOneThatHasPlayedLongest) {
    // Clips of 5 s outlast the whole test, so a source becomes idle here by being stopped and not
    // by running out.
    auto e = Effect(1, 5);
    e->concurrentLimit = SoundEffect::ConcurrentLimit::RestartOldest;
    e->maxConcurrentSounds = 3;
    AudioSource* a = e->Play();
    Steps(0.2f);
    AudioSource* b = e->Play();
    Steps(0.2f);
    AudioSource* c = e->Play();
    Steps(0.2f);
    ASSERT_TRUE(a && b && c);
    ASSERT_TRUE(a != b && b != c && a != c);
    EXPECT_EQ(e->Play(), a) << "0.6 s against 0.4 and 0.2";
    Steps(0.2f);
    EXPECT_EQ(e->Play(), b) << "b 0.6 s, c 0.4, a restarted 0.2 s ago";
    // Lowering the limit to 2 keeps the effect at its limit once c stops. At 3, the two playing
    // sources would be below it and the choice made at the limit would not be tested.
    e->maxConcurrentSounds = 2;
    c->Stop();  // a and b play, at the limit; c, last of the three, is idle
    EXPECT_EQ(e->Play(), c);
}

TEST_F(AudioManagerTest, SequentialAutoResetStaysOnTheLastClipUntilAPause) {
    auto e = Effect(3);
    e->mode = SoundEffect::Mode::SequentialAutoReset;
    e->sequentialResetTime = 1;
    e->concurrentLimit = SoundEffect::ConcurrentLimit::None;
    EXPECT_EQ(Indices(*e, 5, 0.5f), (std::vector<int>{0, 1, 2, 2, 2}));
    // Together with the 0.5 s wait that ends Indices, this makes 1.5 s since the last play, more
    // than the reset time of 1 s. The 0.5 s gaps before were shorter, so the sequence held at clip
    // 2.
    Steps(1.0f);
    EXPECT_EQ(Indices(*e, 2, 0.5f), (std::vector<int>{0, 1}));
}

TEST_F(AudioManagerTest, RandomNonLastNeverRepeatsAndWithOneClipGivesThatClip) {
    auto one = Effect(1);
    one->mode = SoundEffect::Mode::RandomNonLast;
    EXPECT_EQ(Indices(*one, 3, 0.01f), (std::vector<int>{0, 0, 0}));
    auto three = Effect(3);
    three->mode = SoundEffect::Mode::RandomNonLast;
    const std::vector<int> picks = Indices(*three, 30, 0.01f);
    // The comparison of neighbours below means something only if no play was dropped, since a gap
    // in the list would put together picks that did not follow each other.
    ASSERT_EQ(picks.size(), 30u);
    for (std::size_t i = 1; i < picks.size(); ++i) EXPECT_NE(picks[i], picks[i - 1]);
}

TEST_F(AudioManagerTest, APlaySetsTheSourceFromTheEffectAndReusesFreeSources) {
    auto e = Effect();
    e->volume = 0.5f;
    e->pitch = 7;  // clamped
    e->looping = true;
    AudioSource* s = e->Play();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_FLOAT_EQ(s->pitch, 3);
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(&s->GetGameObject(), manager->sourcesGO.Get());
    // A looping source does not run out, so it has to be stopped before it can be free. The pool
    // is shared: another effect then gets the same source.
    s->Stop();
    auto other = Effect();
    EXPECT_EQ(other->Play(), s) << "a source that does not play is taken again";
    EXPECT_EQ(manager->audioSources.size(), 1u);
    EXPECT_NE(e->Play(), s) << "a busy pool grows";
    EXPECT_EQ(manager->audioSources.size(), 2u);
}

TEST_F(AudioManagerTest, APositionalPlayStandsAtItsPlaceOnASourceOfItsOwn) {
    auto e = Effect(2);
    e->Play3D({5, 1, 2}, 0.5f);
    ASSERT_EQ(manager->audioSources3D.size(), 1u);
    // The positional source is taken from its pool. It needs an object of its own because its
    // place is that object's position, while the flat sources share one object.
    AudioSource* s = manager->audioSources3D[0].Get();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->spatialBlend, 1);
    EXPECT_FLOAT_EQ(s->pitch, 0.5f);
    EXPECT_NEAR(glm::distance(s->GetTransform().Position(), engine::Vector3(5, 1, 2)), 0, 1e-4);
    EXPECT_NE(&s->GetGameObject(), manager->sourcesGO.Get());
    e->StopAll();
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioManagerTest, TimePitchedSourcesFollowTheTimeScaleWithinTheirLimits) {
    auto e = Effect();
    e->pitchDependandOnTime = true;
    e->pitchTimeMultiplier = 2;
    e->minPitch = 0.3f;
    e->maxPitch = 1.5f;
    AudioSource* s = e->Play();
    ASSERT_EQ(manager->timeAudioSources.size(), 1u);
    EXPECT_EQ(manager->timeAudioSources[0].Get(), s);
    // The expected pitch is the time scale times 2, held between 0.3 and 1.5: scale 1 gives 2 and
    // is cut to 1.5, 0.5 gives 1, and 0.1 gives 0.2 and is raised to 0.3.
    const struct {
        float scale, pitch;
    } cases[] = {{1, 1.5f}, {0.5f, 1}, {0.1f, 0.3f}, {0, 0.3f}};
    for (const auto& c : cases) {
        engine::Time::SetTimeScale(c.scale);
        // The pitch is brought up to date during a frame, not when the scale is set. At scale 0
        // the frame must still do so.
        engine.Step(0.01f);
        EXPECT_FLOAT_EQ(s->pitch, c.pitch) << "time scale " << c.scale;
    }
}

TEST_F(AudioManagerTest, TheSoundSwitchReachesOnlyLaterPlaysAndTheMusicSwitchActsAtOnce) {
    auto e = Effect();
    AudioSource* before = e->Play();
    manager->OnSoundStateChanged(false);
    EXPECT_FLOAT_EQ(before->volume, 1) << "a sound already playing goes on";
    Steps(0.01f);
    // The effect is a temporary and is gone after this statement, while the source stays usable.
    // Switched-off sound still takes a source and plays at volume 0.
    AudioSource* after = Effect()->Play();
    ASSERT_TRUE(after);
    EXPECT_FLOAT_EQ(after->volume, 0);

    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    manager->OnMusicStateChanged(false);
    EXPECT_FLOAT_EQ(music->volume, 0);
    EXPECT_TRUE(manager->IsMusicMuted());
    manager->OnMusicStateChanged(true);
    EXPECT_FLOAT_EQ(music->volume, 0.8f) << "the authored volume";
    EXPECT_FALSE(manager->IsMusicMuted());
}

TEST_F(AudioManagerTest, ChangeMusicFadesOutSwapsTheClipAfterTheDelayAndFadesIn) {
    const auto old = music->clip;
    manager->ChangeMusic(0.5f, 1, old);
    Steps(0.2f);
    EXPECT_FLOAT_EQ(manager->musicFadeVolume, 1) << "the same clip changes nothing";

    const auto next = Clip(5, "bonus");
    manager->ChangeMusic(0.5f, 1, next);
    // The swap is due 0.5 s after the call: at 0.4 s the old clip is still there, at 0.6 s the new
    // one. The last wait reaches 2.1 s, past the end of the 1 s fade in.
    Steps(0.4f);
    EXPECT_EQ(music->clip, old);
    EXPECT_LT(manager->musicFadeVolume, 1);
    // The fade is a factor on the authored volume and does not replace it, so 0.8 can be reached
    // again exactly.
    EXPECT_FLOAT_EQ(music->volume, 0.8f * manager->musicFadeVolume);
    Steps(0.2f);
    EXPECT_EQ(music->clip, next);
    EXPECT_TRUE(music->IsPlaying());
    Steps(1.5f);
    EXPECT_FLOAT_EQ(manager->musicFadeVolume, 1);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
}

TEST_F(AudioManagerTest, AnEffectWithoutClipsWarnsOnceAndPlaysNothing) {
    engine::LogCapture log;
    SoundEffect empty("silentOne");
    EXPECT_FALSE(empty.Play());
    // The play by index and the positional play share the one warning with the plain play, and
    // none of them may take a source from the pool.
    EXPECT_FALSE(empty.Play(0));
    empty.Play3D({0, 0, 0}, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Trying to play sound effect silentOne, but no clips are assigned"));
    EXPECT_TRUE(manager->audioSources.empty());
}

TEST_F(AudioManagerTest, AnEffectThatGoesAwayIsNoLongerCountedOnItsSources) {
    auto e = Effect();
    e->concurrentLimit = SoundEffect::ConcurrentLimit::DontPlay;
    AudioSource* s = e->Play();
    // Dropping the last pointer destroys the effect while its source is still playing. The map
    // keeps the entry for the source but must clear its effect pointer, or it would dangle.
    e.reset();
    ASSERT_EQ(manager->sourceEffectMap.size(), 1u);
    EXPECT_EQ(manager->sourceEffectMap[0].source, s);
    EXPECT_EQ(manager->sourceEffectMap[0].effect, nullptr);
    engine.Step(0.01f);  // no time-pitched source reads the gone effect
}

}  // namespace
