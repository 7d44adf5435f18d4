/*
 * Answers questions about the machine from one shared set of optional replacements, falling back
 * to Linux and POSIX calls. A setter fills its slot; the matching getter returns that slot when it
 * is filled and otherwise asks the OS, or gives 0 for the two graphics values. Reset empties the
 * slots again, so the OS answers come back. The language fallback goes through the locale parser,
 * which can also be called on its own. There is no locking around the shared set.
 */
#include "engine/system/SystemInfo.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/base/StaticReset.h"

namespace engine {
namespace {
// An empty optional means "not replaced", which keeps a replacement of 0 or of an empty string
// distinct from none: after SetProcessorCount(0), processorCount() returns 0 and does not ask the
// OS.
struct Overrides {
    std::optional<int> vendorId;
    std::optional<int> processorCount;
    std::optional<int> systemMemory;
    std::optional<int> graphicsMemory;
    std::optional<std::string> deviceModel;
    std::optional<SystemLanguage> language;
    std::optional<NetworkReachability> reachability;
};
// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds it constructed.
Overrides& O() {
    static Overrides overrides;
    return overrides;
}
StaticReset kReset([] { SystemInfo::Reset(); });

int OsProcessorCount() {
    // Counts the processors online now, so the answer can change while the program runs. sysconf
    // gives -1 on failure, and hardware_concurrency may give 0 when it does not know; the last
    // resort of 1 keeps the result positive for callers that size thread pools or divide by it.
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    if (n > 0) return static_cast<int>(n);
    const unsigned hc = std::thread::hardware_concurrency();
    return hc > 0 ? static_cast<int>(hc) : 1;
}

// Physical memory, or 0 when the OS does not tell.
int OsMemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // The product is taken in 64 bits because the byte count exceeds 32 bits on ordinary machines;
    // only the megabyte figure is narrowed. With 4194304 pages of 4096 bytes this gives
    // 17179869184 / 1048576 = 16384.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024LL * 1024LL));
}

// System name and machine architecture, such as "Linux x86_64", rather than a product name.
std::string OsDeviceModel() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.machine;
}

SystemLanguage LocaleLanguage() {
    // The order follows POSIX precedence for messages: LC_ALL overrides LC_MESSAGES, which
    // overrides LANG. A variable set to the empty string counts as unset. The first non-empty one
    // decides even when its language is Unknown, so LC_ALL=C hides LANG=de_DE.UTF-8.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* v = std::getenv(name); v && *v) return SystemInfo::LanguageFromLocale(v);
    }
    return SystemLanguage::Unknown;
}

// Looks only at interface state and sends nothing, so a positive answer does not prove that a
// remote host can be reached. The carrier value is never returned from here; it can only come from
// a replacement.
NetworkReachability OsReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is tested before the
        // family is read.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        const unsigned flags = a->ifa_flags;
        // Running is asked for besides up because an interface can be enabled while its link is
        // down. The loop ends at the first interface that passes.
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
             !(flags & IFF_LOOPBACK);
    }
    // The list belongs to this function once getifaddrs succeeds; the loop leaves through its
    // condition, so this line is reached on every path after that.
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, hence the step through
    // unsigned char for bytes above 0x7F.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

// The results are string literals, so callers may keep the pointer and need not free it.
const char* SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Afrikaans:
            return "Afrikaans";
        case SystemLanguage::Arabic:
            return "Arabic";
        case SystemLanguage::Basque:
            return "Basque";
        case SystemLanguage::Belarusian:
            return "Belarusian";
        case SystemLanguage::Bulgarian:
            return "Bulgarian";
        case SystemLanguage::Catalan:
            return "Catalan";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::Czech:
            return "Czech";
        case SystemLanguage::Danish:
            return "Danish";
        case SystemLanguage::Dutch:
            return "Dutch";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Estonian:
            return "Estonian";
        case SystemLanguage::Faroese:
            return "Faroese";
        case SystemLanguage::Finnish:
            return "Finnish";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Greek:
            return "Greek";
        case SystemLanguage::Hebrew:
            return "Hebrew";
        case SystemLanguage::Hungarian:
            return "Hungarian";
        case SystemLanguage::Icelandic:
            return "Icelandic";
        case SystemLanguage::Indonesian:
            return "Indonesian";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Latvian:
            return "Latvian";
        case SystemLanguage::Lithuanian:
            return "Lithuanian";
        case SystemLanguage::Norwegian:
            return "Norwegian";
        case SystemLanguage::Polish:
            return "Polish";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Romanian:
            return "Romanian";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::SerboCroatian:
            return "SerboCroatian";
        case SystemLanguage::Slovak:
            return "Slovak";
        case SystemLanguage::Slovenian:
            return "Slovenian";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Swedish:
            return "Swedish";
        case SystemLanguage::Thai:
            return "Thai";
        case SystemLanguage::Turkish:
            return "Turkish";
        case SystemLanguage::Ukrainian:
            return "Ukrainian";
        case SystemLanguage::Vietnamese:
            return "Vietnamese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::Hindi:
            return "Hindi";
        case SystemLanguage::Unknown:
            return "Unknown";
    }
    // Reached only by a value outside the enumerators, for instance one cast from an integer.
    return "Unknown";
}

