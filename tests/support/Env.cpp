/*
 * Puts back the value each scope found, so overlapping scopes must end in reverse order.
 */
#include "tests/support/Env.h"

#include <cstdlib>

namespace test_support {

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the change, since setenv may invalidate getenv's pointer.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    // Tests presence, so an empty old value is restored, not unset.
    if (old_)
        ::setenv(name_.c_str(), old_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

}  // namespace test_support
