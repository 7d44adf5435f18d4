#pragma once
// An ordered list of calls configured in content, as screens and animation states wire their reactions
// without code: each call names a target object (a path relative to the object whose component holds the
// list, "." for that object), optionally the registered type of the component to call (else the first
// component whose type registers the method), the method's registered name and an optional fixed argument.
//
//   "onFinished": [ { "target": "../Close", "component": "FadeInOutUI", "method": "FadeOut", "argument": 0.3
//   } ]
//
// A call without a fixed argument to a method that takes the list's own argument gets the value passed to
// Invoke; methods without a parameter are called without one. A call with no component named, or with the
// component "GameObject", whose method no component of the target registers, may name the object's own
// operation "SetActive" (a truth value: the fixed argument, else the list's own). Listeners added at run
// time run after the
// configured calls, in the order they were added. A target that has been destroyed is skipped; an
// exception thrown by a call is logged with the target's name and the remaining calls still run.
// Main thread only.
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/base/Delegate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeInfo.h"

template <class... Args>
class ActionList {
    static_assert(sizeof...(Args) <= 1, "an action list passes at most one argument");

public:
    using Listener = engine::Delegate<void(Args...)>;

    struct Call {
        engine::Weak<engine::SceneObject> target;
        std::string component;
        std::string method;
        engine::reflect::MethodArgument argument;  // monostate: none configured
    };

    std::vector<Call> calls;

    void AddListener(Listener listener) { listeners_.Add(std::move(listener)); }
    void RemoveListener(const Listener& listener) { listeners_.Remove(listener); }
    void RemoveAllListeners() { listeners_.Clear(); }
    std::size_t ListenerCount() const { return listeners_.Count(); }

    void Invoke(Args... args) const {
        const std::vector<Call> snapshot = calls;
        for (const Call& call : snapshot) InvokeCall(call, args...);
        listeners_.Invoke(args...);
    }

private:
    static void InvokeCall(const Call& call, Args... args) {
        engine::SceneObject* target = call.target.Get();
        if (target == nullptr) return;
        for (const auto& owned : target->Components()) {
            engine::Component* c = owned.get();
            if (c->IsDestroyed()) continue;
            const engine::reflect::TypeInfo* type =
                engine::reflect::Registry::Find(std::type_index(typeid(*c)));
            if (type == nullptr) continue;
            if (!call.component.empty() && type->name() != call.component) continue;
            const engine::reflect::MethodInfo* method = type->FindMethod(call.method);
            if (method == nullptr) continue;
            engine::reflect::MethodArgument argument = call.argument;
            if constexpr (sizeof...(Args) == 1) {
                if (std::holds_alternative<std::monostate>(argument) &&
                    method->arg != engine::reflect::ArgKind::None)
                    argument =
                        engine::reflect::MethodArgument(std::in_place_type<std::decay_t<Args>...>, args...);
            }
            void* self = dynamic_cast<void*>(c);
            engine::World::Guarded(*c, call.method.c_str(), [&] { method->Invoke(self, argument); });
            return;
        }
        if ((call.component.empty() || call.component == "GameObject") && call.method == "SetActive") {
            if (const bool* fixed = std::get_if<bool>(&call.argument)) {
                target->SetActive(*fixed);
                return;
            }
            if constexpr (sizeof...(Args) == 1 && (std::is_same_v<std::decay_t<Args>, bool> && ...)) {
                (target->SetActive(args), ...);
                return;
            }
        }
        engine::Debug::LogWarning("Action '" + call.method + "' finds no receiver on '" + target->name() +
                                  "'");
    }

    engine::MulticastDelegate<void(Args...)> listeners_;
};

namespace engine::reflect {

template <class... Args>
struct FieldCodec<ActionList<Args...>> {
    static void Read(const Json& j, ActionList<Args...>& out, ReadScope& scope) {
        if (j.is_null()) {
            out.calls.clear();
            return;
        }
        if (!j.is_array()) scope.Fail(std::string("expected a list of calls, got ") + JsonKindName(j));
        // Sized first: a target is bound later through the address of its call.
        out.calls.assign(j.size(), typename ActionList<Args...>::Call{});
        for (std::size_t i = 0; i < j.size(); ++i) {
            ReadScope::Enter at(scope, i);
            const Json& cj = j[i];
            if (!cj.is_object()) scope.Fail(std::string("expected a call (object), got ") + JsonKindName(cj));
            auto& call = out.calls[i];
            for (auto it = cj.begin(); it != cj.end(); ++it)
                if (it.key() != "target" && it.key() != "component" && it.key() != "method" &&
                    it.key() != "argument")
                    scope.Fail("unknown key '" + it.key() + "' in a call");
            const auto method = cj.find("method");
            if (method == cj.end() || !method->is_string() || method->get<std::string>().empty())
                scope.Fail("a call needs a method name (text)");
            call.method = method->get<std::string>();
            if (const auto c = cj.find("component"); c != cj.end()) {
                if (!c->is_string()) scope.Fail("a call's component is a registered type name (text)");
                call.component = c->get<std::string>();
            }
            if (const auto a = cj.find("argument"); a != cj.end()) call.argument = ParseArgument(*a, scope);
            std::string path = ".";
            if (const auto t = cj.find("target"); t != cj.end()) {
                if (!t->is_string()) scope.Fail("a call's target is an object path (text)");
                path = t->get<std::string>();
            }
            engine::Weak<engine::SceneObject>* slot = &call.target;
            if (!scope.context().ResolveObject(
                    scope.MakeReference(path, typeid(engine::SceneObject)),
                    [slot](void* target) { *slot = static_cast<engine::SceneObject*>(target); }))
                scope.Fail("object references cannot be resolved here ('" + path + "')");
        }
    }

    static Json Write(const ActionList<Args...>& v) {
        Json out = Json::array();
        for (const auto& call : v.calls) {
            Json c = {{"method", call.method}};
            if (!call.component.empty()) c["component"] = call.component;
            std::visit(
                [&c](const auto& a) {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>)
                        c["argument"] = a;
                },
                call.argument);
            out.push_back(std::move(c));
        }
        return out;
    }

private:
    static MethodArgument ParseArgument(const Json& a, ReadScope& scope) {
        if (a.is_null()) return {};
        if (a.is_boolean()) return a.get<bool>();
        if (a.is_number_integer()) {
            int v = 0;
            if (!detail::ReadInteger(a, v)) scope.Fail("the argument does not fit an int");
            return v;
        }
        if (a.is_number()) return a.get<float>();
        if (a.is_string()) return a.get<std::string>();
        scope.Fail(std::string("a call's argument is a number, a truth value or a text, got ") +
                   JsonKindName(a));
    }
};

}  // namespace engine::reflect
