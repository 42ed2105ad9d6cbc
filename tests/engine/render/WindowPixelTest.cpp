// Draws a known scene in a real window on a private X server (Xvfb) and checks its pixels: a red
// cube before a camera on a blue clear colour, with a canvas image, a missing sprite and a text.
// Skipped, saying why, where Xvfb is not installed.
#include <unistd.h>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/WindowTest.h"

namespace engine {
namespace {

RectTransform& MakeRect(const char* name, Transform& parent, Vector2 anchor, Vector2 pivot, Vector2 size) {
    auto& rt = static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent).GetTransform());
    rt.SetPivot(pivot);
    rt.SetPlacement(anchor, anchor, {0, 0}, size);
    return rt;
}

bool Near(const Color& got, const Color& want) {
    return std::abs(got.r - want.r) < 0.1f && std::abs(got.g - want.g) < 0.1f && std::abs(got.b - want.b) < 0.1f;
}

// Each test opens its own 200x320 window.
class WindowTest : public testsupport::WindowTest<> {
protected:
    WindowTest() : testsupport::WindowTest<>(200, 320, "window") {}
    void SetUp() override {
        testsupport::WindowTest<>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(Screen::Width(), 200);
    }
};

TEST_F(WindowTest, AKnownSceneDrawsKnownPixels) {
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
        {
            auto& outline = text.GetGameObject().AddComponent<Outline>();
            outline.effectColor = {0, 0, 0, 1};
            outline.effectDistance = {12, -12};  // about 2 pixels
        }

        engine.Step(1.0f / 60);
        engine.Step(1.0f / 60);
        auto shot = Shot("pixels");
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
        int black = 0;  // the outline around them
        for (int y = 250; y < 320; ++y)
            for (int x = 0; x < 200; ++x) black += Near(shot->GetPixel(x, y), {0, 0, 0, 1});
        EXPECT_GT(black, 20);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning) - log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains("Sprites/NoSuchSprite", LogLevel::Warning));
}

