#pragma once
// Places rectangles on a page in shelves: rows as tall as their tallest rectangle, filled left to
// right, a new row above the last when none has room. Nothing is freed one by one: a full page is
// cleared and filled again. The canvas's text lines share one texture this way, so a canvas of
// texts and plain images is drawn in a few batches instead of one per line.
#include <optional>
#include <vector>

namespace engine {

class ShelfPacker {
public:
    struct Spot {
        int x = 0, y = 0;  // the rectangle's lowest corner on the page
    };

    ShelfPacker(int width, int height) : width_(width), height_(height) {}

    // Room for a w x h rectangle; none when it is larger than the page or the page is full.
    std::optional<Spot> Place(int w, int h);
    void Clear() { shelves_.clear(); }

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;  // its bottom, its height, and where its next rectangle goes
    };
    int width_, height_;
    std::vector<Shelf> shelves_;
};

}  // namespace engine
