#pragma once
// An optional long-press weapon fan of the control-panel template: a short tap raises onReloadWeapon; a
// press held longer than longPressTime opens the fan, whose entry nearest to the finger is selected while
// it slides, and the release raises onSwitchWeapon with that entry's slot. The three events are action
// lists wired in the template (the slot travels as its number).
#include <memory>
#include <vector>

#include "core/tween/ActionList.h"
#include "data/assets/DataAssetEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

struct FanSlideData {
    FPSWeaponEquipState type = FPSWeaponEquipState::UnEquip;
    engine::Weak<engine::Image> image;
    std::shared_ptr<engine::Sprite> selectedSprite;
    std::shared_ptr<engine::Sprite> notSelectSprite;
    engine::Weak<engine::Transform> trans;

    // Distance in three dimensions from the entry's marker to `point`.
    float GetDistance(const engine::Vector3& point) const;
    void SetSelectAble(bool selected);
};
ENGINE_RECORD(FanSlideData, type, image, selectedSprite, notSelectSprite, trans);

class FanSlidePad : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
public:
    const char* TypeName() const override { return "FanSlidePad"; }

    engine::Weak<engine::SceneObject> fanSlide;
    engine::Weak<engine::Image> fanSldierPad;
    std::vector<FanSlideData> weaponList;
    float longPressTime = 0.2f;
    ActionList<> onLongPress;
    ActionList<int> onSwitchWeapon;
    ActionList<> onReloadWeapon;

    float lastIsDownTime = 0.0f;
    bool isDown = false;
    bool isLongPress = false;
    bool m_Dragging = false;
    int listCount = 0;
    FPSWeaponEquipState prevType = FPSWeaponEquipState::Equip2MainSlot;
    FPSWeaponEquipState currentType = FPSWeaponEquipState::Equip2MainSlot;
    FanSlideData tempData;

    // Ends a press without raising anything.
    void ResetData();

    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    void SelectBy(const engine::Vector3& point);
    void RefreshSprites();
    void EndPress();
};
ENGINE_REFLECT(FanSlidePad, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(fanSlide, fanSldierPad, weaponList, longPressTime, onLongPress, onSwitchWeapon,
                             onReloadWeapon),
               ENGINE_METHODS(ResetData));