// Canvas units are pixels here: filled, masked, faded and sliced images side by side.
TEST_F(WindowTest, CanvasImagesFillSliceMaskAndFade) {
    const auto root = std::filesystem::temp_directory_path() / ("slowmo-canvas-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Sprites");
    {  // 9x9: a red frame 3 pixels wide around white
        std::vector<std::uint8_t> px;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                const bool inner = x >= 3 && x < 6 && y >= 3 && y < 6;
                px.insert(px.end(), {255, std::uint8_t(inner ? 255 : 0), std::uint8_t(inner ? 255 : 0), 255});
            }
        ASSERT_TRUE(Texture::WritePng(root / "Sprites/Frame.png", 9, 9, px));
        std::ofstream(root / "Sprites/Frame.png.json") << R"({"border": [3, 3, 3, 3]})";
    }
    std::shared_ptr<Texture> shot;
    {
        Engine engine(Engine::Settings{root});
        GameObject& eye = GameObject::Create("Camera");
        eye.AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
        GameObject& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        Canvas& canvas = canvasObject.AddComponent<Canvas>();
        canvas.scaleWithScreenSize = false;
        canvas.UpdatePlacement();
        Transform& c = canvasObject.GetTransform();
        auto place = [&](const char* name, Transform& parent, Vector2 at, Vector2 size) -> GameObject& {
            RectTransform& rt = MakeRect(name, parent, {0, 0}, {0, 0}, size);
            rt.SetPlacement({0, 0}, {0, 0}, at, size);
            return rt.GetGameObject();
        };
        auto& filled = place("Filled", c, {0, 0}, {100, 40}).AddComponent<Image>();
        filled.imageType = Image::Type::Filled;
        filled.fillMethod = Image::FillMethod::Horizontal;
        filled.fillAmount = 0.5f;
        GameObject& mask = place("Mask", c, {0, 60}, {50, 40});
        mask.AddComponent<RectMask>();
        place("Masked", mask.GetTransform(), {0, 0}, {100, 40}).AddComponent<Image>();
        GameObject& faded = place("Faded", c, {0, 120}, {100, 40});
        faded.AddComponent<CanvasGroup>().alpha = 0.5f;
        faded.AddComponent<Image>();
        auto& sliced = place("Sliced", c, {0, 180}, {100, 40}).AddComponent<Image>();
        sliced.sprite = "Sprites/Frame";
        sliced.imageType = Image::Type::Sliced;
        auto& radial = place("Radial", c, {120, 0}, {60, 60}).AddComponent<Image>();
        radial.imageType = Image::Type::Filled;
        radial.fillMethod = Image::FillMethod::Radial360;
        radial.fillOrigin = 2;  // from the top, clockwise: a quarter covers the top-right
        radial.fillAmount = 0.25f;
        GameObject& shaded = place("Shaded", c, {120, 100}, {60, 60});
        shaded.AddComponent<Image>();
        shaded.AddComponent<GradientEffect>().SetGradient(Gradient::Between({0, 0, 0, 1}, {1, 1, 1, 1}));

        engine.Step(1.0f / 60);
        shot = Shot("canvas");
    }
    std::filesystem::remove_all(root);
    ASSERT_TRUE(shot);
    const Color white{1, 1, 1, 1}, blue{0, 0, 1, 1};
    EXPECT_TRUE(Near(shot->GetPixel(25, 20), white)) << "the filled half";
    EXPECT_TRUE(Near(shot->GetPixel(75, 20), blue)) << "the unfilled half";
    EXPECT_TRUE(Near(shot->GetPixel(25, 80), white)) << "inside the mask";
    EXPECT_TRUE(Near(shot->GetPixel(75, 80), blue)) << "outside the mask";
    EXPECT_TRUE(Near(shot->GetPixel(50, 140), {0.5f, 0.5f, 1, 1})) << "half alpha over blue";
    EXPECT_TRUE(Near(shot->GetPixel(1, 200), {1, 0, 0, 1})) << "the slice's border";
    EXPECT_GT(shot->GetPixel(12, 200).g, 0.6f) << "the border stays 3 pixels wide";
    EXPECT_TRUE(Near(shot->GetPixel(50, 200), white)) << "the slice's middle";
    EXPECT_TRUE(Near(shot->GetPixel(165, 45), white)) << "the radial fill's first quarter";
    EXPECT_TRUE(Near(shot->GetPixel(135, 45), blue)) << "the radial fill's last quarter";
    EXPECT_TRUE(Near(shot->GetPixel(165, 15), blue)) << "the radial fill's second quarter";
    EXPECT_LT(shot->GetPixel(150, 103).r, 0.15f) << "the gradient's dark bottom";
    EXPECT_GT(shot->GetPixel(150, 157).r, 0.85f) << "the gradient's light top";
}

// Two cameras: the later (higher depth) one covers the right half and does not see layer 8, at
// full and at the lowest quality's render scale.
TEST_F(WindowTest, CamerasDrawInDepthOrderInTheirViewportsWithTheirMasks) {
    for (int quality : {2, 0}) {
        Device::SetQualityLevel(quality);
        std::shared_ptr<Texture> shot;
        {
            Engine engine;
            GameObject& over = GameObject::Create("Over");
            Camera& right = over.AddComponent<Camera>();
            right.depth = 1;
            right.rect = {0.5f, 0, 0.5f, 1};
            right.backgroundColor = {0, 1, 0, 1};
            right.cullingMask = ~(1u << 8);
            GameObject& under = GameObject::Create("Under");
            under.AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
            GameObject& cube = GameObject::Create("Cube");
            cube.SetLayer(8);
            cube.GetTransform().SetPosition({0, 0, 3});
            auto red = std::make_shared<Material>(Material::Shader::Unlit);
            red->SetColorProperty({1, 0, 0, 1});
            cube.AddComponent<MeshRenderer>().SetSharedMaterial(red);
            engine.Step(1.0f / 60);
            shot = Shot("cameras-quality" + std::to_string(quality));
        }
        Device::SetQualityLevel(2);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(Near(shot->GetPixel(20, 160), {0, 0, 1, 1})) << "quality " << quality;
        EXPECT_TRUE(Near(shot->GetPixel(70, 160), {1, 0, 0, 1})) << "quality " << quality;
        // The right camera's own view of the world: its centre is at x 150, where the cube would be.
        EXPECT_TRUE(Near(shot->GetPixel(150, 160), {0, 1, 0, 1})) << "quality " << quality;
    }
}

