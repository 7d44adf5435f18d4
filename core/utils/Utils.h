#pragma once
// The game's static helpers: time stamps and the day and week rules, remaining-time texts, calendar
// conversions, angle and field-of-view tests, easing curves, layer masks, colour texts, the screen
// density, the network check, enum value lists and an in-place shuffle.
//
// Time stamps are whole seconds since 1970-01-01 00:00 UTC. "Now" comes from engine::Clock and the device
// zone from engine::TimeZone::Local(), both replaceable in tests. Days for the refresh rules start at
// midnight of a whole-hour offset; the shown day count-down and the week rules use the UTC+8 calendar.
// Main thread only (`angleV3` is shared scratch).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/utils/EnumInfo.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/time/DateTime.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

enum class TimeType { Hour = 0, Minute = 1, Second = 2 };

template <>
struct EnumInfo<TimeType> {
    static constexpr std::array<EnumEntry<TimeType>, 3> entries{
        {{TimeType::Hour, "Hour"}, {TimeType::Minute, "Minute"}, {TimeType::Second, "Second"}}};
};

class Utils {
public:
    static constexpr int64_t OneDayTimeStamp = 86400;

    // Written by NormalizeAngle and InFOVAngle; meaningful only right after them.
    static engine::Vector3 angleV3;

    // --- Time stamps and day/week rules
    // Seconds (bflag) or milliseconds since 1970 UTC, rounded half to even from the clock's ticks.
    static int64_t GetTimeStamp(bool bflag);
    // Whole hours of the device's current UTC offset, truncated toward zero (+5:30 gives 5).
    static int32_t GetTimeZone();
    static bool IsNewDay(int64_t lastTime, int64_t currentTime, int32_t timeZone);
    static bool IsNewWeek(int64_t lastTime, int64_t currentTime);
    static int64_t GetClockZeroTime(int64_t timeStamp, int32_t timeZone);
    static int32_t GetNextClockZeroDisTime(int64_t timeNow, int32_t timeZone);
    static int64_t GetZeroTime();
    static std::string GetDayLeftTime();
    static std::string GetWeekLeftTime();
    static engine::DateTime GetDateTimeSeconds(int64_t timestamp);
    static engine::DateTime StartOfWeek(const engine::DateTime& dateTime);
    static engine::DateTime GetEndOfWeek(const engine::DateTime& date);
    static int64_t ConvertDataTimeToLong(const engine::DateTime& dt);
    static std::string GetDateTimeNowFormatStr();
    // Elapsed time since a text written by GetDateTimeNowFormatStr. A text that is not such a value (a
    // damaged save) counts as no time elapsed and is logged. Results beyond int32 saturate.
    static int32_t GetOfflineTimeToInt(std::string_view lastTimeFormat, TimeType type);
    static engine::DateTime ConvertIntDatetime(int64_t seconds);
    static int64_t DateTimeToUnixTimestamp(const engine::DateTime& dateTime);
    static engine::DateTime UnixTimestampToDateTime(const engine::DateTime& target, int64_t timestamp);

    // --- Texts
    static std::string GetTimeString(int32_t leftTime);
    static std::string GetSecondString(int32_t second);
    static std::string GetCountDownFormat(int32_t s, bool hasHour);

    // --- Geometry (degrees)
    static engine::Vector3 NormalizeAngle(const engine::Vector3& eulerAngle);
    static float AngleSigned(const engine::Vector3& v1, const engine::Vector3& v2, const engine::Vector3& n);
    static float GetHitAnale(const engine::Transform& senderTrans, const engine::Transform& selfTrans);
    // The same from the two forward directions.
    static float GetHitAnale(const engine::Vector3& senderForward, const engine::Vector3& selfForward);
    static bool InFOVAngle(const engine::Vector3& checkPoint, const engine::Vector3& selfPoint,
                           const engine::Vector3& selfEulerAngles, float fieldOfView, float minDistance,
                           float maxDistance);

    // --- Easing: t elapsed, b start, c change, d duration
    static float QuadIn(float t, float b, float c, float d);
    static float QuadOut(float t, float b, float c, float d);
    static float ChangeQuadEaseIn(float t, float b, float c, float d);
    static float ChangeQuadEaseOut(float t, float b, float c, float d);
    static float ChangeCubicEaseIn(float t, float b, float c, float d);
    static float ChangeCubicEaseOut(float t, float b, float c, float d);
    static float ChangeExponentialEaseOut(float t, float b, float c, float d);
    static float ChangeQuartOut(float t, float b, float c, float d);

    // --- Masks
    static bool IsInLayerMask(const engine::SceneObject& obj, int32_t layerMask);
    static bool IsInLayerMask(int32_t layer, int32_t layerMask);
    static bool IsSelectLayerMask(int32_t bit, int32_t allSelect);

    // --- Colours
    // "0x" and "#" are dropped; RRGGBB or RRGGBBAA. Fewer than six characters raise OutOfRangeError,
    // characters that are not hexadecimal raise FormatError.
    static engine::Color HexToColor(std::string_view hex);
    static std::string ColorToHex(const engine::Color32& color);

    // --- System
    // Measures the density through the Java seam, or the platform's own density when that fails.
    static float GetDeviceDPI();
    // The density measured once, on first use.
    static float deviceDPI();
    static float ScreenDPI();
    static float FallbackDPI() { return 160.0f; }
    static bool HasNetwork();

    // Every value of a described enumeration, ascending as unsigned numbers.
    template <DescribedEnum E>
    static std::vector<E> GetEnumTypes() {
        std::vector<E> values;
        for (const auto& e : EnumInfo<E>::entries) values.push_back(e.value);
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;
        std::stable_sort(values.begin(), values.end(),
                         [](E a, E b) { return static_cast<U>(a) < static_cast<U>(b); });
        return values;
    }

    // Swaps each element with one drawn from the whole list (not a uniform permutation, and kept so:
    // the draws are part of the game's reproducible random sequence). A list passed by reference
    // cannot be missing.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            const auto j = engine::Random::Range(int32_t{0}, static_cast<int32_t>(list.size()));
            using std::swap;
            swap(list[i], list[static_cast<size_t>(j)]);
        }
    }
};
