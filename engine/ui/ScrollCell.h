#pragma once
// A cell of a virtualised list (ScrollView, ScrollRectList, ScrollRectGrid): one object shown for one item
// at a time and handed a new item as the list scrolls, instead of one object per item.
//
// The view makes a cell from its template, gives it the view's shared context, calls Initialize once,
// then UpdateContent whenever the cell is given an item (and again on a refresh) and UpdatePosition
// whenever the cell moves. Index() is the item the cell shows, -1 while it is parked.
#include "engine/core/Component.h"

namespace engine {

class ScrollCellBase : public Behaviour {
public:
    int Index() const { return index_; }

    // Called once, after the context is set.
    virtual void Initialize() {}
    // Where the cell is along the view: 0 at its start edge, 1 at its end edge (values outside 0..1 are
    // partly outside the view).
    virtual void UpdatePosition(float position) { (void)position; }

private:
    friend class ScrollViewBase;
    friend class ScrollRectListBase;
    int index_ = -1;
};

template <class TItem, class TContext>
class ScrollCell : public ScrollCellBase {
public:
    using Item = TItem;
    using Context = TContext;

    virtual void UpdateContent(const TItem& item) = 0;
    TContext* context() const { return context_; }
    void SetContext(TContext* context) { context_ = context; }

private:
    TContext* context_ = nullptr;
};

}  // namespace engine
