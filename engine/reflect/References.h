#pragma once
// Reference fields: their JSON value is a path string (or null for "none"), resolved through the
// ReadContext. Two kinds:
//   - an object of the same template, by path relative to the object being read ("Body/Muzzle");
//   - an asset, by content path without extension ("Audio/Shot").
//
// ObjectRef<T> and AssetRef<T> hold the path they were read from and the resolved target, and write the
// path back. Other handle types plug in by specialising FieldCodec with the helpers below, e.g.
//
//   template <class T> struct engine::reflect::FieldCodec<engine::Weak<T>>
//       : engine::reflect::ObjectReferenceCodec<engine::Weak<T>, T> {};
//
// which assigns the resolved T* to the handle (and writes null: a bare handle does not know its path).
#include <memory>
#include <string>
#include <typeindex>

#include "engine/reflect/FieldCodec.h"

namespace engine::reflect {

template <class T>
struct ObjectRef {
    std::string path;
    T* target = nullptr;

    T* get() const { return target; }
    explicit operator bool() const { return target != nullptr; }
};

template <class T>
struct AssetRef {
    std::string path;
    std::shared_ptr<T> asset;

    T* get() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};

namespace detail {

// Reads the path (null or "" means none) or fails with the field named.
inline bool ReadReferencePath(const Json& j, std::string& path, ReadScope& scope) {
    if (j.is_null()) {
        path.clear();
        return false;
    }
    if (!j.is_string()) scope.Fail(std::string("expected a reference path (text), got ") + JsonKindName(j));
    path = j.get<std::string>();
    return !path.empty();
}

}  // namespace detail

// Handle: anything assignable from T* (and from nullptr).
template <class Handle, class T>
struct ObjectReferenceCodec {
    static void Read(const Json& j, Handle& out, ReadScope& scope) {
        std::string path;
        out = static_cast<T*>(nullptr);
        if (!detail::ReadReferencePath(j, path, scope)) return;
        Handle* slot = &out;
        if (!scope.context().ResolveObject(scope.MakeReference(path, typeid(T)),
                                           [slot](void* target) { *slot = static_cast<T*>(target); }))
            scope.Fail("object references cannot be resolved here ('" + path + "')");
    }
    static Json Write(const Handle&) { return nullptr; }
};

// Handle: anything assignable from std::shared_ptr<T>.
template <class Handle, class T>
struct AssetReferenceCodec {
    static void Read(const Json& j, Handle& out, ReadScope& scope) {
        std::string path;
        out = std::shared_ptr<T>();
        if (!detail::ReadReferencePath(j, path, scope)) return;
        Handle* slot = &out;
        if (!scope.context().ResolveAsset(
                scope.MakeReference(path, typeid(T)),
                [slot](std::shared_ptr<void> a) { *slot = std::static_pointer_cast<T>(a); }))
            scope.Fail("asset references cannot be resolved here ('" + path + "')");
    }
    static Json Write(const Handle&) { return nullptr; }
};

template <class T>
struct FieldCodec<ObjectRef<T>> {
    static void Read(const Json& j, ObjectRef<T>& out, ReadScope& scope) {
        out.target = nullptr;
        if (!detail::ReadReferencePath(j, out.path, scope)) return;
        T** slot = &out.target;
        if (!scope.context().ResolveObject(scope.MakeReference(out.path, typeid(T)),
                                           [slot](void* target) { *slot = static_cast<T*>(target); }))
            scope.Fail("object references cannot be resolved here ('" + out.path + "')");
    }
    static Json Write(const ObjectRef<T>& v) { return v.path.empty() ? Json(nullptr) : Json(v.path); }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static void Read(const Json& j, AssetRef<T>& out, ReadScope& scope) {
        out.asset.reset();
        if (!detail::ReadReferencePath(j, out.path, scope)) return;
        std::shared_ptr<T>* slot = &out.asset;
        if (!scope.context().ResolveAsset(
                scope.MakeReference(out.path, typeid(T)),
                [slot](std::shared_ptr<void> a) { *slot = std::static_pointer_cast<T>(a); }))
            scope.Fail("asset references cannot be resolved here ('" + out.path + "')");
    }
    static Json Write(const AssetRef<T>& v) { return v.path.empty() ? Json(nullptr) : Json(v.path); }
};

}  // namespace engine::reflect
