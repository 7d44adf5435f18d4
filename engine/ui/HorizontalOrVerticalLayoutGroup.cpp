/*
 * Places children one after another along a main axis, which is y when vertical_ is set and x
 * otherwise, with the other axis as the cross axis. Arrange maps rectangle, flags and alignment to
 * main and cross once, measures the children, shares out spare length, then walks a running
 * position and maps back when calling PlaceChild. Each child has a slot, the length it occupies in
 * the line, and a size, which may be smaller than its slot.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REFLECT(HorizontalLayoutGroup, ENGINE_BASE(engine::LayoutGroup, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(padding, childAlignment, spacing, childControlWidth, childControlHeight,
                             childForceExpandWidth, childForceExpandHeight, reverseArrangement));
ENGINE_REFLECT(VerticalLayoutGroup, ENGINE_BASE(engine::LayoutGroup, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(padding, childAlignment, spacing, childControlWidth, childControlHeight,
                             childForceExpandWidth, childForceExpandHeight, reverseArrangement));

// Sums the main sizes plus the gaps and takes the largest cross size. ChildSize is used whatever
// the control flags say, while Arrange uses a child's current size on an axis it does not control.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const auto children = LayoutChildren();
    float main = 0.0f, cross = 0.0f;
    for (const RectTransform* c : children) {
        const Vector2 s = ChildSize(*c);
        main += vertical_ ? s.y : s.x;
        cross = std::max(cross, vertical_ ? s.x : s.y);
    }
    // The check matters because size() is unsigned: subtracting 1 from an empty list would wrap to
    // a huge gap count.
    if (!children.empty()) main += spacing * static_cast<float>(children.size() - 1);
    return vertical_ ? Vector2(cross + padding.horizontal(), main + padding.vertical())
                     : Vector2(main + padding.horizontal(), cross + padding.vertical());
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (self == nullptr) return;
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    // Reverses the local list, leaving the hierarchy order as it is.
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
        // Cross expansion takes effect just when the group controls that axis; the child then
        // fills the padded width or height.
        crossSize[i] = controlCross ? (expandCross ? innerCross : (vertical_ ? pref.x : pref.y))
                                    : (vertical_ ? cur.x : cur.y);
        slot[i] = mainSize[i];
        total += mainSize[i];
    }
    const float extra = innerMain - total;
    // Spare length is split evenly: inner 300, two children of 100 and spacing 20 leave 80, so
    // both slots become 140. A controlled child grows to its slot, an uncontrolled one keeps its
    // size within it.
    if (expandMain && extra > 0.0f) {
        for (std::size_t i = 0; i < n; ++i) {
            slot[i] += extra / static_cast<float>(n);
            if (controlMain) mainSize[i] = slot[i];
        }
        // The slots now fill the line, so the start offset below comes out as zero.
        total = innerMain;
    }
    // Clamped at zero so that children too long for the group start at the padding edge and
    // overflow towards the far end, whatever the alignment.
    float pos = static_cast<float>(vertical_ ? padding.top : padding.left) +
                std::max(0.0f, innerMain - total) * alignMain;
    const float crossStart = static_cast<float>(vertical_ ? padding.left : padding.top);
    for (std::size_t i = 0; i < n; ++i) {
        // Aligns the child inside its slot: size 100 in a slot of 140, centred, moves it by 20.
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

}  // namespace engine