SystemLanguage SystemInfo::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 style "zh-Hant-TW" is read the same way.
    if (const auto cut = locale.find_first_of(".@"); cut != std::string_view::npos)
        locale = locale.substr(0, cut);
    // Lower-cased subtags in order: "zh-Hant-TW" becomes "zh", "hant", "tw", and "de_DE.UTF-8",
    // already cut at the dot, becomes "de", "de".
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The test is <= so that an empty locale still yields one empty part; parts.front() below
    // relies on there being at least one.
    while (start <= locale.size()) {
        const auto sep = locale.find_first_of("_-", start);
        const auto end = sep == std::string_view::npos ? locale.size() : sep;
        parts.push_back(Lower(locale.substr(start, end - start)));
        if (sep == std::string_view::npos) break;
        start = sep + 1;
    }
    const std::string& lang = parts.front();
    if (lang == "zh") {
        // The first subtag that tells the script or region wins, so "zh-Hans-HK" is Simplified
        // although "hk" alone means Traditional. Other subtags are passed over.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const std::string& p = parts[i];
            if (p == "hans" || p == "cn" || p == "sg") return SystemLanguage::ChineseSimplified;
            if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return SystemLanguage::ChineseTraditional;
        }
        return SystemLanguage::Chinese;
    }
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    // Several codes may share a language: "iw" and "in" are the older codes for Hebrew and
    // Indonesian, and "nb", "nn" and "no" all give Norwegian. Codes must be lower case here, since
    // the parts compared with them are. Chinese is absent because it has returned already.
    static constexpr Entry kCodes[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
        {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
        {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
        {"hi", SystemLanguage::Hindi},
    };
    for (const auto& e : kCodes) {
        if (lang == e.code) return e.language;
    }
    // Also the result for "C", "POSIX" and the empty locale, none of which match a code.
    return SystemLanguage::Unknown;
}

int SystemInfo::graphicsDeviceVendorID() {
    return O().vendorId.value_or(0);
}
void SystemInfo::SetGraphicsDeviceVendorID(int id) {
    O().vendorId = id;
}

int SystemInfo::processorCount() {
    if (!O().processorCount) return OsProcessorCount();
    return *O().processorCount;
}
void SystemInfo::SetProcessorCount(int count) {
    O().processorCount = count;
}

int SystemInfo::systemMemorySize() {
    if (!O().systemMemory) return OsMemoryMegabytes();
    return *O().systemMemory;
}
void SystemInfo::SetSystemMemorySize(int megabytes) {
    O().systemMemory = megabytes;
}

int SystemInfo::graphicsMemorySize() {
    return O().graphicsMemory.value_or(0);
}
void SystemInfo::SetGraphicsMemorySize(int megabytes) {
    O().graphicsMemory = megabytes;
}

// A reference to a replaced model points into the replacement set, so it must not be kept across
// SetDeviceModel or Reset.
const std::string& SystemInfo::deviceModel() {
    // The OS answer is kept once read so the returned reference stays valid.
    static const std::string osModel = OsDeviceModel();
    return O().deviceModel ? *O().deviceModel : osModel;
}
void SystemInfo::SetDeviceModel(std::string model) {
    O().deviceModel = std::move(model);
}

// Without a replacement the environment is read on each call, so a changed variable shows at once.
SystemLanguage SystemInfo::systemLanguage() {
    if (!O().language) return LocaleLanguage();
    return *O().language;
}
void SystemInfo::SetSystemLanguage(SystemLanguage language) {
    O().language = language;
}

NetworkReachability SystemInfo::internetReachability() {
    if (!O().reachability) return OsReachability();
    return *O().reachability;
}
void SystemInfo::SetInternetReachability(NetworkReachability reachability) {
    O().reachability = reachability;
}

void SystemInfo::Reset() {
    // Assigning a fresh set empties all slots together, so a slot added to the struct needs no
    // line here.
    O() = Overrides{};
}

}  // namespace engine
