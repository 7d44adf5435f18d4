/*
 * Runs each HTTP transfer with libcurl on its own thread and hands the outcome back through the
 * main-thread queue. Start builds the request and launches a worker; Run performs the blocking
 * transfer into a separate Result, then posts a closure that moves the Result into the request and
 * marks it done. Each request shares an atomic abort flag with its worker record, which is how
 * CancelAll stops transfers in flight.
 */
#include "engine/system/HttpRequest.h"

#include <curl/curl.h>

#include <cmath>
#include <limits>
#include <list>
#include <mutex>
#include <thread>

#include "engine/base/StaticReset.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

// Filled by the worker alone. The request's own result fields are written only in the posted
// closure, so code on the draining thread can read them without a lock.
struct HttpRequest::Result {
    long responseCode = 0;
    bool networkError = false;
    bool timedOut = false;
    std::string error;
    std::string body;
};

namespace {

// Set when the process tears the workers down: the completions of aborted transfers are then dropped
// rather than posted to a queue that may already be gone.
std::atomic<bool> gShuttingDown{false};

// Worker threads, one per transfer. Finished ones are joined when the next request starts; CancelAll
// aborts and joins the rest.
class Workers {
public:
    ~Workers() {
        // Must come before the joins: a worker that ends during CancelAll checks this flag to
        // decide whether to post.
        gShuttingDown.store(true);
        CancelAll();
    }

    void Launch(std::shared_ptr<std::atomic<bool>> abort, std::function<void()> body) {
        std::lock_guard lock(mutex_);
        Reap();
        // Set as the thread's last step, so Reap can join a thread marked finished with next to no
        // wait. It is shared because the thread and the list entry both use it.
        auto finished = std::make_shared<std::atomic<bool>>(false);
        std::thread t([body = std::move(body), finished] {
            body();
            finished->store(true);
        });
        workers_.push_back(Worker{std::move(t), std::move(finished), std::move(abort)});
    }

    void CancelAll() {
        // The list is taken under the lock but joined outside it, so a Launch on another thread is
        // not held up by slow transfers.
        std::list<Worker> all;
        {
            std::lock_guard lock(mutex_);
            all.swap(workers_);
        }
        // All flags are raised before the first join, so the transfers wind down together and the
        // wait is about that of the slowest, not the sum.
        for (auto& w : all) w.abort->store(true);
        for (auto& w : all) w.thread.join();
    }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
        std::shared_ptr<std::atomic<bool>> abort;
    };

    void Reap() {
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (it->finished->load()) {
                it->thread.join();
                it = workers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex mutex_;
    std::list<Worker> workers_;
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

StaticReset kReset([] { HttpRequest::CancelAll(); });

void InitCurlOnce() {
    static std::once_flag once;
    // Global set-up has to finish before any worker uses curl; Start calls this ahead of Launch,
    // and concurrent first calls wait here for the one that runs it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    // Returning any other count would make curl fail the transfer with a write error.
    return size * count;
}

// Keeps the status line of the last response (redirects produce several).
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    // Curl's header data is not null-terminated, so the line is built from its length. "HTTP/1.1
    // 404 Not Found\r\n" is kept as "HTTP/1.1 404 Not Found".
    const std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        auto& status = *static_cast<std::string*>(user);
        status = line;
        while (!status.empty() && (status.back() == '\r' || status.back() == '\n' || status.back() == ' '))
            status.pop_back();
    }
    return size * count;
}

// A nonzero return makes curl stop with CURLE_ABORTED_BY_CALLBACK. Curl may call this only about
// once a second on an idle connection, so an abort is not instant.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Whole milliseconds, rounded up so that a positive time-out never becomes "none"; NaN and values of 0
// or less mean none, and a time-out too long for the transport is as good as none.
long TimeoutMs(double seconds) {
    // Written as a negation because every comparison with NaN is false. Further down, 0.0004 s is
    // 0.4 ms and rounds up to 1.
    if (!(seconds > 0)) return 0;
    const double ms = std::ceil(seconds * 1000.0);
    // Checked before the cast, since converting a double outside the range of long is undefined;
    // infinity ends here too.
    if (ms >= static_cast<double>(std::numeric_limits<long>::max())) return 0;
    return static_cast<long>(ms);
}

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

HttpRequest::HttpRequest(Token, Method method, std::string url, std::string body, std::string contentType,
                         double timeoutSeconds)
    : method_(method),
      url_(std::move(url)),
      requestBody_(std::move(body)),
      contentType_(std::move(contentType)),
      timeoutMs_(TimeoutMs(timeoutSeconds)) {}

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, double timeoutSeconds) {
    return Start(Method::Get, std::move(url), {}, {}, timeoutSeconds);
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url, const Fields& fields,
                                                   double timeoutSeconds) {
    return Start(Method::Post, std::move(url), EncodeForm(fields), "application/x-www-form-urlencoded",
                 timeoutSeconds);
}

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body, std::string contentType,
                                               double timeoutSeconds) {
    return Start(Method::Post, std::move(url), std::move(body), std::move(contentType), timeoutSeconds);
}

