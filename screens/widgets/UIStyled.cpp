/*
 * Copies one role of the shared style onto the Image and the Text of the same object, each handled
 * on its own, so a role can dress either or both. Whatever the role leaves empty keeps the value
 * already there.
 */
#include "screens/widgets/UIStyled.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/widgets/UIStyle.h"

using namespace engine;

void UIStyled::Apply() {
    if (role.empty()) return;  // set in code after the component was added: Apply then
    const UIStyle& style = UIStyle::Get();
    const UIStyleRole* r = style.Role(role);
    if (!r) return;
    GameObject& o = GetGameObject();
    if (auto* image = o.GetComponent<Image>()) {
        if (!r->sprite.empty()) image->sprite = style.Sprite(r->sprite);
        if (r->sliced) image->imageType = Image::Type::Sliced;
        if (!r->color.empty()) image->color = style.Color(r->color);
    }
    if (auto* text = o.GetComponent<Text>()) {
        if (!r->color.empty()) text->color = style.Color(r->color);
        if (!r->fontSize.empty()) text->SetFontSize(style.FontSize(r->fontSize));
        // A font the text already names wins over the page's; the direct assignment is followed by
        // marking the layout dirty.
        if (!style.Font().empty() && text->font.empty()) {
            text->font = style.Font();
            text->SetLayoutDirty();
        }
        if (!r->outline.empty()) {
            auto* outline = o.GetComponent<Outline>();
            // Reusing the outline found keeps a repeated Apply from stacking a second one.
            if (!outline) outline = &o.AddComponent<Outline>();
            outline->effectColor = style.Color(r->outline);
            // The default width of 3 gives {3, -3}.
            outline->effectDistance = {r->outlineWidth, -r->outlineWidth};
        }
    }
}
