#pragma once
// Layout rebuilds. Marking an element walks up to its layout root (the top of the chain of layout
// groups above it); each root marked during a frame is rebuilt once, at the end of the frame before
// drawing. Marks made while a rebuild runs are ignored: the rebuild is what moved things.
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(const RectTransform& rect);
    // Rebuilds the layout at `rect` and below now (its own root is not searched for).
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Rebuilds every marked root; the interface's end-of-frame step calls it.
    static void RebuildPending();
    static bool Rebuilding();
    static int PendingCount();
};

}  // namespace engine
