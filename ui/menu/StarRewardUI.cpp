/*
 * Turns the profile's season record and the config tables into list items, and runs the season
 * clock. InitUI builds currentData from both sources, then hands it to the scroll list together
 * with the callbacks through which the cells report claims and finished clips. Those callbacks
 * edit or rebuild currentData and push it again, so the cells are fed from this one copy. Update
 * counts the season down and, at its end, repeats the same rebuild for the season the profile has
 * moved to. InitData has to run before UpdateScrollView, which reads the items and jumpIndex it
 * leaves behind.
 */
#include "ui/menu/StarRewardUI.h"

#include <algorithm>

#include "battle/content/BattleContent.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/PoolManager.h"
#include "core/text/StrExt.h"
#include "core/utils/Utils.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "data/task/FPSTaskControl.h"
#include "services/ads/AdManager.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/MenuWidgets.h"

namespace {
constexpr std::int64_t kDay = 86400;
constexpr int kBigAwardAhead = 3;

LocalData* Profile() {
    return BattleContent::Get().Profile();
}

const StarRewardDefine* Season(std::int32_t id) {
    return BattleContent::Get().Tables().GetStarRewardByID(id);
}

const GoodsConfigDefine* Goods(GoodsType type) {
    return BattleContent::Get().Tables().GetGoodsConfigByID(static_cast<std::int32_t>(type));
}

// Yields a default value past the end, so a config or claim list shorter than FreeItemID reads as
// zero or not received instead of out of bounds.
template <class T>
T At(const std::vector<T>& list, std::size_t i) {
    return i < list.size() ? list[i] : T{};
}

std::string TwoDigits(std::int64_t v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}
}  // namespace

// Only the hours are padded and partial hours are dropped: 90000 seconds gives "1d 01h", 18000
// gives "05h", and anything under an hour gives "00h".
std::string StarRewardUI::LeftText(std::int64_t left) {
    if (left >= kDay)
        return StrExt::Format("{0}d {1}h", std::to_string(left / kDay), TwoDigits((left % kDay) / 3600));
    return StrExt::Format("{0}h", TwoDigits(left / 3600));
}

void StarRewardUI::Awake() {
    hud::SetText(title, MultiLanguage::Instance().GetWord(MultiLanguage::Config().StarReward));
    menu::Wire(true, closeBtn, &engine::Button::onClick, engine::Bind(this, &StarRewardUI::OnCloseUI));
    if (StarRewardScrollView* list = starRewardScrollView.Get())
        list->OnPositionIndexChanged = [self = engine::Weak<StarRewardUI>(this)](int index) {
            if (self) self->SetBigAward(index);
        };
    SetTime();
}

void StarRewardUI::OnDestroy() {
    menu::Wire(false, closeBtn, &engine::Button::onClick, engine::Bind(this, &StarRewardUI::OnCloseUI));
}

// Caches the season's start and length for Update, so it must run again whenever the profile
// changes season. An unknown season gets length 0; without a profile the old values stay.
void StarRewardUI::SetTime() {
    const LocalData* profile = Profile();
    if (profile == nullptr) return;
    lastTime = profile->firstStarRewardTime;
    const StarRewardDefine* season = Season(profile->starRewardState.currentIndex);
    totalTime = season != nullptr ? static_cast<std::int64_t>(season->Duration) * kDay : 0;
}

void StarRewardUI::InitUI(bool isUnlockNewItem) {
    AdManager::SetBannerAdVisibled(false);
    s_isUpdate = true;
    // Must be set before InitData, which uses it to choose the selected item and then clears it.
    isPlayAni = isUnlockNewItem;
    InitData();
    UpdateScrollView();
}

