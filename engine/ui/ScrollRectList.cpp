/*
 * Keeps a small pool of cell objects lined up with the part of a scroll rect's content that shows
 * in its viewport. The work ends in Place, which sizes the content, derives the visible item range
 * from the content's position, parks cells outside that range and fills the gaps with parked or
 * new ones. Scroll events and LateUpdate call it directly, while changes of items or layout go
 * through Fit, which also pulls the view back inside the content. A timed ScrollTo records an
 * animation in auto_, and LateUpdate advances it by moving the content. The scroll offset is not
 * stored here but read back from the content.
 */
#include "engine/ui/ScrollRectList.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {
// Null when no viewport is set and the scroll rect's own transform is not a RectTransform;
// ViewLength then gives 0 and Place shows no cells.
RectTransform* ViewOf(const ScrollRect& rect) {
    if (RectTransform* v = rect.viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(rect.transform());
}
}  // namespace

ScrollRect* ScrollRectListBase::Rect() const {
    if (ScrollRect* r = scrollRect.Get()) return r;
    return gameObject()->GetComponent<ScrollRect>();
}

// Vertical wins when the scroll rect allows both axes, and is also the answer when there is no
// scroll rect.
bool ScrollRectListBase::Vertical() const {
    const ScrollRect* r = Rect();
    return r == nullptr || r->vertical;
}

float ScrollRectListBase::ViewLength() const {
    const ScrollRect* r = Rect();
    const RectTransform* view = r ? ViewOf(*r) : nullptr;
    if (view == nullptr) return 0.0f;
    const Vector2 size = view->rect().size();
    return Vertical() ? size.y : size.x;
}

float ScrollRectListBase::Step() const {
    return Vertical() ? cellSize.y + spacing.y : cellSize.x + spacing.x;
}

float ScrollRectListBase::StartPadding() const {
    return static_cast<float>(Vertical() ? padding.top : padding.left);
}

float ScrollRectListBase::ContentLength() const {
    const int perLine = CellsPerLine();
    // Rounds up so that a part-filled last line counts: 10 items at 3 per line give (10 + 2) / 3 =
    // 4 lines.
    const int lines = (ItemCount() + perLine - 1) / perLine;
    const float cell = Vertical() ? cellSize.y : cellSize.x;
    const float pads = static_cast<float>(Vertical() ? padding.vertical() : padding.horizontal());
    if (lines <= 0) return pads;
    // Step() - cell is the gap, counted between lines but not after the last: 4 lines of 100 with
    // a gap of 10 take 430 plus the padding.
    return pads + static_cast<float>(lines) * cell + static_cast<float>(lines - 1) * (Step() - cell);
}

float ScrollRectListBase::scrollOffset() const {
    const ScrollRect* r = Rect();
    const RectTransform* content = r ? r->content.Get() : nullptr;
    if (content == nullptr) return 0.0f;
    const Vector2 p = content->anchoredPosition();
    // Scrolling onward moves a column's content up (y grows) but a row's content left (x falls),
    // so the row's sign is flipped to make the offset grow in both. SetOffset applies the same
    // flip in reverse.
    return Vertical() ? p.y : -p.x;
}

void ScrollRectListBase::SetOffset(float offset) {
    ScrollRect* r = Rect();
    RectTransform* content = r ? r->content.Get() : nullptr;
    if (content == nullptr) return;
    // Starts from the current position so that the coordinate across the scrolling axis is kept.
    Vector2 p = content->anchoredPosition();
    (Vertical() ? p.y : p.x) = Vertical() ? offset : -offset;
    content->set_anchoredPosition(p);
}

