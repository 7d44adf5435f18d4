#pragma once
// Where the HTTP client and the country lookup go, and how long they wait. These are deployment settings,
// not code: they are read from the content file "Settings/HttpSettings.json" the first time they are
// needed (a missing file leaves the defaults below), and a caller or a test may replace them with Set.
// The shipped file names no service; an empty address makes its lookup step fail without a request.
//
// Main thread only; forgotten by the static reset between runtimes, so the next use reads the file again.
#include <string>

#include "engine/reflect/Reflect.h"

struct HttpSettings {
    // Seconds of real time a request of HttpClient may take; 0 or less: as long as the server takes.
    float requestTimeout = 0.0f;
    // Full addresses of the two public IP-geolocation services (answers in the forms of IPAPIGeo and
    // IPInfoGeo).
    std::string geoServiceA;
    std::string geoServiceB;
    // Scheme, host and optional port of the maker's own endpoint ("https://host:8443"); the lookup asks
    // its "/geo.php".
    std::string geoHost;
    // Seconds of real time each lookup step may take, so that a stalled service can neither hold the
    // lookup forever nor block a later retry; 0 or less: no limit.
    float geoTimeout = 10.0f;

    static constexpr const char* kContentPath = "Settings/HttpSettings";

    // The settings in force: those Set, else the content file's, else the defaults.
    static const HttpSettings& Current();
    static void Set(HttpSettings settings);
};
ENGINE_RECORD(HttpSettings, requestTimeout, geoServiceA, geoServiceB, geoHost, geoTimeout);
