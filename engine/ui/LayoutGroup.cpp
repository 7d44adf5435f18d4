/*
 * Supplies the steps that concrete groups build on: choosing which children take part, measuring
 * them, turning the anchor setting into fractions and writing a final position. Groups compute in
 * coordinates that run right and down from their top left corner, and PlaceChild converts these to
 * anchored positions, where y runs up.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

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

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->Children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        // Skipped children take no slot, so the rest close up around them.
        if (rt == nullptr || !rt->gameObject()->activeSelf()) continue;
        if (const LayoutElement* e = LayoutElement::Of(*rt); e != nullptr && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

Vector2 LayoutGroup::ChildSize(const RectTransform& child) {
    Vector2 s = child.rect().size();
    if (const LayoutElement* e = LayoutElement::Of(child)) {
        // Zero is a valid preferred size, since just negatives mean unset. The axes are
        // independent: with a width alone set, the height stays the current one.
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
    // On an axis the group does not control, the present sizeDelta is kept and also used for the
    // pivot offset below.
    if (setWidth) sd.x = size.x;
    if (setHeight) sd.y = size.y;
    child.set_sizeDelta(sd);
    const Vector2 pv = child.pivot();
    // The anchored position refers to the pivot, so the top left corner is shifted by the pivot's
    // share of the size. A 100 by 40 child with pivot (0.5, 0.5) placed at (10, 20) gets (60,
    // -40).
    child.set_anchoredPosition(Vector2(x + pv.x * sd.x, -y - (1.0f - pv.y) * sd.y));
}

}  // namespace engine
