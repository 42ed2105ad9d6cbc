#pragma once
// A text: lines of UTF-8 (with "\n" breaks) in a font, size, colour and alignment, wrapped to its
// rectangle's width unless it overflows horizontally. Best fit picks the largest size between the
// minimum and maximum at which the text fits its rectangle, and never one below the minimum.
// Preferred sizes (for layouts and size fitters): the width of the longest unwrapped line, and the
// height of the text wrapped to the current width, both at the set font size.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/FieldList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class Font;

class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalOverflow : int { Wrap, Overflow };
    enum class VerticalOverflow : int { Truncate, Overflow };

    std::string text;
    std::string font;  // resource path of a font asset; empty: the built-in font
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    ENGINE_FIELDS(color, material, raycastTarget, text, font, fontSize, alignment, lineSpacing, resizeTextForBestFit,
                  resizeTextMinSize, resizeTextMaxSize, horizontalOverflow, verticalOverflow)

    // Setters that also rebuild the layout around the text; after writing a field directly, call SetLayoutDirty.
    void SetText(std::string_view value);
    void SetFontSize(int size);
    void SetFont(std::shared_ptr<Font> asset);
    void SetLayoutDirty();

    // The font in use: the named asset, or the built-in one (with one warning) when it cannot be loaded.
    Font& ResolvedFont();
    // The size the text is drawn at: the best fit when that is on, else the font size.
    int ResolvedFontSize();

    struct Layout {
        std::vector<std::string> lines;
        float width = 0;   // of the widest line
        float height = 0;  // of all lines, with the line spacing
    };
    // The text laid out at `size`, wrapped to `maxWidth` (negative: no wrapping). Cached.
    const Layout& Measure(int size, float maxWidth);
    // As drawn: at the resolved size in the current rectangle.
    const Layout& Lines();
    // How many of those lines show: all when the text overflows vertically, else those that fit the height.
    int VisibleLineCount();

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }

    void OnEnable() override;
    void OnDisable() override;

private:
    float WrapWidth() const;  // negative when the text does not wrap
    bool Fits(int size);

    std::shared_ptr<Font> fontAsset_;
    std::string fontSeen_ = "\x01";  // the path fontAsset_ was resolved from
    // Measurements for (size, wrap width), valid for textSeen_ at lineSpacingSeen_ in fontAsset_.
    std::map<std::pair<int, float>, Layout> measured_;
    std::string textSeen_;
    float lineSpacingSeen_ = 1;
    const Font* fontMeasured_ = nullptr;
};

}  // namespace engine
