/*
 * Static helpers for time stamps, time texts, angles, easing curves, bit masks, colours and screen
 * density. Most compute straight from their arguments; the state kept here is angleV3 and the
 * cached density, and both are cleared by the static reset. The time functions work on different
 * clocks: some use a fixed UTC+8 reading, some a zone passed in hours, and some the device's local
 * zone, so a result of one group is not interchangeable with another's.
 */
#include "core/utils/Utils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "core/text/StrExt.h"
#include "core/text/Utf16.h"
#include "engine/base/Debug.h"
#include "engine/base/Error.h"
#include "engine/base/StaticReset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/java/Java.h"
#include "engine/math/Quaternion.h"
#include "engine/system/Screen.h"
#include "engine/system/SystemInfo.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::Vector3;

// Holds the latest NormalizeAngle result. InFOVAngle overwrites it too once its distance test
// passes, so use the returned value rather than this field.
engine::Vector3 Utils::angleV3 = Vector3::zero;

namespace {

constexpr int64_t kUtc8Seconds = 28800;
constexpr float kRad2Deg = 57.29578f;

struct DensityState {
    // Empty means not measured yet; a measured zero is kept as a value and does not cause another
    // measurement.
    std::optional<float> measured;
};

DensityState& Density() {
    static DensityState state;
    return state;
}

// Puts the shared state back to its start values, so the next deviceDPI call measures again.
const engine::StaticReset kReset([] {
    Density().measured.reset();
    Utils::angleV3 = Vector3::zero;
});

// Save data can hold any number; the day arithmetic wraps like the platform's unchecked 64-bit integers
// instead of overflowing.
int64_t WrapAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t WrapSub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
int64_t WrapMul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

// (t + 3600 * zone) mod 86400, the remainder of truncating division.
int64_t DayRemainder(int64_t t, int32_t timeZone) {
    // For t = 100000 and zone 8 the sum is 128800 and the remainder 42400. A negative sum gives a
    // remainder of zero or below.
    return WrapAdd(t, WrapMul(3600, timeZone)) % Utils::OneDayTimeStamp;
}

int64_t DayStart(int64_t t, int32_t timeZone) {
    // With t = 100000 and zone 8 this is 57600, which is 16:00 UTC and so midnight in UTC+8.
    return WrapSub(t, DayRemainder(t, timeZone));
}

// n / d rounded to the nearest integer, ties to even (d > 0).
int64_t DivRoundHalfEven(int64_t n, int64_t d) {
    int64_t q = n / d;
    int64_t r = n % d;
    // Turns truncating division into flooring, so r lies in 0..d-1 and the tie test below works
    // for negative n. 5/2 gives 2, 7/2 gives 4, and -5/2 goes through q = -3, r = 1 to -2.
    if (r < 0) {
        q -= 1;
        r += d;
    }
    if (2 * r > d || (2 * r == d && (q & 1) != 0)) ++q;
    return q;
}

int32_t SaturateToInt32(double v) {
    // The limits are tested before the cast because converting an out-of-range double to an
    // integer is undefined. Values in range are cut toward zero.
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int64_t LocalOffsetAtEpochTicks() {
    // Uses the offset the zone had at second 0, not today's. ConvertDataTimeToLong and
    // ConvertIntDatetime both rely on it, which is what makes them undo each other.
    return static_cast<int64_t>(engine::TimeZone::Local()->OffsetAt(0)) * engine::kTicksPerSecond;
}

// At least two digits, as the platform's "D2": the sign, then the magnitude padded with zeros.
std::string TwoDigits(int32_t v) {
    const bool negative = v < 0;
    // Negating in unsigned arithmetic also works for the lowest int32_t, whose magnitude does not
    // fit the signed type. -5 becomes "-05".
    const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // std::from_chars accepts no leading '+', so it is removed by hand; "+-5" must be refused
    // here, or it would be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses numbers outside the 64-bit range and text with anything left over, such as "12a".
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The caller must make sure that at + 1 is inside the text. "7F" gives 127 / 255, about 0.498.
float HexByte(const std::u16string& text, size_t at) {
    const int hi = HexDigit(text[at]);
    const int lo = HexDigit(text[at + 1]);
    if (hi < 0 || lo < 0) throw engine::FormatError("The colour text is not hexadecimal.");
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

std::string HexPair(uint8_t v) {
    const char digits[] = "0123456789ABCDEF";
    return std::string{digits[v >> 4], digits[v & 0xF]};
}

// The search resumes where the last match was cut out, so a match formed by the joined ends is not
// removed: "00xx" without "0x" leaves "0x". An empty `what` would loop forever.
void RemoveAll(std::string& text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

// Releases the metrics object the measurement created, on every path out. The activity, window
// manager and display belong to the Java side and stay with it.
class CreatedJavaObject {
public:
    explicit CreatedJavaObject(engine::JavaObject o) : object_(o) {}
    // Copying is forbidden because two copies would release the same object twice.
    CreatedJavaObject(const CreatedJavaObject&) = delete;
    CreatedJavaObject& operator=(const CreatedJavaObject&) = delete;
    ~CreatedJavaObject() {
        // An exception leaving a destructor would terminate the program, so a failed release is
        // swallowed.
        try {
            engine::Java::Release(object_);
        } catch (const std::exception&) {
            // A side that cannot release it has nothing left to tell us.
        }
    }
    engine::JavaObject get() const { return object_; }

private:
    engine::JavaObject object_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------- time

int64_t Utils::GetTimeStamp(bool bflag) {
    // Gives seconds when bflag is true, otherwise milliseconds. Rounding to nearest means the
    // seconds can run up to half a second ahead of the clock.
    const int64_t ticks = engine::Clock::UtcNowTicks();
    return DivRoundHalfEven(ticks, bflag ? engine::kTicksPerSecond : engine::kTicksPerMillisecond);
}

int32_t Utils::GetTimeZone() {
    const int64_t now = engine::Clock::UtcNowTicks() / engine::kTicksPerSecond;
    // Whole hours only, cut toward zero: an offset of 19800 seconds (UTC+5:30) gives 5.
    return engine::TimeZone::Local()->OffsetAt(now) / 3600;
}

bool Utils::IsNewDay(int64_t lastTime, int64_t currentTime, int32_t timeZone) {
    if (currentTime == lastTime) return false;
    // Measures from the midnight that began lastTime's day, not from lastTime itself. For lastTime
    // 100000 in zone 8 that midnight is 57600, so the answer turns true at 144000.
    return WrapSub(currentTime, DayStart(lastTime, timeZone)) >= OneDayTimeStamp;
}

bool Utils::IsNewWeek(int64_t lastTime, int64_t currentTime) {
    // Goes back to the day numbered 0, while StartOfWeek goes back to the day numbered 1, so the
    // two weeks turn over on different days. A currentTime in an earlier week also counts as a new
    // one.
    auto weekStart = [](int64_t t) {
        const DateTime d = GetDateTimeSeconds(t);
        return d.Date().AddDays(-d.dayOfWeek());
    };
    return weekStart(lastTime) != weekStart(currentTime);
}

int64_t Utils::GetClockZeroTime(int64_t timeStamp, int32_t timeZone) {
    return DayStart(timeStamp, timeZone);
}

int32_t Utils::GetNextClockZeroDisTime(int64_t timeNow, int32_t timeZone) {
    // Exactly at midnight the result is a full 86400, not 0. For timeNow 100000 in zone 8 it is
    // 86400 - 42400 = 44000.
    return static_cast<int32_t>(OneDayTimeStamp - DayRemainder(timeNow, timeZone));
}

int64_t Utils::GetZeroTime() {
    return ConvertDataTimeToLong(DateTime::Now().Date());
}

std::string Utils::GetDayLeftTime() {
    // The day here is the UTC+8 day, whatever zone the device is in; at its exact start the text
    // is empty.
    const int64_t r = WrapAdd(GetTimeStamp(true), kUtc8Seconds) % OneDayTimeStamp;
    if (r == 0) return "";
    return GetTimeString(static_cast<int32_t>(OneDayTimeStamp - r));
}

std::string Utils::GetWeekLeftTime() {
    const int64_t now = GetTimeStamp(true);
    const DateTime endOfWeek = GetEndOfWeek(GetDateTimeSeconds(now));
    int64_t left = ConvertDataTimeToLong(endOfWeek) - now;
    // East of UTC+8 the local reading of the UTC+8 Monday comes before that Monday begins on the UTC+8
    // clock; rather than show a negative remainder, count down to the week start after it.
    if (left < 0) left = ConvertDataTimeToLong(endOfWeek.AddDays(7)) - now;
    if (left == OneDayTimeStamp) return "";
    return GetTimeString(static_cast<int32_t>(left));
}

DateTime Utils::GetDateTimeSeconds(int64_t timestamp) {
    // Starting at 08:00 builds the UTC+8 shift into the result without asking the device's zone:
    // 57600 gives 2 January 1970, 00:00.
    return DateTime(1970, 1, 1, 8, 0, 0).AddSeconds(timestamp);
}

DateTime Utils::StartOfWeek(const DateTime& dateTime) {
    // Days back to the day numbered 1: that day gives 0 and day 0 gives 6, so day 0 closes the
    // week instead of opening it.
    const int32_t diff = (dateTime.dayOfWeek() + 6) % 7;
    return dateTime.AddDays(-diff).Date();
}

DateTime Utils::GetEndOfWeek(const DateTime& date) {
    // An exclusive end: the midnight at which the following week starts.
    return StartOfWeek(date).AddDays(7);
}

int64_t Utils::ConvertDataTimeToLong(const DateTime& dt) {
    const int64_t epochOnLocalClock = DateTime::kUnixEpochTicks + LocalOffsetAtEpochTicks();
    // Reads dt as local wall-clock time from its ticks alone; its kind is not consulted.
    const int64_t span = dt.ticks() - epochOnLocalClock;
    return span / 10000 / 1000;
}

std::string Utils::GetDateTimeNowFormatStr() {
    // Writes the number that GetOfflineTimeToInt parses and hands to DateTime::FromBinary, so the
    // two must keep the same format.
    return std::to_string(DateTime::LocalBinaryAt(engine::Clock::UtcNow()));
}

int32_t Utils::GetOfflineTimeToInt(std::string_view lastTimeFormat, TimeType type) {
    std::optional<DateTime> last;
    // Text that is no number and a number that FromBinary rejects both leave `last` empty and end
    // in the warning below.
    if (const auto binary = ParseInt64(lastTimeFormat)) {
        try {
            last = DateTime::FromBinary(*binary);
        } catch (const engine::Error&) {
        }
    }
    if (!last) {
        engine::Debug::LogWarning("GetOfflineTimeToInt: the stored time \"" + std::string(lastTimeFormat) +
                                  "\" is not a date; counting no time away.");
        return 0;
    }
    // Negative when the stored time lies ahead of the present clock, and the result is then
    // negative or zero.
    const double ticks = static_cast<double>(DateTime::Now() - *last);
    switch (type) {
        case TimeType::Hour:
            return SaturateToInt32(ticks / (3600.0 * engine::kTicksPerSecond));
        case TimeType::Second:
            return SaturateToInt32(ticks / static_cast<double>(engine::kTicksPerSecond));
        // Minutes are computed after the switch, which also serves a value that matches no case.
        case TimeType::Minute:
            break;
    }
    return SaturateToInt32(ticks / (60.0 * engine::kTicksPerSecond));
}

DateTime Utils::ConvertIntDatetime(int64_t seconds) {
    return DateTime(DateTime::kUnixEpochTicks + LocalOffsetAtEpochTicks(), DateTimeKind::Local)
        .AddSeconds(seconds);
}

int64_t Utils::DateTimeToUnixTimestamp(const DateTime& dateTime) {
    // Applies no zone offset: the ticks are counted as they stand. UnixTimestampToDateTime does
    // the same and takes only the kind from its target, so whole seconds survive the round trip.
    return DivRoundHalfEven(dateTime.ticks() - DateTime::kUnixEpochTicks, engine::kTicksPerSecond);
}

DateTime Utils::UnixTimestampToDateTime(const DateTime& target, int64_t timestamp) {
    return DateTime(DateTime::kUnixEpochTicks, target.kind()).AddSeconds(timestamp);
}

// ---------------------------------------------------------------------------------------------- texts

std::string Utils::GetTimeString(int32_t leftTime) {
    const int32_t days = leftTime / 86400;
    const int32_t hours = leftTime % 86400 / 3600;
    const int32_t minutes = leftTime % 3600 / 60;
    const int32_t seconds = leftTime % 60;
    if (leftTime >= 86400) {
        // True when the minutes part is zero, which is then left out: 90000 gives "1d 1h", 90061
        // gives "1d 1h 1m".
        if (leftTime % 3600 < 60) return StrExt::Format("{0}d {1}h", days, hours);
        return StrExt::Format("{0}d {1}h {2}m", days, hours, minutes);
    }
    if (leftTime % 86400 < 3600) return StrExt::Format("{0}m {1}s", minutes, seconds);
    return StrExt::Format("{0}h {1}m {2}s", hours, minutes, seconds);
}

std::string Utils::GetSecondString(int32_t second) {
    // Hours are not wrapped at a day: 90061 gives "25:01:01".
    return TwoDigits(second / 3600) + ":" + TwoDigits(second % 3600 / 60) + ":" + TwoDigits(second % 60);
}

std::string Utils::GetCountDownFormat(int32_t s, bool hasHour) {
    std::string hourPiece;
    if (hasHour) {
        if (s < 3600) {
            hourPiece = "00:";
        } else if (s < 36000) {
            hourPiece = "0" + std::to_string(s / 3600) + ":";
        } else {
            hourPiece = std::to_string(s / 3600) + ":";
        }
    }
    // Without an hour piece the minutes run on past 59: 3725 gives "62:05", and with hours
    // "01:02:05". Zero and negative counts show only zeros.
    const int32_t m = hasHour ? s % 3600 : s;
    std::string minutePiece;
    if (m < 60) {
        minutePiece = "00:";
    } else if (m < 600) {
        minutePiece = "0" + std::to_string(m / 60) + ":";
    } else {
        minutePiece = std::to_string(m / 60) + ":";
    }
    const int32_t x = s % 60;
    std::string secondPiece;
    if (x <= 0) {
        secondPiece = "00";
    } else if (x < 10) {
        secondPiece = "0" + std::to_string(x);
    } else {
        secondPiece = std::to_string(x);
    }
    return StrExt::Format("{0}{1}{2}", hourPiece, minutePiece, secondPiece);
}

// ---------------------------------------------------------------------------------------------- geometry

Vector3 Utils::NormalizeAngle(const Vector3& eulerAngle) {
    // Corrects by a single turn, so the result lies in -180..180 only for input within -540..540;
    // 350 becomes -10.
    auto one = [](float a) {
        if (a > 180.0f) return a - 360.0f;
        if (a < -180.0f) return a + 360.0f;
        return a;
    };
    angleV3 = Vector3(one(eulerAngle.x), one(eulerAngle.y), one(eulerAngle.z));
    return angleV3;
}

float Utils::AngleSigned(const Vector3& v1, const Vector3& v2, const Vector3& n) {
    // The sign tells which way v1 turns into v2 around n: x to y around z gives +90. The lengths
    // of v1 and v2 cancel out, but n must have unit length.
    return std::atan2(Vector3::Dot(n, Vector3::Cross(v1, v2)), Vector3::Dot(v1, v2)) * kRad2Deg;
}

float Utils::GetHitAnale(const engine::Transform& senderTrans, const engine::Transform& selfTrans) {
    return GetHitAnale(senderTrans.forward(), selfTrans.forward());
}

float Utils::GetHitAnale(const Vector3& senderForward, const Vector3& selfForward) {
    // Dropping y compares the headings on the ground plane only.
    const Vector3 a(senderForward.x, 0.0f, senderForward.z);
    const Vector3 b(selfForward.x, 0.0f, selfForward.z);
    const float denominator = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    float angle = 0.0f;
    // A forward vector pointing straight up or down has no heading; the angle then stays 0 and no
    // division by zero happens. The clamp stops rounding from pushing acos outside its domain.
    if (denominator >= 1e-15f) {
        angle = std::acos(std::clamp(Vector3::Dot(a, b) / denominator, -1.0f, 1.0f)) * kRad2Deg;
    }
    // The y part of a x b, which tells the turning side. The result is a fraction of a full turn:
    // sender along z and self along x give 0.25, swapped 0.75. Equal headings give 1, not 0.
    const float s = a.z * b.x - a.x * b.z;
    return (s > 0.0f ? angle : 360.0f - angle) / 360.0f;
}

bool Utils::InFOVAngle(const Vector3& checkPoint, const Vector3& selfPoint, const Vector3& selfEulerAngles,
                       float fieldOfView, float minDistance, float maxDistance) {
    const float dist = Vector3::Distance(checkPoint, selfPoint);
    if (dist < minDistance || dist > maxDistance) return false;
    const Vector3 look = engine::Quaternion::LookRotation(checkPoint - selfPoint).eulerAngles();
    // Normalising matters where the angles wrap: 350 - 10 = 340 must count as -20. Pitch and yaw
    // are tested separately against half the field of view, and roll is ignored.
    const Vector3 diff = NormalizeAngle(look - selfEulerAngles);
    const float half = fieldOfView / 2.0f;
    return diff.x >= -half && diff.x <= half && diff.y >= -half && diff.y <= half;
}

// ---------------------------------------------------------------------------------------------- easing

float Utils::QuadIn(float t, float b, float c, float d) {
    // In the easing functions t is the elapsed time, b the start value, c the total change (not
    // the end value) and d the duration, which must not be zero. t is not clamped, so callers keep
    // it within 0..d.
    return ChangeQuadEaseIn(t, b, c, d);
}
float Utils::QuadOut(float t, float b, float c, float d) {
    return ChangeQuadEaseOut(t, b, c, d);
}

float Utils::ChangeQuadEaseIn(float t, float b, float c, float d) {
    const float u = t / d;
    return b + c * u * u;
}

float Utils::ChangeQuadEaseOut(float t, float b, float c, float d) {
    const float u = t / d;
    return b - c * u * (u - 2.0f);
}

float Utils::ChangeCubicEaseIn(float t, float b, float c, float d) {
    const float u = t / d;
    return b + c * u * u * u;
}

float Utils::ChangeCubicEaseOut(float t, float b, float c, float d) {
    const float u = t / d - 1.0f;
    return b + c * (u * u * u + 1.0f);
}

float Utils::ChangeExponentialEaseOut(float t, float b, float c, float d) {
    // The curve only reaches 1 - 2^-10, about 0.999, at t == d, so the exact end value is returned
    // here.
    if (t == d) return b + c;
    return b + c * (1.0f - std::pow(2.0f, -10.0f * t / d));
}

float Utils::ChangeQuartOut(float t, float b, float c, float d) {
    const float u = t / d - 1.0f;
    return b - c * (u * u * u * u - 1.0f);
}

// ---------------------------------------------------------------------------------------------- masks

bool Utils::IsInLayerMask(const engine::SceneObject& obj, int32_t layerMask) {
    return IsInLayerMask(obj.layer(), layerMask);
}

// Masking with 31 keeps the shift in range, so layer 32 tests the same bit as layer 0.
bool Utils::IsInLayerMask(int32_t layer, int32_t layerMask) {
    // Layer 31 sets the sign bit, so the "> 0" test is never true for it.
    return (layerMask & (1 << (layer & 31))) > 0;
}

bool Utils::IsSelectLayerMask(int32_t isSelsct, int32_t allSelect) {
    // Compares with != 0, so bit 31 counts here, unlike in IsInLayerMask.
    return (allSelect & (1 << (isSelsct & 31))) != 0;
}

// ---------------------------------------------------------------------------------------------- colours

engine::Color Utils::HexToColor(std::string_view hex) {
    std::string cleaned(hex);
    RemoveAll(cleaned, "0x");
    RemoveAll(cleaned, "#");
    const std::u16string units = ToUtf16(cleaned);
    if (units.size() < 6)
        throw engine::OutOfRangeError("The colour text has fewer than six hexadecimal digits.");
    const float r = HexByte(units, 0);
    const float g = HexByte(units, 2);
    const float b = HexByte(units, 4);
    // Alpha is read only when exactly eight units remain; with other lengths from six up it is 1
    // and the extra units are ignored. "#FF8000" gives about (1, 0.502, 0, 1).
    const float a = units.size() == 8 ? HexByte(units, 6) : 1.0f;
    return engine::Color(r, g, b, a);
}

std::string Utils::ColorToHex(const engine::Color32& color) {
    // Writes eight digits without a prefix and with alpha last, the order HexToColor reads.
    return StrExt::Format("{0}{1}{2}{3}", HexPair(color.r), HexPair(color.g), HexPair(color.b),
                          HexPair(color.a));
}

// ---------------------------------------------------------------------------------------------- system

float Utils::GetDeviceDPI() {
    try {
        const auto activity = engine::Java::CurrentActivity();
        const CreatedJavaObject metrics(engine::Java::NewObject("android.util.DisplayMetrics"));
        const auto windowManager = engine::Java::CallMethod<engine::JavaObject>(activity, "getWindowManager");
        const auto display = engine::Java::CallMethod<engine::JavaObject>(windowManager, "getDefaultDisplay");
        // Fills the metrics object, so it has to run before the two fields are read.
        engine::Java::CallMethod<void>(display, "getMetrics", metrics.get());
        const float x = engine::Java::GetField<float>(metrics.get(), "xdpi");
        const float y = engine::Java::GetField<float>(metrics.get(), "ydpi");
        return (x + y) / 2.0f;
    } catch (const std::exception&) {
        // A failure in any of the Java calls ends here, after the metrics object, if it was
        // created, has been released.
        return engine::Screen::dpi();
    }
}

float Utils::deviceDPI() {
    auto& d = Density();
    // Measures once and keeps the result, so later calls avoid the Java round trip.
    if (!d.measured) d.measured = GetDeviceDPI();
    return *d.measured;
}

float Utils::ScreenDPI() {
    const float dpi = deviceDPI();
    // The fallback replaces a zero or negative density in the result only; the cached measurement
    // stays as it was.
    return dpi > 0.0f ? dpi : FallbackDPI();
}

bool Utils::HasNetwork() {
    return engine::SystemInfo::internetReachability() != engine::NetworkReachability::NotReachable;
}
