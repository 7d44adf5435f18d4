/*
 * Arranges a group's layout children in equal cells. Arrange and PreferredSize both get the child
 * list from the base class and pass its length to GridShape, which settles the columns and rows.
 * In Flexible mode that answer depends on the group's current rectangle, so the preferred size
 * changes with the size the group already has. Arrange then aligns the used block of cells inside
 * the padding and hands every child to PlaceChild with both width and height forced to cellSize.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_ENUM(GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight);
ENGINE_ENUM(GridLayoutGroup::Axis, Horizontal, Vertical);
ENGINE_ENUM(GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount);
ENGINE_REFLECT(GridLayoutGroup, ENGINE_BASE(engine::LayoutGroup, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(padding, childAlignment, cellSize, spacing, startCorner, startAxis, constraint,
                             constraintCount));

// Both outputs are at least 1 on return, even for no children, so Arrange can divide by either
// one.
void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    columns = rows = 1;
    if (count <= 0) return;
    const auto* self = dynamic_cast<const RectTransform*>(transform());
    const Rect r = self != nullptr ? self->rect() : Rect::zero;
    auto fit = [](float inner, float cell, float gap) {
        const float step = cell + gap;
        // n cells take n steps minus one gap, so a gap is added before dividing: inner 320, cell
        // 100 and gap 10 give 330 / 110 = 3. The small addend keeps rounding error from dropping
        // an exact fit to 2. A step of zero or less yields 1 instead of a bad division.
        return step > 0.0f ? std::max(1, static_cast<int>(std::floor((inner + gap + 1e-3f) / step))) : 1;
    };
    const int cc = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = cc;
            // Division rounded up, so a partial last row counts: 7 children in 3 columns give 9 /
            // 3 = 3 rows.
            rows = (count + columns - 1) / columns;
            return;
        case Constraint::FixedRowCount:
            rows = cc;
            columns = (count + rows - 1) / rows;
            return;
        case Constraint::Flexible:
            if (startAxis == Axis::Horizontal) {
                columns = std::min(count, fit(r.width - padding.horizontal(), cellSize.x, spacing.x));
                rows = (count + columns - 1) / columns;
            } else {
                rows = std::min(count, fit(r.height - padding.vertical(), cellSize.y, spacing.y));
                columns = (count + rows - 1) / rows;
            }
            return;
    }
}

Vector2 GridLayoutGroup::PreferredSize() const {
    const int count = static_cast<int>(LayoutChildren().size());
    int columns = 0, rows = 0;
    GridShape(count, columns, rows);
    // GridShape reports 1 by 1 for an empty group; zeroing both leaves just the padding.
    if (count == 0) columns = rows = 0;
    auto span = [](int k, float cell, float gap) { return k > 0 ? k * cell + (k - 1) * gap : 0.0f; };
    return {span(columns, cellSize.x, spacing.x) + padding.horizontal(),
            span(rows, cellSize.y, spacing.y) + padding.vertical()};
}

void GridLayoutGroup::Arrange() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (self == nullptr) return;
    const std::vector<RectTransform*> children = LayoutChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    int columns = 0, rows = 0;
    GridShape(count, columns, rows);
    // A fixed count can exceed the children present. With 5 fixed columns and 3 children filled
    // horizontally, the aligned block is 3 wide.
    const int usedColumns = startAxis == Axis::Horizontal ? std::min(columns, count) : columns;
    const int usedRows = startAxis == Axis::Vertical ? std::min(rows, count) : rows;
    const Rect r = self->rect();
    const float needW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    const float needH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    const Vector2 align = AlignmentFraction();
    // A share of the free width goes before the block: 400 wide, no padding, 320 needed and
    // centred gives 40. When the block is too wide the offset turns negative.
    const float x0 = padding.left + (r.width - padding.horizontal() - needW) * align.x;
    const float y0 = padding.top + (r.height - padding.vertical() - needH) * align.y;
    for (int i = 0; i < count; ++i) {
        int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        // Other corners mirror the index within the used cells: with 3 used columns, column 0
        // becomes 2.
        if (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight)
            col = usedColumns - 1 - col;
        if (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight) row = usedRows - 1 - row;
        PlaceChild(*children[static_cast<std::size_t>(i)], x0 + col * (cellSize.x + spacing.x),
                   y0 + row * (cellSize.y + spacing.y), cellSize, true, true);
    }
}

}  // namespace engine
