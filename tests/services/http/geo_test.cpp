/*
 * Runs the country lookup against a loopback server and checks which of its three steps are asked,
 * in what order, and which country remains. Serve stores canned answers and points the current
 * HttpSettings at the server, Lookup plays frames until the request is over, and Paths reads back
 * the targets the server received. The answers are shared with the server's handler, so both sides
 * take the same mutex. The later tests take the addresses from a settings file under another
 * content root instead, which must be set before the settings are read.
 */
#include "services/http/Geo.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "services/http/HttpSettings.h"
#include "tests/services/http/HttpTestSupport.h"
#include "tests/support/PrintCase.h"
#include "tests/support/TempDir.h"

using namespace std::chrono_literals;
using namespace http_test;

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

const Response kNotFound{404, "Not Found", ""};

// Answers of the three lookup steps, by path.
struct Answers {
    // A step left out of a test's braces answers 404, so a lookup that goes on too far shows up as
    // an extra path.
    Response a = kNotFound;
    Response b = kNotFound;
    Response endpoint = kNotFound;
};

Response Ok(std::string body) {
    return Response{200, "OK", std::move(body), false, 0ms, "application/json"};
}

// Carries the name, the region and the code together; the tests expect "DE", so only countryCode
// may count, not "Germany" or "BE".
const std::string kASuccess = R"({"status":"success","country":"Germany","countryCode":"DE","region":"BE",)"
                              R"("regionName":"Berlin","city":"Berlin","timezone":"Europe/Berlin","isp":"X",)"
                              R"("lat":52.5,"lon":13.4})";
const std::string kAFailure = R"({"status":"fail","message":"reserved range"})";
// B keeps the code under "country", the key where A has the full name, so the two replies cannot
// share one parser rule.
const std::string kBFrance = R"({"ip":"192.0.2.1","city":"Paris","region":"IDF","country":"FR",)"
                             R"("timezone":"Europe/Paris","loc":"48.8,2.3"})";
// Valid JSON with status 200 but no country: the lookup has to move on because the code is
// missing, not because of an error.
const std::string kBEmpty = R"({"ip":"192.0.2.1","bogon":true})";

class GeoLookup : public http_test::RuntimeFixture, public ::testing::Test {
protected:
    // A server for the three steps, and settings pointing at it.
    void Serve(Answers answers, float geoTimeout = 10.0f) {
        {
            std::lock_guard lock(mutex_);
            answers_ = std::move(answers);
        }
        // Later calls keep the server and swap only its answers, so the recorded requests add up
        // over all lookups of one test.
        if (!server_) {
            server_ = std::make_unique<LocalHttpServer>([this](const Request& r) {
                // The answer is copied while the lock is held, so a later Serve cannot change it
                // halfway through.
                std::lock_guard lock(mutex_);
                if (r.target == "/a") return answers_.a;
                if (r.target == "/b/json") return answers_.b;
                if (r.target == "/geo.php") return answers_.endpoint;
                return kNotFound;
            });
        }
        HttpSettings settings;
        settings.geoServiceA = server_->url("/a");
        settings.geoServiceB = server_->url("/b/json");
        // Only the base address: the lookup adds "/geo.php" itself, while A and B are given as
        // full addresses.
        settings.geoHost = server_->url("");
        settings.geoTimeout = geoTimeout;
        HttpSettings::Set(settings);
    }

    // Needs a Serve first, since server_ is used without a null check.
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& r : server_->requests()) out.push_back(r.target);
        return out;
    }

    // Runs one lookup to its end.
    void Lookup() {
        Geo::RequestCountry();
        // Requesting ends on success and on failure alike, so callers check Updated themselves. A
        // failed assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(PlayUntil([] { return !Geo::Requesting(); }));
    }

    // The handler uses the mutex and the answers through this, so server_ stays declared last: it
    // is then destroyed first, while both still exist.
    std::mutex mutex_;
    Answers answers_;
    std::unique_ptr<LocalHttpServer> server_;
};

