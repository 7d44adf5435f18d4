/*
 * Turns the kill records of both sides into a ranked result screen. InitMathchRes runs InitData,
 * which pays the player, sorts all records together and splits them into matching lists of names
 * and scores, and then InitUI, which fills the fixed lines from those lists. InitUI also starts
 * the coroutine that swaps the result for the table. The two halves share matchRes and the lists,
 * so their order matters. OnNextCallback ends both stages early if need be, and leaves through the
 * stored callback.
 */
#include "ui/hud/MatchResUI.h"

#include <algorithm>
#include <utility>

#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/PoolManager.h"
#include "core/tween/AnimationUtils.h"
#include "data/global/GameData.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "data/wallet/IAPHandle.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/ui/FPSUIControl.h"
#include "services/ads/AdManager.h"
#include "ui/hud/HudWidgets.h"

namespace {

// A null link still reaches SetSprite, as a null sprite, rather than leaving the image untouched.
template <class Link>
void ShowLink(const engine::Weak<engine::Image>& image, const Link* link) {
    if (engine::Image* i = image.Get()) hud::SetSprite(*i, link != nullptr ? link->Get() : nullptr);
}

void Paint(const engine::Weak<engine::Text>& text, const engine::Color& color, std::string value) {
    if (engine::Text* t = text.Get()) {
        t->color = color;
        t->set_text(std::move(value));
    }
}

}  // namespace

// --- Line

void MatchResItemUI::InitItem(bool isPlayer, const BotsDefine& bot, const MatchKDData& record, bool isWin) {
    hud::ShowObject(playerImg, isPlayer);
    const engine::Color& nameColor = isPlayer ? playerColor : normalColor;
    // The player's counts use the highlight colour; for the others the side decides, T in
    // normalColor and CT in contentColor.
    const engine::Color& countColor = isPlayer ? playerColor : (record.isT ? normalColor : contentColor);
    Paint(nameTxt, nameColor, bot.RobotName);
    Paint(killTxt, countColor, hud::Digits(record.killCount));
    Paint(deadTxt, countColor, hud::Digits(record.deathCount));

    const BattleContent& content = BattleContent::Get();
    const PlayerInfo* info = content.Player();
    std::int32_t rank = bot.Rank;
    // InitData gives the player's row only a name, icon and country, so the rank is worked out
    // from the profile's kill count, or is 1 without a profile.
    if (isPlayer) {
        const LocalData* profile = content.Profile();
        rank = profile != nullptr ? profile->GetMilitaryRank(profile->killCount) : 1;
    }
    if (info != nullptr) {
        ShowLink(rankImg, info->GetMilitiaryLevelIcon(rank));
        ShowLink(iconImg, info->GetIcon(bot.RobotIcon));
        ShowLink(countryImg, info->GetCountry(bot.RobotCountry));
    }
    const std::shared_ptr<engine::Sprite> medals[] = {firstIcon, secondIcon, thridIcon};
    // Orders start at 1, hence the minus one below: order 2 takes secondIcon, while order 4 shows
    // the number instead of a medal.
    const bool medal = record.order >= 1 && record.order <= 3;
    hud::ShowObject(orderImg, medal);
    hud::ShowObject(orderText, !medal);
    if (medal) {
        if (engine::Image* i = orderImg.Get()) hud::SetSprite(*i, medals[record.order - 1]);
    } else {
        Paint(orderText, isPlayer ? playerColor : otherOrderColor, hud::Digits(record.order));
    }
    // isWin tells whether this line's own side won, so the same screen passes true for one side
    // and false for the other.
    gold = MatchData::GetRewardCoin(record, isWin);
    if (TextChangeAni* g = goldTxt.Get()) g->Init(gold, "");
}

// --- Screen

void MatchResUI::OnEnable() {
    // Each enable adds the handlers, so OnDisable must remove the same bindings; otherwise a
    // pooled screen would stack them and answer one click several times.
    if (engine::Button* b = nextBtn.Get()) b->onClick.Add(engine::Bind(this, &MatchResUI::OnNextCallback));
    if (engine::Button* b = getGoldBtn.Get()) b->onClick.Add(engine::Bind(this, &MatchResUI::OnGetGold));
}

void MatchResUI::OnDisable() {
    if (engine::Button* b = nextBtn.Get()) b->onClick.Remove(engine::Bind(this, &MatchResUI::OnNextCallback));
    if (engine::Button* b = getGoldBtn.Get()) b->onClick.Remove(engine::Bind(this, &MatchResUI::OnGetGold));
}

