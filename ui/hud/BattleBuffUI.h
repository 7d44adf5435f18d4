#pragma once
// The tower buff pick before a floor: the floor number, the floor's debuffs (imposed, shown as taken) and
// a few random buff offers. The first pick is free; the offers not taken are then replaced by one offer
// each that costs a rewarded advertisement. The start button applies the choice, starts the floor and
// returns the screen to its pool. An advertisement that is refused or fails gives nothing and leaves its
// offer open to try again. While the screen is up the banner advertisement is hidden.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/tween/DynamicAlignmentUI.h"
#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "flow/ui/ScreenInterfaces.h"

struct BattleBuffDefine;

enum class BattleBuffStep : std::int32_t { None = 0, SelectFree = 1, SelectAd = 2 };

class BattleBuffUIItem : public engine::Behaviour {
public:
    static constexpr const char* kClip = "BattleBuffItemAni";
    static constexpr float kBanWeaponScale = 1.0f;
    static constexpr float kOtherScale = 0.5f;

    engine::Weak<engine::Animation> rootAni;
    engine::Weak<engine::Button> btnSelect;
    engine::Weak<engine::Text> txtTitle;
    engine::Weak<engine::Text> txtDesc;
    engine::Weak<engine::Text> txtState;
    engine::Weak<engine::Image> imgIcon;
    engine::Weak<engine::Image> imgTitle;
    engine::Weak<engine::Image> imgBan;
    engine::Weak<engine::Image> imgSelect;
    engine::Weak<engine::Image> imgState;
    std::vector<engine::Weak<engine::SceneObject>> starList;
    engine::Weak<engine::SceneObject> selectObj;
    std::shared_ptr<engine::Sprite> adState;
    std::shared_ptr<engine::Sprite> freeState;
    std::shared_ptr<engine::Sprite> selectState;
    std::shared_ptr<engine::Sprite> buffSelect;
    std::shared_ptr<engine::Sprite> debuffSelect;
    engine::Color buffColor = engine::Color::green;
    engine::Color debuffColor = engine::Color::red;

    bool canSelect = false;
    bool isAdBuff = false;
    std::function<void(std::int32_t)> onSelect;
    const BattleBuffDefine* buffData = nullptr;

    void InitState(std::int32_t buffID, bool isAd, std::function<void(std::int32_t)> callback);
    void OnSelect();
    void ChangeSelectState(bool taken);
    void SetLvCount(std::int32_t level);
    void Dispose();
};

class BattleBuffUI : public engine::Behaviour, public IBattleBuffUI {
public:
    engine::Weak<engine::Button> startBtn;
    engine::Weak<engine::Text> floorTxt;
    engine::Weak<DynamicAlignmentUI> container;
    std::shared_ptr<engine::Template> itemPrefab;
    std::vector<engine::Weak<BattleBuffUIItem>> buffItemList;
    BattleBuffStep selectBuffStep = BattleBuffStep::None;
    CloseCallback onClose;

    void SetCloseCallback(CloseCallback callback) override;
    void OnInitBuff();
    void OnSelectBuff(std::int32_t id);
    void OnStartBattle();
    void OnDisposeBuff();

    void OnEnable() override;
    void OnDisable() override;

private:
    void AddCell(std::int32_t buffID);
    void OnAdResult(const engine::Weak<BattleBuffUIItem>& cell, std::int32_t id, bool success);
};

ENGINE_REFLECT(BattleBuffUIItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(rootAni, btnSelect, txtTitle, txtDesc, txtState, imgIcon, imgTitle, imgBan,
                             imgSelect, imgState, starList, selectObj, adState, freeState, selectState,
                             buffSelect, debuffSelect, buffColor, debuffColor));
ENGINE_REFLECT(BattleBuffUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(startBtn, floorTxt, container, itemPrefab));
