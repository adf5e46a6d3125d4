#pragma once
// Lays out the active children of its RectTransform in a grid of equal cells,
// row by row from the top-left corner: each child is anchored at the top-left
// and given the cell size. With a fixed column count the rows follow from
// the number of children; otherwise as many columns as fit the width.
// Runs when enabled and each LateUpdate, and at once through SetLayout (for
// code that reads positions right after building the grid).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{

class RectTransform;

class GridLayoutGroup : public Component
{
public:
    enum class Constraint
    {
        Flexible,
        FixedColumnCount
    };
    struct Padding
    {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 v) { cellSize_ = v; }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 v) { spacing_ = v; }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) { constraint_ = c; }
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n) { constraintCount_ = n > 0 ? n : 1; }
    const Padding& padding() const { return padding_; }
    void SetPadding(const Padding& p) { padding_ = p; }

    // The number of columns the current children and width give.
    int ColumnCount() const;
    void SetLayout();

    void OnEnable() override { SetLayout(); }
    void LateUpdate() override { SetLayout(); }

private:
    RectTransform* rect() const;

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
    Padding padding_{};
};

}  // namespace engine
