/*
 * Reads a JSON style page into maps of colours, font sizes, sprites and roles, and answers lookups
 * by name. Get loads the page on first use and keeps the style until ResetStatics. FromJson
 * reports malformed entries and goes on with the rest. A lookup that finds nothing goes through
 * Missing, which logs it, and then returns a plain default, or null for a role, so a gap in the
 * page does not stop a screen.
 */
#include "screens/widgets/UIStyle.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"

using namespace engine;

namespace {

// Takes three or four numbers as they stand, without scaling or clamping; with three, alpha is 1.
// On failure `out` is left as it was.
bool ReadColor(const Json& j, Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    // The elements are checked before any is read, because get<float>() throws on a value such as
    // a string.
    for (const Json& c : j)
        if (!c.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
}

// An absent key and a value that is not a string both give an empty string, with no log entry.
std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

const UIStyle& UIStyle::Get() {
    if (!instance_) {
        auto page = Resources::Load<TextAsset>(kPage);
        Json json;
        // A missing page leaves json null, for which FromJson returns a style without entries.
        // That style is stored like any other, so the load is not tried again, nor the error
        // repeated, on each Get.
        if (!page) {
            Log::Error("UIStyle: the style page '", kPage, "' is missing; screens draw plain. Restore assets/",
                       kPage, ".json.");
        } else {
            // The last argument turns off exceptions; a syntax error yields a discarded value
            // instead, which the next test catches.
            json = Json::parse(page->Text(), nullptr, false);
            if (json.is_discarded()) {
                Log::Error("UIStyle: '", kPage, "' is not JSON; screens draw plain. Fix the page.");
                json = Json::object();
            }
        }
        instance_ = std::make_unique<UIStyle>(FromJson(json, kPage));
    }
    return *instance_;
}

// Destroys the style, so a reference from Get or a pointer from Role must not be used after this;
// the next Get loads the page anew.
void UIStyle::ResetStatics() { instance_.reset(); }

UIStyle UIStyle::FromJson(const Json& page, std::string_view where) {
    UIStyle style;
    // Set before the early return, so that even an empty style can name its page in Missing.
    style.where_ = where;
    if (!page.is_object()) return style;
    auto bad = [&](std::string_view what, const std::string& name) {
        Log::Error("UIStyle: ", what, " '", name, "' in '", where, "' is malformed and left out.");
    };
    if (auto it = page.find("colors"); it != page.end() && it->is_object())
        for (auto& [name, value] : it->items()) {
            engine::Color c;
            if (ReadColor(value, c)) style.colors_[name] = c;
            else bad("colour", name);
        }
    if (auto it = page.find("fontSizes"); it != page.end() && it->is_object())
        for (auto& [name, value] : it->items()) {
            // A size written as 40.0 parses as a float and is reported, just like zero or a
            // negative number.
            if (value.is_number_integer() && value.get<int>() > 0) style.sizes_[name] = value.get<int>();
            else bad("font size", name);
        }
    if (auto it = page.find("sprites"); it != page.end() && it->is_object())
        for (auto& [name, value] : it->items()) {
            if (value.is_string()) style.sprites_[name] = value.get<std::string>();
            else bad("sprite", name);
        }
    if (auto it = page.find("roles"); it != page.end() && it->is_object())
        for (auto& [name, value] : it->items()) {
            if (!value.is_object()) {
                bad("role", name);
                continue;
            }
            UIStyleRole role;
            // Roles hold names, not values, and these are not checked against the other maps here;
            // a wrong one shows only when it is looked up. An empty name means the page gave none.
            role.sprite = Text(value, "sprite");
            role.color = Text(value, "color");
            role.fontSize = Text(value, "fontSize");
            role.outline = Text(value, "outline");
            role.sliced = value.value("sliced", false);
            role.bold = value.value("bold", false);
            role.outlineWidth = value.value("outlineWidth", 3.0f);
            style.roles_[name] = role;
        }
    style.font_ = Text(page, "font");
    return style;
}

void UIStyle::Missing(std::string_view kind, std::string_view name) const {
    const std::string key = std::string(kind) + ":" + std::string(name);
    // operator[] adds a false entry for a new key, so the first miss gets through and later ones
    // return here. The kind in the key keeps a colour and a sprite of the same name apart.
    if (reported_[key]) return;
    reported_[key] = true;
    Log::Error("UIStyle: no ", kind, " '", name, "' in '", where_, "'; a plain one is used. Add it to the page.");
}

engine::Color UIStyle::Color(std::string_view name) const {
    if (auto it = colors_.find(name); it != colors_.end()) return it->second;
    Missing("colour", name);
    return {1, 1, 1, 1};
}

int UIStyle::FontSize(std::string_view name) const {
    if (auto it = sizes_.find(name); it != sizes_.end()) return it->second;
    Missing("font size", name);
    return 40;
}

std::string UIStyle::Sprite(std::string_view name) const {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    Missing("sprite", name);
    return {};
}

const UIStyleRole* UIStyle::Role(std::string_view name) const {
    // Points into this style's own map, so it lives no longer than the style. Callers must be
    // ready for null when the role is unknown.
    if (auto it = roles_.find(name); it != roles_.end()) return &it->second;
    Missing("role", name);
    return nullptr;
}
