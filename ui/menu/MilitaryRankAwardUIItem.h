#pragma once
// The military-rank award list of the player information screen: one row per rank that carries a reward
// bundle (every rank but the first), with its badge, up to five of its rewards (all are granted) and a claim
// button while the rank is reached and unclaimed. A claim marks the rank's award record and grants the
// bundle in one transaction, then reports the row through the context's OnClickGetReward.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/config/ConfigEnums.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollRectList.h"
#include "ui/hud/AwardIcon.h"

struct MilitaryRankAwardUIItemData {
    // The rank's table position (rank number - 1).
    std::int32_t level = 0;
    std::vector<GoodsType> goodsType;
    std::vector<std::int32_t> goodsCount;
    // 0 not yet reached, 1 claimable, -1 claimed.
    std::int32_t state = 0;
};

struct MilitaryRankAwardUIContext {
    int SelectedIndex = -1;
    std::function<void(int)> OnClickGetReward;
};

class MilitaryRankAwardUIItem
    : public engine::ScrollCell<MilitaryRankAwardUIItemData, MilitaryRankAwardUIContext> {
public:
    static constexpr std::size_t kIconCount = 5;
    static constexpr float kIconScale = 0.8f;

    engine::Weak<engine::Text> level;
    engine::Weak<engine::Image> icon;
    engine::Weak<engine::Button> receiveButton;
    engine::Weak<engine::SceneObject> mask;
    engine::Weak<engine::SceneObject> received;
    engine::Weak<engine::SceneObject> receive;
    std::vector<engine::Weak<AwardIcon>> icons;
    MilitaryRankAwardUIItemData currData;

    void Initialize() override;
    void OnDestroy() override;
    void UpdateContent(const MilitaryRankAwardUIItemData& item) override;
    void UpdatePosition(float position) override;
    void OnClickReceiveAwardButton();
};

ENGINE_REFLECT(MilitaryRankAwardUIItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(level, icon, receiveButton, mask, received, receive, icons));

class MilitaryRankAwardUIScrollView
    : public engine::ScrollRectList<MilitaryRankAwardUIItemData, MilitaryRankAwardUIContext> {
public:
    bool UpdateSelection(int index) {
        if (context.SelectedIndex == index) return false;
        context.SelectedIndex = index;
        return true;
    }
    void OnRewardGet(std::function<void(int)> callback) { context.OnClickGetReward = std::move(callback); }
};

ENGINE_REFLECT(MilitaryRankAwardUIScrollView, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(scrollRect, cellPrefab, cellSize, spacing, padding));
