#pragma once
// The screen the game draws to: its size in pixels and its density. The window back end sets it
// from the window; headless runs and tests set it by hand. Screen points are pixels from the
// bottom-left corner, x to the right and y up.
namespace engine {

class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Dpi() { return dpi_; }
    static float Aspect() { return height_ > 0 ? float(width_) / float(height_) : 1.0f; }

    // Sizes below 1 pixel are raised to 1; a density of 0 or less means the reference density.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    // Portrait 1080x1920 at the reference density.
    static void Reset();

    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;
    static constexpr float ReferenceDpi = 160;

private:
    static inline int width_ = DefaultWidth;
    static inline int height_ = DefaultHeight;
    static inline float dpi_ = ReferenceDpi;
};

}  // namespace engine