void StarRewardUI::InitData() {
    currentData.clear();
    bigAwardData.clear();
    const LocalData* profile = Profile();
    const StarRewardDefine* season =
        profile != nullptr ? Season(profile->starRewardState.currentIndex) : nullptr;
    if (season == nullptr) {
        // Drops the pending unlock clip too, so it can't play on a later rebuild.
        isPlayAni = false;
        return;
    }
    const StarRewardState& state = profile->starRewardState;
    // Holds the stars left after paying for the earlier items, because ItemStars are costs per
    // item and not running totals. With 25 stars and costs of 10, 10 and 10, the items see 25, 15
    // and 5: two are unlocked and the third shows 5 of 10.
    std::int32_t stars = state.CurrentStarCount;
    const std::size_t count = season->FreeItemID.size();
    for (std::size_t i = 0; i < count; ++i) {
        StarRewardItemData item;
        item.freeItemID = At(season->FreeItemID, i);
        item.freeItemCount = At(season->FreeItemCount, i);
        item.ADItemID = At(season->ADItemID, i);
        item.ADItemCount = At(season->ADItemCount, i);
        item.unlockStarCount = At(season->ItemStars, i);
        item.unlocked = stars >= item.unlockStarCount;
        item.freeItemReceived = At(state.freeAwardState, i);
        item.ADItemReceived = At(state.adAwardState, i);
        const auto index = static_cast<std::int32_t>(i);
        if (i == 0 && !item.unlocked) {
            item.isSelect = true;
            item.isShowStar = true;
            item.currentStarCount = stars;
            jumpIndex = 0;
        } else if (i > 0 && !item.unlocked && currentData.back().unlocked) {
            // This is the first locked item after an unlocked one, the one being worked towards.
            // One item is appended per pass, so back() is item i - 1.
            item.isShowStar = true;
            item.currentStarCount = stars;
            jumpIndex = index;
            StarRewardItemData& previous = currentData.back();
            // The unlock clip plays only if neither bundle of the previous item was claimed. That
            // item then holds the selection until OnUnlockAniEnd passes it on to this one.
            if (isPlayAni && !previous.freeItemReceived && !previous.ADItemReceived) {
                previous.isPlayUnlockAni = true;
                previous.isSelect = true;
                jumpIndex = index - 1;
            } else {
                item.isSelect = true;
            }
        }
        item.index = index;
        currentData.push_back(item);
        const StarRewardItemDefine* ad = BattleContent::Get().Tables().GetStarRewardItemByID(item.ADItemID);
        if (ad != nullptr && ad->Rewards.size() == 1) {
            const GoodsConfigDefine* goods = Goods(ad->Rewards.front());
            // A big award is an advertisement bundle whose single reward is a weapon. The copy is
            // taken after index is set, since SetBigAward searches by it.
            if (goods != nullptr && goods->Type == GoodsClassType::Weapon) bigAwardData.push_back(item);
        }
        stars -= item.unlockStarCount;
    }
    // The request is used once, so the rebuild after a claim doesn't ask for the clip again.
    isPlayAni = false;
}

void StarRewardUI::NewContents() {
    if (StarRewardScrollView* list = starRewardScrollView.Get()) list->UpdateContents(currentData);
}

void StarRewardUI::UpdateScrollView() {
    StarRewardScrollView* list = starRewardScrollView.Get();
    if (list == nullptr) return;
    list->UpdateContents(currentData);
    engine::Weak<StarRewardUI> self(this);
    StarRewardContext& c = list->context;
    c.OnGoldRewardGet = [self](bool ok) {
        if (self && ok) self->RefreshAfterClaim();
    };
    c.OnADRewardGet = [self](bool ok) {
        if (self && ok) self->RefreshAfterClaim();
    };
    c.OnRewardAniEnd = [self](int i) {
        if (self) self->OnUnlockAniEnd(i);
    };
    c.OnNewLocked = [self](int i) {
        // The index comes back from a cell after a clip, and currentData may have been rebuilt
        // since, so it is checked against the current size.
        if (!self || i < 0 || static_cast<std::size_t>(i) >= self->currentData.size()) return;
        self->currentData[static_cast<std::size_t>(i)].isPlayNewSelect = false;
        if (StarRewardScrollView* l = self->starRewardScrollView.Get()) {
            l->UpdateContents(self->currentData);
            l->Refresh();
        }
    };
    c.OnShowButton = [self](int i) {
        if (!self || i < 0 || static_cast<std::size_t>(i) >= self->currentData.size()) return;
        self->currentData[static_cast<std::size_t>(i)].isPlayButtonShow = false;
        self->NewContents();
    };
    list->onSelectionChanged = [self](int) {
        if (self) self->NewContents();
    };
    if (list->UpdateSelection(jumpIndex)) list->Refresh();
    list->JumpTo(jumpIndex, 0.5f);
    list->Refresh();
    // Fills the award panel for the starting position without waiting for the list to report one.
    SetBigAward(jumpIndex);
}

