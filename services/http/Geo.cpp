/*
 * Finds a country code in a coroutine and keeps it in file-level state. `RequestCountry()` starts
 * `Lookup()`, which tries its addresses in turn and skips the rest once it has a usable code.
 * `gRequesting` and `gUpdated` hold back further starts. There is no callback, so callers poll
 * `Updated()` and then read `Country()`.
 */
#include "services/http/Geo.h"

#include <exception>
#include <memory>
#include <optional>

#include "engine/base/StaticReset.h"
#include "engine/core/Routine.h"
#include "engine/system/HttpRequest.h"
#include "services/http/HttpClient.h"
#include "services/http/HttpSettings.h"

namespace {

bool gUpdated = false;
std::string gCountry;
bool gRequesting = false;

engine::StaticReset kReset([] {
    gUpdated = false;
    gCountry.clear();
    gRequesting = false;
});

bool Succeeded(const engine::HttpRequest& request) {
    return !request.isNetworkError() && !request.isHttpError();
}

// Folds a transport failure, an HTTP error and unreadable JSON into nullopt, so that `Lookup()`
// has a single test for moving on.
template <class T>
std::optional<T> ReadAnswer(const engine::HttpRequest& request) {
    if (!Succeeded(request)) return std::nullopt;
    T answer;
    engine::reflect::ReadContext context(request.url(), "", true);
    try {
        engine::reflect::ReadJsonText(request.text(), answer, context);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return answer;
}

// Returns a view into the caller's text, which must outlive it. " US\n" gives "US"; text of white
// space alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// Strips every trailing slash first, so "host//" gives "host/geo.php".
std::string EndpointUrl(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + Geo::kEndpointPath;
}

// Clears the running flag however the lookup ends, also when its host goes and stops it.
struct RequestingFlag {
    RequestingFlag() { gRequesting = true; }
    ~RequestingFlag() { gRequesting = false; }
    RequestingFlag(const RequestingFlag&) = delete;
    RequestingFlag& operator=(const RequestingFlag&) = delete;
};

engine::Routine Lookup() {
    // Lives in the coroutine frame, so the flag stays set across the waits below.
    const RequestingFlag running;
    // A copy, because `Set` or a static reset can replace the settings while the routine is
    // suspended.
    const HttpSettings settings = HttpSettings::Current();
    std::optional<std::string> country;

    if (!settings.geoServiceA.empty()) {
        const auto request = engine::HttpRequest::Get(settings.geoServiceA, settings.geoTimeout);
        co_await request;
        // Status "success" with code "USA" still fails the two-letter test, so the lookup goes on
        // to service B.
        if (const auto answer = ReadAnswer<IPAPIGeo>(*request);
            answer && answer->status == "success" && Geo::IsCountryCode(answer->countryCode))
            country = answer->countryCode;
    }
    if (!country && !settings.geoServiceB.empty()) {
        const auto request = engine::HttpRequest::Get(settings.geoServiceB, settings.geoTimeout);
        co_await request;
        if (const auto answer = ReadAnswer<IPInfoGeo>(*request);
            answer && Geo::IsCountryCode(answer->country))
            country = answer->country;
    }
    if (!country && !settings.geoHost.empty()) {
        const auto request = engine::HttpRequest::Get(EndpointUrl(settings.geoHost), settings.geoTimeout);
        co_await request;
        if (Succeeded(*request)) {
            const std::string_view text = Trimmed(request->text());
            if (Geo::IsCountryCode(text)) country = std::string(text);
        }
    }

    // Both values change together, with no wait between them, so a caller that sees `Updated()`
    // also sees the code.
    if (country) {
        gCountry = std::move(*country);
        gUpdated = true;
    }
}

}  // namespace

void Geo::RequestCountry() {
    // `gRequesting` is set by the routine's own body, not here.
    if (gUpdated || gRequesting) return;
    HttpClient::Instance()->StartRoutine(Lookup());
}

bool Geo::Updated() {
    return gUpdated;
}

const std::string& Geo::Country() {
    return gCountry;
}

bool Geo::Requesting() {
    return gRequesting;
}

// Case is accepted as it comes: "us" passes and is kept in lower case, while "U1" and "USA" are
// refused.
bool Geo::IsCountryCode(std::string_view text) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return text.size() == 2 && letter(text[0]) && letter(text[1]);
}
