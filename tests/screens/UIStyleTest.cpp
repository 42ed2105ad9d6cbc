// The style page every screen part is dressed from: each role's names resolve, each sprite loads
// (sliced ones with their borders), each currency has its icon; a malformed page or an unknown
// name is logged once and drawn plain; a role dresses an image and a text.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/WidgetFixture.h"
#include "screens/widgets/UIStyle.h"
#include "screens/widgets/UIStyled.h"

namespace {

using namespace engine;
using UIStyleTest = testsupport::WidgetFixture;

// Checks the style page from three sides: the shipped page through UIStyle::Get, a deliberately
// broken one through FromJson, and a built object tree whose UIStyled components apply roles.
// Look-ups go by name, from a role to its colour, size and sprite names and from those to values,
// and a name that fails is logged and replaced by a plain default. The tests therefore read the
// log as well as the returned values, and LogCapture has to exist before the page is read or a
// name is looked up.
TEST_F(UIStyleTest, EveryRoleOfTheShippedPageResolvesToLoadedSprites) {
    LogCapture log;
    const UIStyle& style = UIStyle::Get();
    for (const char* role : {"backdrop", "panel", "card", "button", "buttonSecondary", "buttonAccent", "counter", "barFrame",
                             "barFill", "bossFill", "bubble", "arrow", "dot", "spinner", "iconMoney", "iconGems", "iconKeys",
                             "iconHammers", "iconPuzzles", "display", "title", "label", "number", "body", "bubbleText",
                             "caption"}) {
        SCOPED_TRACE(role);
        const UIStyleRole* r = style.Role(role);
        ASSERT_TRUE(r);
        // The returned colour is dropped; the look-up is made for what it logs when the page does
        // not know the name.
        if (!r->color.empty()) style.Color(r->color);
        if (!r->outline.empty()) style.Color(r->outline);
        if (!r->fontSize.empty()) {
            EXPECT_GE(style.FontSize(r->fontSize), 24) << "readable on a phone";
        }
        // Roles without a sprite, such as those that dress only text, have nothing more to check.
        if (r->sprite.empty()) continue;
        const std::string path = style.Sprite(r->sprite);
        auto texture = Resources::Load<Texture>(path);
        ASSERT_TRUE(texture) << path;
        if (r->sliced) {
            EXPECT_GT(texture->border.x, 0) << path << " needs its .png.json border to slice";
            // The left and right borders must fit side by side in the texture: 20 + 20 in a width
            // of 64 leaves 24 to stretch.
            EXPECT_LE(texture->border.x + texture->border.z, float(texture->Width()));
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.Text();
}

TEST_F(UIStyleTest, AMalformedPageAndUnknownNamesAreLoggedOnceAndDrawPlain) {
    LogCapture log;
    // Three entries are wrong, a colour given as a word, a negative font size and a role that is a
    // number, and each costs one error while the page is read; the good colour beside them must
    // still load.
    const UIStyle style = UIStyle::FromJson(Json::parse(R"({"colors": {"ok": [0, 0.5, 1], "bad": "red"},
        "fontSizes": {"body": -4}, "roles": {"broken": 3}})"), "test page");
    EXPECT_EQ(log.Count(LogLevel::Error), 3) << log.Text();
    // Three numbers are enough for a colour; the alpha then becomes 1.
    EXPECT_EQ(style.Color("ok"), Color(0, 0.5f, 1, 1));
    EXPECT_EQ(style.Color("bad"), Color(1, 1, 1, 1));
    // Asked a second time on purpose: the answer is white again, but the error count must not
    // rise.
    EXPECT_EQ(style.Color("bad"), Color(1, 1, 1, 1));
    EXPECT_EQ(style.FontSize("body"), 40);
    EXPECT_EQ(style.Sprite("panel"), "");
    EXPECT_EQ(style.Role("broken"), nullptr);
    // 3 from reading plus one each for "bad", "body", "panel" and "broken" makes 7; the repeated
    // "bad" adds none.
    EXPECT_EQ(log.Count(LogLevel::Error), 7) << "one more for each unknown name, once: " << log.Text();
}

TEST_F(UIStyleTest, ARoleDressesTheImageAndTheTextOfItsObject) {
    GameObject& button = Build(R"({"name": "Play", "transform": {"type": "RectTransform"},
      "components": [{"type": "Image"}, {"type": "UIStyled", "role": "button"}],
      "children": [{"name": "Text", "transform": {"type": "RectTransform"},
                    "components": [{"type": "Text", "text": "PLAY"}, {"type": "UIStyled", "role": "title"}]}]})");
    // No frame is stepped after Build, so the roles must already be applied when the tree has been
    // made.
    const UIStyle& style = UIStyle::Get();
    const Image& image = *button.GetComponent<Image>();
    EXPECT_EQ(image.sprite, style.Sprite("button"));
    EXPECT_EQ(image.imageType, Image::Type::Sliced);
    EXPECT_EQ(image.color, style.Color("primary"));
    GameObject& label = button.GetTransform().Find("Text")->GetGameObject();
    EXPECT_EQ(label.GetComponent<Text>()->fontSize, style.FontSize("title"));
    // The tree above lists no Outline, so the component can only have come from applying the role.
    ASSERT_TRUE(label.GetComponent<Outline>()) << "titles are outlined so they read on any panel";
    EXPECT_EQ(label.GetComponent<Outline>()->effectColor, style.Color("outline"));
}

}  // namespace
