#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (through libepoxy), vertical sync, and
// the GL back end drawing into it. It feeds the input model (the mouse as finger 0, touches as
// fingers 1 and up, Escape as the back key), hands focus and minimising to the engine as focus
// and pause, and keeps Screen at the drawable's size.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class GLRenderer;

class Window {
public:
    struct Settings {
        int width = 0;   // 0: portrait 9:16, as large as fits the display, at most 1080x1920
        int height = 0;
        bool vsync = true;
        std::string title = "slowmo";
        bool hidden = false;  // tests draw without showing the window
    };

    // Null, with `error` set to one line, when there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> Open(const Settings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands the pending events to the input model; false once the window has been closed.
    bool PumpEvents();
    // Shows the frame drawn in this step.
    void Present();
    // Writes the frame drawn in this step (before Present) as PNG; false when it cannot, with the
    // reason in `error` (logged when `error` is null).
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr);
    // Writes the next frame drawn as PNG just before it is shown (a failure is logged).
    void RequestScreenshot(std::filesystem::path file) { requestedShot_ = std::move(file); }
    // The open window; null when headless.
    static Window* Current() { return current_; }
    GLRenderer& Renderer() { return *renderer_; }

private:
    Window() = default;
    void SyncScreen();
    void DeliverWindowEvent(std::uint8_t event);
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GLRenderer> renderer_;
    bool closed_ = false;
    std::filesystem::path requestedShot_;
    static inline Window* current_ = nullptr;
};

}  // namespace engine
