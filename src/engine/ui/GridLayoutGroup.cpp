/*
 * Places each active child that has a RectTransform by its running index, split into row and
 * column by ColumnCount.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

RectTransform* GridLayoutGroup::rect() const
{
    return GetComponent<RectTransform>();
}

int GridLayoutGroup::ColumnCount() const
{
    if (constraint_ == Constraint::FixedColumnCount)
        return constraintCount_;
    const RectTransform* r = rect();
    const float width = r ? r->rect().width - padding_.left - padding_.right : 0.0f;
    const float step = cellSize_.x + spacing_.x;
    // The last column needs no spacing after it, so one is added to the width: 430 wide with cells
    // of 100 and spacing 10 gives 440 / 110 = 4.
    const int fit = step > 0.0f ? static_cast<int>(std::floor((width + spacing_.x) / step)) : 1;
    return std::max(1, fit);
}

void GridLayoutGroup::SetLayout()
{
    const int columns = ColumnCount();
    int index = 0;
    for (Transform* child : transform().children())
    {
        GameObject& go = child->gameObject();
        RectTransform* cell = go.activeSelf() ? go.GetComponent<RectTransform>() : nullptr;
        if (!cell)
            continue;
        const int col = index % columns;
        const int row = index / columns;
        // Counts placed children only, so skipped ones leave no gap.
        ++index;
        const Vector2 pivot = cell->pivot();
        cell->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        cell->SetSizeDelta(cellSize_);
        // The pivot is placed, not the corner, and y runs downwards as negative.
        cell->SetAnchoredPosition(
            {padding_.left + col * (cellSize_.x + spacing_.x) + pivot.x * cellSize_.x,
             -(padding_.top + row * (cellSize_.y + spacing_.y) + (1.0f - pivot.y) * cellSize_.y)});
    }
}

}  // namespace engine
