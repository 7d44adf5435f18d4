/*
 * Fills the mode header from the shared battle data. ResetData picks the visible layout and clears
 * the zombie state; after that, every refresh reads the settlement and level data afresh and
 * overwrites the labels of the running mode. Between calls the code remembers only the previous
 * human count, which decides the attack bonus, and the state of the skill overlay.
 * ZombieSkill2DEffect starts that overlay, and ShowlightningEff has to be called every frame to
 * take it down again.
 */
#include "ui/hud/LevelInfoUI.h"

#include <algorithm>
#include <cmath>

#include "battle/data/BattleData.h"
#include "core/utils/Utils.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "ui/hud/HudWidgets.h"

using hud::SetText;
using hud::Show;

std::string LevelInfoUI::Percent(float fraction) {
    return std::to_string(static_cast<long long>(std::nearbyint(fraction * 100.0f))) + "%";
}

void LevelInfoUI::ResetData(LevelType mode) {
    Show(killRoot, mode == LevelType::Mission || mode == LevelType::Skyscraper);
    Show(pvpRoot, ModeData::IsPVP(mode) && mode != LevelType::PVPZombie);
    Show(zombieRoot, mode == LevelType::PVPZombie);
    isInZombieSkillEff = false;
    // Zero makes the first zombie refresh with any human left show no bonus, because the count
    // then looks as if it had risen.
    lastCount = 0;
    // The inner zombie widgets follow the battle data and not the mode argument, so both flags
    // must be set before this call.
    const bool zombieBattle = BattleData::Mode.IsPVPZombieMode;
    const bool playerIsZombie = BattleData::Settlement.PlayerIsZombie;
    Show(zombieCountDowmUI, zombieBattle && !playerIsZombie);
    Show(zombieAttackProgressUI, zombieBattle && !playerIsZombie);
    Show(zombieImgUI, zombieBattle && playerIsZombie);
    Show(zombieModeUI, zombieBattle);
    hud::Enable(zombieEffectImage, false);
}

// A mode without a case leaves all labels as they are.
void LevelInfoUI::UpdateLevelModeUI(LevelType mode) {
    switch (mode) {
        case LevelType::Mission:
        case LevelType::Skyscraper:
            RefreshKill();
            break;
        case LevelType::PVPMelee:
        case LevelType::PVPSniper:
        case LevelType::PVPTeam:
            RefreshArena();
            break;
        case LevelType::PVPElimination:
            RefreshElimination();
            break;
        case LevelType::PVPZombie:
            RefreshZombie();
            break;
        default:
            break;
    }
}

// LevelData must be set. A kill target of zero leaves the slider empty instead of dividing by
// zero.
void LevelInfoUI::RefreshKill() {
    const SettlementData& s = BattleData::Settlement;
    const std::int32_t target = BattleData::Mode.LevelData->killCount;
    SetText(KillCount, std::to_string(s.KillCount) + "/" + std::to_string(target));
    if (engine::Slider* slider = killSlider.Get())
        slider->set_value(target != 0 ? static_cast<float>(s.KillCount) / static_cast<float>(target) : 0.0f);
    SetText(crownTxt, Utils::GetCountDownFormat(s.PvpCountdown, false));
    Show(crownLight, s.PvpCountdown > 0);
    Show(crownGray, s.PvpCountdown <= 0);
}

void LevelInfoUI::RefreshArena() {
    const SettlementData& s = BattleData::Settlement;
    SetText(targetCount, std::to_string(BattleData::Mode.LevelData->killCount));
    SetText(targetTime, Utils::GetCountDownFormat(s.PvpCountdown, false));
    SetText(redCount, std::to_string(s.PvpTKillCount));
    SetText(blueCount, std::to_string(s.PvpCTKillCount));
}

// A side's survivors are its full size less the kills of the other side: with tCountMax 5 and
// PvpCTKillCount 2, red shows 3.
void LevelInfoUI::RefreshElimination() {
    const SettlementData& s = BattleData::Settlement;
    const LevelSingleData& level = *BattleData::Mode.LevelData;
    SetText(targetCount, std::to_string(level.killCount));
    SetText(targetTime, std::to_string(s.CTWinRound) + " : " + std::to_string(s.TWinRound));
    // Those left standing on each side.
    SetText(redCount, std::to_string(level.tCountMax - s.PvpCTKillCount));
    SetText(blueCount, std::to_string(level.ctCountMax - s.PvpTKillCount));
}

void LevelInfoUI::RefreshZombie() {
    const SettlementData& s = BattleData::Settlement;
    const std::int32_t people = s.ZombieModePersonCount;
    SetText(zombieTargetTime, Utils::GetCountDownFormat(s.PvpCountdown, false));
    SetText(peopleCount, std::to_string(people));
    SetText(zombieCount, std::to_string(kZombieArenaCombatants - people));
    // The zombies' attack bonus grows as the humans fall; a refresh that finds more humans than the last
    // one shows none.
    const float bonus = people > lastCount ? 0.0f : std::max((8 - people) * 0.5f, 0.0f);
    // Going from 8 humans to 7 gives (8 - 7) * 0.5, shown as "50%". A repeated refresh at 7 keeps
    // it, since only a higher count clears the bonus.
    SetText(zombieAttackProgress, Percent(bonus));
    lastCount = people;
}

void LevelInfoUI::UpdateZombieCountDown(std::int32_t n) {
    if (n > 0) {
        // The sound index is zero-based: a count of 3 plays counter 2 and the final 1 plays
        // counter 0.
        FPSBattleAudioControl::Instance()->PlayCounter(n - 1);
        Show(zombieCountDowmUI, true);
        SetText(zombieCountdownTxt, std::to_string(n));
    } else {
        Show(zombieCountDowmUI, false);
    }
}

void LevelInfoUI::ZombieSkill2DEffect() {
    hud::Enable(zombieEffectImage, true);
    // Restarting the clock gives a second hit during the overlay the full duration again.
    zombieDamageDt = 0.0f;
    isInZombieSkillEff = true;
}

void LevelInfoUI::ShowlightningEff() {
    if (!isInZombieSkillEff) return;
    zombieDamageDt += engine::Time::deltaTime();
    if (zombieDamageDt > kSkillEffectSeconds) {
        hud::Enable(zombieEffectImage, false);
        isInZombieSkillEff = false;
    }
}

void LevelInfoUI::SetActive(bool /*able*/) {}
