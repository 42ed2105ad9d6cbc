#pragma once
// A headless engine with the interface and the screen parts registered, a screen-space canvas and
// helpers to build elements and to play time forward at a fixed step.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "screens/widgets/WidgetComponents.h"

namespace testsupport {

class WidgetFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::RegisterUIComponents();
        RegisterWidgetComponents();
    }
    void SetUp() override {
        engine::Screen::Reset();
        engine::GameObject& root = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        root.AddComponent<engine::Canvas>();
        canvas = static_cast<engine::RectTransform*>(&root.GetTransform());
        engine::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override { ResetWidgetStatics(); }

    // A rect under `parent` (the canvas when null), centred, of `size`.
    engine::RectTransform& Rect(std::string_view name, engine::Vector2 size, engine::Transform* parent = nullptr) {
        auto& o = engine::GameObject::CreateWith<engine::RectTransform>(name, parent ? parent : canvas);
        auto& rt = static_cast<engine::RectTransform&>(o.GetTransform());
        rt.SetSizeDelta(size);
        return rt;
    }
    // An object tree from template JSON under the canvas.
    engine::GameObject& Build(const char* json) {
        auto t = engine::Template::FromJson(engine::Json::parse(json), "test");
        EXPECT_TRUE(t);
        return *engine::Instantiate(t, canvas);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(kDt);
    }
    // Steps until `seconds` of unscaled time have passed since the engine started.
    void PlayTo(double seconds) {
        while (engine::Time::UnscaledElapsed() + kDt / 2 < seconds) engine_.Step(kDt);
    }
    double Now() const { return engine::Time::UnscaledElapsed(); }

    static constexpr float kDt = 0.01f;
    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
    engine::RectTransform* canvas = nullptr;
};

}  // namespace testsupport
