/*
 * Gives the reflection system both pointer components, with their bases and no fields.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/content/Reflect.h"

namespace engine {

ENGINE_REFLECT(PointerEvents, ENGINE_BASE(engine::Behaviour, engine::Component));
ENGINE_REFLECT(DragEvents, ENGINE_BASE(engine::Behaviour, engine::Component));

}  // namespace engine
