#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_RECORD(RectOffset, left, right, top, bottom);
ENGINE_REFLECT(LayoutElement, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight,
                             flexibleWidth, flexibleHeight));
ENGINE_REFLECT(HorizontalLayoutGroup, ENGINE_BASE(engine::LayoutGroup, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(padding, childAlignment, spacing, childControlWidth, childControlHeight,
                             childForceExpandWidth, childForceExpandHeight, reverseArrangement));
ENGINE_REFLECT(VerticalLayoutGroup, ENGINE_BASE(engine::LayoutGroup, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(padding, childAlignment, spacing, childControlWidth, childControlHeight,
                             childForceExpandWidth, childForceExpandHeight, reverseArrangement));
ENGINE_ENUM(GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight);
ENGINE_ENUM(GridLayoutGroup::Axis, Horizontal, Vertical);
ENGINE_ENUM(GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount);
ENGINE_REFLECT(GridLayoutGroup, ENGINE_BASE(engine::LayoutGroup, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(padding, childAlignment, cellSize, spacing, startCorner, startAxis, constraint,
                             constraintCount));
ENGINE_ENUM(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize);
ENGINE_REFLECT(ContentSizeFitter, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(horizontalFit, verticalFit));

namespace {

float AlignX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return 0.0f;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        default:
            return 1.0f;
    }
}

float AlignY(TextAnchor a) {  // from the top
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 0.0f;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        default:
            return 1.0f;
    }
}

const LayoutElement* ElementOf(const RectTransform& rt) {
    const LayoutElement* e = rt.gameObject()->GetComponent<LayoutElement>();
    return e != nullptr && e->enabled() ? e : nullptr;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->Children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (rt == nullptr || !rt->gameObject()->activeSelf()) continue;
        if (const LayoutElement* e = ElementOf(*rt); e != nullptr && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

Vector2 LayoutGroup::ChildSize(const RectTransform& child) {
    Vector2 s = child.rect().size();
    if (const LayoutElement* e = ElementOf(child)) {
        if (e->preferredWidth >= 0) s.x = e->preferredWidth;
        if (e->preferredHeight >= 0) s.y = e->preferredHeight;
    }
    return s;
}

Vector2 LayoutGroup::AlignmentFraction() const {
    return {AlignX(childAlignment), AlignY(childAlignment)};
}

void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, const Vector2& size, bool setWidth,
                             bool setHeight) {
    child.set_anchorMin(Vector2(0.0f, 1.0f));
    child.set_anchorMax(Vector2(0.0f, 1.0f));
    Vector2 sd = child.sizeDelta();
    if (setWidth) sd.x = size.x;
    if (setHeight) sd.y = size.y;
    child.set_sizeDelta(sd);
    const Vector2 pv = child.pivot();
    child.set_anchoredPosition(Vector2(x + pv.x * sd.x, -y - (1.0f - pv.y) * sd.y));
}

// ---- horizontal and vertical ----

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const auto children = LayoutChildren();
    float main = 0.0f, cross = 0.0f;
    for (const RectTransform* c : children) {
        const Vector2 s = ChildSize(*c);
        main += vertical_ ? s.y : s.x;
        cross = std::max(cross, vertical_ ? s.x : s.y);
    }
    if (!children.empty()) main += spacing * static_cast<float>(children.size() - 1);
    return vertical_ ? Vector2(cross + padding.horizontal(), main + padding.vertical())
                     : Vector2(main + padding.horizontal(), cross + padding.vertical());
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (self == nullptr) return;
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const Rect r = self->rect();
    const float innerMain = (vertical_ ? r.height - padding.vertical() : r.width - padding.horizontal());
    const float innerCross = (vertical_ ? r.width - padding.horizontal() : r.height - padding.vertical());
    const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    const Vector2 align = AlignmentFraction();
    const float alignMain = vertical_ ? align.y : align.x;
    const float alignCross = vertical_ ? align.x : align.y;

    const std::size_t n = children.size();
    std::vector<float> mainSize(n), slot(n), crossSize(n);
    float total = spacing * static_cast<float>(n - 1);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 pref = ChildSize(*children[i]);
        const Vector2 cur = children[i]->rect().size();
        mainSize[i] = controlMain ? (vertical_ ? pref.y : pref.x) : (vertical_ ? cur.y : cur.x);
        crossSize[i] = controlCross ? (expandCross ? innerCross : (vertical_ ? pref.x : pref.y))
                                    : (vertical_ ? cur.x : cur.y);
        slot[i] = mainSize[i];
        total += mainSize[i];
    }
    const float extra = innerMain - total;
    if (expandMain && extra > 0.0f) {
        for (std::size_t i = 0; i < n; ++i) {
            slot[i] += extra / static_cast<float>(n);
            if (controlMain) mainSize[i] = slot[i];
        }
        total = innerMain;
    }
    float pos = static_cast<float>(vertical_ ? padding.top : padding.left) +
                std::max(0.0f, innerMain - total) * alignMain;
    const float crossStart = static_cast<float>(vertical_ ? padding.left : padding.top);
    for (std::size_t i = 0; i < n; ++i) {
        const float at = pos + (slot[i] - mainSize[i]) * alignMain;
        const float across = crossStart + (innerCross - crossSize[i]) * alignCross;
        if (vertical_)
            PlaceChild(*children[i], across, at, Vector2(crossSize[i], mainSize[i]), controlCross,
                       controlMain);
        else
            PlaceChild(*children[i], at, across, Vector2(mainSize[i], crossSize[i]), controlMain,
                       controlCross);
        pos += slot[i] + spacing;
    }
}

