#pragma once
// The one table behind every front end of the event bus (bz_GlobalEvent.h), and the bus's own failures.
//
// The table maps an event name (exact, case-sensitive text) to one list of callbacks. A list is created by
// the first registration under its name, is bound to that registration's exact argument signature for good
// and is never removed (it may become empty). Main thread only: nothing here is locked.
//
// Names are taken as bz_EventName, built implicitly from `const char*` (null allowed: the bus tells a null
// name from an empty one) or from std::string (never null).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Error.h"

namespace engine {
class StaticReset;
}

class bz_EventName {
public:
    bz_EventName(std::nullptr_t) {}                  // NOLINT(google-explicit-constructor)
    bz_EventName(const char* name) : data_(name) {}  // NOLINT(google-explicit-constructor)
    bz_EventName(const std::string& name)            // NOLINT(google-explicit-constructor)
        : data_(name.c_str()), size_(name.size()) {}

    bool IsNull() const { return data_ == nullptr; }
    bool IsNullOrEmpty() const {
        return data_ == nullptr || (size_ == kUnknownSize ? data_[0] == '\0' : size_ == 0);
    }
    const char* Data() const { return data_; }
    std::string_view View() const {
        if (data_ == nullptr) return {};
        if (size_ == kUnknownSize) size_ = std::strlen(data_);
        return {data_, size_};
    }
    // Whether this name's text equals `key`. The text is measured first: for the usual constant names the
    // length is known while compiling, which leaves a fixed-size compare the compiler does at full width
    // instead of a byte-wise scan for the terminator.
    bool Equals(std::string_view key) const {
        if (data_ == nullptr) return false;
        const std::string_view text = View();
        return text.size() == key.size() && std::memcmp(text.data(), key.data(), text.size()) == 0;
    }

private:
    static constexpr std::size_t kUnknownSize = static_cast<std::size_t>(-1);
    const char* data_ = nullptr;
    // Measured on first need: most names are constants whose lookup never needs their length.
    mutable std::size_t size_ = kUnknownSize;
};

class bz_GlobalEventInternal {
public:
    // A typed Unregister of a name that nobody ever registered.
    class UnregisterException : public engine::Error {
    public:
        explicit UnregisterException(const std::string& message) : engine::Error(message) {}
    };
    // A Send with REQUIRE_LISTENER of a name that nobody ever registered.
    class SendException : public engine::Error {
    public:
        explicit SendException(const std::string& message) : engine::Error(message) {}
    };
    // One name used with two argument signatures.
    class TypeMismatchException : public engine::ArgumentError {
    public:
        explicit TypeMismatchException(std::string_view name);
    };

    // Build (not raise) the failure of that kind, its message filled with the name.
    static UnregisterException ShowUnregisterException(bz_EventName name);
    static SendException ShowSendException(bz_EventName name);

    // The type-erased list under one name. `signature` identifies the callback type the list holds.
    class CallbackList {
    public:
        explicit CallbackList(const void* signature) : signature_(signature) {}
        virtual ~CallbackList() = default;
        CallbackList(const CallbackList&) = delete;
        CallbackList& operator=(const CallbackList&) = delete;

        const void* Signature() const { return signature_; }
        virtual std::size_t Count() const = 0;

    protected:
        const void* signature_;
        // Bumped by every change that takes effect; a send compares it after each callback returns.
        std::uint64_t version_ = 0;
        // Sends of this list in progress (a callback may send its own event again).
        int sending_ = 0;
    };

    template <class Sig>
    class TypedCallbackList;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    };
    using Table = std::unordered_map<std::string, std::unique_ptr<CallbackList>, NameHash, NameEqual>;

    // The process-wide table (the bus's static holder; a StaticReset empties it between tests).
    static Table& Callbacks();

    // The list under `name`, or null. A null name fails for "name". Senders pass the same constant texts
    // again and again, so a small cache keyed by the text's address (and checked against the text) comes
    // before the hash lookup. The cache probe is inline so that a send to a constant name costs no call and
    // its text check folds down to a fixed-size compare; everything else goes out of line.
    static CallbackList* Find(bz_EventName name) {
        if (name.IsNull()) throw engine::ArgumentNullError("name");
        const CacheEntry& cached = cache_[CacheSlot(name.Data())];
        // A filled entry always holds a list, and an empty one never matches a name that is not null.
        if (cached.address == name.Data() && name.Equals(std::string_view(cached.key, cached.keySize)))
            return cached.list;
        return FindUncached(name);
    }
    // Adds `list` under `name`, which must not hold one yet.
    static CallbackList& Add(bz_EventName name, std::unique_ptr<CallbackList> list);

    template <class Sig>
    static const void* SignatureOf() {
        return &kSignatureTag<Sig>;
    }

