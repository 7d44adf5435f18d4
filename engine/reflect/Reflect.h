#pragma once
// Type registration: one macro per type, at namespace scope right after the type (in the type's own
// namespace), lists what content and the save store may read and write, and what actions may call.
//
//   ENGINE_RECORD(WeaponInfo, id, name, damage, tags);                       // a plain record: fields only
//   ENGINE_ENUM(LevelType, Mission, Arena, Tower);                           // an enum's name table
//   ENGINE_REFLECT(Door, ENGINE_BASE(engine::Component),                     // a component: base, fields
//                  ENGINE_FIELDS(openSpeed, hinge), ENGINE_METHODS(Open, SetSpeed));  // and methods
//
// A component that keeps a value behind accessors registers it with ENGINE_PROPERTY(size): read through
// size(), written through set_size(value), e.g. ENGINE_REFLECT(Box, ENGINE_BASE(..), ENGINE_PROPERTY(size)).
//
// ENGINE_BASE lists bases a pointer to the type can be converted to (TypeInfo::CastTo); the fields and
// methods of a registered base are inherited. Methods take no argument or one int, float, bool or text
// (std::string or const std::string&), and must not be overloaded. Types are registered by the name written
// in the macro, which is how content names them (Registry::Find("Door")).
//
// A type found by name is created through Factory<T>: by default `new T` for default-constructible
// types. The object model supplies its own for components with a constrained specialisation declared
// before the component types register, e.g.
//   template <class T> requires std::derived_from<T, Component> struct engine::reflect::Factory<T> {...};
// where Create(owner) receives the object the component is added to.
//
// Registration happens in every translation unit that sees the macro; a type registered only in a
// source file nothing links is not found by name.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>

#include "engine/reflect/ContentError.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/MathCodecs.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/References.h"
#include "engine/reflect/TypeInfo.h"

namespace engine::reflect {

template <class T>
struct Factory {
    static void* Create(void* /*owner*/) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            return new T();
        else
            return nullptr;
    }
    static void Destroy(void* object) {
        if constexpr (std::is_destructible_v<T>) delete static_cast<T*>(object);
    }
};

template <class T>
struct Tag {};

template <class T>
class TypeBuilder {
public:
    template <class Describe>
    static TypeInfo Build(const char* name, Describe describe) {
        TypeBuilder builder(name);
        describe(builder);
        return std::move(builder.info_);
    }

    template <class B>
    void Base(Tag<B>) {
        static_assert(std::is_base_of_v<B, T>, "ENGINE_BASE names a type that is not a base");
        std::function<void*(void*)> cast = [](void* p) -> void* {
            return static_cast<B*>(static_cast<T*>(p));
        };
        info_.bases_.push_back(BaseLink{typeid(B), cast});
        if constexpr (detail::RegisteredRecord<B>) {
            const TypeInfo& base = detail::TypeOf<B>();
            for (const auto& link : base.bases())
                info_.bases_.push_back(
                    BaseLink{link.type, [cast, inner = link.cast](void* p) { return inner(cast(p)); }});
            for (const auto& f : base.fields()) {
                AddField(FieldInfo{
                    f.name,
                    [cast, read = f.read](void* o, const Json& j, ReadScope& s) { read(cast(o), j, s); },
                    [cast, write = f.write](const void* o) { return write(cast(const_cast<void*>(o))); }});
            }
            for (const auto& m : base.methods()) {
                AddMethod(MethodInfo{m.name, m.arg, [cast, call = m.call](void* o, const MethodArgument& a) {
                                         call(cast(o), a);
                                     }});
            }
        }
    }