void MatchResUI::InitMathchRes(GameOverState state, GameOverCallback callback) {
    AdManager::SetBannerAdVisibled(false);
    onMatchResEnd = std::move(callback);
    InitData(state);
    InitUI();
}

void MatchResUI::InitData(GameOverState state) {
    pvpState = state;
    // Only CTWin counts as a win; every other state is settled as a failure.
    matchRes = state == GameOverState::CTWin ? LogLevelResult::win : LogLevelResult::failure;
    // The screen is reused from a pool, so rows of an earlier battle must go before new ones are
    // appended.
    blueInfos.clear();
    redInfos.clear();
    blueKDs.clear();
    redKDs.clear();
    allKDs.clear();
    playerLine = -1;
    isPresented = false;

    const LocalData* profile = BattleContent::Get().Profile();
    const std::string playerName = profile != nullptr ? profile->playerName : std::string();
    playerInfo = BotsDefine{};
    playerInfo.RobotName = playerName;
    if (profile != nullptr) {
        playerInfo.RobotIcon = profile->playerIcon;
        playerInfo.RobotCountry = profile->playerCountry;
    }
    playerKD = MatchKDData{};
    playerKD.name = playerName;
    playerKD.killCount = BattleData::Settlement.PvpPlayerKillCount;
    playerKD.deathCount = BattleData::Settlement.PlayerDeathCount;

    goldCount = MatchData::GetRewardCoin(playerKD, matchRes == LogLevelResult::win);
    IAPHandle::GetGold(goldCount, true, true);

    // The player's record is added separately, ahead of the two side tables.
    allKDs.push_back(playerKD);
    for (const auto& [name, kd] : MatchData::ctKDDatas) allKDs.push_back(kd);
    for (const auto& [name, kd] : MatchData::tKDDatas) allKDs.push_back(kd);
    // Ten kills with three deaths rank above ten with five, and both above eight with none.
    // Records equal in both counts come in no guaranteed order, since std::sort is not stable.
    std::sort(allKDs.begin(), allKDs.end(), [](const MatchKDData& a, const MatchKDData& b) {
        if (a.killCount != b.killCount) return a.killCount > b.killCount;
        return a.deathCount < b.deathCount;
    });
    // Orders run across both sides. If the player has 12 kills, a T bot 10 and a CT bot 7, they
    // get 1, 2 and 3; blue then holds 1 and 3, red holds 2, and playerLine is 0.
    for (std::size_t i = 0; i < allKDs.size(); ++i) {
        MatchKDData& kd = allKDs[i];
        kd.order = static_cast<std::int32_t>(i) + 1;
        // The name is tested before the side, so the player always lands in the blue list.
        // playerLine is taken before the push and is therefore the index of the new row.
        if (kd.name == playerName) {
            playerKD.order = kd.order;
            playerLine = static_cast<std::int32_t>(blueInfos.size());
            blueInfos.push_back(playerInfo);
            blueKDs.push_back(kd);
        } else if (kd.isT) {
            const BotsDefine* row = MatchData::tBotsInfo.Find(kd.name);
            // A bot without a definition gets an empty one, because the info and score lists are
            // read with the same index and must stay equally long.
            redInfos.push_back(row != nullptr ? *row : BotsDefine{});
            redKDs.push_back(kd);
        } else {
            const BotsDefine* row = MatchData::ctBotsInfo.Find(kd.name);
            blueInfos.push_back(row != nullptr ? *row : BotsDefine{});
            blueKDs.push_back(kd);
        }
    }
    BattleData::SettlementData(matchRes, 0, false);
}

