#pragma once
// A texture (or sprite) image held as 8-bit RGBA rows, bottom row first, as drawing wants them.
// Loaded from PNG through stb_image. A sprite's nine-slice border, in pixels (left, bottom, right,
// top), comes from an optional "<image>.png.json" beside it: {"border": [l, b, r, t]}.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture {
public:
    static constexpr std::array<std::string_view, 1> Extensions{".png"};
    static std::shared_ptr<Texture> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);

    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return rgba_; }
    const std::string& Name() const { return name_; }
    Vector4 border{0, 0, 0, 0};
    // Raised when the pixels change, so a drawing back end uploads them again.
    std::uint64_t Version() const { return version_; }
    Color GetPixel(int x, int y) const;  // clamped to the image; y from the bottom

    // One-pixel textures.
    static std::shared_ptr<Texture> White();
    static std::shared_ptr<Texture> Magenta();
    // The texture at `path`, or the magenta fallback with one warning per path that cannot be loaded.
    static std::shared_ptr<Texture> LoadOrFallback(const std::string& path);

    // Writes rows (bottom first, RGBA) as a PNG; false when the file cannot be written, with the
    // reason in `error`, or logged when `error` is null.
    static bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
                         std::string* error = nullptr);

private:
    int width_, height_;
    std::vector<std::uint8_t> rgba_;
    std::string name_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