struct GeoCase {
    const char* why;
    Answers answers;
    bool updated;
    std::string country;
    std::vector<std::string> asked;
};

// Stays above kGeoCases, which copies it: globals of one source file are initialised from top to
// bottom.
const std::vector<std::string> kAllSteps{"/a", "/b/json", "/geo.php"};

// Each case gives the answers and the exact paths expected. "Germany" as a code is not two
// letters, so B is asked next. The endpoint's text is trimmed but keeps its case: "IT\n" gives
// "IT" and " it " gives "it". "GB" with status 500 is refused although the text is a valid code,
// so the status counts as well.
const GeoCase kGeoCases[] = {
    {"service A answers", {Ok(kASuccess)}, true, "DE", {"/a"}},
    {"A fails, B answers", {Ok(kAFailure), Ok(kBFrance)}, true, "FR", {"/a", "/b/json"}},
    {"A succeeds without a code",
     {Ok(R"({"status":"success","countryCode":""})"), Ok(kBFrance)},
     true,
     "FR",
     {"/a", "/b/json"}},
    {"A gives a name, not a code",
     {Ok(R"({"status":"success","countryCode":"Germany"})"), Ok(kBFrance)},
     true,
     "FR",
     {"/a", "/b/json"}},
    {"A is malformed", {Ok(R"({"status":"success",)"), Ok(kBFrance)}, true, "FR", {"/a", "/b/json"}},
    {"A has a field of the wrong type",
     {Ok(R"({"status":"success","countryCode":7})"), Ok(kBFrance)},
     true,
     "FR",
     {"/a", "/b/json"}},
    {"A's success body comes with an error status",
     {Response{500, "Internal Server Error", kASuccess}, Ok(kBFrance)},
     true,
     "FR",
     {"/a", "/b/json"}},
    {"A and B fail, the endpoint answers", {Ok(kAFailure), Ok(kBEmpty), Ok("IT\n")}, true, "IT", kAllSteps},
    {"the endpoint answers in lower case", {kNotFound, kNotFound, Ok(" it ")}, true, "it", kAllSteps},
    {"B is not JSON", {Ok(kAFailure), Ok("<html>busy</html>"), Ok("ES")}, true, "ES", kAllSteps},
    {"the endpoint answers an error text",
     {Ok(kAFailure), Ok(kBEmpty), Ok("error: quota exceeded")},
     false,
     "",
     kAllSteps},
    {"the endpoint answers a code with an error status",
     {Ok(kAFailure), Ok(kBEmpty), Response{500, "Internal Server Error", "GB"}},
     false,
     "",
     kAllSteps},
    {"the endpoint answers nothing", {Ok(kAFailure), Ok(kBEmpty), Ok("")}, false, "", kAllSteps},
    {"the endpoint answers three letters", {Ok(kAFailure), Ok(kBEmpty), Ok("USA")}, false, "", kAllSteps},
    {"every step fails", {}, false, "", kAllSteps},
};

// GeoLookup already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class GeoAnswers : public GeoLookup, public ::testing::WithParamInterface<GeoCase> {};

TEST_P(GeoAnswers, KeepTheFirstCountryCodeAndNeverAnErrorText) {
    const GeoCase& c = GetParam();
    SCOPED_TRACE(c.why);
    Serve(c.answers);
    Lookup();
    EXPECT_EQ(Geo::Updated(), c.updated);
    EXPECT_EQ(Geo::Country(), c.country);
    EXPECT_EQ(Paths(), c.asked);
}

INSTANTIATE_TEST_SUITE_P(Steps, GeoAnswers, ::testing::ValuesIn(kGeoCases));

