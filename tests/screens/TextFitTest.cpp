// Every shipped label fits its box: each scene and template that holds a text is built at two
// window sizes (portrait 9:16 and a wider 3:4), and no text shows fewer lines than it has or
// runs wider than its rectangle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/GameBoot.h"

namespace {

namespace fs = std::filesystem;

// Asset paths (without ".json") of the files that hold a Text, scenes first.
std::vector<std::string> AssetsWithTexts(bool scenes) {
    std::vector<std::string> found;
    const fs::path root = SLOWMO_ASSET_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (text.find("\"type\": \"Text\"") == std::string::npos) continue;
        std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
        if (path.starts_with("Scenes/") == scenes) found.push_back(path);
    }
    return found;
}

// Why `text` does not fit its box, or empty when it does.
std::string Misfit(engine::Text& text) {
    engine::RectTransform* rect = text.Rect();
    if (text.text.empty() || !rect) return "";
    const engine::Text::Layout& layout = text.Lines();
    const engine::Vector2 box = rect->GetRect().Size();
    const int lines = int(layout.lines.size());
    if (text.VisibleLineCount() < lines)
        return "shows " + std::to_string(text.VisibleLineCount()) + " of its " + std::to_string(lines) + " lines";
    if (layout.width > box.x + 0.5f)
        return "is " + std::to_string(int(layout.width)) + " wide in a box " + std::to_string(int(box.x)) + " wide";
    if (layout.height > box.y + 0.5f)
        return "is " + std::to_string(int(layout.height)) + " high in a box " + std::to_string(int(box.y)) + " high";
    return "";
}

class TextFitTest : public testing::TestWithParam<engine::Vector2> {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    void SetUp() override {
        testsupport::StartGame();
        engine::Screen::SetResolution(int(GetParam().x), int(GetParam().y));
    }
    void TearDown() override {
        engine::Screen::Reset();
        engine::Sdk::Shutdown();
    }

    // Every text under the live roots, inactive ones included, that does not fit.
    static std::vector<std::string> Misfits(const std::string& asset) {
        engine::Canvas::ForceUpdateCanvases();
        std::vector<std::string> misfits;
        for (engine::Scene* scene : {&engine::SceneManager::PersistentScene(), &engine::SceneManager::ActiveScene()})
            for (engine::GameObject* root : scene->RootObjects())
                for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true))
                    if (const std::string why = Misfit(*text); !why.empty())
                        misfits.push_back(asset + ": '" + text->text + "' on " + text->GetGameObject().Path() + " " + why);
        return misfits;
    }

    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR, true}};
};

TEST_P(TextFitTest, EveryShippedSceneTextFitsItsBox) {
    const auto scenes = AssetsWithTexts(true);
    ASSERT_FALSE(scenes.empty());
    for (const std::string& path : scenes) {
        engine::SceneManager::LoadScene(path.substr(std::string("Scenes/").size()));
        engine_.Step(1.0f / 60);
        EXPECT_EQ(Misfits(path), std::vector<std::string>{});
    }
}

// Templates are built under a screen canvas, as the game places them.
TEST_P(TextFitTest, EveryShippedTemplateTextFitsItsBox) {
    for (const std::string& path : AssetsWithTexts(false)) {
        engine::GameObject& canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::LogCapture log;
        ASSERT_TRUE(engine::Instantiate(engine::Resources::Load<engine::Template>(path), &canvas.GetTransform()))
            << path << "\n" << log.Text();
        engine_.Step(1.0f / 60);
        EXPECT_EQ(Misfits(path), std::vector<std::string>{});
        engine::DestroyImmediate(&canvas);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, TextFitTest, testing::Values(engine::Vector2(540, 960), engine::Vector2(1200, 1600)),
                         [](const auto& info) {
                             return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });

}  // namespace
