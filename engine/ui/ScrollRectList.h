#pragma once
// Virtualised lists on a ScrollRect: a column (or row) of cells, or a grid of lines of `columns` cells,
// inside the scroll rect's content, which the list sizes to hold every item. Only the items whose line
// overlaps the viewport have a cell; a cell whose item scrolls out is parked (inactive) and given the next
// one that comes in, so a list of thousands of items keeps a screenful of cells.
//
// The list scrolls vertically when its scroll rect does (items top to bottom, a grid's lines filled left
// to right), else horizontally (items left to right, a grid's lines filled top to bottom). Cells are
// placed by their top-left corner: padding, then cellSize plus spacing per step. Each shown cell is told
// where its centre is along the viewport (UpdatePosition: 0 at the start edge, 1 at the end edge) every
// time the list moves.
//
// ScrollTo(index, duration, alignment) eases the view until the item's line sits at `alignment` of the
// viewport (0 its start edge, 0.5 its middle, 1 its end edge), kept within the content; a drag stops it.
// The content's anchors and pivot are set by the list (top edge for a column, left edge for a row).
//
// Every shown cell is placed again (position and size) each time the list places its cells, before it is
// told its position, so a cell may shift itself from its place in UpdatePosition without drifting. The
// layout settings (CellSize, PaddingTop, PaddingBottom, Spacing, a grid's SpacingX and SpacingY, and
// CellPrefab) re-lay the list out when set: the content is resized, the view kept inside it and the shown
// cells moved at once. The fields below are what a template sets before the list is filled.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Ease.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollCell.h"

namespace engine {

class RectTransform;
class ScrollRect;
class Template;

class ScrollRectListBase : public Behaviour {
public:
    // The scroll rect it fills; the one on its own object when unset.
    Weak<ScrollRect> scrollRect;
    std::shared_ptr<Template> cellPrefab;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    RectOffset padding;

    // Along the scrolling axis (a column's heights, a row's widths): the cell's length, the padding before
    // the first line (top of a column, left of a row) and after the last, and the gap between lines.
    float CellSize() const;
    void set_CellSize(float size);
    int PaddingTop() const;
    void set_PaddingTop(int padding);
    int PaddingBottom() const;
    void set_PaddingBottom(int padding);
    float Spacing() const;
    void set_Spacing(float spacing);
    // A new template: the cells made from the old one are destroyed and the shown items get new cells.
    const std::shared_ptr<Template>& CellPrefab() const { return cellPrefab; }
    void set_CellPrefab(std::shared_ptr<Template> prefab);

    int cellCount() const { return static_cast<int>(cells_.size()); }
    ScrollCellBase* CellOf(int index) const;
    // The scroll distance from the content's start, in the content's units.
    float scrollOffset() const;
    bool isAutoScrolling() const { return auto_.active; }

    void ScrollTo(int index, float duration, float alignment = 0.0f, Ease ease = Ease::OutCubic);
    void JumpTo(int index, float alignment = 0.0f);
    // Gives every shown cell its item again.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    // Cells across the scrolling axis: 1 for a list, the column count for a grid.
    virtual int CellsPerLine() const { return 1; }
    virtual int ItemCount() const = 0;
    virtual void SetUpCell(ScrollCellBase& cell) = 0;
    virtual void UpdateCellContent(ScrollCellBase& cell, int index) = 0;
    // Sizes the content and places the cells; with `refresh` every shown cell gets its content again.
    void Place(bool refresh);
    // New contents: the view is kept inside the new content and every shown cell is redrawn.
    void ContentsChanged();
    // New layout settings: the view is kept inside the resized content and the shown cells are moved.
    void LayoutChanged();

private:
    struct AutoScroll {
        bool active = false;
        float from = 0.0f, to = 0.0f, duration = 0.0f, elapsed = 0.0f;
        Ease ease = Ease::OutCubic;
    };
    ScrollRect* Rect() const;
    bool Vertical() const;
    float ViewLength() const;
    float ContentLength() const;
    float Step() const;
    float StartPadding() const;
    // The offset that puts `index`'s line at `alignment` of the view, kept within the content.
    float OffsetFor(int index, float alignment) const;
    void SetOffset(float offset);
    // Places the cells with the view kept inside the content.
    void Fit(bool refresh);
    void OnScrolled(Vector2 normalized);
    ScrollCellBase* MakeCell();

    std::vector<Weak<ScrollCellBase>> cells_;
    AutoScroll auto_;
    bool warned_ = false;
    bool listening_ = false;
    bool placing_ = false;
};

// A list of items, one per line.
template <class TItem, class TContext>
class ScrollRectList : public ScrollRectListBase {
public:
    using Cell = ScrollCell<TItem, TContext>;

    TContext context;

    const std::vector<TItem>& items() const { return items_; }
    void UpdateContents(std::vector<TItem> items) {
        items_ = std::move(items);
        ContentsChanged();
    }

protected:
    int ItemCount() const override { return static_cast<int>(items_.size()); }
    void SetUpCell(ScrollCellBase& cell) override {
        if (auto* typed = dynamic_cast<Cell*>(&cell)) typed->SetContext(&context);
        cell.Initialize();
    }
    void UpdateCellContent(ScrollCellBase& cell, int index) override {
        if (auto* typed = dynamic_cast<Cell*>(&cell))
            typed->UpdateContent(items_[static_cast<std::size_t>(index)]);
    }

private:
    std::vector<TItem> items_;
};

// A grid: lines of `columns` cells (at least 1).
template <class TItem, class TContext>
class ScrollRectGrid : public ScrollRectList<TItem, TContext> {
public:
    int columns = 2;

    // The gaps between columns and between rows, re-laying the grid out when set.
    float SpacingX() const { return this->spacing.x; }
    void set_SpacingX(float gap) {
        this->spacing.x = gap;
        this->LayoutChanged();
    }
    float SpacingY() const { return this->spacing.y; }
    void set_SpacingY(float gap) {
        this->spacing.y = gap;
        this->LayoutChanged();
    }

protected:
    int CellsPerLine() const override { return columns > 1 ? columns : 1; }
};

}  // namespace engine
