// Draws a known scene in a real window on a private X server (Xvfb) and checks its pixels: a red
// cube before a camera on a blue clear colour, with a canvas image, a missing sprite and a text.
// Skipped, saying why, where Xvfb is not installed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t end = std::min(all.find(':', start), all.size());
        if (::access((all.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// An Xvfb of our own on a display it picks; DISPLAY names it while this lives.
class XServer {
public:
    XServer() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return;
        display_ = ":" + number;
        ::setenv("DISPLAY", display_.c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
    }
    ~XServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Running() const { return !display_.empty(); }

private:
    pid_t pid_ = -1;
    std::string display_;
};

RectTransform& MakeRect(const char* name, Transform& parent, Vector2 anchor, Vector2 pivot, Vector2 size) {
    auto& rt = static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent).GetTransform());
    rt.SetPivot(pivot);
    rt.SetPlacement(anchor, anchor, {0, 0}, size);
    return rt;
}

bool Near(const Color& got, const Color& want) {
    return std::abs(got.r - want.r) < 0.1f && std::abs(got.g - want.g) < 0.1f && std::abs(got.b - want.b) < 0.1f;
}

TEST(WindowPixelTest, AKnownSceneDrawsKnownPixels) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it); no window to draw in";
    XServer server;
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    std::string error;
    auto window = Window::Open({200, 320, false, "pixel test"}, error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(Screen::Width(), 200);
    LogCapture log;
    {
        Engine engine;
        GameObject& eye = GameObject::Create("Camera");
        eye.SetTag("MainCamera");
        Camera& camera = eye.AddComponent<Camera>();
        camera.backgroundColor = {0, 0, 1, 1};
        GameObject& cube = GameObject::Create("Cube");
        cube.GetTransform().SetPosition({0, 0, 3});
        auto red = std::make_shared<Material>(Material::Shader::Unlit);
        red->SetColorProperty({1, 0, 0, 1});
        cube.AddComponent<MeshRenderer>().SetSharedMaterial(red);

        // The canvas scales 1080x1920 down to the 200x320 window by its width: 1 unit = 0.185 px.
        GameObject& root = GameObject::CreateWith<RectTransform>("Canvas");
        root.AddComponent<Canvas>().UpdatePlacement();
        Transform& c = root.GetTransform();
        auto& green = MakeRect("Green", c, {0, 0}, {0, 0}, {300, 300}).GetGameObject().AddComponent<Image>();
        green.color = {0, 1, 0, 1};
        auto& missing = MakeRect("Missing", c, {1, 0}, {1, 0}, {300, 300}).GetGameObject().AddComponent<Image>();
        missing.sprite = "Sprites/NoSuchSprite";
        missing.color = {0, 0.5f, 0, 1};  // the fallback ignores the tint
        auto& text = MakeRect("Title", c, {0.5f, 1}, {0.5f, 1}, {1080, 400}).GetGameObject().AddComponent<Text>();
        text.text = "HELLO";
        text.fontSize = 200;
        text.alignment = TextAnchor::MiddleCenter;

        engine.Step(1.0f / 60);
        engine.Step(1.0f / 60);
        const auto file = std::filesystem::temp_directory_path() / ("slowmo-pixels-" + std::to_string(::getpid()) + ".png");
        ASSERT_TRUE(window->SaveScreenshot(file));
        window->Present();
        auto shot = Texture::LoadFromFile(file, "shot");
        std::filesystem::remove(file);
        ASSERT_TRUE(shot);
        ASSERT_EQ(shot->Width(), 200);
        ASSERT_EQ(shot->Height(), 320);

        // Points from the bottom-left.
        EXPECT_TRUE(Near(shot->GetPixel(100, 160), {1, 0, 0, 1})) << "the cube in the middle";
        EXPECT_TRUE(Near(shot->GetPixel(12, 160), {0, 0, 1, 1})) << "the clear colour beside it";
        EXPECT_TRUE(Near(shot->GetPixel(100, 240), {0, 0, 1, 1})) << "the clear colour above it";
        EXPECT_TRUE(Near(shot->GetPixel(20, 20), {0, 1, 0, 1})) << "the green image";
        EXPECT_TRUE(Near(shot->GetPixel(180, 20), {1, 0, 1, 1})) << "the missing sprite";
        int white = 0;  // the text's strokes, in its band at the top
        for (int y = 250; y < 320; ++y)
            for (int x = 0; x < 200; ++x) white += Near(shot->GetPixel(x, y), {1, 1, 1, 1});
        EXPECT_GT(white, 100);
        EXPECT_LT(white, 200 * 70 / 2);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning) - log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains("Sprites/NoSuchSprite", LogLevel::Warning));
    Screen::Reset();
}

}  // namespace
}  // namespace engine
