#pragma once
// A virtualised list placed by a scroll position (a Scroller's): item i sits at
// (i - position) × cellInterval + scrollOffset along the view, 0 being its start edge and 1 its end edge,
// so the item at the position sits at scrollOffset. Only the items from 0 to 1 have a cell; each cell
// places itself from that number (UpdatePosition), which lets a carousel scale, fade or curve its cells
// as it likes.
//
// Cells are made from cellPrefab under cellContainer (the view's own object when unset) as they are
// first needed, at most floor(1 / cellInterval) + 1 of them whatever the number of items; a cell whose
// item scrolls out is parked (inactive) and given the next item that scrolls in. A cell keeps its item
// while it stays in view, so UpdateContent runs only for items coming into view, on new contents and on
// Refresh.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollCell.h"

namespace engine {

class RectTransform;
class Template;

class ScrollViewBase : public Behaviour {
public:
    float cellInterval = 0.2f;
    float scrollOffset = 0.5f;
    Weak<RectTransform> cellContainer;
    std::shared_ptr<Template> cellPrefab;

    float currentPosition() const { return position_; }
    // The cells made so far, shown or parked.
    int cellCount() const { return static_cast<int>(cells_.size()); }
    // The cell showing an item, or null when the item is out of view.
    ScrollCellBase* CellOf(int index) const;

    // Places the cells for a scroll position (wire a Scroller's onValueChanged here).
    void UpdatePosition(float position);
    // Gives every shown cell its item again.
    void Refresh();

protected:
    virtual int ItemCount() const = 0;
    virtual void SetUpCell(ScrollCellBase& cell) = 0;
    virtual void UpdateCellContent(ScrollCellBase& cell, int index) = 0;
    // Places the cells; with `refresh` every shown cell gets its content again.
    void Place(bool refresh);

private:
    ScrollCellBase* MakeCell();

    std::vector<Weak<ScrollCellBase>> cells_;
    float position_ = 0.0f;
    bool warned_ = false;
};

// TCell derives from ScrollCell<TItem, TContext>; TContext is default-constructible.
template <class TItem, class TContext>
class ScrollView : public ScrollViewBase {
public:
    using Cell = ScrollCell<TItem, TContext>;

    TContext context;

    const std::vector<TItem>& items() const { return items_; }
    // New contents: every shown cell is redrawn.
    void UpdateContents(std::vector<TItem> items) {
        items_ = std::move(items);
        Place(true);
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

}  // namespace engine
