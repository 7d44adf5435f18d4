/*
 * Runs real HTTP transfers against a LocalHttpServer on the loopback address. A transfer proceeds
 * in the background, but its result becomes visible when the main thread drains MainThreadQueue,
 * so the tests first wait for the server to record the request and then drain. Network errors (no
 * usable answer, code 0) are kept apart from HTTP errors (an answer with code 400 or above). The
 * last test covers form encoding and needs no server.
 */
#include "engine/system/HttpRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/StaticReset.h"
#include "engine/core/MainThreadQueue.h"
#include "tests/engine/system/LocalHttpServer.h"

using engine::HttpRequest;
using testing_http::LocalHttpServer;
using testing_http::Request;
using testing_http::Response;

namespace {

// Plays frames (one drain each) until the request completes; bounded so a fault fails instead of hanging.
bool DrainUntilDone(const HttpRequest& request, std::chrono::seconds limit = std::chrono::seconds(10)) {
    // The steady clock keeps the limit right even if the system time is changed during a test.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!request.isDone() && std::chrono::steady_clock::now() < until) {
        engine::MainThreadQueue::Drain();
        if (!request.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return request.isDone();
}

// Unlike DrainUntilDone this never drains, so a test can wait for the server's side of a transfer
// while the request itself stays pending. The final call reports the state at the end, also after
// the ten seconds have run out.
bool WaitFor(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return condition();
}

class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override { engine::MainThreadQueue::Clear(); }
    // The queue is cleared last so that nothing posted up to then, including during the reset,
    // leaks into the next test.
    void TearDown() override {
        engine::StaticReset::RunAll();
        engine::MainThreadQueue::Clear();
    }
};

// Successful answers repeat method, target and body separated by spaces, so an empty body leaves a
// trailing space: "GET /hello?x=1 ". The two special targets give an error with a body and an
// error without one.
Response Echo(const Request& r) {
    if (r.target == "/missing") return {404, "Not Found", "no such page", false};
    if (r.target == "/broken") return {500, "Internal Server Error", "", false};
    return {200, "OK", r.method + " " + r.target + " " + r.body, false};
}

}  // namespace

struct HttpCase {
    const char* name;
    // Takes the server as an argument because its port is not known until it runs.
    std::function<std::shared_ptr<HttpRequest>(const LocalHttpServer&)> start;
    const char* method;
    const char* contentType;  // "" when no body is sent
    const char* sentBody;
    long code;
    // Expected error text: empty on success, otherwise the status line as the server sent it.
    const char* error;
    const char* body;
};

TEST_F(HttpRequestTest, RequestsReachTheServerAndCompleteWithStatusErrorAndBody) {
    // In the form case the braces, quotes, colon, spaces and ampersand of the value are
    // percent-encoded, while the "=" between key and value stays as it is. The empty post still
    // has to carry its content type.
    const HttpCase cases[] = {
        {"get", [](auto& s) { return HttpRequest::Get(s.url("/hello?x=1")); }, "GET", "", "", 200, "",
         "GET /hello?x=1 "},
        {"form post",
         [](auto& s) {
             return HttpRequest::PostForm(s.url("/form"), {{"data", "{\"a\":1} & more"}});
         },
         "POST", "application/x-www-form-urlencoded", "data=%7B%22a%22%3A1%7D%20%26%20more", 200, "",
         "POST /form data=%7B%22a%22%3A1%7D%20%26%20more"},
        {"raw post", [](auto& s) { return HttpRequest::Post(s.url("/raw"), "abc", "text/plain"); }, "POST",
         "text/plain", "abc", 200, "", "POST /raw abc"},
        {"put json", [](auto& s) { return HttpRequest::Put(s.url("/put"), "{\"k\":2}"); }, "PUT",
         "application/json", "{\"k\":2}", 200, "", "PUT /put {\"k\":2}"},
        {"empty post body", [](auto& s) { return HttpRequest::Post(s.url("/e"), "", "text/plain"); }, "POST",
         "text/plain", "", 200, "", "POST /e "},
        {"not found keeps body", [](auto& s) { return HttpRequest::Get(s.url("/missing")); }, "GET", "", "",
         404, "HTTP/1.1 404 Not Found", "no such page"},
        {"server error", [](auto& s) { return HttpRequest::Get(s.url("/broken")); }, "GET", "", "", 500,
         "HTTP/1.1 500 Internal Server Error", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server per case, limited to one connection, so requests() holds exactly this
        // case's request.
        LocalHttpServer server(Echo, 1);
        const auto request = c.start(server);
        ASSERT_TRUE(WaitFor([&] { return server.requestCount() == 1; }));
        // The transfer may well be over by now, but the result only lands when the main thread drains.
        EXPECT_FALSE(request->isDone());
        EXPECT_TRUE(request->keepWaiting());
        ASSERT_TRUE(DrainUntilDone(*request));

        const Request seen = server.requests().at(0);
        // An empty contentType in the table means the header must be absent, not merely blank.
        ASSERT_EQ(seen.headers.count("content-type"), *c.contentType ? 1u : 0u);
        EXPECT_EQ(seen.method, c.method);
        EXPECT_EQ(seen.body, c.sentBody);
        if (*c.contentType) {
            EXPECT_EQ(seen.headers.at("content-type"), c.contentType);
            // A client sending "Expect: 100-continue" may hold back its body for an interim reply,
            // which this server never sends.
            EXPECT_EQ(seen.headers.count("expect"), 0u);
        }
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->isHttpError(), c.code >= 400);
        EXPECT_FALSE(request->isNetworkError());
        EXPECT_EQ(request->text(), c.body);
        EXPECT_FALSE(request->keepWaiting());
    }
}