TEST_F(WindowTest, LinesAndParticlesFaceTheCamera) {
    Engine engine;
    GameObject& eye = GameObject::Create("Camera");
    eye.AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
    auto& line = GameObject::Create("Line").AddComponent<LineRenderer>();
    line.positions = {{-1, -1, 3}, {1, -1, 3}};
    line.startWidth = line.endWidth = 0.3f;
    line.startColor = line.endColor = {1, 1, 0, 1};
    GameObject& sparks = GameObject::Create("Sparks");
    sparks.GetTransform().SetPosition({0, 1, 3});
    auto& ps = sparks.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.startSpeed = 0;
    ps.startSize = 0.4f;
    ps.Emit(1);
    engine.Step(1.0f / 60);
    auto shot = Shot("lines");
    ASSERT_TRUE(shot);
    // At 3 units a 60-degree view is 3.46 high: y -1 is 160 - 92 pixels, y 1 is 160 + 92.
    EXPECT_TRUE(Near(shot->GetPixel(100, 68), {1, 1, 0, 1})) << "the line";
    EXPECT_TRUE(Near(shot->GetPixel(100, 100), {0, 0, 1, 1})) << "above the line";
    EXPECT_TRUE(Near(shot->GetPixel(100, 252), {1, 1, 1, 1})) << "the particle";
    EXPECT_TRUE(Near(shot->GetPixel(150, 252), {0, 0, 1, 1})) << "beside the particle";
}

// Quads far away on the camera, as the game hangs its sky, draw up to the far plane (1000) and not
// past it; one renderer draws a mesh at many placements, each culled on its own.
TEST_F(WindowTest, FarQuadsAndInstancedMeshesDraw) {
    Engine engine;
    GameObject& eye = GameObject::Create("Camera");
    eye.AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
    eye.GetTransform().SetPosition({0, 0, -10});
    auto quad = [&](const char* name, float z, float x, const Color& color) {
        GameObject& o = GameObject::Create(name, &eye.GetTransform());
        o.GetTransform().SetLocalPosition({x, 0, z});
        o.GetTransform().SetLocalScale({1000, 2000, 1});
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = "Quad";
        auto m = std::make_shared<Material>(Material::Shader::Unlit);
        m->SetColorProperty(color);
        r.SetSharedMaterial(m);
    };
    quad("Near sky", 900, 500, {1, 0, 0, 1});     // the right half of the view
    quad("Past the far plane", 1100, -500, {1, 1, 0, 1});  // the left half
    auto& cubes = GameObject::Create("Cubes").AddComponent<InstancedMeshRenderer>();
    auto green = std::make_shared<Material>(Material::Shader::Unlit);
    green->SetColorProperty({0, 1, 0, 1});
    cubes.SetSharedMaterial(green);
    // At 10 units a 60-degree view is 11.5 high and 7.2 wide: x 2 is 100 + 55 pixels.
    for (float x : {-2.0f, 2.0f, 40.0f})
        cubes.Add(glm::translate(Matrix4x4(1), {x, 0, 0}) * glm::scale(Matrix4x4(1), {1, 4, 1}));
    engine.Step(1.0f / 60);
    auto shot = Shot("far");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(shot->GetPixel(180, 300), {1, 0, 0, 1})) << "the quad 900 units away";
    EXPECT_TRUE(Near(shot->GetPixel(20, 300), {0, 0, 1, 1})) << "the quad past the far plane is clipped";
    EXPECT_TRUE(Near(shot->GetPixel(45, 160), {0, 1, 0, 1})) << "the cube at x -2";
    EXPECT_TRUE(Near(shot->GetPixel(155, 160), {0, 1, 0, 1})) << "the cube at x 2";
    EXPECT_TRUE(Near(shot->GetPixel(120, 160), {1, 0, 0, 1})) << "between them";
    EXPECT_EQ(window->Renderer().LastStats().meshDraws, 3) << "the near sky and two cubes; the third is out of view";
}

