#include "ui/menu/LevelScrollView.h"

#include <utility>

void LevelScrollView::Awake() {
    Initialize();
}

void LevelScrollView::OnDestroy() {
    if (engine::Scroller* s = scroller.Get()) {
        s->onValueChanged.Remove(engine::Delegate<void(float)>::Bind(this, &LevelScrollView::UpdatePosition));
        s->onSelectionChanged.Remove(
            engine::Delegate<void(int)>::Bind(this, &LevelScrollView::UpdateSelection));
    }
}

void LevelScrollView::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    context.OnCellClicked = [self = engine::Weak<LevelScrollView>(this)](std::int32_t index, bool force) {
        if (self) self->SelectCell(index, force);
    };
    if (engine::Scroller* s = scroller.Get()) {
        s->onValueChanged.Add(engine::Delegate<void(float)>::Bind(this, &LevelScrollView::UpdatePosition));
        s->onSelectionChanged.Add(engine::Delegate<void(int)>::Bind(this, &LevelScrollView::UpdateSelection));
    }
}

void LevelScrollView::UpdateData(std::vector<LevelScrollItemData> items) {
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
    if (onSelectionChanged && index >= 0 && index < static_cast<std::int32_t>(items().size()))
        onSelectionChanged(items()[static_cast<std::size_t>(index)], force);
}

void LevelScrollView::ForceUpdateSelection(std::int32_t index) {
    Select(index, true);
}

void LevelScrollView::UpdateSelection(std::int32_t index) {
    if (index == context.SelectedIndex) return;
    Select(index, false);
}

void LevelScrollView::SelectCell(std::int32_t index, bool forceUpdate) {
    if (forceUpdate) {
        ForceUpdateSelection(index);
    } else {
        const auto count = static_cast<std::int32_t>(items().size());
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
