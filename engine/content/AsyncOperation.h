#pragma once
// An operation that completes on a later frame (resource loads, scene loads). A routine awaits it
// (`co_await op;` on the shared pointer: it has keepWaiting()), or game code polls isDone() and progress()
// once per frame. A failed operation is done, with its error text set.
#include <string>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    bool keepWaiting() const { return !done_; }
    // 0 to 1; 1 once done successfully.
    float progress() const { return progress_; }
    // Empty unless the operation failed.
    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }

protected:
    void SetProgress(float p) { progress_ = p; }
    void Succeed() {
        progress_ = 1.0f;
        done_ = true;
    }
    void Fail(std::string error) {
        error_ = std::move(error);
        done_ = true;
    }

private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::string error_;
};

}  // namespace engine
