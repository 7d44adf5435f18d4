#pragma once
// A plain (non-component) instance made once through T's parameterless constructor. A T with a private
// constructor befriends SingletonT<T>. The instance is dropped when a runtime starts or ends, so tests
// start clean.
#include <memory>

#include "engine/base/StaticReset.h"

template <class T>
class SingletonT {
public:
    static T& Instance() {
        (void)&reset_;
        if (!instance_) instance_.reset(new T());
        return *instance_;
    }

protected:
    SingletonT() = default;

private:
    static inline std::unique_ptr<T> instance_;
    static inline engine::StaticReset reset_{[] { instance_.reset(); }};
};