    template <class M, class C>
    void Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "a field must be a member of the type or of a base");
        AddField(FieldInfo{
            name,
            [member](void* o, const Json& j, ReadScope& s) {
                FieldCodec<M>::Read(j, static_cast<T*>(o)->*member, s);
            },
            [member](const void* o) { return FieldCodec<M>::Write(static_cast<const T*>(o)->*member); }});
    }

    // A field read and written through the type's accessors, for types that keep the value private
    // behind a setter with side effects (a collider rebuilding its shape). Reading gets the current value,
    // reads the JSON over it and hands it to the setter, so a partial vector or record keeps the rest.
    template <class G, class S, class CG, class CS>
    void Property(const char* name, G (CG::*getter)() const, void (CS::*setter)(S)) {
        static_assert(std::is_base_of_v<CG, T> && std::is_base_of_v<CS, T>,
                      "a property's accessors must be members of the type or of a base");
        using V = std::remove_cvref_t<G>;
        static_assert(std::is_same_v<V, std::remove_cvref_t<S>>, "a property's getter and setter disagree");
        AddField(FieldInfo{
            name,
            [getter, setter](void* o, const Json& j, ReadScope& s) {
                T* self = static_cast<T*>(o);
                V value = (self->*getter)();
                FieldCodec<V>::Read(j, value, s);
                (self->*setter)(value);
            },
            [getter](const void* o) { return FieldCodec<V>::Write((static_cast<const T*>(o)->*getter)()); }});
    }

    template <class R, class C, class... A, bool NE>
    void Method(const char* name, R (C::*fn)(A...) noexcept(NE)) {
        AddMethodFrom<C, A...>(name, [fn](T* o, auto&&... a) { (o->*fn)(std::forward<decltype(a)>(a)...); });
    }
    template <class R, class C, class... A, bool NE>
    void Method(const char* name, R (C::*fn)(A...) const noexcept(NE)) {
        AddMethodFrom<C, A...>(name, [fn](T* o, auto&&... a) { (o->*fn)(std::forward<decltype(a)>(a)...); });
    }

private:
    explicit TypeBuilder(const char* name) : info_(name, typeid(T)) {
        info_.create_ = [](void* owner) { return Factory<T>::Create(owner); };
        info_.destroy_ = [](void* object) { Factory<T>::Destroy(object); };
    }

    // A field or method registered again (a derived type re-listing a base's) replaces the earlier one.
    void AddField(FieldInfo f) {
        for (auto& existing : info_.fields_)
            if (existing.name == f.name) {
                existing = std::move(f);
                return;
            }
        info_.fields_.push_back(std::move(f));
    }
    void AddMethod(MethodInfo m) {
        for (auto& existing : info_.methods_)
            if (existing.name == m.name) {
                existing = std::move(m);
                return;
            }
        info_.methods_.push_back(std::move(m));
    }

    template <class A>
    static constexpr ArgKind KindOf() {
        using D = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<D, int>)
            return ArgKind::Int;
        else if constexpr (std::is_same_v<D, float>)
            return ArgKind::Float;
        else if constexpr (std::is_same_v<D, bool>)
            return ArgKind::Bool;
        else if constexpr (std::is_same_v<D, std::string>)
            return ArgKind::Text;
        else
            static_assert(sizeof(D) == 0, "a method called from content takes an int, float, bool or text");
    }

    template <class C, class... A, class Call>
    void AddMethodFrom(const char* name, Call call) {
        static_assert(std::is_base_of_v<C, T>, "a method must be a member of the type or of a base");
        static_assert(sizeof...(A) <= 1, "a method called from content takes at most one argument");
        if constexpr (sizeof...(A) == 0) {
            AddMethod(MethodInfo{name, ArgKind::None,
                                 [call](void* o, const MethodArgument&) { call(static_cast<T*>(o)); }});
        } else if constexpr (sizeof...(A) == 1) {
            AddMethodWith<std::remove_cvref_t<A>...>(name, call);
        }
    }

    template <class Arg, class Call>
    void AddMethodWith(const char* name, Call call) {
        constexpr ArgKind kind = KindOf<Arg>();
        AddMethod(MethodInfo{name, kind, [call](void* o, const MethodArgument& a) {
                                 call(static_cast<T*>(o), std::get<Arg>(a));
                             }});
    }

    TypeInfo info_;
};

}  // namespace engine::reflect

#define ENGINE_REFLECT_CAT_(a, b) a##b
#define ENGINE_REFLECT_CAT(a, b) ENGINE_REFLECT_CAT_(a, b)

// ENGINE_REFLECT_FOR_EACH(m, ctx, a, b, c) -> m(ctx, a) m(ctx, b) m(ctx, c); up to 256 items.
#define ENGINE_REFLECT_PARENS_ ()
#define ENGINE_REFLECT_EXPAND_(...) \
    ENGINE_REFLECT_EXPAND4_(        \
        ENGINE_REFLECT_EXPAND4_(ENGINE_REFLECT_EXPAND4_(ENGINE_REFLECT_EXPAND4_(__VA_ARGS__))))
#define ENGINE_REFLECT_EXPAND4_(...) \
    ENGINE_REFLECT_EXPAND3_(         \
        ENGINE_REFLECT_EXPAND3_(ENGINE_REFLECT_EXPAND3_(ENGINE_REFLECT_EXPAND3_(__VA_ARGS__))))
