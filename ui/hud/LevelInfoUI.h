#pragma once
// The header of the running mode, in one of three layouts chosen when the HUD is readied: the kill target
// and crown timer of a mission or tower floor; the score board of the melee, sniper, team and elimination
// arenas; the humans-against-zombies board with its arrival count-down, attack bonus and the red overlay of
// a zombie player's skill. The modes refresh it through the HUD whenever a score or the clock changes.
#include <cstdint>
#include <string>

#include "data/level/LevelEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

class LevelInfoUI : public engine::Behaviour {
public:
    static constexpr float kSkillEffectSeconds = 5.0f;
    // The zombie arena is always ten combatants.
    static constexpr std::int32_t kZombieArenaCombatants = 10;

    // Kill layout.
    engine::Weak<engine::SceneObject> killRoot;
    engine::Weak<engine::Slider> killSlider;
    engine::Weak<engine::Text> KillCount;
    engine::Weak<engine::Text> crownTxt;
    engine::Weak<engine::SceneObject> crownLight;
    engine::Weak<engine::SceneObject> crownGray;
    engine::Weak<engine::SceneObject> crownRoot;
    // Arena layout (red is side T, blue side CT).
    engine::Weak<engine::SceneObject> pvpRoot;
    engine::Weak<engine::Text> targetCount;
    engine::Weak<engine::Text> targetTime;
    engine::Weak<engine::Text> redCount;
    engine::Weak<engine::Text> blueCount;
    // Zombie layout.
    engine::Weak<engine::SceneObject> zombieRoot;
    engine::Weak<engine::Text> zombieTargetTime;
    engine::Weak<engine::Text> peopleCount;
    engine::Weak<engine::Text> zombieCount;
    engine::Weak<engine::Text> zombieAttackProgress;
    engine::Weak<engine::SceneObject> zombieModeUI;
    engine::Weak<engine::SceneObject> zombieCountDowmUI;
    engine::Weak<engine::SceneObject> zombieAttackProgressUI;
    engine::Weak<engine::SceneObject> zombieImgUI;
    engine::Weak<engine::Text> zombieCountdownTxt;
    engine::Weak<engine::Image> zombieEffectImage;

    std::int32_t lastCount = 0;
    bool isInZombieSkillEff = false;
    float zombieDamageDt = 0.0f;

    void ResetData(LevelType mode);
    void UpdateLevelModeUI(LevelType mode);
    void UpdateZombieCountDown(std::int32_t n);
    void ZombieSkill2DEffect();
    void ShowlightningEff();
    void SetActive(bool able);

    // A fraction as a whole percentage ("50%"), rounded half to even.
    static std::string Percent(float fraction);

private:
    void RefreshKill();
    void RefreshArena();
    void RefreshElimination();
    void RefreshZombie();
};

ENGINE_REFLECT(LevelInfoUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(killRoot, killSlider, KillCount, crownTxt, crownLight, crownGray, crownRoot,
                             pvpRoot, targetCount, targetTime, redCount, blueCount, zombieRoot,
                             zombieTargetTime, peopleCount, zombieCount, zombieAttackProgress, zombieModeUI,
                             zombieCountDowmUI, zombieAttackProgressUI, zombieImgUI, zombieCountdownTxt,
                             zombieEffectImage));
