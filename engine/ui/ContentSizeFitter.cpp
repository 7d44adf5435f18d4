/*
 * Resizes a widget to a size taken from its own content. Fit gathers a preferred and a minimum
 * size from the first source that applies, lets a LayoutElement replace the minimum, then writes
 * the axes whose mode is not Unconstrained.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_ENUM(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize);
ENGINE_REFLECT(ContentSizeFitter, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(horizontalFit, verticalFit));

void ContentSizeFitter::Fit() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (self == nullptr) return;
    // Without a layout group, text or sprite, preferred stays the current size, so PreferredSize
    // changes nothing, while the minimum stays zero.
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
    // A negative minimum counts as unset and keeps the value found above. Only MinSize reads it:
    // the preferred size is not raised to it.
    if (const LayoutElement* e = LayoutElement::Of(*self)) {
        if (e->minWidth >= 0) minimum.x = e->minWidth;
        if (e->minHeight >= 0) minimum.y = e->minHeight;
    }
    if (horizontalFit != FitMode::Unconstrained)
        self->SetSizeWithCurrentAnchors(0, horizontalFit == FitMode::PreferredSize ? preferred.x : minimum.x);
    if (verticalFit != FitMode::Unconstrained)
        self->SetSizeWithCurrentAnchors(1, verticalFit == FitMode::PreferredSize ? preferred.y : minimum.y);
}

}  // namespace engine
