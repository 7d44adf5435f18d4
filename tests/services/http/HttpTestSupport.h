#pragma once
// Shared pieces of the HTTP client and country lookup tests: a fresh runtime with quiet logging, frames
// played until a condition holds (bounded in wall-clock time, since the transfers run on real threads),
// and the loopback test server.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Runtime.h"
#include "tests/engine/system/LocalHttpServer.h"
#include "tests/support/Log.h"

namespace http_test {

using testing_http::LocalHttpServer;
using testing_http::Request;
using testing_http::Response;

inline std::string ClosedUrl(const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + path;
}

class RuntimeFixture {
protected:
    // Plays frames until the condition holds; false when it did not within the limit.
    bool PlayUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            rt.StepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Plays frames for a stretch of wall-clock time (to show that nothing more happens).
    void PlayFor(std::chrono::milliseconds span) {
        PlayUntil([] { return false; }, span);
    }

    test_support::QuietLog quiet;
    engine::Runtime rt;
};

}  // namespace http_test
