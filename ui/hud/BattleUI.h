#pragma once
// The battle HUD: the player's health bar, the hit flash, the arrow toward the last attacker, the revive
// and next-round count-down and the invincibility bar, over five child panels: the mode header, the radar,
// the kill feed, the kill badges and the tower buff strip; damage numbers and cost pop-ups are placed under
// its two anchors. One pooled copy per battle, opened, switched and closed by the interface facade; the
// battle is live exactly while the HUD is active.
//
// It listens to its bus events while enabled. Kills, radio lines, damage numbers, cost pop-ups and the
// arrow are dropped while it is off; health, count-downs, header updates, the zombie skill and buff rebuilds
// always apply. The radar, the flash and the header's skill overlay step after each frame's updates, only
// while it is live.
#include <cstdint>

#include "data/level/LevelEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "flow/ui/ScreenInterfaces.h"
#include "ui/hud/BattleBuffStateUI.h"
#include "ui/hud/BattleMiniMap.h"
#include "ui/hud/KillIconUI.h"
#include "ui/hud/KillInfoUI.h"
#include "ui/hud/LevelInfoUI.h"

struct vDamage;

class BattleUI : public engine::Behaviour, public IBattleUI {
public:
    // Below this share of the maximum the health shows in deadColor.
    static constexpr float kLowHealth = 0.3f;
    static constexpr float kArrowSeconds = 1.0f;

    engine::Weak<engine::Slider> lifeImage;
    engine::Weak<engine::Text> lifeTxt;
    engine::Weak<engine::Image> lifeValueIcon;
    engine::Color healthColor = engine::Color::white;
    engine::Color deadColor = engine::Color::red;
    engine::Weak<KillInfoUI> killInfo;
    engine::Weak<KillIconUI> killIconUI;
    engine::Weak<LevelInfoUI> levelInfo;
    engine::Weak<BattleMiniMap> miniMap;
    engine::Weak<BattleBuffStateUI> buffState;
    engine::Weak<engine::Transform> damageDirRoot;
    engine::Weak<engine::Image> damageDirImg;
    engine::Vector3 damageV3;
    engine::RoutineHandle damageDirCor;
    engine::Weak<engine::Image> damageImage;
    float flashSpeed = 2.0f;
    engine::Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color flashColour{1.0f, 1.0f, 1.0f, 0.1f};
    bool isInDamageEff = false;
    float damageDt = 0.0f;
    engine::Weak<engine::Text> countdownTxt;
    engine::Weak<engine::SceneObject> reviveProgressUI;
    engine::Weak<engine::Slider> reviveProgressSlider;
    engine::Weak<engine::Text> reviveProgressText;
    engine::Weak<engine::Transform> costRoot;
    engine::Weak<engine::Transform> damageValueRoot;
    bool isActive = false;
    // Layout values of the health panel; nothing reads them.
    engine::Weak<engine::SceneObject> healthInfo;
    float hasArmorWidth = 120.0f;
    float noneArmorWidth = 300.0f;
    bool hasArmor = false;
    engine::Weak<engine::RectTransform> lifeRect;

    void ResetData() override;
    void SetActive(bool able) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The bus handlers.
    void UpdatePlayerHealth();
    void GetDamage2DEffect();
    void UpdateDamageDir(engine::Vector3 senderPos);
    void UpdateReviveCountDown(std::int32_t n);
    void UpdateInvincibleCountDown(float progress);
    void UpdateLevelModeUI(LevelType mode);
    void ZombieSkill2DEffect();
    void AddKillInfo(bool isTDead, const char* killed, vDamage* d);
    void AddRadioInfo(const char* sender, const char* message);
    void HitDamage2DEffect(vDamage* d, bool armoured);
    void CostClip2DEffect(std::int32_t value, bool isAdd);
    void AddCostGoldInfo(std::int32_t gold);
    void UpdateBuff();

private:
    engine::Routine ShowArrow();
    void HideArrow();
    void FlashStep();
    void Subscribe(bool on);
    // The header whose count-down handler is registered, so that the same one is unregistered.
    LevelInfoUI* registeredHeader_ = nullptr;
};

ENGINE_REFLECT(BattleUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(lifeImage, lifeTxt, lifeValueIcon, healthColor, deadColor, killInfo, killIconUI,
                             levelInfo, miniMap, buffState, damageDirRoot, damageDirImg, damageImage,
                             flashSpeed, startColor, flashColour, countdownTxt, reviveProgressUI,
                             reviveProgressSlider, reviveProgressText, costRoot, damageValueRoot, healthInfo,
                             hasArmorWidth, noneArmorWidth));
