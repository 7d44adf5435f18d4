/*
 * Computes the clip rectangle of a widget by walking from its own transform up to the root and
 * intersecting the world rectangles of the active masks met on the way.
 */
#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REFLECT(RectMask2D, ENGINE_BASE(engine::Behaviour, engine::Component));

bool RectMask2D::ClipRectOf(const Component& c, Rect& clip) {
    bool any = false;
    for (Transform* t = c.transform(); t != nullptr; t = t->parent()) {
        auto* mask = t->gameObject()->GetComponent<RectMask2D>();
        auto* rect = dynamic_cast<RectTransform*>(t);
        if (mask == nullptr || rect == nullptr || !mask->isActiveAndEnabled()) continue;
        const Rect r = rect->worldRect();
        // The first mask sets the rectangle and later ones shrink it. With no mask, clip is left
        // untouched, so callers must check the result.
        if (!any) {
            clip = r;
            any = true;
            continue;
        }
        const float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
        const float x1 = std::min(clip.x + clip.width, r.x + r.width);
        const float y1 = std::min(clip.y + clip.height, r.y + r.height);
        // Masks that do not overlap give zero size, not a negative one: spans 0 to 100 and 150 to
        // 200 yield width max(0, 100 - 150) = 0. The result is still true.
        clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    return any;
}

}  // namespace engine