float ScrollRectListBase::OffsetFor(int index, float alignment) const {
    const int line = index / CellsPerLine();
    const float cell = Vertical() ? cellSize.y : cellSize.x;
    const float view = ViewLength();
    const float start = StartPadding() + static_cast<float>(line) * Step();
    const float most = std::max(0.0f, ContentLength() - view);
    // Alignment shares out the room the cell leaves in the view: with a view of 400, a cell of 100
    // and a line starting at 500, alignment 0.5 gives 500 - 0.5 × 300 = 350, which leaves 150 on
    // each side. The clamp keeps lines near either end from pulling the view off the content.
    return std::clamp(start - alignment * (view - cell), 0.0f, most);
}

ScrollCellBase* ScrollRectListBase::CellOf(int index) const {
    if (index < 0) return nullptr;
    for (const auto& w : cells_)
        if (ScrollCellBase* c = w.Get(); c != nullptr && c->index_ == index) return c;
    return nullptr;
}

void ScrollRectListBase::ScrollTo(int index, float duration, float alignment, Ease ease) {
    const int count = ItemCount();
    ScrollRect* r = Rect();
    if (count <= 0 || r == nullptr) return;
    // Must come before the offset is read: it sizes the content and may move it back to its start
    // when the anchors have to be set.
    Place(false);
    const float target = OffsetFor(std::clamp(index, 0, count - 1), alignment);
    r->StopMovement();
    if (duration <= 0.0f) {
        auto_.active = false;
        SetOffset(target);
        Place(false);
        return;
    }
    // The duration is above zero here, so LateUpdate can divide by it.
    auto_ = AutoScroll{true, scrollOffset(), target, duration, 0.0f, ease};
}

void ScrollRectListBase::JumpTo(int index, float alignment) {
    ScrollTo(index, 0.0f, alignment);
}

void ScrollRectListBase::Refresh() {
    Place(true);
}

float ScrollRectListBase::CellSize() const {
    return Vertical() ? cellSize.y : cellSize.x;
}

void ScrollRectListBase::set_CellSize(float size) {
    (Vertical() ? cellSize.y : cellSize.x) = size;
    LayoutChanged();
}

int ScrollRectListBase::PaddingTop() const {
    return Vertical() ? padding.top : padding.left;
}

void ScrollRectListBase::set_PaddingTop(int value) {
    (Vertical() ? padding.top : padding.left) = value;
    LayoutChanged();
}

int ScrollRectListBase::PaddingBottom() const {
    return Vertical() ? padding.bottom : padding.right;
}

void ScrollRectListBase::set_PaddingBottom(int value) {
    (Vertical() ? padding.bottom : padding.right) = value;
    LayoutChanged();
}

float ScrollRectListBase::Spacing() const {
    return Vertical() ? spacing.y : spacing.x;
}

void ScrollRectListBase::set_Spacing(float gap) {
    (Vertical() ? spacing.y : spacing.x) = gap;
    LayoutChanged();
}

void ScrollRectListBase::set_CellPrefab(std::shared_ptr<Template> prefab) {
    for (const auto& w : cells_) {
        if (ScrollCellBase* c = w.Get()) {
            c->gameObject()->SetActive(false);
            Destroy(c->gameObject());
        }
    }
    // Emptied so that Place cannot pick an old cell as a parked one; each shown item then needs a
    // cell from the new template.
    cells_.clear();
    // Lets a failure of the new template be logged even if the old one had already warned.
    warned_ = false;
    cellPrefab = std::move(prefab);
    Place(true);
}

void ScrollRectListBase::Fit(bool refresh) {
    // Run before the offset is checked, because Place may hang the content anew and reset its
    // position.
    Place(false);
    // A shorter content (fewer items, a tighter layout) may leave the view past its new end.
    const float most = std::max(0.0f, ContentLength() - ViewLength());
    if (scrollOffset() > most) SetOffset(most);
    if (scrollOffset() < 0.0f) SetOffset(0.0f);
    // Places the cells again for the corrected offset, since the first pass may have chosen them
    // for a view beyond the content.
    Place(refresh);
}

void ScrollRectListBase::ContentsChanged() {
    Fit(true);
}

void ScrollRectListBase::LayoutChanged() {
    Fit(false);
}

void ScrollRectListBase::OnScrolled(Vector2) {
    Place(false);
}