TEST_F(HttpRequestTest, ConnectionFailureIsANetworkErrorWithNoStatus) {
    const auto request =
        HttpRequest::Get("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/x");
    ASSERT_TRUE(DrainUntilDone(*request));
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_FALSE(request->isTimedOut());
    EXPECT_FALSE(request->isHttpError());
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->error().empty());
    EXPECT_TRUE(request->text().empty());
}

// The server would answer after 5 s and the request gives up after 0.3 s. The 4 s bound lies
// between them, so passing it shows which side ended the transfer.
TEST_F(HttpRequestTest, ASlowServerPastTheTimeOutEndsTheTransferAsATimedOutNetworkError) {
    using namespace std::chrono_literals;
    LocalHttpServer server([](const Request&) { return Response{200, "OK", "late", false, 5s}; }, 1);
    const auto started = std::chrono::steady_clock::now();
    const auto request = HttpRequest::Get(server.url("/slow"), 0.3);
    ASSERT_TRUE(DrainUntilDone(*request));
    // Well before the server's answer: the time-out, not the server, ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_TRUE(request->isTimedOut());
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->error().empty());
    EXPECT_TRUE(request->text().empty());
}

TEST_F(HttpRequestTest, AServerAnsweringWithinTheTimeOutCompletesNormally) {
    using namespace std::chrono_literals;
    const auto slowEcho = [](const Request& r) {
        Response res = Echo(r);
        res.delay = 200ms;
        return res;
    };
    // Zero and a negative time-out must not expire at once: the answer takes 200 ms and still has
    // to arrive. 5.0 is an ordinary limit that is long enough.
    for (const double timeout : {0.0, -1.0, 5.0}) {
        SCOPED_TRACE(timeout);
        LocalHttpServer server(slowEcho, 1);
        const auto request = HttpRequest::Put(server.url("/put"), "{}", "application/json", timeout);
        ASSERT_TRUE(DrainUntilDone(*request));
        EXPECT_FALSE(request->isNetworkError());
        EXPECT_FALSE(request->isTimedOut());
        EXPECT_EQ(request->responseCode(), 200);
        EXPECT_EQ(request->text(), "PUT /put {}");
    }
}

TEST_F(HttpRequestTest, OnlyHttpAddressesAreFetched) {
    // This file exists on many Linux systems, so a client that accepted the file scheme could
    // return its content here.
    const auto request = HttpRequest::Get("file:///etc/hostname");
    ASSERT_TRUE(DrainUntilDone(*request));
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_TRUE(request->text().empty());
}

TEST_F(HttpRequestTest, CancelAllAbortsATransferInFlightAndJoinsItsThread) {
    // The fourth field makes the server stall, so the transfer cannot finish by itself before it
    // is cancelled.
    LocalHttpServer server([](const Request&) { return Response{200, "OK", "", true}; }, 1);
    const auto request = HttpRequest::Get(server.url("/slow"));
    // Cancelling before the request has reached the server would test an unstarted transfer
    // instead of one in flight.
    ASSERT_TRUE(WaitFor([&] { return server.requestCount() == 1; }));
    HttpRequest::CancelAll();
    // Joined: the completion is already queued, so one drain delivers it.
    engine::MainThreadQueue::Drain();
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->error(), "Request aborted");
}

TEST_F(HttpRequestTest, DroppingARequestBeforeItCompletesIsSafe) {
    LocalHttpServer server(Echo, 1);
    std::weak_ptr<HttpRequest> watch;
    {
        // The inner scope drops the test's own reference while the transfer may still be running.
        auto request = HttpRequest::Get(server.url("/drop"));
        watch = request;
    }
    ASSERT_TRUE(WaitFor([&] { return server.requestCount() == 1; }));
    // Whether the transfer had finished or was cut off here, its completion is queued by the time
    // this returns, so a single drain must release the last reference.
    HttpRequest::CancelAll();
    engine::MainThreadQueue::Drain();
    EXPECT_TRUE(watch.expired());
}

TEST(HttpForm, EncodesEveryByteOutsideTheUnreservedSet) {
    EXPECT_EQ(HttpRequest::EncodeForm({}), "");
    // A space becomes %20 rather than "+", the two bytes of the UTF-8 letter are encoded
    // separately, and "~-._" pass unchanged.
    EXPECT_EQ(HttpRequest::EncodeForm({{"data", "a b&c=d/\xC3\xA9~-._"}}), "data=a%20b%26c%3Dd%2F%C3%A9~-._");
    // Keys are encoded like values, and an empty value keeps its "=".
    EXPECT_EQ(HttpRequest::EncodeForm({{"a", ""}, {"b+", "1"}}), "a=&b%2B=1");
}
