/*
 * Turns a scroll position counted in items into a set of live cells, each told its place along the
 * view as a number from about 0 to 1. UpdatePosition stores the position and Place does the rest:
 * it finds the items in view, parks the other cells, then reuses or makes cells for newcomers. The
 * cells move themselves, so no transform is touched here.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Items exactly on an edge count as shown despite rounding in the position.
constexpr float kEdgeSlack = 1e-4f;
}  // namespace

ScrollCellBase* ScrollViewBase::CellOf(int index) const {
    if (index < 0) return nullptr;
    for (const auto& w : cells_)
        if (ScrollCellBase* c = w.Get(); c != nullptr && c->index_ == index) return c;
    return nullptr;
}

void ScrollViewBase::UpdatePosition(float position) {
    position_ = position;
    Place(false);
}

void ScrollViewBase::Refresh() {
    Place(true);
}

ScrollCellBase* ScrollViewBase::MakeCell() {
    auto fail = [this](const std::string& why) -> ScrollCellBase* {
        if (!warned_)
            Debug::LogWarning("scroll view " + gameObject()->name() + " cannot make a cell: " + why);
        warned_ = true;
        return nullptr;
    };
    if (!cellPrefab) return fail("it has no cell template");
    SceneObject* parent = cellContainer.Get() ? cellContainer.Get()->gameObject() : gameObject();
    SceneObject* obj = Instantiate(std::shared_ptr<const Template>(cellPrefab), parent);
    // The failures return null, which makes Place give up for that pass; the warning is logged
    // only once per view.
    if (obj == nullptr) return fail("its template made nothing");
    auto* cell = obj->GetComponent<ScrollCellBase>();
    if (cell == nullptr) {
        Destroy(obj);
        return fail("its template has no cell component");
    }
    cells_.emplace_back(cell);
    SetUpCell(*cell);
    return cell;
}

void ScrollViewBase::Place(bool refresh) {
    // Destroyed cells go first, since the loops below use w.Get() unchecked.
    std::erase_if(cells_, [](const Weak<ScrollCellBase>& w) { return w.Get() == nullptr; });
    const int count = ItemCount();
    int first = 0;
    int last = -1;
    if (cellInterval > 0.0f && count > 0) {
        // Solves the placing formula for 0 and 1. With an interval of 0.2, an offset of 0.5 and
        // position 3, the items run from ceil(3 - 2.5) = 1, placed at 0.1, to floor(3 + 2.5) = 5,
        // placed at 0.9.
        first =
            std::max(0, static_cast<int>(std::ceil(position_ - scrollOffset / cellInterval - kEdgeSlack)));
        last = std::min(
            count - 1,
            static_cast<int>(std::floor(position_ + (1.0f - scrollOffset) / cellInterval + kEdgeSlack)));
    }
    // Frees cells before the next loop looks for spare ones, so the pool stays at about one view's
    // worth.
    for (const auto& w : cells_) {
        ScrollCellBase* cell = w.Get();
        if (cell->index_ >= 0 && (cell->index_ < first || cell->index_ > last)) {
            cell->index_ = -1;
            cell->gameObject()->SetActive(false);
        }
    }
    for (int i = first; i <= last; ++i) {
        ScrollCellBase* cell = CellOf(i);
        bool fresh = false;
        if (cell == nullptr) {
            for (const auto& w : cells_)
                if (w.Get()->index_ < 0) {
                    cell = w.Get();
                    break;
                }
            if (cell == nullptr) cell = MakeCell();
            if (cell == nullptr) return;
            cell->index_ = i;
            fresh = true;
        }
        const float at = (static_cast<float>(i) - position_) * cellInterval + scrollOffset;
        if (fresh) cell->gameObject()->SetActive(true);
        // A cell that kept its item is only moved, unless the caller asked for a refresh.
        if (fresh || refresh) UpdateCellContent(*cell, i);
        cell->UpdatePosition(at);
    }
}

}  // namespace engine
