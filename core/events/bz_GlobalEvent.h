#pragma once
// The process-wide bus of named events.
//
//   bz_GlobalEvent<>                      events without arguments (also HasEvent)
//   bz_GlobalEvent<T>, <T, U>, <T, U, V>  events with one to three arguments
//   bz_GlobalEventReturn<..., R>          the same with a result R (the last callback's, or R{})
//
// All operations are static. Register appends (duplicates allowed, each runs once per send); Unregister
// removes the first callback equal to the given one (same receiver and method, so a freshly built
// engine::Bind(this, &T::Method) unregisters); Send calls the name's callbacks synchronously in registration
// order. A name is bound for good to the argument types of its first registration; using it with other types
// fails with a type mismatch. A name nobody registered is ignored by Send unless REQUIRE_LISTENER is given.
//
// Arguments that can be null (pointers: records, `const char*` texts; shared pointers) are checked before
// anything else runs: a null one fails naming "arg1", "arg2" or "arg3". Numbers, flags, enums and vectors are
// never checked. The game carries texts as `const char*` and records as pointers so that this check holds.
//
// Failures: engine::ArgumentNullError ("name", "callback", "arg1".."arg3"),
// bz_GlobalEventInternal::TypeMismatchException, ::UnregisterException, ::SendException, and
// engine::InvalidOperationError when a callback changes the list of the event being sent. Nothing is caught:
// a callback's own failure ends the send and reaches the sender unchanged.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/events/bz_GlobalEventInternal.h"
#include "engine/base/Delegate.h"
#include "engine/base/Error.h"

enum class bz_GlobalEventMode : int32_t {
    DONT_REQUIRE_LISTENER = 0,
    REQUIRE_LISTENER = 1,
};

template <class... Ts>
using bz_GlobalCallback = engine::Delegate<void(Ts...)>;

namespace bz_detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
bool IsNullArgument(const T& value) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_pointer_v<D> || IsSharedPtr<D>::value) {
        return value == nullptr;
    } else {
        return false;
    }
}

template <class R, class... Args>
class EventCore {
public:
    using Callback = engine::Delegate<R(Args...)>;
    using List = bz_GlobalEventInternal::TypedCallbackList<R(Args...)>;

    static void Register(bz_EventName name, const Callback& callback) {
        if (name.IsNullOrEmpty()) throw engine::ArgumentNullError("name");
        if (!callback) throw engine::ArgumentNullError("callback");
        List* list = Typed(bz_GlobalEventInternal::Find(name), name);
        if (list == nullptr) {
            list = static_cast<List*>(&bz_GlobalEventInternal::Add(name, std::make_unique<List>()));
        }
        list->Append(callback);
    }

    // The form without arguments: a name nobody registered is ignored before the callback is looked at.
    static void UnregisterLenient(bz_EventName name, const Callback& callback) {
        bz_GlobalEventInternal::CallbackList* found = bz_GlobalEventInternal::Find(name);
        if (found == nullptr) return;
        if (!callback) throw engine::ArgumentNullError("callback");
        Typed(found, name)->RemoveFirst(callback);
    }

    // The typed forms: a name nobody ever registered is the caller's fault.
    static void UnregisterStrict(bz_EventName name, const Callback& callback) {
        if (name.IsNullOrEmpty()) throw engine::ArgumentNullError("name");
        if (!callback) throw engine::ArgumentNullError("callback");
        bz_GlobalEventInternal::CallbackList* found = bz_GlobalEventInternal::Find(name);
        if (found == nullptr) throw bz_GlobalEventInternal::ShowUnregisterException(name);
        Typed(found, name)->RemoveFirst(callback);
    }

    static R Send(bz_EventName name, bz_GlobalEventMode mode, const Args&... args) {
        if (name.IsNullOrEmpty()) throw engine::ArgumentNullError("name");
        CheckArguments(args...);
        List* list = Typed(bz_GlobalEventInternal::Find(name), name);
        if (list != nullptr) return list->Invoke(name, args...);
        if (mode == bz_GlobalEventMode::REQUIRE_LISTENER)
            throw bz_GlobalEventInternal::ShowSendException(name);
        if constexpr (!std::is_void_v<R>) return R{};
    }

private:
    static List* Typed(bz_GlobalEventInternal::CallbackList* found, bz_EventName name) {
        if (found == nullptr) return nullptr;
        if (found->Signature() != bz_GlobalEventInternal::SignatureOf<R(Args...)>()) {
            throw bz_GlobalEventInternal::TypeMismatchException(name.View());
        }
        return static_cast<List*>(found);
    }