void StarRewardUI::SetBigAward(int index) {
    // The upper bound is the size itself, which keeps the range valid (0 to 0) when the list is
    // empty.
    const int clamped = std::clamp(index, 0, static_cast<int>(currentData.size()));
    const StarRewardItemData* next = nullptr;
    for (const StarRewardItemData& item : bigAwardData) {
        // Items were added in rising index order, so the first match is the nearest. Centred on 4,
        // the search takes the first weapon at index 7 or later, and index 7 is shown as level 8.
        // With no match the panel keeps its content.
        if (item.index >= clamped + kBigAwardAhead) {
            next = &item;
            break;
        }
    }
    if (next == nullptr) return;
    const Config& tables = BattleContent::Get().Tables();
    FPSTaskControl* task = FPSTaskControl::Instance();
    if (const StarRewardItemDefine* ad = tables.GetStarRewardItemByID(next->ADItemID);
        ad != nullptr && !ad->Rewards.empty())
        if (engine::Image* i = weaponIcon.Get())
            hud::SetSprite(*i, task->GetSpriteByGoodsType(ad->Rewards.front()).Get());
    hud::SetText(freeItemCount, hud::Digits(next->freeItemCount));
    if (const StarRewardItemDefine* free = tables.GetStarRewardItemByID(next->freeItemID);
        free != nullptr && !free->Rewards.empty()) {
        const GoodsType type = free->Rewards.front();
        const GoodsConfigDefine* goods = Goods(type);
        if (engine::Image* i = freeIcon.Get())
            hud::SetSprite(*i, goods != nullptr && goods->Type == GoodsClassType::Gold
                                   ? goldIcon
                                   : task->GetSpriteByGoodsType(type).Get());
    }
    hud::SetText(levelCount, hud::Digits(next->index + 1));
}

void StarRewardUI::Update() {
    if (!s_isUpdate) return;
    const std::int64_t left = lastTime + totalTime - Utils::GetTimeStamp(true);
    leftTime = left;
    // Zero still counts as running; the season ends once the remainder is negative.
    if (left >= 0) {
        currentLeftTime = LeftText(left);
        hud::SetText(time, currentLeftTime);
        return;
    }
    // Stops the clock first, so after the last season the closing text is set once and stays until
    // InitUI starts the clock again.
    s_isUpdate = false;
    LocalData* profile = Profile();
    const auto seasons = static_cast<std::int32_t>(BattleContent::Get().Tables().StarReward.size());
    if (profile == nullptr || profile->starRewardState.currentIndex == seasons) {
        hud::SetText(time, kLastSeasonText);
        return;
    }
    profile->SetStarRewardState(false);
    // Has to follow the profile's change of season, as it reads the new index and start time.
    SetTime();
    AdManager::SetBannerAdVisibled(false);
    s_isUpdate = true;
    isPlayAni = false;
    InitData();
    UpdateScrollView();
}

// Rereads the claim flags and pushes the items without UpdateScrollView, so the list doesn't jump
// after a claim. The check for a finished season comes last.
void StarRewardUI::RefreshAfterClaim() {
    InitData();
    NewContents();
    UpdateActivity();
}

void StarRewardUI::UpdateActivity() {
    LocalData* profile = Profile();
    if (profile == nullptr || !profile->starRewardState.HasGotAllReward()) return;
    StartNextSeason();
}

// Expects a profile; UpdateActivity, its only caller here, has already checked for one.
void StarRewardUI::StartNextSeason() {
    LocalData* profile = Profile();
    profile->SetStarRewardState(true);
    profile->SaveStarAwardState();
    SetTime();
    AdManager::SetBannerAdVisibled(false);
    s_isUpdate = true;
    isPlayAni = false;
    InitData();
    UpdateScrollView();
}

// Hands the selection from the unlocked item to the next one and asks for that item's appear clip;
// OnNewLocked clears that flag when the clip ends.
void StarRewardUI::OnUnlockAniEnd(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= currentData.size()) return;
    StarRewardItemData& done = currentData[static_cast<std::size_t>(index)];
    done.isPlayUnlockAni = false;
    done.isSelect = false;
    if (static_cast<std::size_t>(index) + 1 < currentData.size()) {
        StarRewardItemData& next = currentData[static_cast<std::size_t>(index) + 1];
        next.isSelect = true;
        next.isPlayNewSelect = true;
    }
    NewContents();
    StarRewardScrollView* list = starRewardScrollView.Get();
    if (list == nullptr) return;
    // The list stays where it is for items 0 and 1; from index 2 it moves on, so 2 jumps to 3.
    if (index > 1) list->JumpTo(index + 1, 0.5f);
    list->Refresh();
}

void StarRewardUI::OnCloseUI() {
    s_isUpdate = false;
    bz_GlobalEvent<>::Send(EventData::MAIN_UpdateFunction);
    // The callback is moved out and the member emptied before the call, so closing again from
    // inside it can't run it twice.
    if (auto close = std::move(onClose)) {
        onClose = nullptr;
        close();
    }
    // Comes last, because the object goes back to the pool here and may be reused.
    PoolManager::ReleaseObject(gameObject());
}
