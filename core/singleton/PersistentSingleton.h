#pragma once
// Managers and controllers that exist exactly once for the whole run. `T::Instance()` creates, on first use,
// a scene object named "__" + T's short name in upper case + "__", adds the T component to it (T's Awake runs
// inside that step, so it must not read T::Instance()), and marks the object persistent across scene loads.
// A destroyed instance is replaced on the next read. Main thread only.
//
// Each derived class names itself: `static constexpr const char* kTypeName = "FPSBattleControl";`.
#include <cctype>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace singleton_detail {
inline std::string ObjectName(const char* shortName) {
    std::string name = "__";
    for (const char* c = shortName; *c != '\0'; ++c) {
        name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*c))));
    }
    name += "__";
    return name;
}
}  // namespace singleton_detail

template <class T>
class PersistentSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (_instance.Get() == nullptr) {
            auto* obj = engine::SceneObject::Create(singleton_detail::ObjectName(T::kTypeName));
            T* component = obj->template AddComponent<T>();
            _instance = component;
            engine::DontDestroyOnLoad(obj);
        }
        return _instance.Get();
    }

protected:
    PersistentSingleton() = default;

private:
    static inline engine::Weak<T> _instance;
};
