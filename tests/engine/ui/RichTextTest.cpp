/*
 * Colour tags are checked at two levels: the parser alone, then laid-out text that contains them.
 * Parsing has to give the text without its valid tags plus coloured ranges over that text, and
 * leave anything malformed as written. The layout test then compares a tagged text with the same
 * words untagged, since wrapping and sizing must not notice the tags.
 */
#include "UiTestSupport.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// Gold is FFC83A in bytes, 255, 200 and 58. Green is the full-strength one, unlike the colour
// named "Green" in the table, whose green is 128 of 255.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kGold{1, 200 / 255.0f, 58 / 255.0f, 1};

TEST(RichTextTest, TagsBecomeSpansAndAnythingElseStaysText) {
    struct Case {
        const char* what;
        std::string_view text;
        std::string plain;
        // Ranges count characters of the plain text, not of the source, and leave out the end: in
        // "KILL 15 ENEMIES" the 15 is {5, 7}. Nested tags come out as separate ranges in order,
        // without overlap.
        std::vector<RichText::Span> spans;
    };
    const Case cases[] = {
        {"plain", "KILL 15 ENEMIES", "KILL 15 ENEMIES", {}},
        {"plain with a lone bracket", "A < B > C", "A < B > C", {}},
        {"one span", "KILL <color=#FFC83A>15</color> ENEMIES", "KILL 15 ENEMIES", {{5, 7, kGold}}},
        {"a name and an alpha", "<color=red>a</color><color=#00FF0080>b</color>", "ab",
         {{0, 1, kRed}, {1, 2, {0, 1, 0, 128 / 255.0f}}}},
        {"a quoted name", "<color=\"Green\">go</color>", "go", {{0, 2, {0, 128 / 255.0f, 0, 1}}}},
        {"nested: the inner colour, then the outer again", "<color=#FF0000>a<color=#00FF00>b</color>c</color>d", "abcd",
         {{0, 1, kRed}, {1, 2, kGreen}, {2, 3, kRed}}},
        {"unclosed: to the end", "x<color=#FF0000>yz", "xyz", {{1, 3, kRed}}},
        {"an empty span leaves nothing", "a<color=#FF0000></color>b", "ab", {}},
        {"a bad colour is text, and so is its close", "<color=#GG0000>a</color>", "<color=#GG0000>a</color>", {}},
        {"a short hex", "<color=#F00>a</color>", "<color=#F00>a</color>", {}},
        {"an unknown name", "<color=reddish>a</color>", "<color=reddish>a</color>", {}},
        {"no closing bracket", "a<color=#FF0000", "a<color=#FF0000", {}},
        {"an unknown tag", "<b>bold</b>", "<b>bold</b>", {}},
        {"a close with nothing open", "a</color>b<color=#FF0000>c</color></color>",
         "a</color>bc</color>", {{10, 11, kRed}}},
    };
    for (const Case& c : cases) {
        const RichText r = RichText::Parse(c.text);
        EXPECT_EQ(r.plain, c.plain) << c.what;
        // The loop below indexes the parsed spans by the expected count, so a difference in size
        // has to stop the test here.
        ASSERT_EQ(r.spans.size(), c.spans.size()) << c.what;
        for (std::size_t i = 0; i < c.spans.size(); ++i) {
            EXPECT_EQ(r.spans[i].begin, c.spans[i].begin) << c.what << " span " << i;
            EXPECT_EQ(r.spans[i].end, c.spans[i].end) << c.what << " span " << i;
            // Compared by squared distance, which allows for rounding but not for a wrong byte:
            // one step of 1/255 in a channel gives about 1.5e-5, above the limit.
            const Color d = r.spans[i].color - c.spans[i].color;
            EXPECT_LT(glm::dot(d, d), 1e-6f) << c.what << " span " << i;
        }
    }
}

// Tags take no room: a tagged text wraps, measures and best-fits as its tag-free words do.
TEST_F(UiTest, TextsMeasureAndFitWithoutTheirTags) {
    Canvas& canvas = MakeCanvas();
    // Both texts get the same box and the same size limits, so only the tags can make their
    // results differ.
    auto make = [&](const char* name, std::string_view value) -> Text& {
        RectTransform& box = MakeRect(name, canvas.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {420, 150});
        Text& text = box.GetGameObject().AddComponent<Text>();
        text.SetText(value);
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = 10;
        text.resizeTextMaxSize = 80;
        return text;
    };
    Text& tagged = make("Tagged", "FIRE <color=#FFC83A>300</color> BULLETS WITH <color=#4196FF>SUBMACHINE GUNS</color>");
    Text& plain = make("Plain", "FIRE 300 BULLETS WITH SUBMACHINE GUNS");
    EXPECT_EQ(tagged.ResolvedFontSize(), plain.ResolvedFontSize());
    // Compares the wrapped lines themselves, so a break moved by a tag would show even if the font
    // size agreed.
    EXPECT_EQ(tagged.Lines().lines, plain.Lines().lines);
    EXPECT_FLOAT_EQ(tagged.PreferredWidth(), plain.PreferredWidth());
    // On a single line the comparison above would prove nothing about wrapping.
    EXPECT_GT(tagged.Lines().lines.size(), 1u) << "the case wraps, so a span crosses a line";
}

}  // namespace
}  // namespace engine::testing