// A tiler scrolls an image by its material's texture offset: the texture shifts and repeats.
TEST_F(WindowTest, AScrolledImageShiftsAndRepeatsItsTexture) {
    const auto root = std::filesystem::temp_directory_path() / ("slowmo-scroll-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Sprites");
    std::filesystem::create_directories(root / "Materials");
    ASSERT_TRUE(Texture::WritePng(root / "Sprites/Halves.png", 2, 1, {255, 0, 0, 255, 0, 255, 0, 255}));  // red, green
    std::ofstream(root / "Materials/Scroll.mat") << R"({"shader": "Unlit", "floats": {"_MainTex_OffsetX": 0.5}})";
    std::shared_ptr<Texture> shot;
    {
        Engine engine(Engine::Settings{root});
        GameObject::Create("Camera").AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
        GameObject& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        Canvas& canvas = canvasObject.AddComponent<Canvas>();
        canvas.scaleWithScreenSize = false;
        canvas.UpdatePlacement();
        auto& still = MakeRect("Still", canvasObject.GetTransform(), {0, 0}, {0, 0}, {200, 100}).GetGameObject().AddComponent<Image>();
        still.sprite = "Sprites/Halves";
        auto& scrolled = MakeRect("Scrolled", canvasObject.GetTransform(), {0, 1}, {0, 1}, {200, 100}).GetGameObject().AddComponent<Image>();
        scrolled.sprite = "Sprites/Halves";
        scrolled.material = "Materials/Scroll";
        engine.Step(1.0f / 60);
        shot = Shot("scroll");
    }
    std::filesystem::remove_all(root);
    ASSERT_TRUE(shot);
    // Texel centres sit at u 0.25 (red) and 0.75 (green), at x 50 and 150 of an unshifted image.
    EXPECT_TRUE(Near(shot->GetPixel(50, 50), {1, 0, 0, 1})) << "the still image: red on the left";
    EXPECT_TRUE(Near(shot->GetPixel(150, 50), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(shot->GetPixel(50, 270), {0, 1, 0, 1})) << "shifted by half: green on the left";
    EXPECT_TRUE(Near(shot->GetPixel(150, 270), {1, 0, 0, 1})) << "and the texture repeats past its edge";
}

// A colour tag recolours its span of the line; the words on either side keep the text's white.
// The canvas's batches share one stream buffer, each written past the last, and the buffer is
// remade when the next does not fit. A frame of many batches (cells alternating between a sprite
// and plain white) after one large batch runs past the end of it, in the first frame and again in
// the next; every cell must still show its own colour.
TEST_F(WindowTest, BatchesPastTheEndOfTheStreamBufferDrawInTheirPlaces) {
    const auto root = std::filesystem::temp_directory_path() / ("slowmo-stream-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Sprites");
    std::vector<std::uint8_t> green;
    for (int i = 0; i < 4; ++i) green.insert(green.end(), {0, 255, 0, 255});
    ASSERT_TRUE(Texture::WritePng(root / "Sprites/Green.png", 2, 2, green));
    constexpr int kColumns = 10, kRows = 16;  // 20-pixel cells over the 200x320 window
    std::vector<std::shared_ptr<Texture>> shots;
    {
        Engine engine(Engine::Settings{root});
        GameObject::Create("Camera").AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
        GameObject& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        Canvas& canvas = canvasObject.AddComponent<Canvas>();
        canvas.scaleWithScreenSize = false;
        canvas.UpdatePlacement();
        Transform& c = canvasObject.GetTransform();
        // One batch of white quads under the first cell, nearly a megabyte of vertices (the
        // buffer's first size), so the cells' batches run past its end.
        const int filler = int((1u << 20) / (6 * sizeof(GLRenderer::UIVertex))) - 20;
        for (int i = 0; i < filler; ++i) MakeRect("Filler", c, {0, 0}, {0, 0}, {10, 10}).GetGameObject().AddComponent<Image>();
        for (int i = 0; i < kColumns * kRows; ++i) {
            RectTransform& rt = MakeRect("Cell", c, {0, 0}, {0, 0}, {20, 20});
            rt.SetPlacement({0, 0}, {0, 0}, {float(i % kColumns) * 20, float(i / kColumns) * 20}, {20, 20});
            auto& image = rt.GetGameObject().AddComponent<Image>();
            if (i % 2) image.color = {1, 0, 0, 1};
            else image.sprite = "Sprites/Green";
        }
        for (int frame = 0; frame < 2; ++frame) {
            engine.Step(1.0f / 60);
            shots.push_back(Shot("stream-" + std::to_string(frame)));
        }
    }
    std::filesystem::remove_all(root);
    for (std::size_t frame = 0; frame < shots.size(); ++frame) {
        ASSERT_TRUE(shots[frame]);
        int wrong = 0;
        for (int i = 0; i < kColumns * kRows; ++i) {
            const Color want = i % 2 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1};
            const Color got = shots[frame]->GetPixel(i % kColumns * 20 + 10, i / kColumns * 20 + 10);
            if (!Near(got, want) && wrong++ < 5)
                ADD_FAILURE() << "frame " << frame << ", cell " << i << ": " << got.r << " " << got.g << " " << got.b;
        }
        EXPECT_EQ(wrong, 0) << "frame " << frame;
    }
}

