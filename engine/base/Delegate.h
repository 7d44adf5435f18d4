#pragma once
// Callbacks with identity.
//
// A Delegate made from (receiver, member function) compares equal to any other made from the same pair, so a
// listener can unregister with a freshly built callback for the same method. The receiver is the object
// itself however the pointer to it was typed (through the class or through any of its bases), as long as the
// type has virtual functions; while a base is being constructed or destroyed, the object is that base alone,
// so bind and unbind from the same stage of the object's life. One made from a plain function
// compares by the function; one made from any other callable (a lambda) equals only its own copies. The
// empty delegate is the null callback.
//
// MulticastDelegate keeps an ordered list: Add appends (duplicates allowed), Remove takes out the first equal
// entry, Invoke calls a snapshot in order, so a callee may add or remove entries safely. The list is shared
// copy-on-write: a call only takes a reference to it (no copy, no allocation), and a change made while a call
// holds it writes a fresh list, leaving the running call its own.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
inline std::uint64_t NextDelegateId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

template <class Sig>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Signature = R(Args...);

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // Any callable: a plain function pointer compares by the function, anything else by its own copies.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                                std::is_invocable_r_v<R, F&, Args...>>>
    Delegate(F&& f) {  // NOLINT(google-explicit-constructor): callbacks convert implicitly, as lambdas do
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> && std::is_function_v<std::remove_pointer_t<D>>) {
            const D fp = f;
            if constexpr (std::is_pointer_v<std::remove_reference_t<F>>) {
                if (fp == nullptr) return;
            }
            kind_ = Kind::Free;
            key_.SetFunction(reinterpret_cast<void (*)()>(fp));
        } else {
            kind_ = Kind::Callable;
            key_.id = detail::NextDelegateId();
        }
        fn_ = std::function<R(Args...)>(std::forward<F>(f));
    }

    template <class T, class M>
    static Delegate Bind(T* receiver, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        Delegate d;
        if (receiver == nullptr) return d;
        d.kind_ = Kind::Member;
        d.receiver_ = CompleteObject(receiver);
        d.key_.SetMember(method);
        d.fn_ = [receiver, method](Args... args) -> R {
            return (receiver->*method)(std::forward<Args>(args)...);
        };
        return d;
    }

    explicit operator bool() const { return kind_ != Kind::Empty; }
    bool IsEmpty() const { return kind_ == Kind::Empty; }

    R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }

    // The receiver of a member delegate (the address of its complete object), else null.
    const void* Target() const { return receiver_; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.kind_ != b.kind_) return false;
        switch (a.kind_) {
            case Kind::Empty:
                return true;
            case Kind::Callable:
                return a.key_.id == b.key_.id;
            case Kind::Free:
            case Kind::Member:
                return a.receiver_ == b.receiver_ && a.key_.size == b.key_.size &&
                       std::memcmp(a.key_.bytes, b.key_.bytes, a.key_.size) == 0;
        }
        return false;
    }
    friend bool operator!=(const Delegate& a, const Delegate& b) { return !(a == b); }

private:
    // One receiver may be reached through pointers of different types (a second base class sits at another
    // address than the object), so identity uses the complete object's address. A type without virtual
    // functions has no way to find its complete object: its own address is all there is.
    template <class T>
    static const void* CompleteObject(T* receiver) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(receiver);
        } else {
            return static_cast<const void*>(receiver);
        }
    }

    enum class Kind : std::uint8_t { Empty, Free, Member, Callable };
    struct Key {
        std::uint64_t id = 0;
        unsigned char bytes[32] = {};
        std::size_t size = 0;
        void SetFunction(void (*f)()) {
            size = sizeof f;
            std::memcpy(bytes, &f, size);
        }
        template <class M>
        void SetMember(M m) {
            static_assert(sizeof(M) <= sizeof(bytes));
            size = sizeof(M);
            std::memcpy(bytes, &m, size);
        }
    };

    std::function<R(Args...)> fn_;
    const void* receiver_ = nullptr;
    Key key_;
    Kind kind_ = Kind::Empty;
};

// Shorthand for a member delegate: engine::Bind(this, &Foo::OnEvent).
template <class T, class R, class C, class... Args>
Delegate<R(Args...)> Bind(T* receiver, R (C::*method)(Args...)) {
    return Delegate<R(Args...)>::Bind(receiver, method);
}
template <class T, class R, class C, class... Args>
Delegate<R(Args...)> Bind(T* receiver, R (C::*method)(Args...) const) {
    return Delegate<R(Args...)>::Bind(receiver, method);
}

template <class Sig>
class MulticastDelegate;

template <class... Args>
class MulticastDelegate<void(Args...)> {
public:
    using Entry = Delegate<void(Args...)>;

    void Add(Entry d) {
        if (d) Writable().push_back(std::move(d));
    }
    // Removes the first entry equal to d; returns whether one was found.
    bool Remove(const Entry& d) {
        if (!entries_) return false;
        for (std::size_t i = 0; i < entries_->size(); ++i) {
            if ((*entries_)[i] == d) {
                auto& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    void Clear() {
        if (entries_) Writable().clear();
    }
    std::size_t Count() const { return entries_ ? entries_->size() : 0; }
    bool Empty() const { return Count() == 0; }
    const std::vector<Entry>& Entries() const { return entries_ ? *entries_ : EmptyList(); }

    void Invoke(Args... args) const {
        if (Empty()) return;
        const std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
        for (const auto& e : *snapshot) e(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    MulticastDelegate& operator+=(Entry d) {
        Add(std::move(d));
        return *this;
    }
    MulticastDelegate& operator-=(const Entry& d) {
        Remove(d);
        return *this;
    }

private:
    // The list to change: this object's own, copied first when a running call or a copy of this delegate
    // still holds the current one.
    std::vector<Entry>& Writable() {
        if (!entries_) {
            entries_ = std::make_shared<std::vector<Entry>>();
        } else if (entries_.use_count() > 1) {
            entries_ = std::make_shared<std::vector<Entry>>(*entries_);
        }
        return *entries_;
    }
    static const std::vector<Entry>& EmptyList() {
        static const std::vector<Entry> empty;
        return empty;
    }

    std::shared_ptr<std::vector<Entry>> entries_;
};

}  // namespace engine
