/*
 * Plays out the finding of opponents on two sets of cards, then hands control to a stored
 * callback. InitMatch has MatchData set up the battle, shuffles the player in among the allied
 * bots and fills the cards, and each bot card raises the shared MatchData::MatchBotTimeCurrent if
 * its own wait is longer. Startmatch has to follow the filling, because it turns that maximum into
 * the delay DelayStart waits out. Cards turn ready on their own routines; the screen relies on the
 * timing and does not ask them.
 */
#include "ui/menu/MatchUI.h"

#include <algorithm>
#include <utility>

#include "battle/match/MatchData.h"
#include "core/pool/PoolManager.h"
#include "core/tween/AnimationUtils.h"
#include "data/assets/PlayerInfo.h"
#include "data/global/Global.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "engine/math/Random.h"
#include "services/ads/AdManager.h"
#include "ui/hud/HudWidgets.h"

namespace {

const PlayerInfo* PlayerAsset() {
    const Global* boot = Global::instance();
    return boot != nullptr ? boot->playerData.get() : nullptr;
}

template <class Link>
void ShowLink(const engine::Weak<engine::Image>& image, const Link* link) {
    if (engine::Image* i = image.Get()) hud::SetSprite(*i, link != nullptr ? link->Get() : nullptr);
}

}  // namespace

// --- Card

void MatchItemUI::InitItem(bool isPlayer, const BotsDefine& itemData, bool isT) {
    // A card can be filled again, so the routines and clips of an earlier fill stop first;
    // otherwise an old Ready could mark the new entry as found too early.
    StopItem();
    itemInfo = itemData;
    isTItem = isT;
    randomWait = 0.0f;
    hud::SetText(tip, MultiLanguage::Instance().GetWord(MultiLanguage::Config().Matching));
    if (engine::CanvasGroup* g = aniGroup.Get()) g->alpha = 1.0f;
    StartLoadingAni();
    hud::ShowObject(playerImg, isPlayer);
    SetReady(isPlayer);
    if (engine::Text* t = nameTxt.Get()) {
        t->color = isPlayer ? playerNameColor : botNameColor;
        t->set_text(itemData.RobotName);
    }
    if (const PlayerInfo* info = PlayerAsset()) {
        ShowLink(iconImg, info->GetIcon(itemData.RobotIcon));
        ShowLink(levelImg, info->GetMilitiaryLevelIcon(itemData.Rank));
        ShowLink(countryImg, info->GetCountry(itemData.RobotCountry));
    }
    if (isPlayer) return;
    // The player's card has returned by now with randomWait at 0. Starting from 0, bot draws of
    // 1.2, 2.5 and 1.8 take the shared maximum to 1.2, 2.5 and 2.5.
    randomWait = engine::Random::Range(MatchData::MatchBotTimeMin, MatchData::MatchBotTimeMax);
    MatchData::MatchBotTimeCurrent = std::max(MatchData::MatchBotTimeCurrent, randomWait);
    aniCor_ = StartRoutine(Ready(randomWait));
}

engine::Routine MatchItemUI::Ready(float seconds) {
    co_await engine::Seconds{seconds};
    SetReady(true);
    if (engine::Animation* a = rootAni.Get()) a->Play(isTItem ? kRedClip : kBlueClip);
}

void MatchItemUI::SetReady(bool ready) {
    hud::Show(readyRoot, ready);
    hud::Show(loadRoot, !ready);
}

// The active flag of readyRoot is the state itself, so a card without that object reports false
// even after its wait.
bool MatchItemUI::isReady() const {
    const engine::SceneObject* r = readyRoot.Get();
    return r != nullptr && r->activeSelf();
}

void MatchItemUI::StartLoadingAni() {
    if (circleAni.Get() != nullptr)
        circleCor_ = StartRoutine(AnimationUtils::PlayAnimation(circleAni, kCircleClip, nullptr));
}

void MatchItemUI::StopLoadingAni() {
    StopItem();
}

void MatchItemUI::StopItem() {
    StopRoutine(aniCor_);
    StopRoutine(circleCor_);
    if (engine::Animation* a = rootAni.Get()) a->Stop();
    if (engine::Animation* a = circleAni.Get()) a->Stop();
}

