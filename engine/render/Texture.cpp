/*
 * Turns PNG files into RGBA textures and rows of pixels back into PNG files, with stb doing the
 * coding both ways. stb works from the top row down while textures are kept bottom up, so loading
 * flips the rows after decoding and writing has stb flip them. A failed load gives null and a
 * failed write false; LoadOrFallback() covers a failed load with the shared magenta pixel.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// Swaps rows in place from both ends towards the middle: with height 5, rows 0 and 4 then 1 and 3
// trade places and row 2 stays.
void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
    const std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + std::ptrdiff_t(y * row), rgba.begin() + std::ptrdiff_t((y + 1) * row),
                         rgba.begin() + std::ptrdiff_t((height - 1 - y) * row));
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : width_(width), height_(height), rgba_(std::move(rgba)), name_(std::move(name)) {}

std::shared_ptr<Texture> Texture::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    int w = 0, h = 0, n = 0;
    // The 4 makes stb convert every image to RGBA, so the copy below takes w * h * 4 bytes
    // whatever channel count n reports.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error("Texture '", resourcePath, "': not a PNG image (", stbi_failure_reason(), ")");
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(data, data + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(data);
    FlipRows(rgba, w, h);
    auto texture = std::make_shared<Texture>(w, h, std::move(rgba), std::string(resourcePath));
    std::filesystem::path meta = file;
    // Appended, not replaced: "wall.png" looks for "wall.png.json". Without that file the border
    // stays zero and nothing is logged.
    meta += ".json";
    if (std::ifstream in(meta); in) {
        const Json j = ParseJson(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        const Json* b = j.is_object() && j.contains("border") ? &j["border"] : nullptr;
        if (b && b->is_array() && b->size() == 4 && std::all_of(b->begin(), b->end(), [](const Json& v) { return v.is_number(); }))
            texture->border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
        else
            Log::Warning("Texture '", resourcePath, "': ", meta.filename().string(), " has no border [l, b, r, t]; none used");
    }
    return texture;
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Four bytes a pixel, row by row: in an image 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 =
    // 36.
    const std::uint8_t* p = &rgba_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

std::shared_ptr<Texture> Texture::White() {
    static auto t = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}, "(white)");
    return t;
}

std::shared_ptr<Texture> Texture::Magenta() {
    static auto t = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 0, 255, 255}, "(missing)");
    return t;
}

std::shared_ptr<Texture> Texture::LoadOrFallback(const std::string& path) {
    if (auto t = Resources::Load<Texture>(path)) return t;
    static std::set<std::string> warned;
    // insert() reports true only for a path not yet in the set, so repeated failures warn once;
    // the load itself is tried on each call.
    if (warned.insert(path).second) Log::Warning("Texture '", path, "' cannot be loaded; drawn flat magenta");
    return Magenta();
}

bool Texture::WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
                       std::string* error) {
    // stb writes top row first; ours are bottom first.
    stbi_flip_vertically_on_write(1);
    // Cleared so that a value left by an earlier call isn't taken for the reason; still zero after
    // a failure, it selects the encoding message.
    errno = 0;
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        const std::string why = errno ? std::strerror(errno) : "the image could not be encoded";
        if (error) *error = why;
        else Log::Error("Screenshot: cannot write ", file.string(), " (", why, ")");
        return false;
    }
    return true;
}

}  // namespace engine
