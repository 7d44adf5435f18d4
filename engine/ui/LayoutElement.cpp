/*
 * Finds the LayoutElement on a widget's own object and returns it just while enabled, so layout
 * code treats a disabled element the same as a missing one and needs no check of its own.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REFLECT(LayoutElement, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight,
                             flexibleWidth, flexibleHeight));

const LayoutElement* LayoutElement::Of(const RectTransform& widget) {
    const LayoutElement* e = widget.gameObject()->GetComponent<LayoutElement>();
    return e != nullptr && e->enabled() ? e : nullptr;
}

}  // namespace engine
