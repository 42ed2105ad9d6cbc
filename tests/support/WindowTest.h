#pragma once
// What every window test sets up: the program's X server and a window of the test's size. SetUp
// skips the test where Xvfb is not installed and fails it where the server or the window does not
// start; TearDown closes the window and forgets its screen size. Base is the fixture's own base:
// ::testing::Test, or a fixture whose SetUp runs once the window is open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "support/WindowShot.h"
#include "support/XServer.h"

namespace testsupport {

template <class Base = ::testing::Test>
class WindowTest : public Base {
protected:
    // `name` titles the window and prefixes its screenshots ("slowmo-<name>-").
    WindowTest(int width, int height, std::string name) : width_(width), height_(height), name_(std::move(name)) {}

    void SetUp() override {
        REQUIRE_X_SERVER(server);
        std::string error;
        window = engine::Window::Open({width_, height_, false, name_}, error);
        ASSERT_TRUE(window) << error;
        Base::SetUp();
    }
    void TearDown() override {
        Base::TearDown();
        window.reset();
        engine::Screen::Reset();
    }

    // `frames` frames of `engine` at 60 a second, each shown but the last, which Shot reads.
    void Frames(engine::Engine& engine, int frames) {
        for (int i = 0; i < frames; ++i) {
            window->PumpEvents();
            engine.Step(1.0f / 60);
            if (i + 1 < frames) window->Present();
        }
    }
    // The frame drawn last (see WindowShot).
    std::shared_ptr<engine::Texture> Shot(const std::string& name) {
        return WindowShot(*window, "slowmo-" + name_ + "-", name.c_str());
    }

    std::unique_ptr<engine::Window> window;

private:
    int width_, height_;
    std::string name_;
};

}  // namespace testsupport
