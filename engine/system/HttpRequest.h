#pragma once
// HTTP requests. Each runs on a worker thread and completes on the main thread, at the first
// engine::MainThreadQueue drain after the transfer ends, so isDone() and the results change only there.
// Await it in a routine (it has keepWaiting()) or poll isDone(). Only http and https addresses are
// followed. A transfer waits as long as the server takes unless it is given a time-out (in seconds of
// real time, 0 or less: none); CancelAll (run at shutdown and by the static reset between tests) aborts
// every transfer in flight and joins its thread.
//
// Outcome: a connection failure sets isNetworkError() and error() to the transport's message with
// responseCode() 0; so does a transfer that outlives its time-out (isTimedOut() then holds as well); a
// response with status 400 or above sets isHttpError() and error() to its status line
// ("HTTP/1.1 404 Not Found"), keeping the body; otherwise error() is empty.
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class HttpRequest {
public:
    enum class Method { Get, Post, Put };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static std::shared_ptr<HttpRequest> Get(std::string url, double timeoutSeconds = 0);
    // A form post: fields sent as application/x-www-form-urlencoded, in order.
    static std::shared_ptr<HttpRequest> PostForm(std::string url, const Fields& fields,
                                                 double timeoutSeconds = 0);
    static std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::string contentType,
                                             double timeoutSeconds = 0);
    static std::shared_ptr<HttpRequest> Put(std::string url, std::string body,
                                            std::string contentType = "application/json",
                                            double timeoutSeconds = 0);

    const std::string& url() const { return url_; }
    Method method() const { return method_; }

    bool isDone() const { return done_; }
    bool keepWaiting() const { return !done_; }
    long responseCode() const { return responseCode_; }
    const std::string& error() const { return error_; }
    bool isNetworkError() const { return networkError_; }
    bool isTimedOut() const { return timedOut_; }
    bool isHttpError() const { return responseCode_ >= 400; }
    // The response body as received.
    const std::string& text() const { return body_; }

    // Stops the transfer; the request then completes as a network error "Request aborted".
    void Abort() { abort_->store(true); }

    static void CancelAll();

    // The body of a form post, as PostForm sends it ("a=1&b=x%20y").
    static std::string EncodeForm(const Fields& fields);

private:
    struct Token {};

public:
    HttpRequest(Token, Method method, std::string url, std::string body, std::string contentType,
                double timeoutSeconds);

private:
    struct Result;
    static std::shared_ptr<HttpRequest> Start(Method method, std::string url, std::string body,
                                              std::string contentType, double timeoutSeconds);
    static void Run(std::shared_ptr<HttpRequest> request);

    // Set at creation, read by the worker.
    const Method method_;
    const std::string url_;
    const std::string requestBody_;
    const std::string contentType_;
    const long timeoutMs_;  // 0: none
    const std::shared_ptr<std::atomic<bool>> abort_ = std::make_shared<std::atomic<bool>>(false);

    // Written on the main thread only, when the completion runs.
    bool done_ = false;
    long responseCode_ = 0;
    bool networkError_ = false;
    bool timedOut_ = false;
    std::string error_;
    std::string body_;
};

}  // namespace engine
