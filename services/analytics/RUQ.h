#pragma once
// The analytics facade: turns game moments into named events with text parameters sent through the
// services bridge, and keeps the profile's two advertisement counters. Outside the device build every
// operation returns at once: nothing is counted or sent. The publisher hooks (Dravonel...) are switched off
// and do nothing. Reached through `RUQ::Instance()`; main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "core/singleton/PersistentSingleton.h"
#include "data/config/ConfigEnums.h"
#include "services/analytics/AnalyticsEnums.h"
#include "services/analytics/LogAdType.h"
#include "services/bridge/EventParams.h"

class RUQ : public PersistentSingleton<RUQ> {
public:
    static constexpr const char* kTypeName = "RUQ";
    static constexpr const char* REWARD_AD_COUNT = "REWARD_AD_COUNT";
    static constexpr const char* INTERSTITIAL_AD_COUNT = "INTERSTITIAL_AD_COUNT";
    static constexpr bool ACTIVE_DRAVONEL = false;

    void LogLogin(std::int32_t groupID);
    void LogIsNewUser(bool isNewUser);
    void LogEnterGame();
    void LogBattleStart(LevelType mode, LogLevelResult type, std::int32_t levelId);
    void LogBattleEnd(LevelType mode, LogLevelResult result, std::int32_t levelId);
    void LogTaskComplete(TaskTimeEnum time, std::int32_t taskID);
    // Counts the advertisement (interstitial placements 1-23, rewarded 24-42) and reports it with the
    // player's advertisement count bucket; any other placement is neither counted nor sent.
    void LogAdEvent(LogAdType type, bool result);
    void LogUserAdGroup(const std::string& type);

    void LogCustomEvent(const std::string& eventName, const std::string& paramName,
                        const std::string& paramValue);
    void LogCustomEvent(const std::string& eventName, const EventParams& parameters);
    void LogCustomEvent(const std::string& eventName, const EventValueParams& parameters);
    void LogCustomEvent(const std::string& eventName, const std::string& paramName, float paramValue);
    void LogCustomEvent(const std::string& eventName, const std::string& paramName, std::int32_t paramValue);
    void LogConversionSource(const std::string& source);
    void LogConversionSourceAll(const std::string& source);

    // The time since the last advertisement as its bucket text ("[0<t<5]" ... "[t>150]").
    static std::string GetLastPlayADTimeStr();
    // Advertising, which sits above analytics, hands in when an advertisement last played (game time)
    // once it exists; until then, and after a reset, that time is 0.
    static void SetLastPlayAdTimeSource(std::function<float()> source);
    // The event name of a player's advertisement count ("AD_0_20" ... "AD_400_X").
    static const char* AdCountBucket(std::int32_t count);

    // Publisher hooks, switched off.
    static void DravonelAdLoaded(const std::string& ad_network, const std::string& ad_format,
                                 const std::string& placement, const std::string& adunit,
                                 const std::string& error_code);
    static void DravonelAdShow(const std::string& ad_network, const std::string& ad_format,
                               const std::string& placement, const std::string& adunit);
    static void DravonelAdClick(const std::string& ad_network, const std::string& ad_format,
                                const std::string& placement, const std::string& adunit);
    static void DravonelAdRewardCompleet(const std::string& ad_network, const std::string& ad_format,
                                         const std::string& placement, const std::string& adunit,
                                         double value, const std::string& virtual_currency);
    static void DravonelAdImpressionRevenue(const std::string& ad_network, const std::string& ad_format,
                                            const std::string& placement, const std::string& adunit,
                                            double value, const std::string& currency);
    static void DravonelStartLevel(std::int32_t level, std::int32_t ball_left, std::int32_t retry,
                                   const std::string& retry_way);
    static void DravonelFinishLevel(std::int32_t level, std::int32_t ball_finish, std::int32_t passed);
    static void DravonelRevivalLevel(std::int32_t level, const std::string& revival_reason,
                                     std::int32_t revival_times, std::int32_t passed);
    static void DravonelCoinsGet(std::int32_t level, const std::string& coins_source, std::int32_t quantity);
    static void DravonelCoinsUse(std::int32_t level, const std::string& coins_consume, std::int32_t quantity);
    static void DravonelItemUse(std::int32_t level, const std::string& item, std::int32_t quantity);
};