TEST_F(WindowTest, AColourTagRecoloursItsSpan) {
    std::shared_ptr<Texture> shot;
    {
        Engine engine;
        GameObject::Create("Camera").AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
        GameObject& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        Canvas& canvas = canvasObject.AddComponent<Canvas>();
        canvas.scaleWithScreenSize = false;
        canvas.UpdatePlacement();
        auto& text = MakeRect("Tagged", canvasObject.GetTransform(), {0, 0.5f}, {0, 0.5f}, {200, 60}).GetGameObject().AddComponent<Text>();
        text.text = "WW<color=#FF0000>WW</color>WW";
        text.fontSize = 30;
        text.alignment = TextAnchor::MiddleLeft;
        engine.Step(1.0f / 60);
        shot = Shot("colour-tag");
    }
    ASSERT_TRUE(shot);
    int red = 0, white = 0, redLo = 200, redHi = -1, whiteInside = 0;
    std::vector<int> whiteXs;
    for (int y = 130; y < 190; ++y)
        for (int x = 0; x < 200; ++x) {
            const Color c = shot->GetPixel(x, y);
            if (c.r > 0.7f && c.g < 0.3f && c.b < 0.3f) {
                ++red;
                redLo = std::min(redLo, x);
                redHi = std::max(redHi, x);
            } else if (c.r > 0.7f && c.g > 0.7f && c.b > 0.7f) {
                ++white;
                whiteXs.push_back(x);
            }
        }
    for (int x : whiteXs) whiteInside += x > redLo && x < redHi;
    EXPECT_GT(red, 40) << "the middle pair in red";
    EXPECT_GT(white, 80) << "the outer pairs in white";
    EXPECT_EQ(whiteInside, 0) << "no white between the red strokes (" << redLo << ".." << redHi << ")";
    EXPECT_GT(redLo, 30) << "the first pair is not red";
    EXPECT_LT(redHi, 170) << "the last pair is not red";
}

