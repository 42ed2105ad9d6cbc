#pragma once
// The layout contract. An element reports minimum, preferred and flexible sizes per axis (a
// negative value means "no opinion"); a controller sets sizes and positions. A rebuild asks every
// element below a layout root for its horizontal sizes (children first), lets the controllers set
// the horizontal sizes (parents first), then does the same for the vertical axis, so that a text's
// height can follow the width it was given.
#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

namespace engine {

class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    // Among the elements of one object, the highest priority with an opinion wins.
    virtual int LayoutPriority() const { return 0; }
    virtual bool IgnoreLayout() const { return false; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Self controllers (size fitters) run before the group controllers of the same object.
    virtual bool IsSelfController() const { return false; }
    // Groups drive their children; a chain of groups forms one layout root.
    virtual bool IsGroup() const { return false; }
};

// Overrides the sizes an object reports to its layout group; priority 1 beats texts and groups.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    int layoutPriority = 1;
    ENGINE_FIELDS(ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight,
                  layoutPriority)

    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
    bool IgnoreLayout() const override { return ignoreLayout; }

    // After changing a field in code: the layout around this element rebuilds this frame.
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
};

// Reading the sizes an object reports, over all its layout elements.
namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);  // at least the minimum
float GetFlexibleSize(const RectTransform& rect, int axis);
bool IgnoresLayout(const RectTransform& rect);
// The three at once (one walk over the elements): what layout groups read for each child.
void GetSizes(const RectTransform& rect, int axis, float& min, float& preferred, float& flexible);
}  // namespace LayoutUtility

}  // namespace engine
