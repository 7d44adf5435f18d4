#pragma once
// The star season: the current season's items in a horizontal list (StarRewardItem), the time left in the
// season, and a panel previewing the next big gun at least three items beyond the centred one. The season
// clock, its star count and the claim flags are the profile's (StarRewardState); this screen shows them and
// moves on: when every bundle of the season is claimed the next season starts at once, and when the
// season's time runs out while the screen is open the profile moves on by the days elapsed. Opened through
// FPSUIControl::OpenStarReward; the close sends "MAIN_UpdateFunction", calls onClose once and returns the
// screen to its pool.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "flow/ui/ScreenInterfaces.h"
#include "ui/menu/StarRewardItem.h"

class StarRewardUI : public engine::Behaviour, public IStarRewardUI {
public:
    static constexpr const char* kLastSeasonText = "please wait game next update";

    engine::Weak<engine::Button> closeBtn;
    engine::Weak<engine::Text> title;
    engine::Weak<engine::Text> time;
    engine::Weak<StarRewardScrollView> starRewardScrollView;
    engine::Weak<engine::Image> weaponIcon;
    engine::Weak<engine::Image> freeIcon;
    engine::Weak<engine::Text> freeItemCount;
    engine::Weak<engine::Text> levelCount;
    std::shared_ptr<engine::Sprite> goldIcon;

    bool s_isUpdate = false;
    std::int32_t jumpIndex = 0;
    std::int64_t lastTime = 0;
    std::int64_t leftTime = 0;
    std::int64_t totalTime = 0;
    bool isPlayAni = false;
    std::vector<StarRewardItemData> currentData;
    std::vector<StarRewardItemData> bigAwardData;
    std::string currentLeftTime;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void InitUI(bool isUnlockNewItem) override;
    void SetTime();
    void InitData();
    void UpdateScrollView();
    void SetBigAward(int index);
    void OnCloseUI();
    // The text of `left` seconds: "{days}d {hours}h" from one day up, "{hours}h" below.
    static std::string LeftText(std::int64_t left);

private:
    void RefreshAfterClaim();
    void UpdateActivity();
    void NewContents();
    void OnUnlockAniEnd(int index);
    void StartNextSeason();
};

ENGINE_REFLECT(StarRewardUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(closeBtn, title, time, starRewardScrollView, weaponIcon, freeIcon, freeItemCount,
                             levelCount, goldIcon));
