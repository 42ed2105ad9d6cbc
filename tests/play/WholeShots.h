#pragma once
// One frame of each view a whole play meets, drawn in a real window and written as PNG: the home
// menu, a run's HUD (a secret mission's too), and every screen the first time it shows. A window
// lives for one boot of the engine (opened before it, closed after it); only the frames shot are
// drawn, so the play keeps its headless pace. A view is shot once it has held for `settle` frames,
// when the screen's opening animations are over. Main thread only.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/render/GLRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "play/WholePlayer.h"

namespace wholeplay {

class WholeShots {
public:
    // Shots go to `folder`, numbered in the order they were taken: "07-Pause.png".
    explicit WholeShots(std::filesystem::path folder, int settle = 45) : folder_(std::move(folder)), settle_(settle) {
        std::filesystem::create_directories(folder_);
    }

    // Before the engine of a boot: the window at the game's screen size, drawing nothing yet.
    // `phase` is added to the views of this boot ("winter": the menu and run again, dressed).
    void Open(std::string phase) {
        std::string error;
        window_ = engine::Window::Open({1080, 1920, false, "whole-play", true}, error);
        ASSERT_TRUE(window_) << error << " (WHOLE_PLAY_SHOTS draws in the display named by DISPLAY)";
        engine::RenderPipeline::SetBackend(nullptr);
        phase_ = std::move(phase);
        view_.clear();
    }
    // After the engine of the boot is gone.
    void Close() {
        window_.reset();
        engine::Screen::Reset();
    }

    // Around each step of the player (his beforeStep and afterStep): `view` is what he is on.
    void BeforeStep() {
        if (!window_) return;
        window_->PumpEvents();
        drawing_ = held_ >= settle_ && !view_.empty() && !taken_.contains(view_);
        if (drawing_) engine::RenderPipeline::SetBackend(&window_->Renderer());
    }
    void AfterStep(const std::string& view) {
        if (!window_) return;
        if (drawing_) {
            engine::RenderPipeline::SetBackend(nullptr);
            Save(view_);
            drawing_ = false;
        }
        const std::string named = view.empty() || phase_.empty() ? view : view + "-" + phase_;
        held_ = named == view_ ? held_ + 1 : 0;
        view_ = named;
    }

    // Draws the current frame now, under `name` (a screen no play reaches, opened by hand).
    void ShootNow(engine::Engine& engine, const std::string& name) {
        if (!window_) return;
        engine::RenderPipeline::SetBackend(&window_->Renderer());
        window_->PumpEvents();
        engine.Step(kFrame);
        engine::RenderPipeline::SetBackend(nullptr);
        Save(name);
    }

    // Whether the player should keep still: a screen not shot yet is on (a run goes on: it is shot
    // as it plays).
    bool Looking() const {
        return window_ && !view_.empty() && !taken_.contains(view_) && !view_.starts_with("Run") &&
               !view_.starts_with("SecretRun");
    }

private:
    void Save(const std::string& name) {
        const std::size_t n = taken_.size() + 1;
        const std::string number = (n < 10 ? "0" : "") + std::to_string(n) + "-";
        EXPECT_TRUE(window_->SaveScreenshot(folder_ / (number + name + ".png")));
        window_->Present();
        taken_.insert(name);
    }

    std::filesystem::path folder_;
    int settle_;
    std::unique_ptr<engine::Window> window_;
    std::string phase_, view_;
    int held_ = 0;
    bool drawing_ = false;
    std::set<std::string> taken_;
};

}  // namespace wholeplay
