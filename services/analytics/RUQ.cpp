/*
 * Builds analytics events from game moments and passes them to OrbiskProxy. The Log methods first
 * check for the device build, then put the level, group or flag into the event name or its
 * parameters. Battle events split three ways by mode, and the arena branch shares one helper for
 * start and end. Advertisement events also change the profile: the counter goes up, the event is
 * sent, then the total's bucket is reported and the profile saved. The one piece of state held
 * here is the function that tells when an advertisement last played, which the time buckets read.
 */
#include "services/analytics/RUQ.h"

#include "core/utils/Utils.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Time.h"
#include "services/Blacklist.h"
#include "services/ServicesBuild.h"
#include "services/ServicesLinks.h"
#include "services/abtest/ABTesting.h"
#include "services/bridge/OrbiskProxy.h"

namespace {

// Holds the source inside a function so that it is constructed on first use, whatever order static
// objects in other files start in. The reference lets the reset and SetLastPlayAdTimeSource
// replace it in place.
std::function<float()>& LastPlayAdTimeSource() {
    static std::function<float()> source;
    return source;
}

// Drops the source on a reset, so a function handed in earlier, and whatever it captured, is no
// longer called; GetLastPlayADTimeStr then counts from 0.
const engine::StaticReset kReset([] { LastPlayAdTimeSource() = nullptr; });

const char* BoolText(bool v) {
    return v ? "True" : "False";
}

// A mode that the config names leave empty falls back to its number, so the arena event name still
// tells modes apart: an unnamed mode 7 gives "PVP_7".
std::string LevelTypeName(LevelType mode) {
    const std::string_view name = ConfigEnumName(mode);
    if (name.empty()) return std::to_string(static_cast<std::int32_t>(mode));
    return std::string(name);
}

// Compares with the number because LogLevelResult is only declared here, without its enumerators;
// 3 is also the index of "start" in the name table.
bool IsStart(LogLevelResult type) {
    return static_cast<std::int32_t>(type) == 3;
}

// The arena modes' event: level, result and the advertisement-time bucket, under "ADLT" for a start and
// "ADLTE" otherwise.
void SendArena(LevelType mode, LogLevelResult type, std::int32_t levelId) {
    EventParams params{{"CurrentLevel", std::to_string(levelId)}, {"LogType", LogLevelResultName(type)}};
    // Added after the list is built because the key itself depends on the result. A start at level
    // 4 sends CurrentLevel=4, LogType=start and ADLT; a win at the same level sends LogType=win
    // and ADLTE.
    params.emplace_back(IsStart(type) ? "ADLT" : "ADLTE", RUQ::GetLastPlayADTimeStr());
    // Start and end share this event name, so only LogType and the key of the time bucket tell
    // them apart.
    OrbiskProxy::LogEvent("PVP_" + LevelTypeName(mode), params);
}

}  // namespace

// The group is part of the event name, so group 2 reports as "PlayerLogin_2", a different event
// from group 3. The network state is read at the moment of the call.
void RUQ::LogLogin(std::int32_t groupID) {
    if (!ServicesBuild::IsDevice()) return;
    OrbiskProxy::LogEvent("PlayerLogin_" + std::to_string(groupID), "HasNetwork",
                          std::string(BoolText(Utils::HasNetwork())));
}

// The flag travels in the event name, giving two separate events, "IsNewUser_True" and
// "IsNewUser_False".
void RUQ::LogIsNewUser(bool isNewUser) {
    if (!ServicesBuild::IsDevice()) return;
    OrbiskProxy::LogEvent(std::string("IsNewUser_") + BoolText(isNewUser), std::string(), std::string());
}

void RUQ::LogEnterGame() {
    if (!ServicesBuild::IsDevice()) return;
    OrbiskProxy::LogEvent("PlayerEnterGame", "IsInBalckList", std::string(BoolText(Blacklist::Has())));
}

// Only the arena branch uses `type`; the other two modes report a start whatever it holds. They
// send two events, one with the level in its name and one for the mode as a whole: Skyscraper
// level 12 gives "TowerStart_12" and then "TowerMode".
void RUQ::LogBattleStart(LevelType mode, LogLevelResult type, std::int32_t levelId) {
    if (!ServicesBuild::IsDevice()) return;
    const std::string level = std::to_string(levelId);
    if (mode == LevelType::Skyscraper) {
        OrbiskProxy::LogEvent("TowerStart_" + level, std::string(), std::string());
        OrbiskProxy::LogEvent("TowerMode", std::string(), std::string());
    } else if (mode == LevelType::Mission) {
        OrbiskProxy::LogEvent("KillStart_" + level, "ADLT", GetLastPlayADTimeStr());
        OrbiskProxy::LogEvent("KillMode", std::string(), std::string());
    } else {
        SendArena(mode, type, levelId);
    }
}

