/*
 * Carries out each operation of the interface as a static call on the library's Java class,
 * choosing the Java method by a name given as text. Most operations pass their arguments straight
 * through. The map forms of LogEvent first build Java maps with ToJavaMap and hold them in
 * OwnedJavaObject for the length of the call, and the byte form of UploadFile encodes its data
 * first. InitOrbisk also hands over the proxy through which the library calls back into
 * AppProxy::Dispatch. The object's only state is the class name, which is constant after
 * construction.
 */
#include "services/bridge/Invoker.h"

#include <utility>

#include "core/utils/Utils.h"
#include "engine/java/Java.h"
#include "services/bridge/AppProxy.h"

namespace {

using engine::Java;
using engine::JavaObject;

// Releases a handle this code made once it leaves scope, thrown or not.
class OwnedJavaObject {
public:
    // Takes over the handle, so the same handle must not be given to a second wrapper or released
    // elsewhere.
    explicit OwnedJavaObject(JavaObject object) : object_(object) {}
    ~OwnedJavaObject() {
        // A destructor is noexcept by default, so an exception leaving it would end the program,
        // even when no other error is under way.
        try {
            Java::Release(object_);
        } catch (...) {
            // A failing release has nothing left to undo.
        }
    }
    // A copy would release the same handle twice.
    OwnedJavaObject(const OwnedJavaObject&) = delete;
    OwnedJavaObject& operator=(const OwnedJavaObject&) = delete;
    JavaObject get() const { return object_; }
    // Gives the handle to the caller and leaves a default one behind; the destructor then passes
    // that default handle to Java::Release.
    JavaObject release() { return std::exchange(object_, JavaObject{}); }

private:
    JavaObject object_;
};

}  // namespace

Invoker::Invoker() : invokerClass_(kInvokerClass) {}

JavaObject Invoker::CurrentActivity() const {
    return Java::CurrentActivity();
}

// Fetches the view by field name through the library's reflection helper. The name is read from
// playerViewField at each call, so a change to it affects the next InitOrbisk.
JavaObject Invoker::PlayerView(JavaObject activity) const {
    return Java::CallStatic<JavaObject>(kReflectionClass, "getFieldValue", activity, playerViewField);
}

std::string Invoker::DeviceModel() const {
    return Java::GetStaticField<std::string>("android.os.Build", "DEVICE");
}

// When a key occurs twice, the later value wins, because HashMap.put replaces the earlier one. An
// empty list gives an empty map, not a null handle.
JavaObject Invoker::ToJavaMap(const EventParams& parameters) {
    OwnedJavaObject map(Java::NewObject(kHashMapClass));
    // The method is looked up once and reused for each pair.
    const engine::JavaMethod put = Java::GetMethod(map.get(), "put", kPutSignature);
    for (const auto& [key, value] : parameters) {
        // Both wrappers end with the loop pass, so the number of handles held does not grow with
        // the number of parameters.
        OwnedJavaObject javaKey(Java::NewObject(kStringClass, key));
        OwnedJavaObject javaValue(Java::NewObject(kStringClass, value));
        Java::CallMethod(map.get(), put, javaKey.get(), javaValue.get());
    }
    // Ownership passes to the caller only here; an exception in any earlier step releases the
    // half-filled map.
    return map.release();
}

void Invoker::InitOrbisk() {
    const JavaObject activity = CurrentActivity();
    const JavaObject view = PlayerView(activity);
    // The proxy is created anew on each call. Once the library has it, callbacks can arrive on
    // other threads.
    Java::CallStatic<void>(invokerClass_, "initOrbisk", activity, view, AppProxy::Create());
}

void Invoker::SetBannerEnable() {
    // The method name is plain text that the C++ compiler cannot check, so a misspelt name shows
    // up only when the call is made.
    Java::CallStatic<void>(invokerClass_, "setBannerEnable");
}
bool Invoker::IsBannerVisible() {
    return Java::CallStatic<bool>(invokerClass_, "isBannerVisible");
}
void Invoker::ShowBanner() {
    Java::CallStatic<void>(invokerClass_, "showBanner");
}
void Invoker::HideBanner() {
    Java::CallStatic<void>(invokerClass_, "hideBanner");
}