void ScrollRectListBase::OnEnable() {
    // listening_ keeps the handler from being added twice, which would place the cells twice per
    // scroll event.
    if (ScrollRect* r = Rect(); r != nullptr && !listening_) {
        r->onValueChanged.Add(Delegate<void(Vector2)>::Bind(this, &ScrollRectListBase::OnScrolled));
        listening_ = true;
    }
    Place(false);
}

void ScrollRectListBase::OnDisable() {
    if (ScrollRect* r = Rect(); r != nullptr && listening_)
        r->onValueChanged.Remove(Delegate<void(Vector2)>::Bind(this, &ScrollRectListBase::OnScrolled));
    listening_ = false;
    // An unfinished ScrollTo is dropped, not resumed on the next enable.
    auto_.active = false;
}

void ScrollRectListBase::LateUpdate() {
    if (auto_.active) {
        ScrollRect* r = Rect();
        if (r == nullptr || r->isDragging()) {
            auto_.active = false;
        } else {
            auto_.elapsed += Time::unscaledDeltaTime();
            const float t = auto_.elapsed / auto_.duration;
            // The last step uses the target itself, so the view ends exactly there whatever the
            // frame times or the easing curve give.
            SetOffset(t < 1.0f ? auto_.from + (auto_.to - auto_.from) * EaseValue(auto_.ease, t) : auto_.to);
            // Clears the scroll rect's own velocity on each step so that its inertia does not
            // compete with the animation.
            r->StopMovement();
            if (t >= 1.0f) auto_.active = false;
        }
    }
    // Runs even without an animation, so a resized viewport or content moved by other code is
    // picked up within the frame.
    Place(false);
}

ScrollCellBase* ScrollRectListBase::MakeCell() {
    auto fail = [this](const std::string& why) -> ScrollCellBase* {
        // A failing template would be retried on each Place, so the warning is logged once until
        // set_CellPrefab resets the flag.
        if (!warned_)
            Debug::LogWarning("scroll list " + gameObject()->name() + " cannot make a cell: " + why);
        warned_ = true;
        return nullptr;
    };
    ScrollRect* r = Rect();
    RectTransform* content = r ? r->content.Get() : nullptr;
    if (!cellPrefab) return fail("it has no cell template");
    if (content == nullptr) return fail("its scroll rect has no content");
    SceneObject* obj = Instantiate(std::shared_ptr<const Template>(cellPrefab), content->gameObject());
    if (obj == nullptr) return fail("its template made nothing");
    auto* cell = obj->GetComponent<ScrollCellBase>();
    // Place casts the cell's transform to RectTransform without a check, so an object lacking one
    // is refused here.
    if (cell == nullptr || dynamic_cast<RectTransform*>(obj->transform()) == nullptr) {
        Destroy(obj);
        return fail("its template has no cell component on a rect transform");
    }
    cells_.emplace_back(cell);
    SetUpCell(*cell);
    return cell;
}

