#pragma once
// The rewarded-advertisement pop-up as its opener sees it: reports once whether the advertisement was
// watched to the end.
#include <functional>

#include "services/analytics/LogAdType.h"

class IAdRewardPopupUI {
public:
    virtual ~IAdRewardPopupUI() = default;
    std::function<void(bool)> onPlayAdResult;
    virtual void LoadAndPlayAd(LogAdType adType, bool showLoading, bool pauseGame) = 0;
};
