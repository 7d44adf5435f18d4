#pragma once
// Include this (not engine/reflect/Reflect.h directly) to register component types and types that hold
// scene-object or asset references: it adds what the object model and the resource cache bring to
// registration.
//   - Components registered by name are created on the object they are added to (AddComponent). Created
//     with no object they cannot be, so a component type is never read as a free-standing data asset.
//   - Fields of type Weak<T> and T* (T a scene object or component) are object references: a path
//     relative to the object being read ("Body/Muzzle", "." for the object itself, ".." for its parent).
//   - Fields of type std::shared_ptr<T> are asset references by content path ("Sound/Shot").
#include <concepts>
#include <memory>
#include <type_traits>

#include "engine/content/Asset.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace engine::reflect {

template <class T>
requires(std::derived_from<T, engine::Component> &&
         !std::derived_from<T, engine::Transform>) struct Factory<T> {
    static void* Create(void* owner) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            if (owner == nullptr) return nullptr;
            return static_cast<engine::SceneObject*>(owner)->AddComponent<T>();
        } else {
            return nullptr;
        }
    }
    static void Destroy(void* object) { engine::Destroy(static_cast<T*>(object)); }
};

template <class T>
requires std::derived_from<T, engine::Object>
struct FieldCodec<engine::Weak<T>> : ObjectReferenceCodec<engine::Weak<T>, T> {
};

template <class T>
requires std::derived_from<T, engine::Object>
struct FieldCodec<T*> : ObjectReferenceCodec<T*, T> {
};

template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Read(const Json& j, std::shared_ptr<T>& out, ReadScope& scope) {
        AssetReferenceCodec<std::shared_ptr<T>, T>::Read(j, out, scope);
    }
    static Json Write(const std::shared_ptr<T>& v) {
        if constexpr (std::is_base_of_v<engine::Asset, T>) {
            if (v && !v->path().empty()) return v->path();
        }
        return nullptr;
    }
};

}  // namespace engine::reflect
