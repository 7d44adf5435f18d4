/*
 * Keeps one selected index in step between the scroller, the cells and the menu's callback.
 * Scroller motion goes to UpdatePosition, a landing goes to UpdateSelection, and a cell press
 * arrives through the context's OnCellClicked in SelectCell. All selections end in Select, which
 * stores the index before it redraws and reports, so code called from there already sees the new
 * one.
 */
#include "ui/menu/LevelScrollView.h"

#include <utility>

void LevelScrollView::Awake() {
    Initialize();
}

void LevelScrollView::OnDestroy() {
    Listen(wired_.Get(), false);
}

void LevelScrollView::Listen(engine::Scroller* s, bool on) {
    if (s == nullptr) return;
    // Both delegates are built anew on each call, so removal depends on two binds of the same
    // object and method comparing equal.
    const auto moved = engine::Delegate<void(float)>::Bind(this, &LevelScrollView::UpdatePosition);
    const auto landed = engine::Delegate<void(int)>::Bind(this, &LevelScrollView::UpdateSelection);
    if (on) {
        s->onValueChanged.Add(moved);
        s->onSelectionChanged.Add(landed);
    } else {
        s->onValueChanged.Remove(moved);
        s->onSelectionChanged.Remove(landed);
    }
}

void LevelScrollView::Initialize() {
    context.OnCellClicked = [self = engine::Weak<LevelScrollView>(this)](std::int32_t index, bool force) {
        if (self) self->SelectCell(index, force);
    };
    // An unchanged scroller is left alone: adding the listeners again would report each landing
    // twice.
    if (scroller.Get() == wired_.Get()) return;
    Listen(wired_.Get(), false);
    Listen(scroller.Get(), true);
    wired_ = scroller;
}

void LevelScrollView::UpdateData(std::vector<LevelScrollItemData> items) {
    // Counted before the move, which leaves items without a dependable size.
    const auto count = static_cast<std::int32_t>(items.size());
    UpdateContents(std::move(items));
    SetTotalCount(count);
}

void LevelScrollView::SetTotalCount(std::int32_t count) {
    maxItemCount = count;
    if (engine::Scroller* s = scroller.Get()) s->SetTotalCount(count);
}

void LevelScrollView::OnSelectionChanged(std::function<void(const LevelScrollItemData&, bool)> callback) {
    onSelectionChanged = std::move(callback);
}

void LevelScrollView::Select(std::int32_t index, bool force) {
    context.SelectedIndex = index;
    Refresh();
    // A forced index outside the list is still stored and drawn, but has no item to report.
    if (onSelectionChanged && index >= 0 && index < static_cast<std::int32_t>(items().size()))
        onSelectionChanged(items()[static_cast<std::size_t>(index)], force);
}

void LevelScrollView::ForceUpdateSelection(std::int32_t index) {
    Select(index, true);
}

void LevelScrollView::UpdateSelection(std::int32_t index) {
    // The scroll started by SelectCell ends on the index already selected; this stops that landing
    // from being reported again.
    if (index == context.SelectedIndex) return;
    Select(index, false);
}

void LevelScrollView::SelectCell(std::int32_t index, bool forceUpdate) {
    if (forceUpdate) {
        ForceUpdateSelection(index);
    } else {
        const auto count = static_cast<std::int32_t>(items().size());
        // SetTotalCount can set a limit apart from the items, hence both upper bounds. With 5
        // items and index 4 selected, SelectNextCell asks for 5 and nothing moves.
        if (index < 0 || index >= count || index >= maxItemCount || index == context.SelectedIndex) return;
        UpdateSelection(index);
    }
    if (engine::Scroller* s = scroller.Get())
        s->ScrollTo(static_cast<float>(index), kSelectSeconds, engine::Ease::OutCubic);
}

void LevelScrollView::SelectNextCell() {
    SelectCell(context.SelectedIndex + 1, false);
}

void LevelScrollView::SelectPrevCell() {
    SelectCell(context.SelectedIndex - 1, false);
}

bool LevelScrollView::IsScrolling() const {
    const engine::Scroller* s = scroller.Get();
    return s != nullptr && s->isScrolling();
}