// The canvas's text lines share one texture; a frame whose lines overflow it clears it midway,
// and the lines drawn before that still show their own glyphs, as do those after it.
TEST_F(WindowTest, TextsPastTheSharedTextureDrawTheirOwnGlyphs) {
    std::shared_ptr<Texture> alone, crowded;
    {
        Engine engine;
        GameObject::Create("Camera").AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
        GameObject& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        Canvas& canvas = canvasObject.AddComponent<Canvas>();
        canvas.scaleWithScreenSize = false;
        canvas.UpdatePlacement();
        auto text = [&](const char* name, Vector2 anchor, Vector2 size, std::string line, int fontSize, Color color) {
            auto& t = MakeRect(name, canvasObject.GetTransform(), anchor, {0.5f, 0.5f}, size).GetGameObject().AddComponent<Text>();
            t.text = std::move(line);
            t.fontSize = fontSize;
            t.color = color;
            t.alignment = TextAnchor::MiddleCenter;
            t.horizontalOverflow = Text::HorizontalOverflow::Overflow;
            return &t;
        };
        text("First", {0.5f, 0.8f}, {160, 60}, "Ab 12", 30, {1, 0, 0, 1});
        Text* last = text("Last", {0.5f, 0.3f}, {160, 60}, "Cd 34", 30, {0, 1, 0, 1});
        engine.Step(1.0f / 60);
        alone = Shot("atlas-alone");
        // Fourteen lines of about 800 by 120 texels between them, off the screen: more than the
        // texture holds, so it is cleared after the first line is drawn and before the last.
        for (int i = 0; i < 14; ++i) text("Wide", {0.5f, -2}, {2000, 150}, std::string(8, 'W') + std::to_string(i), 100, {1, 1, 1, 1});
        last->GetTransform().SetAsLastSibling();
        engine.Step(1.0f / 60);
        crowded = Shot("atlas-crowded");
    }
    ASSERT_TRUE(alone && crowded);
    for (const int y : {256, 96}) {
        int inked = 0, changed = 0;
        for (int dy = -25; dy <= 25; ++dy)
            for (int x = 20; x < 180; ++x) {
                const Color before = alone->GetPixel(x, y + dy);
                inked += !Near(before, {0, 0, 1, 1});
                changed += !Near(before, crowded->GetPixel(x, y + dy));
            }
        EXPECT_GT(inked, 100) << "the line at y " << y << " shows";
        EXPECT_EQ(changed, 0) << "the line at y " << y << " shows its own glyphs among the wide lines";
    }
}

TEST_F(WindowTest, TheMouseIsFingerZeroWithYUpAndEscapeIsBack) {
    Engine engine;
    auto push = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = 0;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        }
        SDL_PushEvent(&e);
    };
    push(SDL_MOUSEBUTTONDOWN, 50, 20);  // window pixels from the top-left
    ASSERT_TRUE(window->PumpEvents());
    engine.Step(1.0f / 60);
    ASSERT_EQ(Input::Fingers().size(), 1u);
    EXPECT_EQ(Input::Fingers()[0].index, 0);
    EXPECT_TRUE(Input::Fingers()[0].down);
    EXPECT_EQ(Input::Fingers()[0].screenPosition, Vector2(50, 300));

    push(SDL_MOUSEMOTION, 60, 40);
    push(SDL_MOUSEBUTTONUP, 60, 40);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    ASSERT_TRUE(window->PumpEvents());
    engine.Step(1.0f / 60);
    ASSERT_EQ(Input::Fingers().size(), 1u);
    EXPECT_TRUE(Input::Fingers()[0].up);
    EXPECT_EQ(Input::Fingers()[0].screenPosition, Vector2(60, 280));
    EXPECT_TRUE(Input::GetBackKeyDown());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents());
}

// Records what the window hands the components.
class FocusRecorder : public Component {
public:
    std::vector<std::string> seen;
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

TEST_F(WindowTest, FocusAndMinimisingReachTheComponents) {
    Engine engine;
    FocusRecorder& recorder = GameObject::Create("Recorder").AddComponent<FocusRecorder>();
    engine.Step(1.0f / 60);
    for (const Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                              SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    ASSERT_TRUE(window->PumpEvents());
    // The X server may add focus events of its own around ours; ours come in this order.
    std::vector<std::string> ours;
    for (const std::string& s : recorder.seen)
        if (ours.size() < 4 && s == std::vector<std::string>{"blur", "pause", "resume", "focus"}[ours.size()]) ours.push_back(s);
    EXPECT_EQ(ours, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

}  // namespace
}  // namespace engine
