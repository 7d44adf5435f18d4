#pragma once
// The player's country, looked up by IP address.
//
// RequestCountry asks, one after the other, geolocation service A, service B and the maker's own endpoint
// ("/geo.php" on HttpSettings::geoHost), each with a GET, and keeps the first country code it gets. Only
// a successful answer carrying exactly two ASCII letters counts: A's countryCode with status "success",
// B's country, or the endpoint's plain-text body (surrounding white space ignored). An error text, an
// empty or malformed answer, a time-out or a missing address moves on to the next step; when no step
// gives a code, the country stays as it was and Updated stays false, so a later RequestCountry tries
// again. The lookup runs on HttpClient's host; main thread only.
#include <string>
#include <string_view>

#include "engine/reflect/Reflect.h"

// Answer of geolocation service A.
struct IPAPIGeo {
    std::string status;
    std::string country;
    std::string countryCode;
    std::string region;
    std::string regionName;
    std::string city;
    std::string timezone;
    std::string isp;
};
ENGINE_RECORD(IPAPIGeo, status, country, countryCode, region, regionName, city, timezone, isp);

// Answer of geolocation service B.
struct IPInfoGeo {
    std::string ip;
    std::string city;
    std::string region;
    std::string country;
    std::string timezone;
};
ENGINE_RECORD(IPInfoGeo, ip, city, region, country, timezone);

class Geo {
public:
    static constexpr const char* kEndpointPath = "/geo.php";

    // Starts the lookup, unless a country was already found or a lookup is running.
    static void RequestCountry();

    // True once a lookup found a country; false at start.
    static bool Updated();
    // The country code found; empty at start.
    static const std::string& Country();
    // A lookup is running.
    static bool Requesting();

    // Exactly two ASCII letters.
    static bool IsCountryCode(std::string_view text);
};
