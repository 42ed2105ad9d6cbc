// The sound, music and vibration switches and the haptic taps: the stored state, what the button
// shows, what reaches the audio manager, and when the platform is asked to vibrate.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Image.h"
#include "foundation/AudioManager.h"
#include "foundation/OnOffButton.h"
#include "foundation/TapticEngine.h"
#include "foundation/Var.h"

namespace {

struct FakeBridge : engine::PlatformBridge {
    bool supported = true;
    bool throws = false;
    int asked = 0, taps = 0;
    bool HapticsSupported() override {
        // Counting comes before the throw here and in Haptic, so a call that fails is still
        // counted.
        ++asked;
        if (throws) throw std::runtime_error("no vibrator service");
        return supported;
    }
    void Haptic(engine::HapticKind) override {
        ++taps;
        if (throws) throw std::runtime_error("no vibrator service");
    }
    bool OpenPage(const std::string&) override { return true; }
};

class SwitchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TapticEngine::Reset();
        auto fake = std::make_unique<FakeBridge>();
        // The plain pointer is taken before the move hands ownership to the device; it may be used
        // only until the bridge is replaced.
        bridge = fake.get();
        engine::Device::SetBridge(std::move(fake));
        engine::GameObject& object = engine::GameObject::Create("AudioManager");
        music = &object.AddComponent<engine::AudioSource>();
        // Set before the manager is added, since 0.7 is the volume the music must return to after
        // being switched off and on.
        music->volume = 0.7f;
        music->playOnAwake = false;
        manager = &object.AddComponent<Veltro::AudioManager>();
        engine_.Step(0.01f);
    }
    void TearDown() override {
        engine::Device::SetBridge(nullptr);
        TapticEngine::Reset();
    }
    // A switch object as the settings screen holds it: image, on/off texts, the switch itself.
    template <class Switch> Switch& MakeSwitch() {
        engine::GameObject& o = engine::GameObject::Create("Switch");
        o.AddComponent<engine::Image>();
        OnOffButton& onOff = o.AddComponent<OnOffButton>();
        onOff.enabledSprite = "UI/switch_on";
        onOff.disabledSprite = "UI/switch_off";
        onOff.useText = true;
        onOff.onText = &engine::GameObject::Create("On");
        onOff.offText = &engine::GameObject::Create("Off");
        // The switch goes on last, so the image, the sprites and both texts are already in place
        // when it first shows its state.
        return o.AddComponent<Switch>();
    }
    // The sprite decides the answer and both texts are checked against it, so a switch that
    // updates only part of itself fails.
    static bool ShowsOn(const engine::Component& c) {
        const OnOffButton* onOff = c.GetComponent<OnOffButton>();
        const bool on = c.GetComponent<engine::Image>()->sprite == "UI/switch_on";
        EXPECT_EQ(onOff->onText->ActiveSelf(), on);
        EXPECT_EQ(onOff->offText->ActiveSelf(), !on);
        return on;
    }

    engine::Engine engine_;
    FakeBridge* bridge = nullptr;
    engine::AudioSource* music = nullptr;
    Veltro::AudioManager* manager = nullptr;
};

TEST_F(SwitchesTest, EachSwitchInvertsItsStoredStateShowsItAndTellsTheManager) {
    SoundsButton& sounds = MakeSwitch<SoundsButton>();
    MusicButton& musicButton = MakeSwitch<MusicButton>();
    VibrateButton& vibrate = MakeSwitch<VibrateButton>();
    EXPECT_TRUE(ShowsOn(sounds) && ShowsOn(musicButton) && ShowsOn(vibrate)) << "all on by default";

    sounds.OnSoundsButtonClick();
    EXPECT_FALSE(Var::GetSoundsEnabled());
    EXPECT_FALSE(ShowsOn(sounds));
    EXPECT_EQ(manager->soundVolume, 0);
    musicButton.OnMusicButtonClicked();
    EXPECT_FALSE(Var::GetMusicEnabled());
    EXPECT_FALSE(ShowsOn(musicButton));
    EXPECT_EQ(music->volume, 0) << "the music goes silent at once";
    vibrate.OnVibrateButtonClick();
    EXPECT_FALSE(Var::GetVibrateEnabled());
    EXPECT_FALSE(ShowsOn(vibrate));

    musicButton.OnMusicButtonClicked();
    EXPECT_FLOAT_EQ(music->volume, 0.7f) << "back to the music's own volume";
    sounds.OnSoundsButtonClick();
    EXPECT_EQ(manager->soundVolume, 1);

    // Shown afresh from the store whenever enabled.
    Var::SetVibrationEnabled(1);
    // Writing the store directly does not touch the switch, which still shows off; disabling and
    // enabling it makes it read the store again.
    vibrate.SetEnabled(false);
    vibrate.SetEnabled(true);
    EXPECT_TRUE(ShowsOn(vibrate));
}

TEST_F(SwitchesTest, ATapReachesThePlatformOnlyWithHapticsAndTheSwitchOn) {
    const struct {
        bool supported, vibration;
        int taps;
    } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}, {false, false, 0}};
    for (const auto& c : cases) {
        // Without this the third row would still use the support found in the first row and would
        // tap although the fake now says false.
        TapticEngine::Reset();
        bridge->supported = c.supported;
        bridge->taps = 0;
        Var::SetVibrationEnabled(c.vibration ? 1 : 0);
        TapticEngine::TriggerLight();
        EXPECT_EQ(bridge->taps, c.taps) << "supported " << c.supported << ", vibration " << c.vibration;
    }
}

TEST_F(SwitchesTest, SupportIsAskedOnceAndEveryKindGivesOneTap) {
    const std::function<void()> kinds[] = {TapticEngine::TriggerWarning, TapticEngine::TriggerError,
                                           TapticEngine::TriggerSuccess, TapticEngine::TriggerLight,
                                           TapticEngine::TriggerMedium,  TapticEngine::TriggerHeavy,
                                           TapticEngine::TriggerSelectionChange,
                                           [] { TapticEngine::Trigger(2); }, [] { TapticEngine::Trigger(7); }};
    // Seven named triggers and two numbered ones make the nine taps, while the support question is
    // put to the bridge just once.
    for (const auto& k : kinds) k();
    EXPECT_EQ(bridge->taps, 9);
    EXPECT_EQ(bridge->asked, 1);
}

TEST_F(SwitchesTest, APlatformErrorCountsAsNoHapticsAndIsSwallowed) {
    bridge->throws = true;
    EXPECT_NO_THROW(TapticEngine::TriggerHeavy());
    EXPECT_FALSE(TapticEngine::isHapticSupported());
    // The count is raised before Haptic throws, so 0 proves that the failed support question
    // stopped the tap earlier.
    EXPECT_EQ(bridge->taps, 0);
    TapticEngine::Reset();
    bridge->throws = false;
    // This call also stores the answer true, so the next throw comes from the tap and not from the
    // support question.
    ASSERT_TRUE(TapticEngine::isHapticSupported());
    bridge->throws = true;
    EXPECT_NO_THROW(TapticEngine::TriggerError()) << "an error during the tap itself";
}

TEST_F(SwitchesTest, TheDesktopHasNoHapticsSoNoTapIsMade) {
    // The fake is given up here, so `bridge` must not be read afterwards and the test can ask only
    // for support.
    engine::Device::SetBridge(nullptr);
    TapticEngine::Reset();
    EXPECT_FALSE(TapticEngine::isHapticSupported());
}

}  // namespace
