/*
 * Turns the sizes UI objects report into rectangles for their children, one axis at a time. For
 * each axis, Rebuild first has the layout elements in its list calculate their inputs, then has
 * the controllers write sizes and positions into RectTransforms. A group gathers its children in
 * the horizontal input step and keeps that list and its per-axis totals as state, so the later
 * steps depend on the earlier ones having run in the same rebuild. Groups read their children
 * through LayoutUtility, and since a group is itself a layout element, nested groups feed their
 * totals upwards the same way. ContentSizeFitter reads those totals for its own object and resizes
 * it.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
// Lower bound first, then the upper one, even when they cross (as layout rules expect).
float ClampLowFirst(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Picks one value from the enabled layout elements on the object. With one element of priority 0
// reporting 80 and another of priority 1 reporting 50, the result is 50; if the second reports -1,
// the 80 stands.
float LayoutProperty(const RectTransform* rt, const std::function<float(const ILayoutElement&)>& property,
                     float defaultValue) {
    if (!rt || !rt->gameObject()) return 0;
    float value = defaultValue;
    int maxPriority = INT_MIN;
    for (Component* c : rt->gameObject()->AllComponents()) {
        auto* e = dynamic_cast<ILayoutElement*>(c);
        // The interface does not derive from Component, so the cast has to be dynamic; a disabled
        // element counts as absent.
        if (!e || !c->isActiveAndEnabled()) continue;
        int priority = e->layoutPriority();
        if (priority < maxPriority) continue;
        float prop = property(*e);
        // This test comes before maxPriority is raised, so an element that leaves a value unset
        // does not block lower priorities for it.
        if (prop < 0) continue;
        if (priority > maxPriority) {
            value = prop;
            maxPriority = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}

// Counts the object itself, so a root gives 1 and its direct child 2.
int Depth(const Component* c) {
    int d = 0;
    for (const Transform* t = c->transform(); t; t = t->parent()) ++d;
    return d;
}

// Sizes bottom-up then placement top-down, widths before heights (heights of wrapped text and of
// grids depend on the widths just set).
void Rebuild(std::vector<Component*> list) {
    // The list is a by-value parameter, so erasing here leaves the caller's list alone. Enabled
    // state is checked once, before the first pass.
    list.erase(std::remove_if(list.begin(), list.end(), [](Component* c) { return !c->isActiveAndEnabled(); }),
               list.end());
    if (list.empty()) return;
    std::vector<std::pair<int, Component*>> byDepth;
    byDepth.reserve(list.size());
    for (Component* c : list) byDepth.emplace_back(Depth(c), c);
    // Compares depth alone, so components of equal depth keep their list order instead of being
    // ordered by pointer value.
    std::stable_sort(byDepth.begin(), byDepth.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (int axis = 0; axis < 2; ++axis) {
        // Deepest first: a group's totals are built from what its children report, so a nested
        // group must have its own totals ready before its parent asks.
        for (auto it = byDepth.rbegin(); it != byDepth.rend(); ++it)
            if (auto* e = dynamic_cast<ILayoutElement*>(it->second)) {
                if (axis == 0) e->CalculateLayoutInputHorizontal();
                else e->CalculateLayoutInputVertical();
            }
        // Shallowest first: a nested group divides up its own rectangle, which the group above may
        // have just resized in this same loop.
        for (auto& [d, c] : byDepth)
            if (auto* ctl = dynamic_cast<ILayoutController*>(c)) {
                if (axis == 0) ctl->SetLayoutHorizontal();
                else ctl->SetLayoutVertical();
            }
    }
}
}  // namespace

// ---- LayoutUtility ----

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    return LayoutProperty(rt, [axis](const ILayoutElement& e) { return axis == 0 ? e.minWidth() : e.minHeight(); }, 0);
}

// Preferred size is raised to the minimum, so callers can rely on preferred >= min: a minimum of
// 120 with a preferred 80 gives 120.
float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    float pref = LayoutProperty(
        rt, [axis](const ILayoutElement& e) { return axis == 0 ? e.preferredWidth() : e.preferredHeight(); }, 0);
    return std::max(GetMinSize(rt, axis), pref);
}

// An unset (negative) flexible size comes out as 0, which the groups read as "does not stretch".
float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    return LayoutProperty(
        rt, [axis](const ILayoutElement& e) { return axis == 0 ? e.flexibleWidth() : e.flexibleHeight(); }, 0);
}

// ---- LayoutRebuilder ----

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    std::vector<Component*> list;
    // Only groups and fitters go in the list. Other layout elements take part when LayoutProperty
    // reads their getters, but get no CalculateLayoutInput call from here.
    for (auto* g : root->gameObject()->GetComponentsInChildren<LayoutGroup>()) list.push_back(g);
    for (auto* f : root->gameObject()->GetComponentsInChildren<ContentSizeFitter>()) list.push_back(f);
    Rebuild(std::move(list));
}

void LayoutRebuilder::RebuildAll() {
    // Without a CanvasUpdateSystem in the engine there is nothing to rebuild and the call returns
    // quietly.
    if (auto* sys = Engine::Get().FindSystem<CanvasUpdateSystem>()) Rebuild(sys->layouts());
}

// ---- LayoutGroup ----

void LayoutGroup::OnEnable() { CanvasUpdateSystem::Get().AddLayout(this); }
// Pairs with AddLayout in OnEnable; the system is handed `this`, so the two calls must stay
// balanced.
void LayoutGroup::OnDisable() { CanvasUpdateSystem::Get().RemoveLayout(this); }

// May be null when the object has no RectTransform, which is why callers in this class family test
// the result.
RectTransform* LayoutGroup::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

// Rebuilds the child list from scratch in hierarchy order, which is also the layout order. The
// remaining steps of the rebuild reuse it, so a child added in between waits for the next
// collection.
void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    for (Transform* t : transform()->children()) {
        GameObject* g = t->gameObject();
        if (g->IsDestroyed() || !g->activeInHierarchy()) continue;
        auto* rt = g->GetComponent<RectTransform>();
        if (!rt) continue;
        auto* le = g->GetComponent<LayoutElement>();
        // A disabled LayoutElement cannot take its object out of the layout: ignoreLayout counts
        // only while the component is active and enabled.
        if (le && le->isActiveAndEnabled() && le->ignoreLayout) continue;
        rectChildren_.push_back(rt);
    }
}

// Stores what the size getters hand to a parent group or a fitter. The minimum and preferred
// totals include this group's padding.
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// Relies on TextAnchor listing three rows of three. MiddleRight is 5: 5 % 3 = 2 gives 1.0 (right)
// across, and 5 / 3 = 1 gives 0.5 (middle) down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float requiredSpace = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    RectTransform* rt = rectTransform();
    float available = rt ? AxisOf(rt->size(), axis) : 0;
    // In a width of 200 with padding 10 on both sides, centred content of 100 leaves 80 and starts
    // at 10 + 40 = 50. Content of 220 leaves -40 and starts at -10, so it spills over both edges
    // equally.
    float surplus = available - requiredSpace;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    // Keeps the child's size. sizeDelta equals the real size once both anchors coincide, as they
    // do after a child has been placed by a group.
    SetChildAlongAxis(child, axis, pos, AxisOf(child->sizeDelta(), axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    // Both anchors go to the upper-left corner first, so that sizeDelta below is a plain size and
    // the position is measured from that corner.
    child->SetAnchors({0, 1}, {0, 1});
    Vector2 sd = child->sizeDelta();
    SetAxis(sd, axis, size);
    child->SetSizeDelta(sd);
    Vector2 ap = child->anchoredPosition();
    Vector2 pv = child->pivot();
    // Converts a distance from the upper-left corner to the pivot's position, with y negated
    // because the rectangle's y points up. With pos 10, size 40 and pivot 0.5, x becomes 30 and y
    // becomes -30. The other axis keeps its value, so the two passes do not undo each other.
    SetAxis(ap, axis, axis == 0 ? pos + size * pv.x : -pos - size * (1 - pv.y));
    child->SetAnchoredPosition(ap);
}

// ---- Horizontal / vertical ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child has one fixed size, so minimum and preferred are the same and there is
    // nothing to shrink.
    if (!controlSize) {
        min = AxisOf(child->sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their cell grows while their own size stays. A larger
    // weight is kept, so a flexible 3 remains 3.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when this axis runs across the stacking direction: widths in a vertical group, heights
    // in a horizontal one.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the stack the children overlap in extent, so the largest one decides; along
            // it, below, they add up.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added one gap per child, but n children have n - 1 gaps. Three children of 50 with
    // spacing 10 and padding 20 give 200, less 10 is 190. An empty group added no gap and must not
    // lose one.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Needs the totals CalcAlongAxis stored for the same axis, and calls GetChildSizes with the same
// flags so that the shares add up to those totals.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = AxisOf(rt->size(), axis);
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    if (alongOtherAxis) {
        float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : rectChildren_) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With 180 inside the padding, a child of minimum 50 and preferred 100 gets 100, or
            // the full 180 if it is flexible. A minimum of 220 wins over the room available and
            // the child overflows.
            float requiredSpace = ClampLowFirst(innerSize, min, flexible > 0 ? size : preferred);
            float startOffset = GetStartOffset(axis, requiredSpace);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, requiredSpace);
            } else {
                // The child keeps its own size and is aligned inside its cell, which can be larger
                // when the child is force-expanded.
                float offsetInCell = (requiredSpace - AxisOf(child->sizeDelta(), axis)) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    float surplusSpace = size - totalPreferred_[axis];
    if (surplusSpace > 0) {
        // With no flexible child the spare room moves the whole row or column by the alignment;
        // otherwise it is shared by weight and the content starts at the padding. 100 spare units
        // over weights 1 and 3 give 25 and 75.
        if (totalFlexible_[axis] == 0)
            pos = GetStartOffset(axis, totalPreferred_[axis] - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (totalFlexible_[axis] > 0)
            itemFlexibleMultiplier = surplusSpace / totalFlexible_[axis];
    }
    float minMaxLerp = 0;
    // How far the children grow from minimum towards preferred: totals of 100 and 200 in a size of
    // 150 give 0.5. Below the total minimum it stays 0 and the content overflows. Equal totals
    // skip the division by zero.
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - AxisOf(child->sizeDelta(), axis)) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child smaller than
        // its cell does not pull the next one closer.
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must precede the calculation: this is the step that refreshes the list the other three steps
    // read.
    CollectChildren();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    CalcAlongAxis(0, true);
}
// `true` marks y as the stacking axis, so heights are summed here while the horizontal step took
// the widest child.
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- Grid ----

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    int count = static_cast<int>(rectChildren_.size());
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction keeps
        // rounding noise in an exact quotient from adding a column.
        minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else {
        minColumns = 1;
        // Aims for a roughly square grid: 10 children have a root of about 3.16, so 4 columns are
        // preferred, while one column is enough as a minimum.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // The last column has no gap after it, so one spacing comes off: 3 columns of 100 with spacing
    // 10 take 320 plus padding. The -1 leaves the flexible size unset.
    SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren_.size());
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = std::max(1, constraintCount);
    } else {
        RectTransform* rt = rectTransform();
        float width = rt ? rt->size().x : 0;
        // Uses the width set in the horizontal pass. Adding one spacing makes up for the missing
        // last gap: 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns, and the
        // 0.001 stops rounding from turning that into 2.
        int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
    }
    float minSpace = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    // Once the column count is settled the rows are fixed too, so minimum and preferred height are
    // equal.
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    // Sizes on the first pass; both positions on the second, once the group's own size is known.
    if (axis == 0) {
        // Controllers run from the top down, so a layout nested in a cell already sees the cell's
        // size in its own width step.
        for (RectTransform* child : rectChildren_) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    RectTransform* rt = rectTransform();
    if (!rt) return;
    int count = static_cast<int>(rectChildren_.size());
    // Also protects the clamps below, which need an upper bound of at least 1.
    if (count == 0) return;
    float width = rt->size().x, height = rt->size().y;
    int cellCountX = 1, cellCountY = 1;
    int cc = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = cc;
        // Integer division rounded up: 7 children in 3 columns give 2 full rows and one more for
        // the remainder.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = cc;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A cell step of zero or less cannot be divided by, so the line is treated as endless; the
        // clamp to the child count below brings the figure back down.
        cellCountX = cellSize.x + spacing.x <= 0
                         ? std::numeric_limits<int>::max()
                         : std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                                   (cellSize.x + spacing.x))));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? std::numeric_limits<int>::max()
                         : std::max(1, static_cast<int>(std::floor((height - padding.vertical() + spacing.y + 0.001f) /
                                                                   (cellSize.y + spacing.y))));
    }
    // Relies on the order of Corner: odd values are on the right, values from 2 up are at the
    // bottom.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualCellCountX, actualCellCountY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the columns actually used, so that alignment works on the filled block: 3
        // children where 5 columns fit occupy 3 columns and 1 row.
        actualCellCountX = std::clamp(cellCountX, 1, count);
        actualCellCountY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, count);
        actualCellCountX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
    }
    Vector2 required{actualCellCountX * cellSize.x + (actualCellCountX - 1) * spacing.x,
                     actualCellCountY * cellSize.y + (actualCellCountY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            // With 3 cells per row, child 4 lands in column 1 of row 1, both counted from 0.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the index within the used block, so filling starts from the opposite side: of 3
        // columns, 0 becomes 2 and 1 stays.
        if (cornerX == 1) px = actualCellCountX - 1 - px;
        if (cornerY == 1) py = actualCellCountY - 1 - py;
        SetChildAlongAxis(rectChildren_[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(rectChildren_[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::OnEnable() { CanvasUpdateSystem::Get().AddLayout(this); }
void ContentSizeFitter::OnDisable() { CanvasUpdateSystem::Get().RemoveLayout(this); }

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0, horizontalFit); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1, verticalFit); }

// Runs after the input step of the same axis, so a group on this object has already stored the
// totals read here.
void ContentSizeFitter::Fit(int axis, FitMode mode) {
    if (mode == FitMode::Unconstrained) return;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    // Goes through the anchors instead of writing sizeDelta directly, so an object with stretched
    // anchors also ends up at the requested size.
    rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