void MatchResUI::InitUI() {
    const PlayerInfo* info = BattleContent::Get().Player();
    const LevelModeConfigData* mode = info != nullptr ? info->GetFunData(BattleData::Mode.playMode) : nullptr;
    // Modes without this function leave the two totals untouched. Elimination shows rounds won,
    // the others kills.
    if (mode != nullptr && mode->IsEnable(ModeFunctionType::ResEnableTotalInfo)) {
        const SettlementData& s = BattleData::Settlement;
        const bool rounds = BattleData::Mode.playMode == LevelType::PVPElimination;
        hud::SetText(ctCountTxt, hud::Digits(rounds ? s.CTWinRound : s.PvpCTKillCount));
        hud::SetText(tCountTxt, hud::Digits(rounds ? s.TWinRound : s.PvpTKillCount));
    }
    const bool win = matchRes == LogLevelResult::win;
    if (mode != nullptr) {
        const std::string text =
            MultiLanguage::Instance().GetWord(win ? mode->winLanguageID : mode->loseLanguageID);
        const engine::Color& color = win ? mode->winTxtColor : mode->loseTxtColor;
        Paint(tipResTxt, color, text);
        hud::SetText(matchResTxt, text);
        if (engine::Image* top = topImg.Get()) top->color = color;
    }
    const MultiLanguageID& ids = MultiLanguage::Config();
    hud::SetText(ctKillTxt, MultiLanguage::Instance().GetWord(ids.Kill));
    hud::SetText(ctDieTxt, MultiLanguage::Instance().GetWord(ids.Dead));
    hud::SetText(ctGoldTxt, MultiLanguage::Instance().GetWord(ids.Gold));

    // Lines without a combatant are hidden, and combatants beyond the last line are not shown: six
    // ranked rows on five lines drop the lowest.
    auto fill = [](const std::vector<engine::Weak<MatchResItemUI>>& lines,
                   const std::vector<BotsDefine>& infos, const std::vector<MatchKDData>& kds,
                   std::int32_t player, bool sideWon) {
        for (std::size_t k = 0; k < lines.size(); ++k) {
            MatchResItemUI* line = lines[k].Get();
            if (line == nullptr) continue;
            const bool used = k < infos.size();
            line->gameObject()->SetActive(used);
            if (used) line->InitItem(static_cast<std::int32_t>(k) == player, infos[k], kds[k], sideWon);
        }
    };
    fill(blueItems, blueInfos, blueKDs, playerLine, win);
    // Minus one matches no index, so no red line is drawn as the player's.
    fill(redItems, redInfos, redKDs, -1, !win);

    hud::Show(step1Obj, true);
    hud::Show(step2Obj, false);
    if (rootAni.Get() != nullptr)
        stepCor_ = StartRoutine(AnimationUtils::PlayAnimation(rootAni, kStep1Clip, nullptr));
    // Stops a switch still pending from an earlier showing, so that only one can bring up the
    // table.
    StopRoutine(delayShowKdCor_);
    delayShowKdCor_ = StartRoutine(OnShowKDInfo());
}

engine::Routine MatchResUI::OnShowKDInfo() {
    co_await engine::Seconds{kShowKdAfter};
    // The first clip's routine must end before the second starts on the same animation component.
    StopRoutine(stepCor_);
    if (rootAni.Get() != nullptr)
        stepCor_ = StartRoutine(AnimationUtils::PlayAnimation(rootAni, kStep2Clip, nullptr));
    PlayResClip();
    hud::Show(step1Obj, false);
    hud::Show(step2Obj, true);
    isPresented = true;
}

// Both routines are stopped before the release; a pending one could otherwise switch stages on a
// pooled screen. The callback and state are taken out first, as the object belongs to the pool
// once released, and the callback runs last so that it can open other screens.
void MatchResUI::OnNextCallback() {
    StopRoutine(stepCor_);
    StopRoutine(delayShowKdCor_);
    if (engine::Animation* a = rootAni.Get()) a->Stop();
    auto callback = std::move(onMatchResEnd);
    onMatchResEnd = nullptr;
    const GameOverState state = pvpState;
    PoolManager::ReleaseObject(gameObject());
    if (callback) callback(state);
}

void MatchResUI::OnGetGold() {
    IRewardAdConfirmUI* confirm = FPSUIControl::Instance()->ShowConfirmUI();
    if (confirm == nullptr) return;
    // The confirmation may close after this screen is gone; the weak reference then turns the
    // answer into a no-op. It is attached before GetGold starts the offer, so no result is missed.
    confirm->onClose = [self = engine::Weak<MatchResUI>(this)](bool succ) {
        if (self) self->OnGetGoldEnd(succ);
    };
    confirm->GetGold(GameData::WatchAdGetGoldValue, false);
}

// An offer that did not succeed pays nothing and sends no event.
void MatchResUI::OnGetGoldEnd(bool succ) {
    if (!succ) return;
    IAPHandle::GetGold(GameData::WatchAdGetGoldValue, true, true);
    bz_GlobalEvent<bool, bool>::Send(EventData::MAIN_UpdateGold, true, true);
}

// Sends the same gold update as a completed offer, but pays nothing.
void MatchResUI::OnAniEnd() {
    bz_GlobalEvent<bool, bool>::Send(EventData::MAIN_UpdateGold, true, true);
}

// Besides the clip event, OnShowKDInfo calls this when the table appears.
void MatchResUI::PlayResClip() {
    FPSBattleAudioControl::Instance()->PlayUISound(UIAudioClipType::Star);
}
