#pragma once
// The weapon-energy pop-up: a gun unlocked by advertisements gains one energy per rewarded advertisement
// watched here; reaching its unlock cost unlocks it, equips it (with the deferred save) and announces it.
// The pop-up stays open across several advertisements and its button stops working once the gun is owned.
// Its close reports once whether the gun was unlocked here and returns it to its pool.
#include <cstdint>

#include "core/tween/SliderChangeAni.h"
#include "data/assets/DataAssetEnums.h"
#include "data/config/ConfigEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "flow/ui/ScreenInterfaces.h"

class WeaponRewardUI : public engine::Behaviour, public IWeaponRewardUI {
public:
    const char* TypeName() const override { return "WeaponRewardUI"; }

    static constexpr float kSliderSeconds = 2.0f;

    engine::Weak<engine::Text> buttonTxt;
    engine::Weak<engine::Text> descTxt;
    engine::Weak<engine::Image> weaponIcon;
    engine::Weak<SliderChangeAni> unlockSlider;
    engine::Weak<engine::Button> unlockButton;
    engine::Weak<engine::Button> closeButton;

    BoolCallback onClose;
    FPSShooterWeaponType shotType = FPSShooterWeaponType::None;
    std::int32_t maxCount = 0;
    bool rewardSucc = false;

    void InitUI(FPSShooterWeaponType type, BoolCallback callback) override;
    void UpdateUI(bool isInit);
    void OnAdUnlock();
    void OnClose();

    void OnEnable() override;
    void OnDisable() override;
};
ENGINE_REFLECT(WeaponRewardUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(buttonTxt, descTxt, weaponIcon, unlockSlider, unlockButton, closeButton));
