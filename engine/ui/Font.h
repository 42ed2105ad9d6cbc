#pragma once
// A font asset (TrueType), measured with SDL2_ttf. Sizes are pixel heights (points at 72 dpi);
// each size is opened once and kept. The built-in font is DejaVu Sans (SLOWMO_FONT_FILE).
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct _TTF_Font;

namespace engine {

class Font {
public:
    static constexpr std::array<std::string_view, 2> Extensions{".ttf", ".otf"};
    // Null (logged) when the file is not a font SDL2_ttf can open.
    static std::shared_ptr<Font> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
    static std::shared_ptr<Font> Builtin();

    ~Font();
    const std::string& Path() const { return resourcePath_; }

    // Pixels. Width of one line of UTF-8 text; the height of a line; the distance between lines.
    float Width(std::string_view text, int size);
    float LineHeight(int size);
    float LineSkip(int size);

private:
    _TTF_Font* At(int size);
    std::filesystem::path file_;
    std::string resourcePath_;
    std::map<int, _TTF_Font*> sizes_;
    bool broken_ = false;  // even the built-in file failed: rough estimates instead
};

}  // namespace engine