void Invoker::SetMediumRectangleEnable() {
    Java::CallStatic<void>(invokerClass_, "setMediumRectangleEnable");
}
bool Invoker::IsMediumRectangleVisible() {
    return Java::CallStatic<bool>(invokerClass_, "isMediumRectangleVisible");
}
void Invoker::ShowMediumRectangle() {
    Java::CallStatic<void>(invokerClass_, "showMediumRectangle");
}
void Invoker::ShowMediumRectangleWithAnchors(std::int32_t topAnchorMargin, std::int32_t bottomAnchorMargin,
                                             std::int32_t leftAnchorMargin, std::int32_t rightAnchorMargin) {
    Java::CallStatic<void>(invokerClass_, "showMediumRectangleWithAnchors", topAnchorMargin,
                           bottomAnchorMargin, leftAnchorMargin, rightAnchorMargin);
}
void Invoker::HideMediumRectangle() {
    Java::CallStatic<void>(invokerClass_, "hideMediumRectangle");
}
void Invoker::DestoryMediumRectangle() {
    // The text has to match the Java method's own spelling, so it must not be changed along with a
    // rename on the C++ side.
    Java::CallStatic<void>(invokerClass_, "destoryMediumRectangle");
}

void Invoker::SetInterstitialAdEnable() {
    Java::CallStatic<void>(invokerClass_, "setInterstitialAdEnable");
}
bool Invoker::IsInterstitialAdReady() {
    return Java::CallStatic<bool>(invokerClass_, "isInterstitialAdReady");
}
void Invoker::ShowInterstitialAd() {
    Java::CallStatic<void>(invokerClass_, "showInterstitialAd");
}

void Invoker::SetRewardedAdEnable() {
    Java::CallStatic<void>(invokerClass_, "setRewardedAdEnable");
}
bool Invoker::IsRewardedAdReady() {
    return Java::CallStatic<bool>(invokerClass_, "isRewardedAdReady");
}
void Invoker::ShowRewardedAd() {
    Java::CallStatic<void>(invokerClass_, "showRewardedAd");
}

void Invoker::SetRewardedInterstitialAdEnable() {
    Java::CallStatic<void>(invokerClass_, "setRewardedInterstitialAdEnable");
}
bool Invoker::IsRewardedInterstitialAdReady() {
    return Java::CallStatic<bool>(invokerClass_, "isRewardedInterstitialAdReady");
}
void Invoker::ShowRewardedInterstitialAd() {
    Java::CallStatic<void>(invokerClass_, "showRewardedInterstitialAd");
}

void Invoker::SetOpenAdEnable() {
    Java::CallStatic<void>(invokerClass_, "setOpenAdEnable");
}
bool Invoker::IsOpenAdReady() {
    return Java::CallStatic<bool>(invokerClass_, "isOpenAdReady");
}
void Invoker::ShowOpenAd() {
    Java::CallStatic<void>(invokerClass_, "showOpenAd");
}

void Invoker::DebugAds() {
    // The activity is asked for at the time of the call rather than kept from InitOrbisk.
    Java::CallStatic<void>(invokerClass_, "debugAds", CurrentActivity());
}

bool Invoker::IsPrivacyOptionsRequired() {
    return Java::CallStatic<bool>(invokerClass_, "isPrivacyOptionsRequired");
}
void Invoker::ShowPrivacyOptionsForm() {
    Java::CallStatic<void>(invokerClass_, "showPrivacyOptionsForm");
}

// The library has no such switch; the operation exists for other providers of the interface.
void Invoker::SetNonRewardedAdsDisabled() {}

void Invoker::LogABTesting(const std::string& abId) {
    Java::CallStatic<void>(invokerClass_, "logABTesting", abId);
}
void Invoker::LogMissionBegin(const std::string& missionId) {
    Java::CallStatic<void>(invokerClass_, "logMissionBegin", missionId);
}
void Invoker::LogMissionCompleted(const std::string& missionId) {
    Java::CallStatic<void>(invokerClass_, "logMissionCompleted", missionId);
}
void Invoker::LogMissionFailed(const std::string& missionId, const std::string& cause) {
    Java::CallStatic<void>(invokerClass_, "logMissionFailed", missionId, cause);
}
void Invoker::LogLevel(std::int32_t level) {
    Java::CallStatic<void>(invokerClass_, "logLevel", level);
}