// ---- grid ----

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    columns = rows = 1;
    if (count <= 0) return;
    const auto* self = dynamic_cast<const RectTransform*>(transform());
    const Rect r = self != nullptr ? self->rect() : Rect::zero;
    auto fit = [](float inner, float cell, float gap) {
        const float step = cell + gap;
        return step > 0.0f ? std::max(1, static_cast<int>(std::floor((inner + gap + 1e-3f) / step))) : 1;
    };
    const int cc = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = cc;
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
    const int usedColumns = startAxis == Axis::Horizontal ? std::min(columns, count) : columns;
    const int usedRows = startAxis == Axis::Vertical ? std::min(rows, count) : rows;
    const Rect r = self->rect();
    const float needW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    const float needH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    const Vector2 align = AlignmentFraction();
    const float x0 = padding.left + (r.width - padding.horizontal() - needW) * align.x;
    const float y0 = padding.top + (r.height - padding.vertical() - needH) * align.y;
    for (int i = 0; i < count; ++i) {
        int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        if (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight)
            col = usedColumns - 1 - col;
        if (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight) row = usedRows - 1 - row;
        PlaceChild(*children[static_cast<std::size_t>(i)], x0 + col * (cellSize.x + spacing.x),
                   y0 + row * (cellSize.y + spacing.y), cellSize, true, true);
    }
}

// ---- fitter and rebuild ----

void ContentSizeFitter::Fit() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (self == nullptr) return;
    Vector2 preferred = self->rect().size();
    Vector2 minimum = Vector2::zero;
    if (const auto* group = gameObject()->GetComponent<LayoutGroup>(); group != nullptr && group->enabled()) {
        preferred = group->PreferredSize();
        minimum = Vector2(static_cast<float>(group->padding.horizontal()),
                          static_cast<float>(group->padding.vertical()));
    } else if (const auto* text = gameObject()->GetComponent<Text>()) {
        preferred = text->preferredSize();
    } else if (const auto* image = gameObject()->GetComponent<Image>(); image != nullptr && image->sprite) {
        preferred = image->preferredSize();
    }
    if (const LayoutElement* e = ElementOf(*self)) {
        if (e->minWidth >= 0) minimum.x = e->minWidth;
        if (e->minHeight >= 0) minimum.y = e->minHeight;
    }
    if (horizontalFit != FitMode::Unconstrained)
        self->SetSizeWithCurrentAnchors(0, horizontalFit == FitMode::PreferredSize ? preferred.x : minimum.x);
    if (verticalFit != FitMode::Unconstrained)
        self->SetSizeWithCurrentAnchors(1, verticalFit == FitMode::PreferredSize ? preferred.y : minimum.y);
}

namespace {

struct Found {
    int depth;
    Behaviour* b;
};

void Collect(SceneObject* o, int depth, std::vector<Found>& fitters, std::vector<Found>& groups) {
    if (!o->activeInHierarchy()) return;
    for (const auto& c : o->Components()) {
        if (c->IsDestroyed()) continue;
        if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get()); f != nullptr && f->enabled())
            fitters.push_back({depth, f});
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g != nullptr && g->enabled())
            groups.push_back({depth, g});
    }
    for (Transform* t : o->transform()->Children()) Collect(t->gameObject(), depth + 1, fitters, groups);
}

void Apply(std::vector<Found>& fitters, std::vector<Found>& groups) {
    std::stable_sort(fitters.begin(), fitters.end(),
                     [](const Found& a, const Found& b) { return a.depth > b.depth; });
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Found& a, const Found& b) { return a.depth < b.depth; });
    for (const Found& f : fitters)
        World::Guarded(*f.b, "layout", [&] { static_cast<ContentSizeFitter*>(f.b)->Fit(); });
    for (const Found& g : groups)
        World::Guarded(*g.b, "layout", [&] { static_cast<LayoutGroup*>(g.b)->Arrange(); });
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root == nullptr) return;
    std::vector<Found> fitters, groups;
    Collect(root->gameObject(), 0, fitters, groups);
    Apply(fitters, groups);
}

void LayoutRebuilder::RebuildAll() {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return;
    std::vector<Found> fitters, groups;
    for (SceneObject* root : rt->world().RootObjects()) Collect(root, 0, fitters, groups);
    if (fitters.empty() && groups.empty()) return;
    Apply(fitters, groups);
}

}  // namespace engine
