#pragma once
// What the device is: graphics vendor, processors, memory, model, language and network reachability.
// Defaults come from this machine (processor count and memory from the OS, language from the locale
// environment); the renderer sets the graphics values; tests replace any value. Every replacement is
// undone by the registered static reset. Main thread only.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

const char* SystemLanguageName(SystemLanguage language);

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class SystemInfo {
public:
    static int graphicsDeviceVendorID();  // PCI vendor id (0x8086 Intel); 0 until the renderer knows
    static void SetGraphicsDeviceVendorID(int id);

    static int processorCount();
    static void SetProcessorCount(int count);

    static int systemMemorySize();  // MB
    static void SetSystemMemorySize(int megabytes);

    static int graphicsMemorySize();  // MB; 0 until the renderer knows
    static void SetGraphicsMemorySize(int megabytes);

    static const std::string& deviceModel();
    static void SetDeviceModel(std::string model);

    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);

    // Read afresh on each call unless replaced: LAN when some non-loopback interface is up, else none.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // The language of a POSIX locale name: "de_DE.UTF-8" -> German, "zh_CN" -> ChineseSimplified,
    // "zh_TW" / "zh_HK" / "zh_Hant" -> ChineseTraditional, "zh" -> Chinese, "C" or "" -> Unknown.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    // Drops every replacement.
    static void Reset();
};

}  // namespace engine
