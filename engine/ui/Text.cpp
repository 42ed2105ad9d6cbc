/*
 * Breaks a text into lines and derives from them its preferred size, its best-fit font size and
 * the number of lines that show. Measure does the work for all of these and caches a layout per
 * font size and wrap width. Setters only mark the layout for a rebuild; Measure and ResolvedFont
 * compare the fields with the values last seen, so a field written directly is noticed too.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

// Keeps empty parts and returns at least one, so blank lines survive. The parts are views into
// `s`, which must outlive them.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

void Text::SetText(std::string_view value) {
    if (text == value) return;
    text = value;
    SetLayoutDirty();
}

void Text::SetFontSize(int size) {
    if (fontSize == size) return;
    fontSize = size;
    SetLayoutDirty();
}

void Text::SetFont(std::shared_ptr<Font> asset) {
    font = asset ? asset->Path() : "";
    fontAsset_ = std::move(asset);
    // Matching the two names makes ResolvedFont keep this asset instead of loading one by path. A
    // null asset leaves the name empty, which leads to the built-in font.
    fontSeen_ = font;
    SetLayoutDirty();
}

void Text::SetLayoutDirty() {
    if (RectTransform* rt = Rect()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

Font& Text::ResolvedFont() {
    if (fontSeen_ != font || !fontAsset_) {
        // Recorded even if loading fails, so a missing font is not tried again until the name
        // changes.
        fontSeen_ = font;
        fontAsset_.reset();
        if (!font.empty()) {
            if (Resources::Exists<Font>(font)) fontAsset_ = Resources::Load<Font>(font);
            if (!fontAsset_) {
                static std::set<std::string> warned;  // one warning per font, however many texts use it
                if (warned.insert(font).second)
                    Log::Warning("Text on '", GetGameObject().Path(), "': the font '", font,
                                 "' cannot be loaded; the built-in font is used instead");
            }
        }
        if (!fontAsset_) fontAsset_ = Font::Builtin();
    }
    return *fontAsset_;
}

const Text::Layout& Text::Measure(int size, float maxWidth) {
    Font& f = ResolvedFont();
    // These inputs are not part of the key, so a change in one empties the cache. The size limit
    // stops it growing while a box is being resized. Emptying destroys layouts returned earlier:
    // do not hold one across another call.
    if (textSeen_ != text || lineSpacingSeen_ != lineSpacing || fontMeasured_ != &f || measured_.size() > 64) {
        measured_.clear();
        textSeen_ = text;
        lineSpacingSeen_ = lineSpacing;
        fontMeasured_ = &f;
    }
    const auto key = std::make_pair(size, maxWidth);
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    Layout layout;
    // Lines hold the words without their colour tags: tags take no room and never break a line.
    const bool tagged = RichText::MayHaveTags(text);
    const std::string plain = tagged ? RichText::Parse(text).plain : std::string();
    const std::string_view words = tagged ? std::string_view(plain) : std::string_view(text);
    if (!words.empty()) {
        for (std::string_view paragraph : Split(words, '\n')) {
            // A negative width means no wrapping.
            if (maxWidth < 0) {
                layout.lines.emplace_back(paragraph);
                continue;
            }
            std::string line;
            for (std::string_view word : Split(paragraph, ' ')) {
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // The first word is taken whatever its width, so an overlong word sticks out
                // rather than being split. If each character were 10 wide, "aa bb cc" at 50 would
                // give "aa bb" (50) and then "cc".
                if (line.empty() || f.Width(candidate, size) <= maxWidth) {
                    line = std::move(candidate);
                } else {
                    layout.lines.push_back(std::move(line));
                    line = std::string(word);
                }
            }
            layout.lines.push_back(std::move(line));
        }
        for (const std::string& l : layout.lines) layout.width = std::max(layout.width, f.Width(l, size));
        // The last line adds no gap below it: three lines with height 20, skip 24 and spacing 1
        // take 20 + 48 = 68. An empty text keeps a size of zero.
        layout.height = f.LineHeight(size) + float(layout.lines.size() - 1) * f.LineSkip(size) * lineSpacing;
    }
    return measured_[key] = std::move(layout);
}

float Text::WrapWidth() const {
    if (horizontalOverflow == HorizontalOverflow::Overflow) return -1;
    const RectTransform* rt = Rect();
    return rt ? rt->GetRect().width : -1;
}

bool Text::Fits(int size) {
    const RectTransform* rt = Rect();
    if (!rt) return true;
    const Layout& l = Measure(size, WrapWidth());
    const Vector2 box = rt->GetRect().Size();
    // Half a unit of slack keeps rounding from rejecting a size that fits exactly.
    return l.width <= box.x + 0.5f && l.height <= box.y + 0.5f;
}

// Binary search, relying on larger sizes not fitting once a smaller one fails. From 10 to 40 with
// 22 the largest that fits, it tries 25, 17, 21, 23 and 22. If nothing fits, the minimum is used.
int Text::ResolvedFontSize() {
    if (!resizeTextForBestFit) return fontSize;
    const int lo0 = std::max(1, resizeTextMinSize);
    int lo = lo0, hi = std::max(lo0, resizeTextMaxSize), best = lo0;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (Fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

const Text::Layout& Text::Lines() { return Measure(ResolvedFontSize(), WrapWidth()); }

int Text::VisibleLineCount() {
    const Layout& l = Lines();
    const int all = int(l.lines.size());
    const RectTransform* rt = Rect();
    if (verticalOverflow == VerticalOverflow::Overflow || !rt || all == 0) return all;
    Font& f = ResolvedFont();
    const int size = ResolvedFontSize();
    const float height = rt->GetRect().height + 0.5f;
    const float first = f.LineHeight(size), step = f.LineSkip(size) * lineSpacing;
    if (first > height) return 0;
    return std::min(all, 1 + int((height - first) / step));
}

// Uses the set font size, not the best-fit one, which depends on the very rectangle a layout may
// be sizing from this.
float Text::PreferredWidth() const {
    auto* self = const_cast<Text*>(this);
    return self->Measure(fontSize, -1).width;
}

float Text::PreferredHeight() const {
    auto* self = const_cast<Text*>(this);
    // Wraps at the current width, so the width has to be settled before the height is asked for.
    return self->Measure(fontSize, WrapWidth()).height;
}

void Text::OnEnable() {
    Graphic::OnEnable();
    // The cached lists leave out disabled components, so they are dropped before the rebuild reads
    // them.
    if (RectTransform* rt = Rect()) rt->InvalidateLayoutComponents();
    SetLayoutDirty();
}

void Text::OnDisable() {
    Graphic::OnDisable();
    if (RectTransform* rt = Rect()) rt->InvalidateLayoutComponents();
    SetLayoutDirty();
}

}  // namespace engine
