/*
 * Keeps posted callbacks in one process-wide list behind a mutex; Drain takes the whole list and
 * runs it unlocked.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Debug.h"

namespace engine {
namespace {
// A function-local static is built on first use, so posting works even during static
// initialisation.
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Pending() {
    static std::vector<std::function<void()>> pending;
    return pending;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(Mutex());
    Pending().push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        // The lock ends before any callback runs, because a callback that posts would otherwise
        // lock the same non-recursive mutex again.
        std::lock_guard lock(Mutex());
        batch.swap(Pending());
    }
    for (auto& w : batch) {
        // Caught per callback, so one that throws does not cost the rest of the batch.
        try {
            w();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("main-thread callback: ") + e.what());
        } catch (...) {
            Debug::LogException("main-thread callback: unknown exception");
        }
    }
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(Mutex());
    Pending().clear();
}

}  // namespace engine
