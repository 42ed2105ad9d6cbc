#include "engine/render/ShelfPacker.h"

namespace engine {

std::optional<ShelfPacker::Spot> ShelfPacker::Place(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    // The first shelf that takes it without wasting more than half its height.
    for (Shelf& s : shelves_)
        if (h <= s.height && 2 * h >= s.height && s.x + w <= width_) {
            const Spot at{s.x, s.y};
            s.x += w;
            return at;
        }
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + h > height_) return std::nullopt;
    shelves_.push_back({top, h, w});
    return Spot{0, top};
}

}  // namespace engine
