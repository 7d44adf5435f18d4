/*
 * Turns an ordered list of weakly held items into anchored positions along one axis. Items call
 * back through a bound delegate from their enable and disable hooks, and Realign then counts the
 * active ones and places them again from the first. The list order decides the slots; the index
 * kept in an item is only the argument of its notice. Spacing comes from Step, and GetItemPos
 * combines it with the pivot rule.
 */
#include "core/tween/DynamicAlignmentUI.h"

#include <algorithm>
#include <climits>

#include "engine/core/SceneObject.h"

void DynamicAlignItem::SetEvent(engine::Delegate<void(int)> changeState, int32_t i) {
    changeStateEvt = std::move(changeState);
    index = i;
}

// Needs both the mark and the delegate: a disabled layout silences its items by clearing the
// delegate alone, while their marks stay set.
void DynamicAlignItem::Notify() {
    if (isActive && changeStateEvt) changeStateEvt(index);
}

void DynamicAlignItem::OnEnable() {
    Notify();
}

void DynamicAlignItem::OnDisable() {
    Notify();
}

engine::RectTransform* DynamicAlignmentUI::Rect() {
    // A failed cast leaves the field null, so the next call tries again; the sizing code takes
    // null as a zero-sized rectangle.
    if (rectTransform == nullptr) rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    return rectTransform;
}

void DynamicAlignmentUI::BindItems() {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (DynamicAlignItem* item = list[i].Get())
            item->SetEvent(engine::Bind(this, &DynamicAlignmentUI::Realign), static_cast<int32_t>(i));
}

void DynamicAlignmentUI::OnEnable() {
    // OnDisable cleared the delegates, so they are bound anew here, which also renumbers the items
    // by their current place.
    BindItems();
    Realign(0);
}

void DynamicAlignmentUI::Start() {
    for (auto& w : list)
        if (DynamicAlignItem* item = w.Get()) item->SetActive(true);
    Realign(0);
}

void DynamicAlignmentUI::OnDisable() {
    for (auto& w : list)
        if (DynamicAlignItem* item = w.Get()) item->SetEvent(nullptr, item->index);
}

void DynamicAlignmentUI::AddChild(engine::SceneObject* obj, int32_t insertIndex, bool align) {
    if (obj == nullptr) return;
    DynamicAlignItem* item = obj->GetComponent<DynamicAlignItem>();
    if (item == nullptr) item = obj->AddComponent<DynamicAlignItem>();
    auto at = std::find_if(list.begin(), list.end(), [item](const auto& w) { return w.Get() == item; });
    if (at == list.end()) {
        if (insertIndex > 0 && insertIndex < static_cast<int32_t>(list.size()))
            at = list.insert(list.begin() + insertIndex, item);
        else
            at = list.insert(list.end(), item);
    }
    // Items behind an insertion keep their old index until BindItems runs again. The layout does
    // not depend on it, because Realign ignores its argument.
    item->SetEvent(engine::Bind(this, &DynamicAlignmentUI::Realign), static_cast<int32_t>(at - list.begin()));
    item->SetActive(true);
    if (align) Realign(0);
}

void DynamicAlignmentUI::RemoveChild(engine::SceneObject* obj, bool align) {
    if (obj == nullptr) return;
    if (DynamicAlignItem* item = obj->GetComponent<DynamicAlignItem>()) {
        // The delegate goes first, so disabling the object later no longer reaches this layout.
        // The object itself is neither hidden nor destroyed here.
        item->SetEvent(nullptr, 0);
        auto at = std::find_if(list.begin(), list.end(), [item](const auto& w) { return w.Get() == item; });
        if (at != list.end()) list.erase(at);
        item->SetActive(false);
    }
    if (align) Realign(0);
}

void DynamicAlignmentUI::ReOrderList() {
    // Items that are gone sort last.
    auto key = [](const engine::Weak<DynamicAlignItem>& w) {
        const DynamicAlignItem* item = w.Get();
        return item != nullptr ? item->ReOrderID : INT32_MAX;
    };
    // std::sort is not stable: items with equal ReOrderID may change places, so give them distinct
    // values where their order matters.
    std::sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

// Tests the item's own active flag, not its parents'. Realign skips by the same test, and the two
// must agree or the centring and the full-rectangle spacing would use a wrong count.
int DynamicAlignmentUI::GetActiveCount() const {
    int n = 0;
    for (const auto& w : list)
        if (const DynamicAlignItem* item = w.Get(); item != nullptr && item->gameObject()->activeSelf()) ++n;
    return n;
}

// Distance between the centres of neighbours. In a 500 wide row with 4 active items of 100, full
// spreading gives a gap of (500 - 400) / 4 = 25 and a step of 125. When the items do not fit, the
// gap turns negative and they overlap.
float DynamicAlignmentUI::Step(int activeCount) {
    float gap = space;
    if (isFullAllRect && activeCount > 0) {
        const engine::RectTransform* rect = Rect();
        const float length = rect == nullptr ? 0.0f : (IsColumn() ? rect->rect().height : rect->rect().width);
        gap = (length - cellSize * static_cast<float>(activeCount)) / static_cast<float>(activeCount);
    }
    return gap + cellSize;
}

engine::Vector2 DynamicAlignmentUI::GetFirstPos() {
    return GetItemPos(0, GetActiveCount());
}

// Positions count from the rectangle's middle to an item's middle, hence the half sizes. With
// width 500, cells of 100, no padding and a step of 105, a Left row starts at 50 - 250 = -200,
// then -95. Three centred items sit at -105, 0 and 105.
engine::Vector2 DynamicAlignmentUI::GetItemPos(int index, int activeCount) {
    const engine::RectTransform* rect = Rect();
    const float w = rect == nullptr ? 0.0f : rect->rect().width;
    const float h = rect == nullptr ? 0.0f : rect->rect().height;
    const float step = Step(activeCount);
    const auto k = static_cast<float>(index);
    float along = 0.0f;
    switch (pivotType) {
        case PivotType::Left:
            along = IsColumn() ? (h / 2 - cellSize / 2 - padding) - step * k
                               : (padding + cellSize / 2 - w / 2) + step * k;
            break;
        case PivotType::Right:
            along = IsColumn() ? (padding + cellSize / 2 - h / 2) + step * k
                               : (w / 2 - cellSize / 2 - padding) - step * k;
            break;
        case PivotType::Center:
            along = (k + 0.5f - static_cast<float>(activeCount) / 2.0f) * step;
            break;
    }
    return IsColumn() ? engine::Vector2{0.0f, along} : engine::Vector2{along, 0.0f};
}

void DynamicAlignmentUI::Realign(int) {
    if (!gameObject()->activeInHierarchy()) return;
    const int n = GetActiveCount();
    firstPos = GetFirstPos();
    int k = 0;
    for (const auto& w : list) {
        DynamicAlignItem* item = w.Get();
        // Skipped items do not advance k, so the active ones close up without a hole. An active
        // item lacking a RectTransform still uses up a slot.
        if (item == nullptr || !item->gameObject()->activeSelf()) continue;
        if (auto* rect = dynamic_cast<engine::RectTransform*>(item->transform()))
            rect->set_anchoredPosition(GetItemPos(k, n));
        ++k;
    }
}
