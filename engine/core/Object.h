#pragma once
// The base of everything the engine owns in the world (scene objects and their components), and the handles
// that outlive it.
//
// Ownership: the runtime owns every SceneObject, an object owns its components. Game code holds raw pointers
// only where the target provably outlives the holder; everything else is a Weak<T>, which reads null from the
// moment its target is destroyed (Destroy marks at once; memory is freed at the end of the frame).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

namespace detail {
struct LifeToken {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process; never reused.
    std::int64_t GetInstanceID() const { return instanceId_; }
    // True from the moment Destroy was called on this (or on its object, for a component).
    bool IsDestroyed() const { return !token_->alive; }

    const std::shared_ptr<detail::LifeToken>& LifeToken() const { return token_; }

protected:
    void MarkDestroyed() { token_->alive = false; }

private:
    std::int64_t instanceId_;
    std::shared_ptr<detail::LifeToken> token_;
};

// A handle that reads null once its target is destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) {  // NOLINT(google-explicit-constructor): handles are taken from pointers freely
        if (target != nullptr) {
            token_ = static_cast<const Object*>(target)->LifeToken();
            ptr_ = target;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Weak<U>& other) : Weak(other.Get()) {}

    T* Get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the handle was set to something that has since been destroyed (as opposed to never set).
    bool WasDestroyed() const { return token_ && !token_->alive; }
    void Reset() {
        token_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Weak& a, const Weak& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Weak& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Weak& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::shared_ptr<detail::LifeToken> token_;
    T* ptr_ = nullptr;
};

// Owned by plain (non-component) objects that start routines on another host or hand out callbacks: when the
// owner (and so its Lifetime) goes, its routines stop and callbacks guarded by it do nothing.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<detail::LifeToken>()) {}
    ~Lifetime() { token_->alive = false; }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    bool alive() const { return token_->alive; }
    // Ends the lifetime early (the owner is being torn down but not yet freed).
    void End() { token_->alive = false; }
    const std::shared_ptr<detail::LifeToken>& Token() const { return token_; }

    template <class F>
    auto Guard(F f) const {
        return [t = std::weak_ptr<detail::LifeToken>(token_), f = std::move(f)](auto&&... args) {
            if (auto s = t.lock(); s && s->alive) f(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<detail::LifeToken> token_;
};

}  // namespace engine
