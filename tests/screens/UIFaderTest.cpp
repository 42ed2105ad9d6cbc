// The scene fader: the fade to cover, the one scene load it requests, the clear image in the new
// scene, ignored repeated requests, the tween kill switch and the one fader of the run.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DontDestroy.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/UIFader.h"

namespace {

// Drives the scene fader through whole scene changes at 60 steps a second, with three small
// registered scenes in place of the real ones. A request goes in through Var::ChangeScene or the
// fader itself, the image fades to cover, the load happens, and a frame later the image is clear
// and a new request counts. The builds map records how often each scene was built, which is how a
// repeated or wrong load shows. The fader found in Start is kept for the whole test, since it
// outlives the scenes.
class UIFaderTest : public testing::Test {
protected:
    void SetUp() override {
        // Each scene holds a fader, as the game scene does; later copies destroy themselves.
        for (const char* name : {"Start", "Next", "Other"})
            engine::SceneManager::Register(name, [this, name](engine::Scene&) {
                // Counted in the builder, so the number rises with each real load and not with
                // each request.
                ++builds[name];
                engine::GameObject& holder = engine::GameObject::Create("Fader");
                holder.AddComponent<engine::Image>();
                UIFader& fader = holder.AddComponent<UIFader>();
                fader.img = holder.GetComponent<engine::Image>();
            });
        engine::SceneManager::LoadScene("Start");
        fader = UIFader::Instance();
        ASSERT_TRUE(fader);
        Step(2);  // the fader's own first arm (damp 0) ends with nothing loaded
    }
    // The config is set through a static call and would otherwise carry the kill switch into the
    // next test.
    void TearDown() override { VorlixKit::SetGameConfig(VorlixKitGameConfig{}); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(1.0f / 60);
    }
    std::string Active() const { return engine::SceneManager::ActiveScene().Name(); }
    float ImageAlpha() const { return fader->img->color.a; }

    engine::Engine engine_;
    UIFader* fader = nullptr;
    // A scene that was never built reads as 0, because indexing a map adds a missing entry with a
    // zero count.
    std::map<std::string, int> builds;
};

TEST_F(UIFaderTest, FadesToCoverThenLoadsOnceAndClearsInTheNewScene) {
    EXPECT_EQ(builds["Start"], 1);
    Var::ChangeScene("Next", {0.2f, 0.1f, 0, 1}, 6.5f);
    int frames = 0;
    // The limit of 100 frames turns a fade that never covers into a failed check instead of an
    // endless loop.
    while (Active() == "Start" && frames < 100) {
        Step();
        ++frames;
        if (Active() == "Start") {
            EXPECT_LE(ImageAlpha(), 1.0f);
        }
    }
    // 21 frames at 1/60 s are 0.35 s; the other tests choose their step counts around this number.
    EXPECT_EQ(frames, 21) << "with damp 6.5 the screen is covered after about 0.35 s at 60 frames per second";
    EXPECT_EQ(builds["Next"], 1);
    EXPECT_EQ(UIFader::Instance(), fader) << "the first fader stays; the new scene's copy went";
    EXPECT_FLOAT_EQ(fader->img->color.r, 0.2f);

    Step();
    EXPECT_FLOAT_EQ(ImageAlpha(), 0) << "the new scene shows under a cleared image";
    EXPECT_FALSE(fader->start);
    // Another second of frames shows that the finished request does not load the scene again.
    Step(60);
    EXPECT_EQ(builds["Next"], 1);
}

TEST_F(UIFaderTest, RequestsWhileAChangeIsPendingAreIgnored) {
    Var::ChangeScene("Next", {0, 0, 0, 1}, 6.5f);
    Step(10);
    EXPECT_FALSE(fader->ChangeScene("Other", {1, 1, 1, 1}, 6.5f)) << "mid-fade";
    // 10 + 11 makes the 21 frames a fade with damp 6.5 takes, so this stops on the frame of the
    // load, before the change is over.
    Step(11);  // covered: the load of Next is requested
    EXPECT_EQ(Active(), "Next");
    EXPECT_EQ(builds["Next"], 1);
    EXPECT_EQ(builds["Other"], 0);

    Step();
    EXPECT_TRUE(fader->ChangeScene("Other", {1, 1, 1, 1}, 6.5f)) << "the change is over: a new request counts";
    Step(30);
    EXPECT_EQ(Active(), "Other");
}

TEST_F(UIFaderTest, TweensAreKilledBeforeTheLoadOnlyWhenTheRemoteSaysSo) {
    for (int kill : {0, 1}) {
        SCOPED_TRACE(kill);
        VorlixKitGameConfig config;
        config.performance_kill_tweens = kill;
        VorlixKit::SetGameConfig(config);
        bool killed = false;
        float value = 0;
        // It runs for 100 s and is kept on scene loads, so within 25 frames neither its own end
        // nor the load accounts for a kill; that leaves the remote switch.
        engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 100.0f)
            .SetKeepOnSceneLoad()
            .OnKill([&] { killed = true; });
        // The two rounds go to different scenes, so the second is a real change and not a request
        // for the scene already active.
        Var::ChangeScene(kill ? "Next" : "Other", {0, 0, 0, 1}, 6.5f);
        Step(25);
        EXPECT_EQ(killed, kill == 1);
        // Comes after the check because it sets killed as well, and before the end of the round
        // because the tween's callbacks refer to this round's locals.
        engine::Tweens::KillAll();
    }
}

TEST_F(UIFaderTest, AnUnknownSceneIsLoggedAndTheScreenClears) {
    engine::LogCapture log;
    Var::ChangeScene("Nowhere", {0, 0, 0, 1}, 6.5f);
    // 21 frames to cover and four more for the failed load to be logged and the image to clear.
    Step(25);
    EXPECT_TRUE(log.Contains("Nowhere", engine::LogLevel::Error));
    EXPECT_EQ(Active(), "Start");
    EXPECT_FLOAT_EQ(ImageAlpha(), 0);
    EXPECT_TRUE(fader->ChangeScene("Next", {0, 0, 0, 1}, 6.5f)) << "the fader takes requests again";
}

TEST_F(UIFaderTest, DontDestroyKeepsTheWholeTreeAcrossLoads) {
    engine::GameObject& kept = engine::GameObject::Create("Kept");
    // The component sits on the child, yet it is the parent that is checked: the whole tree has to
    // survive, not just the object that carries it.
    engine::GameObject::Create("Child", &kept.GetTransform()).AddComponent<DontDestroy>();
    engine::GameObject& dropped = engine::GameObject::Create("Dropped");
    engine::Ref<engine::GameObject> keptRef(&kept), droppedRef(&dropped);
    engine::SceneManager::LoadScene("Next");
    Step();
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(droppedRef);
}

}  // namespace
