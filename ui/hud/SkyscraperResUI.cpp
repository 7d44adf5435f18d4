/*
 * Presents the outcome of a tower floor, fills its rewards and reports the player's choice.
 * ResetData stores the callback and state, sets the title, floor line and reward row from the
 * profile, and then settles the battle. The three buttons all end in Close, differing only in the
 * state they report.
 */
#include "ui/hud/SkyscraperResUI.h"

#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "core/pool/PoolManager.h"
#include "core/text/StrExt.h"
#include "core/utils/Utils.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "ui/hud/HudWidgets.h"

void SkyscraperResUI::OnEnable() {
    if (engine::Button* b = backBtn.Get()) b->onClick.Add(engine::Bind(this, &SkyscraperResUI::OnBack));
    if (engine::Button* b = nextBtn.Get()) b->onClick.Add(engine::Bind(this, &SkyscraperResUI::OnNext));
    if (engine::Button* b = relplayBtn.Get()) b->onClick.Add(engine::Bind(this, &SkyscraperResUI::OnReplay));
    if (GoldRootUI* gold = goldRootUI.Get()) gold->SetAddedButtonState(false);
}

void SkyscraperResUI::OnDisable() {
    if (engine::Button* b = backBtn.Get()) b->onClick.Remove(engine::Bind(this, &SkyscraperResUI::OnBack));
    if (engine::Button* b = nextBtn.Get()) b->onClick.Remove(engine::Bind(this, &SkyscraperResUI::OnNext));
    if (engine::Button* b = relplayBtn.Get())
        b->onClick.Remove(engine::Bind(this, &SkyscraperResUI::OnReplay));
    // Drops the callback so that a disabled screen does not keep its captures alive or call it
    // after reuse.
    closeCallback = nullptr;
}

void SkyscraperResUI::ResetData(GameOverState state, GameOverCallback callback) {
    closeCallback = std::move(callback);
    overState = state;
    // Any state other than CTWin is treated as a loss.
    const bool win = state == GameOverState::CTWin;
    hud::ShowObject(nextBtn, win);
    hud::ShowObject(relplayBtn, !win);

    const BattleContent& content = BattleContent::Get();
    const PlayerInfo* player = content.Player();
    // Without a player or its Skyscraper data the title keeps its former text and colour.
    if (const LevelModeConfigData* mode =
            player != nullptr ? player->GetFunData(LevelType::Skyscraper) : nullptr) {
        if (engine::Text* t = titleTxt.Get()) {
            t->color = win ? mode->winTxtColor : mode->loseTxtColor;
            t->set_text(MultiLanguage::Instance().GetWord(win ? mode->winLanguageID : mode->loseLanguageID));
        }
    }
    const LocalData* profile = content.Profile();
    const std::int32_t floor = profile != nullptr ? profile->currFloor : 0;
    // The floor number is wrapped in a rich-text colour tag first, then goes in as the first
    // argument of the translated line; the tower's highest floor is the second.
    const std::string red =
        StrExt::Format("<color=#{0}>{1}</color>", Utils::ColorToHex(engine::Color32(255, 0, 0, 255)), floor);
    hud::SetText(floorTxt, StrExt::Format(MultiLanguage::Instance().GetWord(kFloorTextID), red,
                                          content.constData().TowerMaxLevel));
    SetAwardState(win);
    BattleData::SettlementData(win ? LogLevelResult::win : LogLevelResult::failure, 0, false);
}

// Reads currFloor and currentTurn straight from the profile, so it has to run before anything that
// advances them.
void SkyscraperResUI::SetAwardState(bool win) {
    const BattleContent& content = BattleContent::Get();
    const LocalData* profile = content.Profile();
    const TowerRewardDefine* row =
        profile != nullptr ? content.Tables().GetTowerRewardByID(profile->currFloor) : nullptr;
    const std::vector<GoodsType>* goods = nullptr;
    const std::vector<std::int32_t>* values = nullptr;
    if (row != nullptr) {
        // The turn picks one pair of lists from the floor's row: turn 2 takes Round2Rewards with
        // Round2Values. A turn outside 1 to 3 leaves both pointers null.
        switch (profile->climbTowerState.currentTurn) {
            case 1:
                goods = &row->Round1Rewards;
                values = &row->Round1Values;
                break;
            case 2:
                goods = &row->Round2Rewards;
                values = &row->Round2Values;
                break;
            case 3:
                goods = &row->Round3Rewards;
                values = &row->Round3Values;
                break;
            default:
                break;
        }
    }
    // Named empty lists let both sides of the conditionals below be references, so the table's
    // vectors are not copied; a temporary there would force a copy.
    static const std::vector<GoodsType> noGoods;
    static const std::vector<std::int32_t> noValues;
    AwardIcon::FillRow(icons, goods != nullptr ? *goods : noGoods, values != nullptr ? *values : noValues,
                       true, win, win);
}

// The callback is moved to a local and the member cleared before the call, so a second press finds
// nothing to report. It runs before the release, while the screen is still in use.
void SkyscraperResUI::Close(GameOverState report) {
    auto callback = std::move(closeCallback);
    closeCallback = nullptr;
    if (callback) callback(report);
    PoolManager::ReleaseObject(gameObject());
}

// Back passes on the state given to ResetData; next and replay report a request in its place.
void SkyscraperResUI::OnBack() {
    Close(overState);
}

void SkyscraperResUI::OnNext() {
    Close(GameOverState::NextLevel);
}

void SkyscraperResUI::OnReplay() {
    Close(GameOverState::SettingReplay);
}
