// The settings screen in the shipped game scene: opened from home, its rows, the switches it holds,
// the music muffle while it is open, the rows that depend on the device and the SDK, the social pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "foundation/AudioManager.h"
#include "foundation/GameResources.h"
#include "foundation/OnOffButton.h"
#include "foundation/Platform.h"
#include "foundation/TapticEngine.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "screens/UIController.h"
#include "screens/UISettings.h"
#include "support/GameBoot.h"

namespace {

// Loads the game scene at a fixed 60 steps a second, finds its settings screen, and reads back
// rows, switches, mixer values and opened pages after clicks sent straight to the buttons. Load
// comes first in a test because it fills settings_, which Row searches from. Conditions that come
// from the device, the remote config or the SDK are put in place before Load; the test then shows
// the screen and steps a frame before it reads the rows. FakeBridge answers the haptics question
// with a chosen value and notes requested pages in a list owned by the test, since the bridge
// itself is handed over to Device. TearDown takes the bridge away and shuts the SDK down, so
// neither reaches the next test.
struct FakeBridge : engine::PlatformBridge {
    bool haptics = false;
    std::vector<std::string>* opened;
    explicit FakeBridge(std::vector<std::string>* pages, bool withHaptics) : haptics(withHaptics), opened(pages) {}
    bool HapticsSupported() override { return haptics; }
    void Haptic(engine::HapticKind) override {}
    bool OpenPage(const std::string& url) override {
        opened->push_back(url);
        return true;
    }
};

class SettingsPanelTest : public testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    void SetUp() override {
        testsupport::StartGame();
        TapticEngine::Reset();
    }
    void TearDown() override {
        engine::Device::SetBridge(nullptr);
        TapticEngine::Reset();
        engine::Sdk::Shutdown();
    }
    // Leaves settings_ pointing into the newly loaded scene, so a test that loads again must fetch
    // its rows again too. The single step gives the scene one frame before the panel is looked up.
    void Load() {
        engine::SceneManager::LoadScene("Gameplay");
        Step();
        ASSERT_TRUE(UIController::Instance());
        settings_ = UIController::Instance()->GetPanel<UISettings>(UI::Settings);
        ASSERT_NE(settings_, nullptr) << "the scene holds the settings screen as panel 10";
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(1.0f / 60);
    }
    // Paths start below the panel's Box child, as in "Music/Switch/On". A missing row gives null,
    // while a hidden one is still found, which lets the tests check ActiveSelf on it.
    engine::GameObject* Row(const std::string& path) const {
        engine::Transform* t = settings_->GetTransform().Find("Box/" + path);
        return t ? &t->GetGameObject() : nullptr;
    }
    // Invokes the button's listeners directly, with no pointer, hit test or frame in between, so
    // whatever a listener does at once can be checked on the next line. The object must have a
    // Button.
    static void Click(engine::GameObject& o) { o.GetComponent<engine::Button>()->onClick.Invoke(); }
    // The order is low-pass, high-pass, volume compensation; the expected vectors in the tests are
    // written in the same order.
    std::vector<float> Mixer() const {
        std::vector<float> v(3);
        engine::AudioMixer& m = *GameResources::Instance()->mixer;
        m.GetFloat("musicLopass", v[0]);
        m.GetFloat("musicHipass", v[1]);
        m.GetFloat("musicVolCompensate", v[2]);
        return v;
    }

    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR, true}};
    UISettings* settings_ = nullptr;
};

TEST_F(SettingsPanelTest, OpensFromHomeWithItsRowsAndMufflesTheMusicWhileOpen) {
    Load();
    // 90 frames are 1.5 s; a change of the mixer still running from the load would mix with the
    // one measured below.
    Step(90);  // the set-up's unmuffle has run its course
    EXPECT_FALSE(settings_->GetGameObject().ActiveSelf());
    engine::Transform* button = UIController::Instance()->GetTransform().Find("Gameplay/SettingsButton");
    ASSERT_TRUE(button) << "home has a settings button";
    Click(button->GetGameObject());
    Step();
    ASSERT_TRUE(settings_->GetGameObject().ActiveSelf());

    for (const char* row : {"Sound/Switch", "Music/Switch", "Vibration/Switch", "Consent", "Close"})
        EXPECT_NE(Row(row), nullptr) << row;
    EXPECT_NE(Row("Sound/Switch")->GetComponent<SoundsButton>(), nullptr);
    EXPECT_NE(Row("Music/Switch")->GetComponent<MusicButton>(), nullptr);
    EXPECT_NE(Row("Vibration/Switch")->GetComponent<VibrateButton>(), nullptr);
    EXPECT_FALSE(Row("Vibration")->ActiveSelf()) << "the desktop has no haptics";
    EXPECT_TRUE(Row("Consent")->ActiveSelf()) << "consent rules apply by default";
    EXPECT_FALSE(Row("NoConnection")->ActiveSelf());
    // The number in the object's name must equal the button's page field, because the social pages
    // test clicks by name and expects the addresses by page number.
    for (int page = 0; page < 4; ++page) {
        engine::GameObject* social = Row("Social/Social" + std::to_string(page));
        ASSERT_NE(social, nullptr);
        EXPECT_EQ(social->GetComponent<SocialButton>()->page, page);
    }

    // About 1.7 s, long enough for the change to end: the comparison is exact, so a value still on
    // its way to 300 would fail.
    Step(100);
    EXPECT_EQ(Mixer(), (std::vector<float>{300, 100, -3.5f})) << "muffled while open";
    Click(*Row("Close"));
    // The close gets 70 frames, about 1.2 s, to hide the panel and bring all three mixer values
    // fully back.
    Step(70);
    EXPECT_FALSE(settings_->GetGameObject().ActiveSelf());
    EXPECT_EQ(Mixer(), (std::vector<float>{22000, 10, -11.4f})) << "restored once closed";
}