// Sends one event per call, with no separate mode event as at the start. Mission keeps the key
// "ADLT" here, while the arena modes switch to "ADLTE" for a result other than start.
void RUQ::LogBattleEnd(LevelType mode, LogLevelResult result, std::int32_t levelId) {
    if (!ServicesBuild::IsDevice()) return;
    const std::string level = std::to_string(levelId);
    if (mode == LevelType::Skyscraper) {
        OrbiskProxy::LogEvent("TowerEnd_" + level, "result", LogLevelResultName(result));
    } else if (mode == LevelType::Mission) {
        OrbiskProxy::LogEvent("KillEnd_" + level, EventParams{{"result", LogLevelResultName(result)},
                                                              {"ADLT", GetLastPlayADTimeStr()}});
    } else {
        SendArena(mode, result, levelId);
    }
}

// The level is the profile's current one when the call is made, so completing a task after a level
// change reports the new level.
void RUQ::LogTaskComplete(TaskTimeEnum time, std::int32_t taskID) {
    if (!ServicesBuild::IsDevice()) return;
    OrbiskProxy::LogEvent("TaskComplete",
                          EventParams{{"ID", std::to_string(taskID)},
                                      {"Time", TaskTimeEnumName(time)},
                                      {"Level", std::to_string(ServicesProfile::Current().currLevel())}});
}

// The counter goes up whatever `result` is; a failed showing differs only in the "result" and
// "type_res" parameters.
void RUQ::LogAdEvent(LogAdType type, bool result) {
    if (!ServicesBuild::IsDevice()) return;
    const char* eventName = nullptr;
    if (IsInterstitialLogAdType(type)) {
        // Counting comes before LogUserAdGroup reads the total, and this method does not save by
        // itself: the save happens at the end of that call.
        ServicesProfile::Current().AddInterAdCount();
        eventName = INTERSTITIAL_AD_COUNT;
    } else if (IsRewardedLogAdType(type)) {
        ServicesProfile::Current().AddRewardAdCount();
        eventName = REWARD_AD_COUNT;
    } else {
        // Leaves before anything is counted, sent or saved, and so eventName is never null below.
        // Placement 0 and values above 42 end here.
        return;
    }
    const std::string name = LogAdTypeName(type);
    // "type_res" joins placement and outcome into one value, for example "PropRewardAd_True", so
    // the pair can be read from a single parameter.
    OrbiskProxy::LogEvent(eventName, EventParams{{"type", name},
                                                 {"result", BoolText(result)},
                                                 {"group", std::to_string(ABTesting::GetPickedId())},
                                                 {"type_res", name + "_" + BoolText(result)}});
    LogUserAdGroup(name);
}

// The bucket is the event name and the placement its parameter. A direct call changes no counter
// but still saves the profile.
void RUQ::LogUserAdGroup(const std::string& type) {
    if (!ServicesBuild::IsDevice()) return;
    ServicesProfile& profile = ServicesProfile::Current();
    OrbiskProxy::LogEvent(AdCountBucket(profile.GetAdTotal()), "type", type);
    profile.SaveUserAction();
}

void RUQ::LogCustomEvent(const std::string& eventName, const std::string& paramName,
                         const std::string& paramValue) {
    if (!ServicesBuild::IsDevice()) return;
    OrbiskProxy::LogEvent(eventName, paramName, paramValue);
}

void RUQ::LogCustomEvent(const std::string& eventName, const EventParams& parameters) {
    if (!ServicesBuild::IsDevice()) return;
    OrbiskProxy::LogEvent(eventName, parameters);
}

void RUQ::LogCustomEvent(const std::string& eventName, const EventValueParams& parameters) {
    if (!ServicesBuild::IsDevice()) return;
    OrbiskProxy::LogEvent(eventName, parameters);
}

// A plain double argument such as 1.5 does not compile against these overloads, since float and
// int32 are equally good conversions; pass 1.5f. An integer literal picks the int32 overload.
void RUQ::LogCustomEvent(const std::string& eventName, const std::string& paramName, float paramValue) {
    if (!ServicesBuild::IsDevice()) return;
    OrbiskProxy::LogEvent(eventName, paramName, paramValue);
}

