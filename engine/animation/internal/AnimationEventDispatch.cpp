/*
 * Looks up a method by event name on each live component of the player's object and invokes it
 * through reflection. The receivers are held weakly and checked again before each call, because a
 * call can destroy any of them, the player included. An event that no component takes ends in one
 * error for each name in the caller's set.
 */
#include "engine/animation/internal/AnimationEventDispatch.h"

#include <typeindex>

#include "engine/base/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"

namespace engine::animation_detail {

void SendAnimationEvent(Component& player, const AnimationEvent& e, std::unordered_set<std::string>& warned) {
    SceneObject* obj = player.gameObject();
    if (obj == nullptr) return;
    // Snapshot: a receiver may add or remove components.
    std::vector<Weak<Component>> receivers;
    for (const auto& c : obj->Components())
        if (!c->IsDestroyed()) receivers.emplace_back(c.get());
    bool received = false;
    for (const Weak<Component>& w : receivers) {
        Component* c = w.Get();
        if (c == nullptr) continue;
        const reflect::TypeInfo* type = reflect::Registry::Find(std::type_index(typeid(*c)));
        if (type == nullptr) continue;
        const reflect::MethodInfo* method = type->FindMethod(e.functionName);
        if (method == nullptr) continue;
        // Set before the call, so a receiver whose method throws still counts as one.
        received = true;
        reflect::MethodArgument arg;
        switch (method->arg) {
            case reflect::ArgKind::None:
                break;
            case reflect::ArgKind::Int:
                arg = e.intParameter;
                break;
            case reflect::ArgKind::Float:
                arg = e.floatParameter;
                break;
            case reflect::ArgKind::Bool:
                arg = e.intParameter != 0;
                break;
            case reflect::ArgKind::Text:
                arg = e.stringParameter;
                break;
        }
        // The cast gives the start of the most derived object, matching the typeid lookup above; a
        // Component pointer can differ from it under multiple inheritance.
        void* self = dynamic_cast<void*>(c);
        World::Guarded(*c, e.functionName.c_str(), [&] { method->Invoke(self, arg); });
        if (player.IsDestroyed()) return;
    }
    if (!received && warned.insert(e.functionName).second)
        Debug::LogError("Animation event '" + e.functionName + "' on '" + obj->name() + "' has no receiver");
}

}  // namespace engine::animation_detail