TEST_F(SettingsPanelTest, TheSwitchesStoreTheirStateAndReachTheMusicAtOnce) {
    Load();
    settings_->Show();
    Step();
    Veltro::AudioManager* audio = Veltro::AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    engine::GameObject& music = *Row("Music/Switch");
    // Read before the first click, so the volume expected at the end comes from the authored
    // setting and not from anything the switch has written.
    const float authored = audio->defaultMusicVolume;
    // No Step follows the clicks in this test: the stored flag, the volume, the sprite and the On
    // and Off marks must all change inside the click itself.
    Click(music);
    EXPECT_FALSE(Var::GetMusicEnabled());
    EXPECT_EQ(audio->music->volume, 0);
    EXPECT_EQ(music.GetComponent<engine::Image>()->sprite, music.GetComponent<OnOffButton>()->disabledSprite);
    EXPECT_FALSE(Row("Music/Switch/On")->ActiveSelf());
    EXPECT_TRUE(Row("Music/Switch/Off")->ActiveSelf());
    Click(*Row("Sound/Switch"));
    EXPECT_FALSE(Var::GetSoundsEnabled());
    EXPECT_EQ(audio->soundVolume, 0);
    Click(music);
    // Switching back on gives the authored volume times the current fade factor; with 0.8 and a
    // factor of 0.5, for example, that would be 0.4.
    EXPECT_FLOAT_EQ(audio->music->volume, authored * audio->musicFadeVolume);
}

TEST_F(SettingsPanelTest, TheVibrationRowNeedsHapticsAndTheRemoteSwitch) {
    std::vector<std::string> opened;
    // The row shows when both conditions hold; the other two cases each take one of them away.
    const struct {
        bool haptics;
        int remote;
        bool shown;
    } cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}};
    for (const auto& c : cases) {
        engine::Device::SetBridge(std::make_unique<FakeBridge>(&opened, c.haptics));
        // The bridge, this reset and the remote value all come before Load, so the screen is built
        // and shown under this case's conditions and not those of the case before.
        TapticEngine::Reset();
        // Works on a copy of the current config, so taptic_enabled is the one value that differs.
        VorlixKitGameConfig remote = VorlixKit::gameConfig();
        remote.taptic_enabled = c.remote;
        VorlixKit::SetGameConfig(remote);
        Load();
        settings_->Show();
        Step();
        EXPECT_EQ(Row("Vibration")->ActiveSelf(), c.shown) << "haptics " << c.haptics << ", remote " << c.remote;
    }
}

TEST_F(SettingsPanelTest, TheConsentRowHidesWhereConsentRulesDoNotApply) {
    const std::filesystem::path account = std::filesystem::path(testing::TempDir()) / "sdk_no_gdpr.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Start is given the path.
    std::ofstream(account) << R"({"gdprApplicable": false})";
    engine::Sdk::Start({std::filesystem::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json", account});
    Load();
    settings_->Show();
    Step();
    EXPECT_FALSE(Row("Consent")->ActiveSelf());
    std::filesystem::remove(account);
}

TEST_F(SettingsPanelTest, TheSocialButtonsOpenTheFourPagesInTheirOrder) {
    std::vector<std::string> opened;
    engine::Device::SetBridge(std::make_unique<FakeBridge>(&opened, false));
    Load();
    settings_->Show();
    Step();
    for (int page = 0; page < 4; ++page) Click(*Row("Social/Social" + std::to_string(page)));
    std::vector<std::string> expected;
    for (int page = 0; page < 4; ++page) expected.push_back(Platform::SocialPageAddress(page));
    EXPECT_EQ(opened, expected);
    // The expected list comes from the same address function the game can use, so these two checks
    // tie the first and last entries to fixed text; a reordered list would fail here.
    EXPECT_NE(expected[0].find("dravik"), std::string::npos);
    EXPECT_NE(expected[3].find("vorlixgames"), std::string::npos);
}

}  // namespace