std::shared_ptr<HttpRequest> HttpRequest::Put(std::string url, std::string body, std::string contentType,
                                              double timeoutSeconds) {
    return Start(Method::Put, std::move(url), std::move(body), std::move(contentType), timeoutSeconds);
}

// Encodes byte by byte, keeping field order and duplicate names. A space becomes %20, not '+': the
// field "a b" with value "1&2" gives "a%20b=1%262".
std::string HttpRequest::EncodeForm(const Fields& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    const auto encode = [&](const std::string& s) {
        // Unsigned, so that a byte above 0x7F gives a table index from 0 to 15 rather than a
        // negative one.
        for (const unsigned char c : s) {
            if (Unreserved(c)) {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            }
        }
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += '&';
        encode(fields[i].first);
        out += '=';
        encode(fields[i].second);
    }
    return out;
}

// Blocks until the workers have ended. Outside process shutdown, a request aborted here still
// completes on a later queue drain, with the error "Request aborted".
void HttpRequest::CancelAll() {
    TheWorkers().CancelAll();
}

std::shared_ptr<HttpRequest> HttpRequest::Start(Method method, std::string url, std::string body,
                                                std::string contentType, double timeoutSeconds) {
    InitCurlOnce();
    auto request = std::make_shared<HttpRequest>(Token{}, method, std::move(url), std::move(body),
                                                 std::move(contentType), timeoutSeconds);
    // The closure holds the request, so the caller may drop its pointer while the transfer runs.
    TheWorkers().Launch(request->abort_, [request] { Run(request); });
    return request;
}

void HttpRequest::Run(std::shared_ptr<HttpRequest> request) {
    auto result = std::make_shared<Result>();
    std::string statusLine;
    // Declared outside the curl block so that it outlives the handle, and zeroed so that an empty
    // string means curl gave no detail.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    CURL* curl = curl_easy_init();
    if (!curl) {
        result->networkError = true;
        result->error = "Cannot start an HTTP transfer";
    } else {
        curl_slist* headers = nullptr;
        curl_easy_setopt(curl, CURLOPT_URL, request->url_.c_str());
        // Keeps curl from using signals for time-outs, which do not mix with several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result->body);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &statusLine);
        // Progress reporting is off by default; without this OnProgress is never called and a
        // running transfer could not be aborted.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, request->abort_.get());
        if (request->timeoutMs_ > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request->timeoutMs_);
        if (request->method_ != Method::Get) {
            // Curl keeps this pointer without copying, so the body must stay unchanged until the
            // transfer ends. The explicit size lets it contain zero bytes. The option also selects
            // POST; for PUT only the verb is replaced.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request->requestBody_.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request->requestBody_.size()));
            if (request->method_ == Method::Put) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
            if (!request->contentType_.empty())
                headers = curl_slist_append(headers, ("Content-Type: " + request->contentType_).c_str());
            // Sends the body at once instead of waiting for a "100 Continue" the server may never send.
            headers = curl_slist_append(headers, "Expect:");
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        }

        // A request cancelled before its thread got this far never touches the network.
        const CURLcode code = request->abort_->load() ? CURLE_ABORTED_BY_CALLBACK : curl_easy_perform(curl);
        if (code == CURLE_OK) {
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result->responseCode);
            // A 4xx or 5xx reply is a completed transfer: networkError stays false and the body is
            // kept, but the error text is set.
            if (result->responseCode >= 400)
                result->error =
                    statusLine.empty() ? "HTTP " + std::to_string(result->responseCode) : statusLine;
        } else {
            result->networkError = true;
            result->timedOut = code == CURLE_OPERATION_TIMEDOUT;
            // Drops a partly received body, so a failed transfer reports none; the response code
            // stays 0.
            result->body.clear();
            if (code == CURLE_ABORTED_BY_CALLBACK)
                result->error = "Request aborted";
            else
                result->error =
                    errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
        }
        // Curl does not copy the header list, so it is freed only after the transfer. It is null
        // for a GET, which this call accepts.
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }

    if (gShuttingDown.load()) return;
    MainThreadQueue::Post([request, result] {
        request->responseCode_ = result->responseCode;
        request->networkError_ = result->networkError;
        request->timedOut_ = result->timedOut;
        request->error_ = std::move(result->error);
        request->body_ = std::move(result->body);
        // Set last, once every other result field is in place.
        request->done_ = true;
    });
}

}  // namespace engine