TEST_F(GeoLookup, AFinishedLookupIsNotRepeated) {
    Serve({Ok(kASuccess)});
    Lookup();
    ASSERT_TRUE(Geo::Updated());
    Geo::RequestCountry();
    EXPECT_FALSE(Geo::Requesting());
    // Gives a stray request time to reach the server before the paths are compared.
    PlayFor(100ms);
    EXPECT_EQ(Paths(), std::vector<std::string>{"/a"});
    EXPECT_EQ(Geo::Country(), "DE");
}

TEST_F(GeoLookup, AFailedLookupLeavesTheCountryUnsetSoALaterRequestTriesAgain) {
    Serve({Ok(kAFailure), Ok(kBEmpty), Ok("error: try later")});
    Lookup();
    EXPECT_FALSE(Geo::Updated());
    EXPECT_EQ(Geo::Country(), "");

    Serve({Ok(kAFailure), Ok(kBFrance)});
    Lookup();
    EXPECT_TRUE(Geo::Updated());
    EXPECT_EQ(Geo::Country(), "FR");
    // Both lookups are in the one log: three steps of the failed one, then two of the one that B
    // ended.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/a", "/b/json", "/geo.php", "/a", "/b/json"}));
}

TEST_F(GeoLookup, ASecondRequestWhileOneIsRunningStartsNoOther) {
    Response slowA = Ok(kASuccess);
    slowA.delay = 400ms;
    Serve({slowA});
    Geo::RequestCountry();
    EXPECT_TRUE(Geo::Requesting());
    // Waits until A's request has arrived, so the two calls below fall within its 400 ms delay.
    ASSERT_TRUE(PlayUntil([&] { return server_->requestCount() == 1; }));
    Geo::RequestCountry();
    Geo::RequestCountry();
    ASSERT_TRUE(PlayUntil([] { return !Geo::Requesting(); }));
    PlayFor(100ms);
    EXPECT_EQ(Paths(), std::vector<std::string>{"/a"});
    EXPECT_EQ(Geo::Country(), "DE");
}

TEST_F(GeoLookup, AStalledServiceTimesOutAndTheLookupGoesOn) {
    Response stalledA = Ok(kASuccess);
    stalledA.delay = 8s;
    Serve({stalledA, Ok(kBFrance)}, 0.3f);
    const auto started = std::chrono::steady_clock::now();
    // The test server answers one connection at a time: B is reached once A's connection is dropped,
    // which the client's time-out does, long before A would answer.
    Geo::RequestCountry();
    // The 15 s limit lies beyond A's 8 s answer, so a lookup that ignored its 0.3 s time-out would
    // still end here and then fail the 7 s check.
    ASSERT_TRUE(PlayUntil([] { return !Geo::Requesting(); }, 15s));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 7s);
    EXPECT_EQ(Geo::Country(), "FR");
}

TEST_F(GeoLookup, MissingOrUnreachableAddressesFailWithoutUpdating) {
    HttpSettings none;
    HttpSettings::Set(none);
    Geo::RequestCountry();
    EXPECT_FALSE(Geo::Requesting()) << "nothing to ask: the lookup ends at once";
    EXPECT_FALSE(Geo::Updated());

    HttpSettings closed;
    // Nothing listens on this port, so the steps fail in the connection itself rather than with a
    // 404 status.
    closed.geoServiceA = ClosedUrl("/a");
    closed.geoServiceB = ClosedUrl("/b");
    closed.geoHost = ClosedUrl("");
    HttpSettings::Set(closed);
    Lookup();
    EXPECT_FALSE(Geo::Updated());
    EXPECT_EQ(Geo::Country(), "");
}

TEST_F(GeoLookup, TheEndpointIsAskedOnceForAHostWithATrailingSlash) {
    Serve({kNotFound, kNotFound, Ok("NL")});
    // Starts from what Serve has set, so A and B still answer 404 and the endpoint is reached.
    HttpSettings settings = HttpSettings::Current();
    // With two slashes at the end, removing just one would ask for "//geo.php".
    settings.geoHost = server_->url("//");
    HttpSettings::Set(settings);
    Lookup();
    EXPECT_EQ(Geo::Country(), "NL");
    EXPECT_EQ(Paths().back(), "/geo.php");
}

