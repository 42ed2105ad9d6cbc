/*
 * Measures text with SDL2_ttf, opening the font file once per requested size and keeping each
 * opened size until the font is destroyed. Width and the line measures go through At; when it
 * gives null they fall back to rough estimates, so callers always get a number.
 */
#include "engine/ui/Font.h"

#include <algorithm>

#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool InitTtf() {
    // Runs once and the outcome is remembered, so a failed start is neither retried nor logged
    // again.
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error("Font: SDL2_ttf does not start (", TTF_GetError(), "); texts are measured roughly");
        return false;
    }();
    return ok;
}

}  // namespace

std::shared_ptr<Font> Font::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    if (!InitTtf()) return nullptr;
    TTF_Font* probe = TTF_OpenFont(file.string().c_str(), 16);
    if (!probe) {
        Log::Error("Font '", resourcePath, "': ", file.string(), " is not a font SDL2_ttf can read (", TTF_GetError(), ")");
        return nullptr;
    }
    auto font = std::shared_ptr<Font>(new Font());
    font->file_ = file;
    font->resourcePath_ = resourcePath;
    // The font opened to test the file becomes the first cached size.
    font->sizes_[16] = probe;
    return font;
}

std::shared_ptr<Font> Font::Builtin() {
    static std::shared_ptr<Font> builtin = [] {
        auto font = LoadFromFile(SLOWMO_FONT_FILE, "(built-in)");
        if (font) return font;
        Log::Error("Font: the built-in font ", SLOWMO_FONT_FILE, " cannot be opened; texts are measured roughly");
        font = std::shared_ptr<Font>(new Font());
        font->resourcePath_ = "(built-in)";
        // Marked broken so that callers get a usable object that estimates, rather than null.
        font->broken_ = true;
        return font;
    }();
    return builtin;
}

Font::~Font() {
    // Fonts outliving SDL2_ttf (static destruction) are left to the process's end.
    if (!TTF_WasInit()) return;
    for (auto& [size, f] : sizes_) TTF_CloseFont(f);
}

_TTF_Font* Font::At(int size) {
    // Clamped before the lookup, so sizes 0 and 1 share one entry, as do 1000 and 5000.
    size = std::clamp(size, 1, 1000);
    if (broken_) return nullptr;
    auto it = sizes_.find(size);
    if (it != sizes_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file_.string().c_str(), size);
    if (!f) {
        Log::Error("Font '", resourcePath_, "': cannot open at size ", size, " (", TTF_GetError(), ")");
        // One failed size turns the whole font to estimates, including sizes already open, because
        // this flag is tested before the cache.
        broken_ = true;
        return nullptr;
    }
    sizes_[size] = f;
    return f;
}

float Font::Width(std::string_view text, int size) {
    if (text.empty()) return 0;
    TTF_Font* f = At(size);
    // Counts bytes, not characters: five ASCII letters at size 20 give 55, and accented letters
    // count more than once.
    if (!f) return float(text.size()) * float(size) * 0.55f;
    int w = 0, h = 0;
    // A string_view need not end in a zero byte, which the C call requires.
    const std::string s(text);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return float(text.size()) * float(size) * 0.55f;
    return float(w);
}

float Font::LineHeight(int size) {
    TTF_Font* f = At(size);
    return f ? float(TTF_FontHeight(f)) : float(size) * 1.17f;
}

float Font::LineSkip(int size) {
    TTF_Font* f = At(size);
    return f ? float(TTF_FontLineSkip(f)) : float(size) * 1.17f;
}

}  // namespace engine
