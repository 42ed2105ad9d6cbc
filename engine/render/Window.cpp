#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <string>
#include <utility>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/QuietStderr.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// SDL finger ids to our finger indices (1 and up; 0 is the mouse).
std::map<SDL_FingerID, int>& Touches() {
    static std::map<SDL_FingerID, int> touches;
    return touches;
}

int TouchIndex(SDL_FingerID id) {
    auto& t = Touches();
    if (auto it = t.find(id); it != t.end()) return it->second;
    int next = 1;
    while (std::any_of(t.begin(), t.end(), [&](const auto& e) { return e.second == next; })) ++next;
    t[id] = next;
    return next;
}

// "DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0", both, or empty: the displays the environment names.
std::string NamedDisplays() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = SDL_getenv(variable); value && *value)
            named += (named.empty() ? "" : " or ") + std::string(variable) + "=" + value;
    return named;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const Settings& settings, std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as fingers, not as a mouse too
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL falls back to drawing off screen when there is no display; only take that when asked.
    // Video stays initialised once it found a display: SDL2 does not always find it again.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    auto offscreen = [&] {
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        return (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked);
    };
    const std::string named = NamedDisplays();  // SDL_VIDEODRIVER too: a driver asked for by name counts
    if (named.empty()) {
        error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); run with --headless";
        return nullptr;
    }
    QuietStderr quiet;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = "cannot open a window on the display " + named + " (" + SDL_GetError() + "); run with --headless";
            return nullptr;
        }
        if (!offscreen()) break;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (attempt == 2) {
            error = "cannot reach the display " + named + "; run with --headless";
            return nullptr;
        }
    }
    int w = settings.width, h = settings.height;
    if (w <= 0 || h <= 0) {
        SDL_Rect usable{0, 0, Screen::DefaultWidth, Screen::DefaultHeight};
        SDL_GetDisplayUsableBounds(0, &usable);
        const float scale = std::min({1.0f, 0.9f * float(usable.h) / float(Screen::DefaultHeight),
                                      0.9f * float(usable.w) / float(Screen::DefaultWidth)});
        w = std::max(1, int(float(Screen::DefaultWidth) * scale));
        h = std::max(1, int(float(Screen::DefaultHeight) * scale));
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    std::unique_ptr<Window> win(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    win->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win->window_) {
        error = "cannot open an OpenGL 3.3 window on the display " + named + " (" + SDL_GetError() + "); run with --headless";
        return nullptr;
    }
    win->context_ = SDL_GL_CreateContext(win->window_);
    if (!win->context_ || epoxy_gl_version() < 33) {
        error = "no OpenGL 3.3 core context on the display " + named + " (" +
                (win->context_ ? std::string("the driver offers less") : std::string(SDL_GetError())) + "); run with --headless";
        return nullptr;
    }
    quiet.End();
#if defined(__GLIBC__)
    // A software driver allocates its frame's scene memory in 64 KB blocks and frees it when the
    // frame is done; at the top of the heap, glibc gave those pages back to the system every frame
    // and took them again with a page fault each, which doubled the CPU cost of submitting a frame.
    // Up to 64 MB of free heap is kept instead.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    win->SyncScreen();
    win->renderer_ = std::make_unique<GLRenderer>();
    Log::Info("window ", Screen::Width(), "x", Screen::Height(), ", ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    current_ = win.get();
    return win;
}

Window::~Window() {
    if (current_ == this) current_ = nullptr;
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    Touches().clear();
}

void Window::SyncScreen() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    Screen::SetResolution(w, h);
}

// Focus and pause reach every live component through the engine (OnApplicationFocus,
// OnApplicationPause): losing the keyboard focus is a focus change, minimising is a pause.
void Window::DeliverWindowEvent(std::uint8_t event) {
    if (!Engine::Exists()) return;
    Engine& engine = Engine::Instance();
    switch (event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetFocused(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: engine.SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED: engine.SetPaused(false); break;
        default: break;
    }
}

bool Window::PumpEvents() {
    RenderPipeline::Attach();  // the engine may have been made after the window
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    // Window coordinates (top-left, y down) to screen pixels (bottom-left, y up).
    auto toScreen = [&](float x, float y) {
        const float sx = float(Screen::Width()) / float(std::max(1, winW)), sy = float(Screen::Height()) / float(std::max(1, winH));
        return Vector2(x * sx, float(Screen::Height()) - y * sy);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreen();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            DeliverWindowEvent(e.window.event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Input::FingerDown(0, toScreen(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
                Input::FingerMove(0, toScreen(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Input::FingerUp(0, toScreen(float(e.button.x), float(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are 0..1 of the window.
            const Vector2 p = toScreen(e.tfinger.x * float(winW), e.tfinger.y * float(winH));
            const int id = TouchIndex(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) Input::FingerDown(id, p);
            else if (e.type == SDL_FINGERMOTION) Input::FingerMove(id, p);
            else {
                Input::FingerUp(id, p);
                Touches().erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE) Input::BackKeyPressed();
            else if (e.key.keysym.sym == SDLK_z) Input::KeyPressed(KeyCode::Z);
            else if (e.key.keysym.sym == SDLK_LSHIFT) Input::KeyPressed(KeyCode::LeftShift);
            else if (e.key.keysym.sym == SDLK_s) Input::KeyPressed(KeyCode::S);
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_z) Input::KeyReleased(KeyCode::Z);
            else if (e.key.keysym.sym == SDLK_LSHIFT) Input::KeyReleased(KeyCode::LeftShift);
            else if (e.key.keysym.sym == SDLK_s) Input::KeyReleased(KeyCode::S);
            break;
        default:
            break;
        }
    }
    return !closed_;
}

void Window::Present() {
    if (!requestedShot_.empty()) SaveScreenshot(std::exchange(requestedShot_, {}));
    SDL_GL_SwapWindow(window_);
}

bool Window::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
    int w = 0, h = 0;
    const auto pixels = renderer_->ReadPixels(w, h);
    return Texture::WritePng(file, w, h, pixels, error);
}

}  // namespace engine
