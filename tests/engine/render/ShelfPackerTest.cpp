// The shelf packer that lays the canvas's text lines on one texture.
#include "engine/render/ShelfPacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct Rect {
    int x, y, w, h;
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(ShelfPackerTest, PlacesRectanglesInsideThePageWithoutOverlapUntilFull) {
    ShelfPacker page(64, 64);
    // Mixed sizes, as the lines of several font sizes come: some share shelves, some open new ones.
    const int sizes[][2] = {{20, 10}, {30, 10}, {20, 8}, {40, 20}, {64, 6}, {10, 3}, {30, 12}, {25, 10}};
    std::vector<Rect> placed;
    for (const auto& s : sizes) {
        const auto at = page.Place(s[0], s[1]);
        ASSERT_TRUE(at) << s[0] << "x" << s[1];
        const Rect r{at->x, at->y, s[0], s[1]};
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 64);
        EXPECT_LE(r.y + r.h, 64);
        for (const Rect& other : placed) EXPECT_FALSE(Overlap(r, other)) << s[0] << "x" << s[1];
        placed.push_back(r);
    }
    EXPECT_EQ(placed[1].y, placed[0].y) << "the second line of the same height shares the first one's shelf";
    EXPECT_FALSE(page.Place(64, 20)) << "no room is left for a full-width shelf";
}

TEST(ShelfPackerTest, RefusesWhatCannotFitAndFillsAgainOnceCleared) {
    ShelfPacker page(32, 16);
    for (const auto& s : {std::pair{33, 1}, {1, 17}, {0, 4}, {4, 0}}) EXPECT_FALSE(page.Place(s.first, s.second));
    ASSERT_TRUE(page.Place(32, 16));
    EXPECT_FALSE(page.Place(1, 1)) << "the page is full";
    page.Clear();
    const auto again = page.Place(32, 16);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, 0);
    EXPECT_EQ(again->y, 0);
}

}  // namespace
}  // namespace engine
