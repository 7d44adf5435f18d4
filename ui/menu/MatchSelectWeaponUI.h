#pragma once
// The in-battle weapon pick at the start of a melee, sniper, team or zombie arena battle: one tab per weapon
// slot the mode enables (main, sniper, shotgun, melee in layout order; the melee tab last), a horizontal
// list of that slot's arena weapons, a confirm button and a count-down of MatchData::SelectWepaponTime
// seconds that confirms by itself. The count-down runs on game time, so it waits while an advertisement
// pauses the game. The player cannot be hurt while it is open.
//
// Picking a weapon makes it the match's choice for its slot (MatchData) and records it as tried for this
// battle; a weapon the profile has not unlocked is offered for a rewarded advertisement first and stays
// selectable, once watched, for the rest of the battle. Confirming (or the count-down) rebuilds the player's
// weapons from the match's choice and gives a fresh 3 s spawn immortality; ReleaseSelectUI (the facade, at
// the end of a team or zombie battle) closes without rebuilding and leaves the immortality flag alone.
// Pooled; isActive() is true while it is open.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/assets/DataAssetEnums.h"
#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollRectList.h"
#include "engine/ui/Sprite.h"
#include "flow/ui/ScreenInterfaces.h"

struct MatchWeaponScrollItemData {
    bool isSelect = false;
    std::shared_ptr<engine::Sprite> weaponIcon;
    std::string weaponName;
    FPSWeaponEquipState fPSWeaponEquipState = FPSWeaponEquipState::UnEquip;
    FPSShooterWeaponType fPSShooterWeaponType = FPSShooterWeaponType::None;
    FPSMeleeWeaponType fPSMeleeWeaponType = FPSMeleeWeaponType::None;
};

struct MatchWeaponSelectData {
    // The entry centred when the tab opens.
    std::int32_t index = 0;
    std::vector<MatchWeaponScrollItemData> datas;
};

struct MatchWeaponScrollContext {
    std::int32_t SelectedIndex = -1;
    std::function<void(std::int32_t)> OnCellClicked;
};

// The weapon slot a tab or entry belongs to, and the mode function that offers it (None for other slots).
ModeFunctionType GetModeFunctionTypeByWeaponSlot(FPSWeaponEquipState slot);

class MatchSelectItemUI : public engine::Behaviour {
public:
    FPSWeaponEquipState currentState = FPSWeaponEquipState::UnEquip;
    engine::Weak<engine::Button> tabBtn;
    engine::Weak<engine::Image> back1;
    engine::Weak<engine::Image> select;
    engine::Weak<engine::Image> icon;
    bool currentIsSelect = false;
    std::function<void(MatchSelectItemUI*)> onSwitch;

    void UpdateItem(bool isSelect);
    // A press on a tab that is not selected highlights it and reports the switch.
    void OnClickTab();

    void OnEnable() override;
    void OnDisable() override;
};
ENGINE_REFLECT(MatchSelectItemUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(currentState, tabBtn, back1, select, icon));

class MatchSelectWeaponItemUI
    : public engine::ScrollCell<MatchWeaponScrollItemData, MatchWeaponScrollContext> {
public:
    engine::Weak<engine::Button> itemBtn;
    engine::Weak<engine::Image> selectImg;
    engine::Weak<engine::Image> weaponIcon;
    engine::Weak<engine::Text> weaponName;
    engine::Weak<engine::Text> lockTxt;
    engine::Weak<engine::Text> unLockTxt;
    engine::Weak<engine::SceneObject> equipRoot;
    engine::Weak<engine::SceneObject> lockRoot;
    engine::Weak<engine::SceneObject> unlockRoot;
    bool isSelect = false;
    bool isLock = false;
    FPSShooterWeaponType currentType = FPSShooterWeaponType::None;
    FPSMeleeWeaponType currentMeleeType = FPSMeleeWeaponType::None;
    FPSWeaponEquipState fPSWeaponEquipState = FPSWeaponEquipState::UnEquip;

    void Initialize() override;
    void UpdateContent(const MatchWeaponScrollItemData& entry) override;
    void UpdatePosition(float position) override;
    void UpdateItem(bool select, bool overrideLock);
    void OnSelectWeapon();

private:
    void SetEquipWeapon();
};
ENGINE_REFLECT(MatchSelectWeaponItemUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(itemBtn, selectImg, weaponIcon, weaponName, lockTxt, unLockTxt, equipRoot,
                             lockRoot, unlockRoot));