TEST(GeoCountryCode, IsExactlyTwoAsciiLetters) {
    for (const char* yes : {"DE", "fr", "Gb"}) EXPECT_TRUE(Geo::IsCountryCode(yes)) << yes;
    // The last but one is a single UTF-8 letter of two bytes: a check of the length alone would
    // accept it.
    for (const char* no : {"", "D", "DEU", "D1", "  ", "\xC3\x9F", "D-"})
        EXPECT_FALSE(Geo::IsCountryCode(no)) << no;
}

// The addresses come from the content's settings file, not from code.
class GeoSettingsFile : public http_test::RuntimeFixture, public ::testing::Test {
public:
    ~GeoSettingsFile() override { engine::Content::SetRoot(oldRoot_); }

protected:
    // The old root is saved in the initialiser, before the body replaces it. The destructor puts
    // it back before root_ is destroyed, as members go after the destructor's body.
    GeoSettingsFile() : oldRoot_(engine::Content::Root()) { engine::Content::SetRoot(root_.path()); }
    void Write(const std::string& json) { root_.Write("Settings/HttpSettings.json", json); }

    test_support::TempDir root_{"skirmish-http"};
    std::string oldRoot_;
};

TEST_F(GeoSettingsFile, TheLookupUsesTheAddressesOfTheSettingsFile) {
    LocalHttpServer server([](const Request& r) { return r.target == "/geo.php" ? Ok("SE") : kNotFound; });
    // The empty geoServiceB is skipped without a request, so the paths go from "/first" straight
    // to "/geo.php".
    Write(R"({"requestTimeout": 2.5, "geoServiceA": ")" + server.url("/first") +
          R"(", "geoServiceB": "", "geoHost": ")" + server.url("") + R"(", "geoTimeout": 3})");
    Geo::RequestCountry();
    ASSERT_TRUE(PlayUntil([] { return !Geo::Requesting(); }));
    EXPECT_EQ(Geo::Country(), "SE");
    std::vector<std::string> paths;
    for (const auto& r : server.requests()) paths.push_back(r.target);
    EXPECT_EQ(paths, (std::vector<std::string>{"/first", "/geo.php"}));
    EXPECT_FLOAT_EQ(HttpSettings::Current().requestTimeout, 2.5f);
}

class GeoSettingsFileContent : public GeoSettingsFile, public ::testing::WithParamInterface<const char*> {};

TEST_P(GeoSettingsFileContent, NoFileOrABrokenFileLeavesTheDefaults) {
    // An empty parameter means that no file is written at all. The others are a value of the wrong
    // type, a misspelt key and malformed text.
    if (*GetParam()) Write(GetParam());
    const HttpSettings& s = HttpSettings::Current();
    EXPECT_EQ(s.geoServiceA, "");
    EXPECT_EQ(s.geoHost, "");
    EXPECT_FLOAT_EQ(s.requestTimeout, 0.0f);
    EXPECT_FLOAT_EQ(s.geoTimeout, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Files, GeoSettingsFileContent,
                         ::testing::Values("", "{\"geoServiceA\": 12}", "{\"geoServce\": \"x\"}",
                                           "{not json"));

TEST(GeoShippedSettings, ReadAndNameNoService) {
    engine::Runtime rt;
    const std::string oldRoot = engine::Content::Root();
    engine::Content::SetRoot(std::string(SKIRMISH_SOURCE_DIR) + "/content");
    // Taken as a copy, so the checks below do not depend on the root, which is restored first.
    const HttpSettings s = HttpSettings::Current();
    engine::Content::SetRoot(oldRoot);
    EXPECT_EQ(s.geoServiceA, "");
    EXPECT_EQ(s.geoServiceB, "");
    EXPECT_EQ(s.geoHost, "");
    EXPECT_GT(s.geoTimeout, 0.0f);
}

}  // namespace
