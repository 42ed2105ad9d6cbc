/*
 * Measures the children of row, column and grid groups, then places them from the top-left corner.
 * The horizontal calculation has to come first, because it collects the child list that all later
 * steps reuse. The totals stored for an axis are both what the group reports to its parent and
 * what rows and columns divide their space by when placing, so an axis must be calculated before
 * it is set. Grids work from the cell size instead of the children's sizes.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// ---- LayoutGroup ----

void LayoutGroup::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(Rect()); }

void LayoutGroup::OnEnable() {
    Rect().InvalidateLayoutComponents();
    SetDirty();
}

void LayoutGroup::OnDisable() {
    Rect().InvalidateLayoutComponents();
    LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Children that ignore layout are left out here, so they are neither measured nor moved by the
    // group.
    children_.clear();
    for (RectTransform* child : Rect().ActiveRectChildren())
        if (!LayoutUtility::IgnoresLayout(*child)) children_.push_back(child);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The nine anchors form a 3 by 3 table read row by row. MiddleRight is 5: column 5 % 3 = 2
    // gives 1.0, row 5 / 3 = 1 gives 0.5.
    const int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredWithoutPadding) const {
    const float required = requiredWithoutPadding + float(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const float available = Rect().GetRect().Size()[axis];
    // Negative when the content is too long; centred content then spills equally over both sides.
    // With a width of 200, padding of 10 on each side and content of 100, the surplus is 80 and
    // centring starts at 10 + 40 = 50.
    const float surplus = available - required;
    return float(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 sizeDelta = child.SizeDelta();
    if (size >= 0) sizeDelta[axis] = size;
    Vector2 anchored = child.AnchoredPosition();
    const Vector2& pivot = child.Pivot();
    // Turns an edge distance into a pivot position. The vertical one is negative because y grows
    // upwards from the top edge: pos 10, height 40 and pivot 0.5 give -10 - 20 = -30.
    anchored[axis] = axis == 0 ? pos + sizeDelta.x * pivot.x : -pos - sizeDelta.y * (1 - pivot.y);
    child.SetPlacement({0, 1}, {0, 1}, anchored, sizeDelta);
}

// ---- horizontal and vertical ----

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child,
                                                                                    int axis) const {
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s;
    if (!controlSize) {
        // A child whose size is not controlled counts with its present size as both minimum and
        // preferred, so it does not shrink in the totals.
        s.min = s.preferred = child.SizeDelta()[axis];
        s.flexible = 0;
    } else {
        LayoutUtility::GetSizes(child, axis, s.min, s.preferred, s.flexible);
    }
    // Forced expansion gives every child a share of at least 1; a larger share of its own is kept.
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

const std::vector<HorizontalOrVerticalLayoutGroup::Sizes>& HorizontalOrVerticalLayoutGroup::ChildSizes(int axis) {
    auto& sizes = sizes_[axis];
    const auto& children = Children();
    // Only a different child count triggers a new reading here; CalcAlongAxis empties the list
    // first to force one. Placing therefore uses the numbers the totals were made from.
    if (sizes.size() != children.size()) {
        sizes.clear();
        for (const RectTransform* child : children) sizes.push_back(GetChildSizes(*child, axis));
    }
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = float(axis == 0 ? padding.Horizontal() : padding.Vertical());
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the group: the width of a column or the height of a row.
    // Across, the largest child decides; along, the children add up.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = Children();
    sizes_[axis].clear();
    for (const Sizes& s : ChildSizes(axis)) {
        const float min = s.min, preferred = s.preferred, flexible = s.flexible;
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after every child, the last included. Three children of 50 with
    // spacing 10 reach 180, and this brings them to 170. An empty group has none to take back.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = Rect().GetRect().Size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = Children();
    if (alongOtherAxis) {
        const float inner = size - float(axis == 0 ? padding.Horizontal() : padding.Vertical());
        const auto& sizes = ChildSizes(axis);
        for (std::size_t i = 0; i < children.size(); ++i) {
            RectTransform* child = children[i];
            const float min = sizes[i].min, preferred = sizes[i].preferred, flexible = sizes[i].flexible;
            // A flexible child may fill the inner space, others stop at their preferred size, and
            // neither goes below its minimum. With size 200, inner 180, minimum 50 and preferred
            // 100, the result is 180 if flexible and 100 if not.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its own size and is aligned inside the space computed for it.
                const float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    const float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
    const float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
    const float combinedPadding = float(axis == 0 ? padding.Horizontal() : padding.Vertical());
    float pos = float(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0;
    const float surplus = size - totalPreferred;
    // Space beyond the preferred total is shared by flexible weight, or, if no child is flexible,
    // moves the whole block by the alignment. A surplus of 100 over a total weight of 4 gives 25
    // pixels per unit.
    if (surplus > 0) {
        if (totalFlexible == 0) pos = GetStartOffset(axis, totalPreferred - combinedPadding);
        else flexibleMultiplier = surplus / totalFlexible;
    }
    float minMaxLerp = 0;
    const float totalMin = axis == 0 ? MinWidth() : MinHeight();
    // Below the preferred total, all children stop at the same fraction between minimum and
    // preferred. Size 150 with totals of 100 and 200 gives 0.5. Equal totals are skipped, as they
    // would divide by zero.
    if (totalMin != totalPreferred)
        minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    const auto& sizes = ChildSizes(axis);
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        const float min = sizes[i].min, preferred = sizes[i].preferred, flexible = sizes[i].flexible;
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

// ---- grid ----

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = int(Children().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // The small subtraction keeps rounding noise on an exact quotient from adding a column.
        // Seven children in three rows give 2.333, hence 3 columns.
        minColumns = preferredColumns = int(std::ceil(float(count) / float(std::max(1, constraintCount)) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: ten children ask for 4 columns.
        preferredColumns = int(std::ceil(std::sqrt(float(count))));
    }
    // N columns have N - 1 gaps, hence the spacing taken off at the end: three cells of 100 with
    // spacing 10 need 330 - 10 = 320, plus padding.
    SetLayoutInputForAxis(float(padding.Horizontal()) + (cellSize.x + spacing.x) * float(minColumns) - spacing.x,
                          float(padding.Horizontal()) + (cellSize.x + spacing.x) * float(preferredColumns) - spacing.x,
                          -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = int(Children().size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = int(std::ceil(float(count) / float(std::max(1, constraintCount)) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // Rows depend on the width already set by the horizontal pass. The spacing is added
        // because the last column needs none after it: a width of 320 with cells of 100 and
        // spacing 10 holds 330 / 110 = 3 columns.
        const float width = Rect().GetRect().width;
        const int columns = std::max(1, int(std::floor((width - float(padding.Horizontal()) + spacing.x + 0.001f) /
                                                       (cellSize.x + spacing.x))));
        minRows = int(std::ceil(float(count) / float(columns)));
    }
    const float height = float(padding.Vertical()) + (cellSize.y + spacing.y) * float(minRows) - spacing.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = Children();
    const int count = int(children.size());
    // The horizontal pass only sets the cell size. Positions on both axes wait for the vertical
    // pass, since the number of rows and columns that fit can depend on both dimensions.
    if (axis == 0) {
        for (RectTransform* child : children) {
            child->SetPlacement({0, 1}, {0, 1}, child->AnchoredPosition(), cellSize);
        }
        return;
    }
    const Vector2 rectSize = Rect().GetRect().Size();
    int cellsX = 1, cellsY = 1;
    const int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = fixed;
        if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = fixed;
        if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    } else {
        // A cell step of zero or less would make the division meaningless, so the count is
        // unlimited here and cut down to the number of children below.
        cellsX = cellSize.x + spacing.x <= 0 ? INT_MAX
                 : std::max(1, int(std::floor((rectSize.x - float(padding.Horizontal()) + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        cellsY = cellSize.y + spacing.y <= 0 ? INT_MAX
                 : std::max(1, int(std::floor((rectSize.y - float(padding.Vertical()) + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    }
    // The corner number splits into right (remainder) and bottom (quotient): LowerLeft is 2, so x
    // is 0 and y is 1.
    const int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Counts only the cells in use, so alignment works on the visible block: two children
        // where five columns fit give 2.
        actualX = std::clamp(cellsX, 1, std::max(1, count));
        actualY = std::clamp(cellsY, 1, std::max(1, int(std::ceil(float(count) / float(perMainAxis)))));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, count));
        actualX = std::clamp(cellsX, 1, std::max(1, int(std::ceil(float(count) / float(perMainAxis)))));
    }
    const Vector2 required(float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                           float(actualY) * cellSize.y + float(actualY - 1) * spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        // Fills the main axis first: with three per row, child 4 lands in column 1, row 1. The
        // corner then mirrors the index within the used cells.
        int x = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children[std::size_t(i)], 0, start.x + (cellSize.x + spacing.x) * float(x), cellSize.x);
        SetChildAlongAxis(*children[std::size_t(i)], 1, start.y + (cellSize.y + spacing.y) * float(y), cellSize.y);
    }
}

}  // namespace engine
