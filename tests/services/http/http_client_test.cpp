/*
 * Tests the HTTP client on two levels: whole requests against a loopback server, and the decoding
 * of a reply's JSON envelope from plain strings. The form tests put every way of sending through
 * the same checks of what the server receives and what text the callback gets. The envelope tests
 * hand texts to OnJsonRespond and compare the code, text and data it passes on. The typed tests
 * join both levels, so a transport error has to come out of the decoder as kNoEnvelope. Both Run
 * helpers play frames until a callback arrives, then a little longer to catch a second one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/system/HttpRequest.h"
#include "services/http/HttpClient.h"
#include "services/http/HttpSettings.h"
#include "tests/services/http/HttpTestSupport.h"
#include "tests/support/PrintCase.h"

using namespace std::chrono_literals;
using namespace http_test;

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

struct Query {
    std::string name;
    std::int32_t level = 0;
};
// The listed fields are the ones that go to and from JSON. The keys come out in alphabetical
// order, not in the order given here: kQueryJson has level before name.
ENGINE_RECORD(Query, name, level);

// The default values matter: a Reply made with {} is what the tests expect whenever no data could
// be decoded or the code is an error.
struct Reply {
    std::string name;
    std::int32_t score = 0;
    bool operator==(const Reply&) const = default;
};
ENGINE_RECORD(Reply, name, score);

// The space and the ampersand have to be escaped in a form body; a bare "&" would start another
// field there.
const Query kQuery{"Ana & Bo", 7};
const std::string kQueryJson = R"({"level":7,"name":"Ana & Bo"})";

// One way into the client, as a caller would use it.
struct Form {
    const char* name;
    std::function<void(HttpClient&, const std::string& url, HttpClient::RespondFn)> start;
    const char* method;
    const char* contentType;  // "" when nothing is sent
    // The exact bytes the server should see, after any form encoding.
    std::string sentBody;
};

const Form kForms[] = {
    {"Request GET",
     [](HttpClient& c, const std::string& url, HttpClient::RespondFn f) {
         // Request only builds the routine, which StartRoutine then runs; Get and Post below start
         // by themselves. The data given to a GET is dropped, hence the empty body and content
         // type.
         c.StartRoutine(HttpClient::Request(url, "not sent", HttpMethod::Get, std::move(f)));
     },
     "GET", "", ""},
    {"Request POST",
     [](HttpClient& c, const std::string& url, HttpClient::RespondFn f) {
         // The text goes out as the form field "data": "=" becomes %3D and the space becomes %20,
         // not "+".
         c.StartRoutine(HttpClient::Request(url, "a=b c", HttpMethod::Post, std::move(f)));
     },
     "POST", "application/x-www-form-urlencoded", "data=a%3Db%20c"},
    {"Get of a record",
     [](HttpClient& c, const std::string& url, HttpClient::RespondFn f) { c.Get(url, kQuery, std::move(f)); },
     "GET", "", ""},
    {"Post of a record",
     [](HttpClient& c, const std::string& url, HttpClient::RespondFn f) {
         // Same form field as above, but holding the record's JSON, so the expected body is built
         // from kQueryJson.
         c.Post(url, kQuery, std::move(f));
     },
     "POST", "application/x-www-form-urlencoded", engine::HttpRequest::EncodeForm({{"data", kQueryJson}})},
    {"PUT of JSON text",
     [](HttpClient& c, const std::string& url, HttpClient::RespondFn f) {
         // A std::string handed to Post is taken as finished JSON and sent as it is with PUT,
         // unlike a record, which is wrapped in a form field with POST.
         c.Post(url, std::string(R"({"k":[1,2]})"), std::move(f));
     },
     "PUT", "application/json", R"({"k":[1,2]})"},
};

class HttpClientForms : public http_test::RuntimeFixture, public ::testing::TestWithParam<Form> {
protected:
    // Starts the form against the url and plays until its callback ran; the texts it received.
    std::vector<std::string> Run(const std::string& url) {
        // Shared with the callback, so a call that comes after the wait has given up still writes
        // to a living vector.
        auto received = std::make_shared<std::vector<std::string>>();
        GetParam().start(*HttpClient::Instance(), url,
                         [received](const std::string& t) { received->push_back(t); });
        EXPECT_TRUE(received->empty()) << "the callback never runs inside the call";
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(PlayUntil([&] { return !received->empty(); }));
        // A second callback within this time adds another text, and the callers' comparisons with
        // one text then fail.
        PlayFor(50ms);
        return *received;
    }
};

TEST_P(HttpClientForms, SendsItsRequestAndGivesTheBodyOnSuccess) {
    LocalHttpServer server([](const Request& r) { return Response{200, "OK", "answer to " + r.target}; });
    EXPECT_EQ(Run(server.url("/svc?x=1")), std::vector<std::string>{"answer to /svc?x=1"});

    // Has to be fatal: at(0) below would throw if no request had arrived.
    ASSERT_EQ(server.requestCount(), 1u);
    const Request seen = server.requests().at(0);
    EXPECT_EQ(seen.method, GetParam().method);
    EXPECT_EQ(seen.target, "/svc?x=1");
    EXPECT_EQ(seen.body, GetParam().sentBody);
    // With no expected type the header must be missing altogether, not merely empty. The server's
    // map holds header names in lower case.
    if (*GetParam().contentType) {
        ASSERT_EQ(seen.headers.count("content-type"), 1u);
        EXPECT_EQ(seen.headers.at("content-type"), GetParam().contentType);
    } else {
        EXPECT_EQ(seen.headers.count("content-type"), 0u);
    }
}

TEST_P(HttpClientForms, ReportsAnHttpErrorStatusAsItsStatusLineOnce) {
    LocalHttpServer server([](const Request&) {
        // The body differs from the status line, so the test shows that the callback gets the
        // status line and the body is dropped.
        return Response{500, "Internal Server Error", "stack trace"};
    });
    EXPECT_EQ(Run(server.url("/fail")), std::vector<std::string>{"HTTP/1.1 500 Internal Server Error"});
}

TEST_P(HttpClientForms, ReportsAClosedPortAsTheTransportErrorOnce) {
    const auto texts = Run(ClosedUrl("/nobody"));
    // The wording comes from the transport, so only the number of texts and that there is one to
    // show are checked.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FALSE(texts[0].empty());
}

TEST_P(HttpClientForms, ASlowServerPastTheTimeOutSettingIsReportedAsATimeOut) {
    HttpSettings settings;
    settings.requestTimeout = 0.3f;
    HttpSettings::Set(settings);
    // The answer would come after 5 s, the client gives up after 0.3 s, and the 4 s bound below
    // lies between, so a client that waited for the answer fails.
    LocalHttpServer server([](const Request&) { return Response{200, "OK", "too late", false, 5s}; });
    const auto started = std::chrono::steady_clock::now();
    const auto texts = Run(server.url("/slow"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("timed out"), std::string::npos) << texts[0];
}

TEST_P(HttpClientForms, WithoutATimeOutSettingASlowServerIsWaitedFor) {
    // No setting is made here, so the default requestTimeout of 0 has to mean no limit. The 600 ms
    // are longer than the 0.3 s of the test above, so a limit carried over from there would show.
    LocalHttpServer server([](const Request&) {
        return Response{200, "OK", "worth the wait", false, 600ms};
    });
    EXPECT_EQ(Run(server.url("/slow")), std::vector<std::string>{"worth the wait"});
}

INSTANTIATE_TEST_SUITE_P(Forms, HttpClientForms, ::testing::ValuesIn(kForms));

// What a typed callback received.
template <class T>
struct Typed {
    std::int32_t code;
    std::string text;
    T data;
};

// Runs the decoder on one text and returns what its callback got. The local vector is captured by
// reference, which works because the callback has to run before OnJsonRespond returns.
template <class T>
Typed<T> Decode(const std::string& text) {
    std::vector<Typed<T>> calls;
    HttpClient::OnJsonRespond<T>(text, [&](std::int32_t code, const std::string& t, T data) {
        calls.push_back({code, t, std::move(data)});
    });
    EXPECT_EQ(calls.size(), 1u) << text;
    // Without a call the failure is already recorded above; an empty result lets the test go on
    // instead of reading front() of an empty vector.
    return calls.empty() ? Typed<T>{} : calls.front();
}

struct EnvelopeCase {
    const char* why;
    std::string text;
    std::int32_t code;
    std::string message;
    Reply data;
};

TEST(HttpEnvelope, DecodesTheDataOrFallsBackToATextDataOrToTheWholeText) {
    // The 12 is neither a Reply nor a text, so even the code 5 is given up: the callback gets
    // kNoEnvelope and the whole text.
    const std::string other = R"({"ecode":5,"data":12})";
    // Neither T nor a text: the second decode fails as well.
    const std::string wrongField = R"({"ecode":1,"data":{"name":"ana","score":"high"}})";
    // The data is tried as T first, then as a text, and if both fail the whole input is passed on
    // with kNoEnvelope. Code 0 gives the data and an empty text; another code gives default data
    // and the data's JSON as the text, so {"ecode":3} yields the JSON of a default Reply. A
    // missing ecode counts as 0, which makes "{}" a success. 2147483648 is one more than a signed
    // 32-bit integer can hold, so that envelope is refused rather than wrapped round.
    const EnvelopeCase cases[] = {
        {"success passes the data through with an empty text",
         R"({"ecode":0,"data":{"name":"ana","score":3}})",
         0,
         "",
         {"ana", 3}},
        {"unknown fields are skipped",
         R"({"ecode":0,"msg":"hi","data":{"name":"ana","score":3,"rank":9}})",
         0,
         "",
         {"ana", 3}},
        {"a missing field of the data keeps its default",
         R"({"ecode":0,"data":{"score":4}})",
         0,
         "",
         {"", 4}},
        {"an error code gives the data's text and a default",
         R"({"ecode":7,"data":{"name":"ana","score":3}})",
         7,
         R"({"name":"ana","score":3})",
         {}},
        {"an error code without data gives the default's text",
         R"({"ecode":3})",
         3,
         R"({"name":"","score":0})",
         {}},
        {"a null data counts as missing", R"({"ecode":4,"data":null})", 4, R"({"name":"","score":0})", {}},
        {"an empty object is a success with defaults", "{}", 0, "", {}},
        {"a text data on success goes to the text",
         R"({"ecode":0,"data":"maintenance"})",
         0,
         "maintenance",
         {}},
        {"a text data on an error goes to the text",
         R"({"ecode":12,"data":"bad token"})",
         12,
         "bad token",
         {}},
        {"a field of the data of the wrong type", wrongField, HttpClient::kNoEnvelope, wrongField, {}},
        {"data that is neither T nor text", other, HttpClient::kNoEnvelope, other, {}},
        {"malformed JSON",
         R"({"ecode":0,"data":{"name":)",
         HttpClient::kNoEnvelope,
         R"({"ecode":0,"data":{"name":)",
         {}},
        {"an error text",
         "HTTP/1.1 500 Internal Server Error",
         HttpClient::kNoEnvelope,
         "HTTP/1.1 500 Internal Server Error",
         {}},
        {"an empty body", "", HttpClient::kNoEnvelope, "", {}},
        {"JSON that is not an object", "[1,2]", HttpClient::kNoEnvelope, "[1,2]", {}},
        {"an ecode that is text",
         R"({"ecode":"0","data":"x"})",
         HttpClient::kNoEnvelope,
         R"({"ecode":"0","data":"x"})",
         {}},
        {"an ecode past 32 bits",
         R"({"ecode":2147483648,"data":"x"})",
         HttpClient::kNoEnvelope,
         R"({"ecode":2147483648,"data":"x"})",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto got = Decode<Reply>(c.text);
        EXPECT_EQ(got.code, c.code);
        EXPECT_EQ(got.text, c.message);
        EXPECT_EQ(got.data, c.data);
    }
}

TEST(HttpEnvelope, TextAndListDataDecodeAsThemselves) {
    // With T a string the first decode already succeeds, so "hello" arrives as data; for a Reply
    // the same kind of value went to the text.
    const auto text = Decode<std::string>(R"({"ecode":0,"data":"hello"})");
    EXPECT_EQ(text.code, 0);
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(text.data, "hello");

    const auto failed = Decode<std::string>(R"({"ecode":9,"data":"oops"})");
    EXPECT_EQ(failed.code, 9);
    EXPECT_EQ(failed.text, "oops") << "a text data is its own text form, without JSON quotes";
    EXPECT_EQ(failed.data, "");

    const auto list = Decode<std::vector<std::int32_t>>(R"({"ecode":0,"data":[1,2,3]})");
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.data, (std::vector<std::int32_t>{1, 2, 3}));

    // An error code leaves the list empty although it could be decoded; its values survive only as
    // JSON in the text.
    const auto listError = Decode<std::vector<std::int32_t>>(R"({"ecode":2,"data":[1,2]})");
    EXPECT_EQ(listError.code, 2);
    EXPECT_EQ(listError.text, "[1,2]");
    EXPECT_TRUE(listError.data.empty());
}

TEST(HttpEnvelope, ACallbackThatThrowsIsCalledOnceAndItsErrorReachesTheCaller) {
    int calls = 0;
    // If the fallback took this exception for a decoding error, it would call the callback again
    // with the whole text; the count of 1 rules that out.
    const HttpClient::JsonRespondFn<Reply> throwing = [&](std::int32_t, const std::string&, Reply) {
        ++calls;
        throw std::runtime_error("caller's fault");
    };
    EXPECT_THROW(HttpClient::OnJsonRespond<Reply>(R"({"ecode":0,"data":{"name":"a"}})", throwing),
                 std::runtime_error);
    EXPECT_EQ(calls, 1);
    // "{}" decodes as a success, so the decoder does reach the point of calling and has to skip an
    // empty callback there.
    EXPECT_NO_THROW(HttpClient::OnJsonRespond<Reply>("{}", HttpClient::JsonRespondFn<Reply>{}));
}

TEST(HttpEnvelope, DataIsSentAsItsJson) {
    EXPECT_EQ(HttpClient::ToJson(kQuery), kQueryJson);
    EXPECT_EQ(HttpClient::ToJson(std::string("a\"b")), R"("a\"b")");
    // A literal could also convert to bool, as pointers do; it has to come out as a quoted text.
    EXPECT_EQ(HttpClient::ToJson("plain"), R"("plain")");
    EXPECT_EQ(HttpClient::ToJson(std::map<std::string, std::int32_t>{{"a", 1}}), R"({"a":1})");
}

class HttpClientTyped : public http_test::RuntimeFixture, public ::testing::Test {
protected:
    // Start receives the client and the callback to pass on, so one helper serves both Get and
    // Post.
    template <class Start>
    std::vector<Typed<Reply>> Run(Start start) {
        auto received = std::make_shared<std::vector<Typed<Reply>>>();
        start(*HttpClient::Instance(), [received](std::int32_t code, const std::string& text, Reply data) {
            received->push_back({code, text, std::move(data)});
        });
        EXPECT_TRUE(PlayUntil([&] { return !received->empty(); }));
        PlayFor(50ms);
        return *received;
    }
};

struct TypedCase {
    const char* why;
    Response response;
    std::int32_t code;
    std::string text;
    Reply data;
};

TEST_F(HttpClientTyped, GetAndPostDecodeTheServersEnvelope) {
    // The body of the HTTP error case is a valid envelope with ecode 0. It must still give
    // kNoEnvelope, because with status 500 the decoder sees the status line instead of the body.
    const TypedCase cases[] = {
        {"success",
         {200, "OK", R"({"ecode":0,"data":{"name":"bo","score":11}})", false, 0ms, "application/json"},
         0,
         "",
         {"bo", 11}},
        {"a service error", {200, "OK", R"({"ecode":40,"data":"no such player"})"}, 40, "no such player", {}},
        {"an HTTP error",
         {500, "Internal Server Error", R"({"ecode":0,"data":{"name":"x"}})"},
         HttpClient::kNoEnvelope,
         "HTTP/1.1 500 Internal Server Error",
         {}},
        {"a malformed body",
         {200, "OK", R"({"ecode":0,"data":{"name":"bo",)"},
         HttpClient::kNoEnvelope,
         R"({"ecode":0,"data":{"name":"bo",)",
         {}},
    };
    for (const auto& c : cases) {
        for (const bool post : {false, true}) {
            SCOPED_TRACE(std::string(c.why) + (post ? " (post)" : " (get)"));
            // A new server for each pass, so the request count of 1 and the first request belong
            // to this pass alone.
            LocalHttpServer server([&](const Request&) { return c.response; });
            const auto got = Run([&](HttpClient& client, HttpClient::JsonRespondFn<Reply> f) {
                if (post)
                    client.Post<Reply>(server.url("/env"), kQuery, std::move(f));
                else
                    client.Get<Reply>(server.url("/env"), kQuery, std::move(f));
            });
            // Stops the test before got[0] is read from an empty vector.
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].code, c.code);
            EXPECT_EQ(got[0].text, c.text);
            EXPECT_EQ(got[0].data, c.data);
            ASSERT_EQ(server.requestCount(), 1u);
            const Request seen = server.requests().at(0);
            EXPECT_EQ(seen.method, post ? "POST" : "GET");
            // Both calls are given kQuery, but only the POST may carry it; the GET must arrive
            // with an empty body.
            EXPECT_EQ(seen.body, post ? engine::HttpRequest::EncodeForm({{"data", kQueryJson}}) : "");
        }
    }
}

TEST_F(HttpClientTyped, AClosedPortReachesTheTypedCallbackAsNoEnvelope) {
    const auto got = Run([](HttpClient& client, HttpClient::JsonRespondFn<Reply> f) {
        client.Get<Reply>(ClosedUrl("/env"), kQuery, std::move(f));
    });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, HttpClient::kNoEnvelope);
    // The transport's error text is no JSON, so it is passed on whole as the text, and its wording
    // is left open here.
    EXPECT_FALSE(got[0].text.empty());
    EXPECT_EQ(got[0].data, Reply{});
}

}  // namespace