    static void CheckArguments(const Args&... args) {
        [[maybe_unused]] int position = 0;
        (
            [&](const auto& value) {
                ++position;
                if (IsNullArgument(value)) throw engine::ArgumentNullError("arg" + std::to_string(position));
            }(args),
            ...);
    }
};

}  // namespace bz_detail

// Events with zero to three arguments.
template <class... Ts>
class bz_GlobalEvent {
    static_assert(sizeof...(Ts) <= 3, "bz_GlobalEvent carries at most three arguments");
    using Core = bz_detail::EventCore<void, Ts...>;

public:
    using Callback = bz_GlobalCallback<Ts...>;

    bz_GlobalEvent() = delete;

    static void Register(bz_EventName name, const Callback& callback) { Core::Register(name, callback); }

    // Without arguments a never-registered name (including the empty one) returns silently; a null name
    // still fails for "name". With arguments it fails with UnregisterException.
    static void Unregister(bz_EventName name, const Callback& callback) {
        if constexpr (sizeof...(Ts) == 0) {
            Core::UnregisterLenient(name, callback);
        } else {
            Core::UnregisterStrict(name, callback);
        }
    }

    static void Send(bz_EventName name, Ts... args) {
        Core::Send(name, bz_GlobalEventMode::DONT_REQUIRE_LISTENER, args...);
    }
    static void Send(bz_EventName name, Ts... args, bz_GlobalEventMode mode) {
        Core::Send(name, mode, args...);
    }

    // Whether the table holds a list (possibly empty) for the name.
    static bool HasEvent(bz_EventName name) requires(sizeof...(Ts) == 0) {
        return bz_GlobalEventInternal::Find(name) != nullptr;
    }
};

namespace bz_detail {

template <class... Ts>
struct SplitResult {
    static_assert(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 4,
                  "bz_GlobalEventReturn takes zero to three arguments and the result type last");
    using All = std::tuple<Ts...>;
    using Result = std::tuple_element_t<sizeof...(Ts) - 1, All>;

    template <template <class, class...> class F, class Seq>
    struct Apply;
    template <template <class, class...> class F, std::size_t... I>
    struct Apply<F, std::index_sequence<I...>> {
        using type = F<Result, std::tuple_element_t<I, All>...>;
    };
    template <template <class, class...> class F>
    using With = typename Apply<F, std::make_index_sequence<sizeof...(Ts) - 1>>::type;
};

template <class R, class... Args>
using ReturnSignature = engine::Delegate<R(Args...)>;

template <class R, class... Args>
class ReturnFrontEnd {
    using Core = EventCore<R, Args...>;

public:
    using Callback = engine::Delegate<R(Args...)>;

    static void Register(bz_EventName name, const Callback& callback) { Core::Register(name, callback); }
    static void Unregister(bz_EventName name, const Callback& callback) {
        Core::UnregisterStrict(name, callback);
    }
    static R Send(bz_EventName name, Args... args) {
        return Core::Send(name, bz_GlobalEventMode::DONT_REQUIRE_LISTENER, args...);
    }
    static R Send(bz_EventName name, Args... args, bz_GlobalEventMode mode) {
        return Core::Send(name, mode, args...);
    }
};

}  // namespace bz_detail

// Callbacks returning R: bz_GlobalCallbackReturn<R>, <T, R>, <T, U, R>, <T, U, V, R>.
template <class... Ts>
using bz_GlobalCallbackReturn =
    typename bz_detail::SplitResult<Ts...>::template With<bz_detail::ReturnSignature>;

// Events whose send returns the result of the last callback called (R{} when none is called).
template <class... Ts>
class bz_GlobalEventReturn : public bz_detail::SplitResult<Ts...>::template With<bz_detail::ReturnFrontEnd> {
public:
    bz_GlobalEventReturn() = delete;
};