void RUQ::LogCustomEvent(const std::string& eventName, const std::string& paramName,
                         std::int32_t paramValue) {
    if (!ServicesBuild::IsDevice()) return;
    OrbiskProxy::LogEvent(eventName, paramName, paramValue);
}

void RUQ::LogConversionSource(const std::string& source) {
    if (!ServicesBuild::IsDevice()) return;
    OrbiskProxy::LogEvent("ConversionSource", "source", source);
}

// Differs from LogConversionSource in both the event name and the parameter key, so the two
// reports stay separate.
void RUQ::LogConversionSourceAll(const std::string& source) {
    if (!ServicesBuild::IsDevice()) return;
    OrbiskProxy::LogEvent("ConversionSourceAll", "sourceAll", source);
}

// Works outside the device build too. The new function replaces the former one and is called again
// for each bucket text, so whatever it captures must stay alive until it is replaced or reset. An
// empty function is allowed and means time 0.
void RUQ::SetLastPlayAdTimeSource(std::function<float()> source) {
    LastPlayAdTimeSource() = std::move(source);
}

// Subtracts the last play time from the current game time and returns the first row whose bound is
// not exceeded. At time 100 with the last advertisement at 62.5, t is 37.5 and the text is
// "[30<t<40]". Without a source, t is the whole game time so far.
std::string RUQ::GetLastPlayADTimeStr() {
    const auto& source = LastPlayAdTimeSource();
    const float t = engine::Time::time() - (source ? source() : 0.0f);
    struct Row {
        float bound;
        const char* text;
    };
    // Rows must stay in rising order because the first match wins. Upper bounds are inclusive:
    // exactly 10 gives "[5<t<10]". A zero or negative t falls into the first row.
    static constexpr Row kRows[] = {{5, "[0<t<5]"},    {10, "[5<t<10]"},    {20, "[10<t<20]"},
                                    {30, "[20<t<30]"}, {40, "[30<t<40]"},   {50, "[40<t<50]"},
                                    {60, "[50<t<60]"}, {70, "[60<t<70]"},   {80, "[70<t<80]"},
                                    {90, "[80<t<90]"}, {120, "[90<t<120]"}, {150, "[120<t<150]"}};
    for (const Row& row : kRows) {
        if (t <= row.bound) return row.text;
    }
    return "[t>150]";
}

// The tests run upwards, so each one only needs its upper limit. The names share their edges but
// the counts do not: 20 is still "AD_0_20", 21 and 59 are "AD_20_60", and 60 starts "AD_60_100".
// The result points to a string literal, so the caller frees nothing.
const char* RUQ::AdCountBucket(std::int32_t n) {
    if (n <= 20) return "AD_0_20";
    if (n <= 59) return "AD_20_60";
    if (n <= 99) return "AD_60_100";
    if (n <= 199) return "AD_100_200";
    if (n <= 299) return "AD_200_300";
    if (n <= 399) return "AD_300_400";
    return "AD_400_X";
}

// The publisher hooks have empty bodies, so call sites compile and their arguments are still
// evaluated, but nothing is sent. None of them consults ACTIVE_DRAVONEL, so changing that constant
// alone does not switch them on.
void RUQ::DravonelAdLoaded(const std::string&, const std::string&, const std::string&, const std::string&,
                           const std::string&) {}
void RUQ::DravonelAdShow(const std::string&, const std::string&, const std::string&, const std::string&) {}
void RUQ::DravonelAdClick(const std::string&, const std::string&, const std::string&, const std::string&) {}
void RUQ::DravonelAdRewardCompleet(const std::string&, const std::string&, const std::string&,
                                   const std::string&, double, const std::string&) {}
void RUQ::DravonelAdImpressionRevenue(const std::string&, const std::string&, const std::string&,
                                      const std::string&, double, const std::string&) {}
// The level and economy hooks are empty in the same way; the parameter names are kept in the
// header only.
void RUQ::DravonelStartLevel(std::int32_t, std::int32_t, std::int32_t, const std::string&) {}
void RUQ::DravonelFinishLevel(std::int32_t, std::int32_t, std::int32_t) {}
void RUQ::DravonelRevivalLevel(std::int32_t, const std::string&, std::int32_t, std::int32_t) {}
void RUQ::DravonelCoinsGet(std::int32_t, const std::string&, std::int32_t) {}
void RUQ::DravonelCoinsUse(std::int32_t, const std::string&, std::int32_t) {}
void RUQ::DravonelItemUse(std::int32_t, const std::string&, std::int32_t) {}
