#pragma once
// The look of every screen part, read once from one style page ("Data/UI/Style"): the palette,
// the type scale, the sprites (rounded panels and buttons as nine-sliced PNGs, the five currency
// icons) and the roles that combine them. Parts name a role (UIStyled) or ask for a colour, size
// or sprite by name, so the look changes in one place. A missing or broken page, or an unknown
// name, is logged once and gives a plain fallback (white, size 40, no sprite).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/data/Json.h"

struct UIStyleRole {
    std::string sprite;  // a sprite name of the page; empty: none
    bool sliced = false;
    std::string color;     // a colour name; empty: leave the graphic's colour
    std::string fontSize;  // a type-scale name; empty: leave the size
    std::string outline;   // a colour name for the text's outline; empty: none
    float outlineWidth = 3;
    bool bold = false;
};

class UIStyle {
public:
    static constexpr std::string_view kPage = "Data/UI/Style";

    static const UIStyle& Get();
    static void ResetStatics();
    // A style from a page's JSON (for tests); failures are logged and fall back.
    static UIStyle FromJson(const engine::Json& page, std::string_view where);

    engine::Color Color(std::string_view name) const;
    int FontSize(std::string_view name) const;
    std::string Sprite(std::string_view name) const;  // a resource path
    const UIStyleRole* Role(std::string_view name) const;
    const std::string& Font() const { return font_; }  // resource path; empty: the built-in font

private:
    void Missing(std::string_view kind, std::string_view name) const;
    std::map<std::string, engine::Color, std::less<>> colors_;
    std::map<std::string, int, std::less<>> sizes_;
    std::map<std::string, std::string, std::less<>> sprites_;
    std::map<std::string, UIStyleRole, std::less<>> roles_;
    std::string font_;
    std::string where_;
    mutable std::map<std::string, bool, std::less<>> reported_;  // names already logged as missing
    static inline std::unique_ptr<UIStyle> instance_;
};
