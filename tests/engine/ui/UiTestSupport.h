#pragma once
// A headless engine with the interface registered, a 1080x1920 screen, and builders for canvases
// and elements.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"

namespace engine::testing {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        Screen::Reset();
        RegisterUIComponents();
    }
    ~UiTest() override { Screen::Reset(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60);
    }

    static RectTransform& Rect(GameObject& o) { return static_cast<RectTransform&>(o.GetTransform()); }

    // An overlay canvas scaling with the screen against 1080x1920.
    Canvas& MakeCanvas(float match = 0) {
        GameObject& o = GameObject::CreateWith<RectTransform>("Canvas");
        Canvas& c = o.AddComponent<Canvas>();
        c.matchWidthOrHeight = match;
        c.UpdatePlacement();
        return c;
    }

    static RectTransform& MakeRect(std::string_view name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                                   Vector2 anchored, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        RectTransform& rt = Rect(GameObject::CreateWith<RectTransform>(name, &parent));
        rt.SetPivot(pivot);
        rt.SetPlacement(anchorMin, anchorMax, anchored, size);
        return rt;
    }

    // A full-size image hit by pointers, centred on `anchored` (from the parent's centre).
    static Image& MakeImage(std::string_view name, Transform& parent, Vector2 anchored, Vector2 size) {
        RectTransform& rt = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, anchored, size);
        return rt.GetGameObject().AddComponent<Image>();
    }

    Engine engine;
};

}  // namespace engine::testing
