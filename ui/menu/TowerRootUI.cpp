/*
 * Fills the tower panel's texts and runs its countdown. InitUI and UnInit bracket the time it is
 * in use: isUpdate lets Update work, and wired_ keeps the award button's listener single. Update
 * derives the remaining seconds anew from the profile each time, so no running counter can drift.
 */
#include "ui/menu/TowerRootUI.h"

#include "core/text/StrExt.h"
#include "core/utils/Utils.h"
#include "data/global/Global.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "flow/ui/FPSUIControl.h"
#include "ui/hud/HudWidgets.h"

namespace {
// The text of the tower panel's floor line: "{0}" the coloured floor, "{1}" the top floor.
constexpr std::int32_t kFloorTextID = 1223;
constexpr std::int64_t kSecondsPerDay = 86400;
const engine::Color32 kFloorColor{255, 0, 0, 255};
}  // namespace

void TowerRootUI::InitUI() {
    isUpdate = true;
    UpdateUI();
    // InitUI can be called again without UnInit; a second Add would open the awards twice per
    // click.
    if (!wired_) {
        if (engine::Button* b = awardBtn.Get())
            b->onClick.Add(engine::Bind(this, &TowerRootUI::ShowTowerAward));
        wired_ = true;
    }
}

void TowerRootUI::UnInit() {
    isUpdate = false;
    if (wired_) {
        if (engine::Button* b = awardBtn.Get())
            b->onClick.Remove(engine::Bind(this, &TowerRootUI::ShowTowerAward));
        wired_ = false;
    }
}

void TowerRootUI::UpdateUI() {
    const LocalData* profile = LocalData::Current();
    const GameConstDefine* consts = Global::constData();
    const std::int32_t floor = profile != nullptr ? profile->currFloor : 1;
    const std::int32_t top = consts != nullptr ? consts->TowerMaxLevel : 0;
    const std::string coloured =
        StrExt::Format("<color=#{0}>{1}</color>", Utils::ColorToHex(kFloorColor), floor);
    hud::SetText(currentFloor,
                 MultiLanguage::Instance().GetWord(kFloorTextID, coloured, std::to_string(top)));
    if (const LevelModeConfigData* mode = Global::GetFunData(LevelType::Skyscraper))
        hud::SetText(des, MultiLanguage::Instance().GetWord(mode->descLanguageID));
}

void TowerRootUI::ShowTowerAward() {
    FPSUIControl::Instance()->ShowTowerRewardUI();
}

void TowerRootUI::Update() {
    if (!isUpdate) return;
    LocalData* profile = LocalData::Current();
    const GameConstDefine* consts = Global::constData();
    if (profile == nullptr || consts == nullptr) return;
    // With TowerUpdateTime at 2 the turn lasts 172800 seconds; 100000 seconds after its start
    // 72800 are left. The cast comes before the multiplication so the product is 64-bit.
    lastTime = profile->firstClimbTowerTime +
               static_cast<std::int64_t>(consts->TowerUpdateTime) * kSecondsPerDay -
               Utils::GetTimeStamp(true);
    if (lastTime > 0) {
        hud::SetText(time, Utils::GetTimeString(static_cast<std::int32_t>(lastTime)));
        return;
    }
    // Zero left already turns the tower over. UpdateUI reads the floor from the profile, so it has
    // to follow the state change.
    profile->SetClimbTowerState();
    UpdateUI();
    profile->SaveTaskState();
}
