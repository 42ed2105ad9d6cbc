#pragma once
// Layout groups: they place and size their active children (those that do not ignore layout) and
// report the sizes they need to their own parent. Fields are plain settings; after changing one in
// code call SetDirty() so the layout rebuilds this frame.
#include <vector>

#include "engine/data/FieldList.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Where content sits in its space; also a text's alignment.
enum class TextAnchor : int {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    ENGINE_FIELDS(left, right, top, bottom)
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float MinWidth() const override { return totalMin_.x; }
    float PreferredWidth() const override { return totalPreferred_.x; }
    float FlexibleWidth() const override { return totalFlexible_.x; }
    float MinHeight() const override { return totalMin_.y; }
    float PreferredHeight() const override { return totalPreferred_.y; }
    float FlexibleHeight() const override { return totalFlexible_.y; }
    bool IsGroup() const override { return true; }

    void SetDirty();
    void CalculateLayoutInputHorizontal() override;  // collects the children

    void OnEnable() override;
    void OnDisable() override;

protected:
    RectTransform& Rect() const { return static_cast<RectTransform&>(GetTransform()); }
    const std::vector<RectTransform*>& Children() const { return children_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Offset from the top-left (inside the padding) of content `required` long on `axis`.
    float GetStartOffset(int axis, float requiredWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Drives a child from the top-left corner: `pos` from the left or top edge, `size` < 0 keeps its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1);

private:
    std::vector<RectTransform*> children_;
    Vector2 totalMin_{0, 0}, totalPreferred_{0, 0}, totalFlexible_{0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    struct Sizes {
        float min, preferred, flexible;
    };
    // Read once per axis while calculating, used again while placing.
    const std::vector<Sizes>& ChildSizes(int axis);
    Sizes GetChildSizes(const RectTransform& child, int axis) const;
    std::vector<Sizes> sizes_[2];
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_FIELDS(padding, childAlignment, spacing, childForceExpandWidth, childForceExpandHeight, childControlWidth,
                  childControlHeight)
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_FIELDS(padding, childAlignment, spacing, childForceExpandWidth, childForceExpandHeight, childControlWidth,
                  childControlHeight)
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Fixed-size cells in rows and columns.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner : int { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis : int { Horizontal, Vertical };
    enum class Constraint : int { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    ENGINE_FIELDS(padding, childAlignment, cellSize, spacing, startCorner, startAxis, constraint, constraintCount)

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
};

}  // namespace engine