void MatchItemUI::OnDisable() {
    StopItem();
}

// --- Screen

void MatchUI::Awake() {
    hud::SetText(title, MultiLanguage::Instance().GetWord(MultiLanguage::Config().Matching));
    hud::SetText(tip, MultiLanguage::Instance().GetWord(MultiLanguage::Config().MatchTip));
}

BotsDefine MatchUI::PlayerRecord() {
    BotsDefine player;
    if (const LocalData* profile = Global::localData()) {
        player.RobotName = profile->playerName;
        player.RobotIcon = profile->playerIcon;
        player.RobotCountry = profile->playerCountry;
        player.Rank = profile->GetMilitaryRank(profile->killCount);
    }
    return player;
}

void MatchUI::InitMatch(PVPMatchMode mode, SceneType map, LevelType modeType,
                        std::function<void(std::int32_t)> callback) {
    onStartPvp = std::move(callback);
    MatchData::InitData(mode, map, modeType);
    AdManager::SetBannerAdVisibled(false);

    blueInfos.clear();
    redInfos.clear();
    for (const auto& [name, row] : MatchData::ctBotsInfo) blueInfos.push_back(row);
    blueInfos.push_back(PlayerRecord());
    playerIndex = static_cast<std::int32_t>(blueInfos.size()) - 1;
    const auto count = static_cast<std::int32_t>(blueInfos.size());
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t j = engine::Random::Range(0, count);
        std::swap(blueInfos[static_cast<std::size_t>(i)], blueInfos[static_cast<std::size_t>(j)]);
        // The index follows the player's record through each swap: with the player at 4, i = 0 and
        // j = 4 move both to 0. The else matters, since a second independent test would match the
        // new index and undo the move.
        if (playerIndex == i) {
            playerIndex = j;
        } else if (playerIndex == j) {
            playerIndex = i;
        }
    }
    for (const auto& [name, row] : MatchData::tBotsInfo) redInfos.push_back(row);

    auto fill = [this](const std::vector<engine::Weak<MatchItemUI>>& cards,
                       const std::vector<BotsDefine>& infos, bool isT) {
        // Cards beyond the entries are switched off, and entries beyond the cards are not shown.
        // The isT test keeps a red card at the same position from being taken for the player's.
        for (std::size_t i = 0; i < cards.size(); ++i) {
            MatchItemUI* card = cards[i].Get();
            if (card == nullptr) continue;
            const bool used = i < infos.size();
            card->gameObject()->SetActive(used);
            if (used) card->InitItem(!isT && static_cast<std::int32_t>(i) == playerIndex, infos[i], isT);
        }
    };
    fill(blueItems, blueInfos, false);
    fill(redItems, redInfos, true);
    Startmatch();
}

void MatchUI::Startmatch() {
    if (uiAni.Get() != nullptr)
        aniCor_ = StartRoutine(AnimationUtils::PlayAnimation(uiAni, kOpenClip, nullptr));
    // A longest wait of 2.5 s and a MatchCompleteWaitTime of 1 s give 3.5 s to the versus clip;
    // the callback comes readyDelay after that.
    waitDelay = MatchData::MatchBotTimeCurrent + MatchData::MatchCompleteWaitTime;
    StopRoutine(dealyStartCor_);
    dealyStartCor_ = StartRoutine(DelayStart());
}

engine::Routine MatchUI::DelayStart() {
    co_await engine::Seconds{waitDelay};
    if (engine::Animation* a = uiAni.Get()) a->Play(kVersusClip);
    co_await engine::Seconds{readyDelay};
    // The callback moves to a local and the member is emptied before Stop pools the screen, so the
    // call needs nothing stored here. Without a profile it receives level 1.
    auto callback = std::move(onStartPvp);
    onStartPvp = nullptr;
    Stop();
    if (callback) {
        const LocalData* profile = Global::localData();
        callback(profile != nullptr ? profile->currLevel : 1);
    }
}

void MatchUI::Stop() {
    StopRoutine(dealyStartCor_);
    StopRoutine(aniCor_);
    if (engine::Animation* a = uiAni.Get()) a->Stop();
    PoolManager::ReleaseObject(gameObject());
}

void MatchUI::StopMatch() {
    onStartPvp = nullptr;
    Stop();
}