void Invoker::LogEvent(const std::string& eventName, const std::string& paramName,
                       const std::string& paramValue) {
    Java::CallStatic<void>(invokerClass_, "logEvent", eventName, paramName, paramValue);
}
// The single-value overloads share the Java name "logEvent" and differ only in the type of the
// last argument. Converting the value here, such as float to double, would ask for a different
// Java overload.
void Invoker::LogEvent(const std::string& eventName, const std::string& paramName, std::int32_t paramValue) {
    Java::CallStatic<void>(invokerClass_, "logEvent", eventName, paramName, paramValue);
}
void Invoker::LogEvent(const std::string& eventName, const std::string& paramName, float paramValue) {
    Java::CallStatic<void>(invokerClass_, "logEvent", eventName, paramName, paramValue);
}
void Invoker::LogEvent(const std::string& eventName, const std::string& paramName, double paramValue) {
    Java::CallStatic<void>(invokerClass_, "logEvent", eventName, paramName, paramValue);
}

void Invoker::LogEvent(const std::string& eventName, const EventParams& parameters) {
    // The wrapper releases the map after the call, also when the call throws.
    OwnedJavaObject map(ToJavaMap(parameters));
    Java::CallStatic<void>(invokerClass_, "logEvent", eventName, map.get());
}

// Splits the typed parameters into two text lists with the same keys in the same order, one for
// values and one for type names. A pair of "score" and 1.5f gives "score" with "1.5" in the first
// and "score" with "Single" in the second. With no parameters, two empty maps are sent.
void Invoker::LogEvent(const std::string& eventName, const EventValueParams& parameters) {
    EventParams values;
    EventParams types;
    values.reserve(parameters.size());
    types.reserve(parameters.size());
    for (const auto& [key, value] : parameters) {
        values.emplace_back(key, EventValueText(value));
        types.emplace_back(key, EventValueTypeName(value));
    }
    // Each map is owned as soon as it exists, so a failure while building the second still
    // releases the first.
    OwnedJavaObject valueMap(ToJavaMap(values));
    OwnedJavaObject typeMap(ToJavaMap(types));
    Java::CallStatic<void>(invokerClass_, "logEventWithTypes", eventName, valueMap.get(), typeMap.get());
}

void Invoker::LogFeedback(const std::string& txt) {
    Java::CallStatic<void>(invokerClass_, "logFeedback", txt);
}

void Invoker::UploadFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    // Shares its Java name with the path form below; the two differ in taking two texts or one.
    // The whole content is held in memory again as text, about a third larger than the bytes.
    Java::CallStatic<void>(invokerClass_, "uploadFile", fileName, Base64(bytes));
}
void Invoker::UploadFile(const std::string& filePath) {
    Java::CallStatic<void>(invokerClass_, "uploadFile", filePath);
}

void Invoker::LoopbackTest() {
    Java::CallStatic<void>(invokerClass_, kLoopbackMethod);
}

// Packs three bytes into 24 bits and writes them as four 6-bit indexes into the alphabet. The
// bytes of "Man" give the indexes 19, 22, 5 and 46, hence "TWFu". Empty input gives empty text.
std::string Invoker::Base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // The division rounds up to whole groups of three, so the text never outgrows the reservation:
    // 4 bytes give 6 / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as an addition because the size is unsigned: size() - 2 would wrap round to a huge
    // number for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back(kAlphabet[n & 63]);
    }
    // The loop leaves 0, 1 or 2 bytes; with 0 neither branch runs and no padding is added.
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // Eight bits fill one index and part of a second, whose low four bits stay zero: "M" gives
        // 19 and 16, hence "TQ==".
        const std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out += "==";
    } else if (rest == 2) {
        // Sixteen bits need three indexes, the last with two zero bits at its end: "Ma" gives 19,
        // 22 and 4, hence "TWE=".
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}