void ScrollRectListBase::Place(bool refresh) {
    ScrollRect* r = Rect();
    RectTransform* content = r ? r->content.Get() : nullptr;
    // A cell's callback may ask the list to place itself again while the loops below are running;
    // such a nested call is ignored, not queued.
    if (content == nullptr || placing_) return;
    placing_ = true;
    // Drops cells destroyed elsewhere, which lets the loops below use w.Get() without a null
    // check.
    std::erase_if(cells_, [](const Weak<ScrollCellBase>& w) { return w.Get() == nullptr; });
    const bool vertical = Vertical();
    const float length = ContentLength();
    // The content hangs from the view's top edge (a column) or its left edge (a row).
    const Vector2 anchorMin = vertical ? Vector2(0.0f, 1.0f) : Vector2(0.0f, 0.0f);
    const Vector2 anchorMax = vertical ? Vector2(1.0f, 1.0f) : Vector2(0.0f, 1.0f);
    // The size across the scrolling axis is 0 because the anchors stretch the content to its
    // parent there.
    const Vector2 size = vertical ? Vector2(0.0f, length) : Vector2(length, 0.0f);
    if (content->anchorMin() != anchorMin || content->anchorMax() != anchorMax ||
        content->pivot() != Vector2(0.0f, 1.0f)) {
        // Hung anew: the view starts at the content's start.
        content->set_anchorMin(anchorMin);
        content->set_anchorMax(anchorMax);
        content->set_pivot(Vector2(0.0f, 1.0f));
        content->set_anchoredPosition(Vector2::zero);
    }
    if (content->sizeDelta() != size) content->set_sizeDelta(size);

    const int count = ItemCount();
    const int perLine = CellsPerLine();
    const float step = Step();
    const float cell = vertical ? cellSize.y : cellSize.x;
    const float view = ViewLength();
    const float offset = scrollOffset();
    const float start = StartPadding();
    // This pair is an empty range: with no items, step or view length, the cells are all parked
    // and none is placed.
    int first = 0;
    int last = -1;
    if (count > 0 && step > 0.0f && view > 0.0f) {
        const int lines = (count + perLine - 1) / perLine;
        const int firstLine = std::max(0, static_cast<int>(std::floor((offset - start - cell) / step)) + 1);
        const int lastLine =
            std::min(lines - 1, static_cast<int>(std::ceil((offset + view - start) / step)) - 1);
        first = firstLine * perLine;
        last = std::min(count - 1, (lastLine + 1) * perLine - 1);
    }
    // Parking comes before filling so that cells leaving the view can serve the items entering it
    // in the same pass. An index of -1 marks a cell as free.
    for (const auto& w : cells_) {
        ScrollCellBase* c = w.Get();
        if (c->index_ >= 0 && (c->index_ < first || c->index_ > last)) {
            c->index_ = -1;
            c->gameObject()->SetActive(false);
        }
    }
    for (int i = first; i <= last; ++i) {
        // An item that already has a cell keeps it, which avoids redrawing its content.
        ScrollCellBase* c = CellOf(i);
        bool fresh = false;
        if (c == nullptr) {
            for (const auto& w : cells_)
                if (w.Get()->index_ < 0) {
                    c = w.Get();
                    break;
                }
            if (c == nullptr) c = MakeCell();
            // Leaves the loop rather than the method, because placing_ still has to be cleared.
            if (c == nullptr) break;
            c->index_ = i;
            fresh = true;
        }
        const int line = i / perLine;
        const int across = i % perLine;
        const float along = start + static_cast<float>(line) * step;
        auto* rt = static_cast<RectTransform*>(c->transform());
        if (fresh) {
            rt->set_anchorMin(Vector2(0.0f, 1.0f));
            rt->set_anchorMax(Vector2(0.0f, 1.0f));
            rt->set_pivot(Vector2(0.0f, 1.0f));
        }
        if (rt->sizeDelta() != cellSize) rt->set_sizeDelta(cellSize);
        // Placed every time, so a cell's own shift in UpdatePosition starts from its place.
        const float x = vertical ? static_cast<float>(padding.left) +
                                       static_cast<float>(across) * (cellSize.x + spacing.x)
                                 : along;
        const float y = vertical ? along
                                 : static_cast<float>(padding.top) +
                                       static_cast<float>(across) * (cellSize.y + spacing.y);
        // Cells hang from the content's top-left corner and y points up, so distances down the
        // content are negated.
        rt->set_anchoredPosition(Vector2(x, -y));
        if (fresh) c->gameObject()->SetActive(true);
        if (fresh || refresh) UpdateCellContent(*c, i);
        // Tells the cell where its centre lies in the view: a line at 440 with a cell of 100, an
        // offset of 250 and a view of 300 gets (440 + 50 - 250) / 300 = 0.8.
        c->UpdatePosition((along + cell * 0.5f - offset) / view);
    }
    placing_ = false;
}

}  // namespace engine
