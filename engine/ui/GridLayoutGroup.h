#pragma once
// Children in cells of one size, filled from a corner along an axis, with a fixed or a flexible count.
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    const char* TypeName() const override { return "GridLayoutGroup"; }
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Vector2 PreferredSize() const override;
    void Arrange() override;

private:
    // Columns and rows for `count` cells in the current rectangle.
    void GridShape(int count, int& columns, int& rows) const;
};

}  // namespace engine