private:
    template <class Sig>
    static inline const char kSignatureTag = 0;

    // One remembered lookup: the address a name's text had, the text of the table's own key for it (to check
    // the name against, since a buffer may be reused for other text) and the list. The key's characters are
    // held directly, one load closer than the key string itself; they stay put because keys are never
    // changed and table entries never move or go until the table is reset.
    struct CacheEntry {
        const char* address;
        const char* key;
        std::size_t keySize;
        CallbackList* list;
    };
    static constexpr std::size_t kCacheSize = 64;
    static inline CacheEntry cache_[kCacheSize] = {};

    static std::size_t CacheSlot(const char* address) {
        return (reinterpret_cast<std::uintptr_t>(address) >> 3) % kCacheSize;
    }
    static CallbackList* FindUncached(bz_EventName name);
    // Empties the cache and the table between tests.
    static const engine::StaticReset kReset;
};

template <class R, class... Args>
class bz_GlobalEventInternal::TypedCallbackList<R(Args...)> final : public CallbackList {
public:
    using Callback = engine::Delegate<R(Args...)>;

    TypedCallbackList() : CallbackList(SignatureOf<R(Args...)>()) {}

    std::size_t Count() const override { return callbacks_.size(); }

    void Append(Callback callback) {
        BeforeChange();
        callbacks_.push_back(std::move(callback));
        ++version_;
    }

    // Removes the first equal callback; nothing happens when none is equal.
    void RemoveFirst(const Callback& callback) {
        for (std::size_t i = 0; i < callbacks_.size(); ++i) {
            if (callbacks_[i] == callback) {
                BeforeChange();
                callbacks_.erase(callbacks_.begin() + static_cast<std::ptrdiff_t>(i));
                ++version_;
                return;
            }
        }
    }

    // Calls every callback in list order with the same arguments; the result is the last callback's (or R{}).
    // A callback that changes this very list ends the walk with an invalid-operation failure right after it
    // returns; a callback's own failure ends it as well and propagates unchanged.
    // The name is only read to word a failure, so it is passed unmeasured.
    R Invoke(bz_EventName name, const Args&... args) {
        SendScope scope(*this);
        const Callback* item = callbacks_.data();
        const Callback* const end = item + callbacks_.size();
        const std::uint64_t version = version_;
        if constexpr (std::is_void_v<R>) {
            for (; item != end; ++item) {
                (*item)(args...);
                if (version_ != version) ThrowChangedDuringSend(name);
            }
        } else {
            R result{};
            for (; item != end; ++item) {
                result = (*item)(args...);
                if (version_ != version) ThrowChangedDuringSend(name);
            }
            return result;
        }
    }

private:
    // Puts back the count it found rather than decrementing: the count then is read once per send, not
    // read, written and read again, which keeps back-to-back sends from queueing on their own stores.
    struct SendScope {
        explicit SendScope(TypedCallbackList& l) : list(l), outer(l.sending_) { list.sending_ = outer + 1; }
        ~SendScope() {
            list.sending_ = outer;
            if (outer == 0 && !list.retired_.empty()) list.ReleaseRetired();
        }
        TypedCallbackList& list;
        const int outer;
    };

    // A send walks the storage it started with. A change made from inside a send therefore goes to a fresh
    // copy, and the old storage (with the callback still running in it) is kept until the last send ends.
    void BeforeChange() {
        if (sending_ == 0) return;
        retired_.push_back(std::move(callbacks_));
        callbacks_ = retired_.back();
    }

    // Only after a change made during a send, so kept out of the send's own code.
    [[gnu::noinline]] void ReleaseRetired() { retired_.clear(); }

    [[noreturn]] static void ThrowChangedDuringSend(bz_EventName name) {
        throw engine::InvalidOperationError("The listeners of event " + std::string(name.View()) +
                                            " were changed while it was being sent.");
    }

    std::vector<Callback> callbacks_;
    std::vector<std::vector<Callback>> retired_;
};