#define ENGINE_REFLECT_EXPAND3_(...) \
    ENGINE_REFLECT_EXPAND2_(         \
        ENGINE_REFLECT_EXPAND2_(ENGINE_REFLECT_EXPAND2_(ENGINE_REFLECT_EXPAND2_(__VA_ARGS__))))
#define ENGINE_REFLECT_EXPAND2_(...) \
    ENGINE_REFLECT_EXPAND1_(         \
        ENGINE_REFLECT_EXPAND1_(ENGINE_REFLECT_EXPAND1_(ENGINE_REFLECT_EXPAND1_(__VA_ARGS__))))
#define ENGINE_REFLECT_EXPAND1_(...) __VA_ARGS__
#define ENGINE_REFLECT_FOR_EACH(macro, ctx, ...) \
    __VA_OPT__(ENGINE_REFLECT_EXPAND_(ENGINE_REFLECT_FOR_EACH_HELPER_(macro, ctx, __VA_ARGS__)))
#define ENGINE_REFLECT_FOR_EACH_HELPER_(macro, ctx, a1, ...) \
    macro(ctx, a1) __VA_OPT__(ENGINE_REFLECT_FOR_EACH_AGAIN_ ENGINE_REFLECT_PARENS_(macro, ctx, __VA_ARGS__))
#define ENGINE_REFLECT_FOR_EACH_AGAIN_() ENGINE_REFLECT_FOR_EACH_HELPER_

// Clauses of ENGINE_REFLECT; each is one expression on the builder.
#define ENGINE_FIELDS(...) ((void)0 ENGINE_REFLECT_FOR_EACH(ENGINE_REFLECT_FIELD_, _, __VA_ARGS__))
#define ENGINE_METHODS(...) ((void)0 ENGINE_REFLECT_FOR_EACH(ENGINE_REFLECT_METHOD_, _, __VA_ARGS__))
#define ENGINE_BASE(...) ((void)0 ENGINE_REFLECT_FOR_EACH(ENGINE_REFLECT_BASE_, _, __VA_ARGS__))
#define ENGINE_REFLECT_FIELD_(ctx, f) , engine_reflect_builder.Field(#f, &EngineReflectSelf::f)
#define ENGINE_REFLECT_METHOD_(ctx, m) , engine_reflect_builder.Method(#m, &EngineReflectSelf::m)
#define ENGINE_REFLECT_BASE_(ctx, b) , engine_reflect_builder.Base(::engine::reflect::Tag<b>{})
// ENGINE_PROPERTY(size) registers "size" read through size() and written through set_size(value).
#define ENGINE_PROPERTY(p) \
    engine_reflect_builder.Property(#p, &EngineReflectSelf::p, &EngineReflectSelf::set_##p)

#define ENGINE_REFLECT(Type, ...)                                                                    \
    [[maybe_unused]] inline const ::engine::reflect::TypeInfo& EngineReflectType(Type*) {            \
        static const ::engine::reflect::TypeInfo engine_reflect_info =                               \
            ::engine::reflect::TypeBuilder<Type>::Build(                                             \
                #Type, [](::engine::reflect::TypeBuilder<Type>& engine_reflect_builder) {            \
                    using EngineReflectSelf = Type;                                                  \
                    static_assert(sizeof(EngineReflectSelf) > 0);                                    \
                    (void)engine_reflect_builder;                                                    \
                    __VA_ARGS__;                                                                     \
                });                                                                                  \
        return engine_reflect_info;                                                                  \
    }                                                                                                \
    [[maybe_unused]] static const bool ENGINE_REFLECT_CAT(engine_reflect_registered_, __COUNTER__) = \
        ::engine::reflect::Registry::Add(EngineReflectType(static_cast<Type*>(nullptr)))

#define ENGINE_RECORD(Type, ...) ENGINE_REFLECT(Type, ENGINE_FIELDS(__VA_ARGS__))

#define ENGINE_REFLECT_ENUM_ENTRY_(Type, v) \
    ::engine::reflect::EnumEntry{#v, static_cast<std::int64_t>(Type::v)},
#define ENGINE_ENUM(Type, ...)                                                                \
    [[maybe_unused]] inline const ::engine::reflect::EnumInfo& EngineReflectEnum(Type*) {     \
        static const ::engine::reflect::EnumInfo engine_reflect_enum(                         \
            #Type, {ENGINE_REFLECT_FOR_EACH(ENGINE_REFLECT_ENUM_ENTRY_, Type, __VA_ARGS__)}); \
        return engine_reflect_enum;                                                           \
    }                                                                                         \
    static_assert(true)