class WeaponFreeUseScrollView
    : public engine::ScrollRectList<MatchWeaponScrollItemData, MatchWeaponScrollContext> {
public:
    static constexpr float kSelectSeconds = 0.35f;

    std::function<void(std::int32_t)> onSelectionChanged;

    void UpdateData(std::vector<MatchWeaponScrollItemData> items) { UpdateContents(std::move(items)); }
    void OnCellClicked(std::function<void(std::int32_t)> callback) {
        context.OnCellClicked = std::move(callback);
    }
    void OnSelectionChanged(std::function<void(std::int32_t)> callback) {
        onSelectionChanged = std::move(callback);
    }
    std::int32_t DataCount() const { return static_cast<std::int32_t>(items().size()); }
    // Ignored outside the entries; a new index is selected, redrawn and reported; then the view scrolls to
    // it.
    void SelectCell(std::int32_t index);
    void UpdateSelection(std::int32_t index);
    void JumpTo(std::int32_t index, float alignment);
    void RefreshItem() { Refresh(); }
    static float GetAlignment(std::int32_t alignment);
};
ENGINE_REFLECT(WeaponFreeUseScrollView, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(scrollRect, cellPrefab, cellSize, spacing, padding));

class MatchSelectWeaponUI : public engine::Behaviour, public IMatchSelectWeaponUI {
public:
    static constexpr const char* kOpenClip = "MatchSelectWeaponUIAni";
    // List positions of the alignments Upper, Middle, Lower.
    enum class Alignment : std::int32_t { Upper = 0, Middle = 1, Lower = 2 };

    std::vector<engine::Weak<MatchSelectItemUI>> tabItems;
    engine::Weak<engine::Animation> rootAni;
    engine::Weak<engine::Button> confirmBtn;
    engine::Weak<engine::Text> autoCloseTxt;
    engine::Weak<engine::SceneObject> listRoot;
    engine::Weak<WeaponFreeUseScrollView> weaponFreeUseScrollView;

    std::map<FPSWeaponEquipState, MatchWeaponSelectData> selectWeaponList;
    engine::Weak<MatchSelectItemUI> currentSelectTab;
    FPSWeaponEquipState currentState = FPSWeaponEquipState::UnEquip;
    FPSWeaponEquipState defaultState = FPSWeaponEquipState::UnEquip;
    bool active = false;

    void InitSelectUI() override;
    void ReleaseSelectUI() override;
    bool isActive() const override { return active; }
    void OnConfirmWeapon();
    void CommonClose(bool succ);
    void SelectCell(std::int32_t index);
    void ResetSelect(std::vector<MatchWeaponScrollItemData> list);
    // The seconds the count-down still shows (15 at the opening).
    std::int32_t secondsLeft() const { return secondsLeft_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void InitData();
    void UpdateAll(FPSWeaponEquipState state);
    void OnSwitchTab(MatchSelectItemUI* tab);
    void OnSelectChange(std::int32_t index);
    engine::Routine AutoCloseSelect();

    engine::RoutineHandle autoCloseCor_;
    engine::RoutineHandle aniCor_;
    std::int32_t secondsLeft_ = 0;
};
ENGINE_REFLECT(MatchSelectWeaponUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(tabItems, rootAni, confirmBtn, autoCloseTxt, listRoot, weaponFreeUseScrollView));
