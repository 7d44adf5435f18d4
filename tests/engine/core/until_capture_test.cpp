/*
 * Runs one coroutine through three waits whose conditions each own a copy of a string, and checks
 * that it reaches its end within half a second of frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace {
struct Host : engine::Behaviour {};
}  // namespace

// A predicate with owning captures, named before it is awaited, is owned once (the sanitisers check).
TEST(Routines, NamedPredicatesWithOwningCapturesAreOwnedOnce) {
    engine::Runtime rt;
    auto* h = engine::SceneObject::Create("h")->AddComponent<Host>();
    int frames = 0;
    bool done = false;
    // The lambda captures nothing and takes its data as parameters, which the coroutine frame
    // keeps; captures would be gone with the temporary lambda once this statement ends.
    h->StartRoutine([](int& f, std::string text, bool& d) -> engine::Routine {
        // The waits share one counter: ready holds at 3, busy ends at 6 and later holds at 8.
        auto ready = [&f, text] { return ++f >= 3 && !text.empty(); };
        co_await engine::Until{ready};
        auto busy = [&f, text] { return ++f < 6 && !text.empty(); };
        co_await engine::While{busy};
        std::function<bool()> later = [&f, text] { return ++f >= 8 && !text.empty(); };
        co_await engine::Until{std::move(later)};
        d = true;
    }(frames, std::string(100, 'x'), done));
    rt.RunFor(0.5f);
    EXPECT_TRUE(done);
}
