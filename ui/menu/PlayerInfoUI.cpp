/*
 * Shows the player's profile, rank progress and rank rewards, all read from the stored profile.
 * InitUI builds the screen, and InitData must come first because the reward list is drawn from
 * currentDatas and jumpIndex. Two paths lead back here afterwards: a claim reported by the list
 * updates its row in OnReciveAward, and closing the profile editor redraws the player's details.
 * The rank is computed from killCount each time it is shown.
 */
#include "ui/menu/PlayerInfoUI.h"

#include "battle/content/BattleContent.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/PoolManager.h"
#include "core/text/StrExt.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "flow/ui/FPSUIControl.h"
#include "services/ads/AdManager.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/MenuWidgets.h"
#include "ui/menu/PlayerProfileView.h"

namespace {
constexpr float kScrollSeconds = 0.3f;
constexpr float kCentred = 0.5f;

LocalData* Profile() {
    return BattleContent::Get().Profile();
}

// Shows the name in the field as typed, markup included.
void ShowNameIn(const engine::Weak<engine::InputField>& field, const std::string& name) {
    engine::InputField* f = field.Get();
    if (f == nullptr) return;
    if (engine::Text* t = f->textComponent.Get()) t->supportRichText = false;
    f->SetTextWithoutNotify(name);
}
}  // namespace

void PlayerInfoUI::OnEnable() {
    AdManager::SetBannerAdVisibled(false);
    if (const LocalData* profile = Profile()) {
        playerName = profile->playerName;
        selectCountry = profile->playerCountry;
        selectPlayerIcon = profile->playerIcon;
    }
    menu::Wire(true, changeNameInput, &engine::InputField::onEndEdit,
               engine::Bind(this, &PlayerInfoUI::OnChangeName));
    menu::Wire(true, closeBtn, &engine::Button::onClick, engine::Bind(this, &PlayerInfoUI::CommonClose));
    // The list keeps this callback until OnDisable replaces it with an empty one; the weak handle
    // covers a screen that is gone by then.
    if (MilitaryRankAwardUIScrollView* list = militaryRankAwardUIScrollView.Get())
        list->OnRewardGet([self = engine::Weak<PlayerInfoUI>(this)](int p) {
            if (self) self->OnReciveAward(p);
        });
    menu::Wire(true, infoButton, &engine::Button::onClick, engine::Bind(this, &PlayerInfoUI::OnClickInfo));
}

// Undoes the list callback and the info button; the name field and the close button are detached
// in CommonClose.
void PlayerInfoUI::OnDisable() {
    if (MilitaryRankAwardUIScrollView* list = militaryRankAwardUIScrollView.Get()) list->OnRewardGet(nullptr);
    menu::Wire(false, infoButton, &engine::Button::onClick, engine::Bind(this, &PlayerInfoUI::OnClickInfo));
}

void PlayerInfoUI::InitUI() {
    InitData();
    ShowRewardUI();
    ShowPlayerInfoUI();
    ShowRankLevelUI();
}

void PlayerInfoUI::InitData() {
    currentDatas.clear();
    const LocalData* profile = Profile();
    const auto& rows = BattleContent::Get().Tables().MilitaryRank;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const MilitaryRankDefine& row = rows[k];
        // Rows without rewards are left out, so a position in currentDatas is not a table
        // position. With only the first row empty, table position 1 becomes list position 0.
        if (row.RewardTyps.empty()) continue;
        MilitaryRankAwardUIItemData entry;
        // The table position is also the key of the award states, so it is kept in the entry.
        entry.level = static_cast<std::int32_t>(k);
        entry.goodsType = row.RewardTyps;
        entry.goodsCount = row.RewardValues;
        if (profile != nullptr) {
            const auto& states = profile->militaryRankAwardState.awardState;
            // A rank with no stored state keeps the default 0, not yet reached.
            if (auto it = states.find(entry.level); it != states.end()) entry.state = it->second;
        }
        // The row after the last claimed one: list positions run one behind table positions.
        if (entry.state == -1) jumpIndex = entry.level;
        currentDatas.push_back(std::move(entry));
    }
}

void PlayerInfoUI::ShowRewardUI() {
    MilitaryRankAwardUIScrollView* list = militaryRankAwardUIScrollView.Get();
    if (list == nullptr) return;
    // The rows must be in the list before it can select one and scroll to it.
    list->UpdateContents(currentDatas);
    // With table positions 1 and 2 claimed, jumpIndex is 2, and list position 2 holds table
    // position 3, the next reward. The list is redrawn only if the selection changed.
    if (list->UpdateSelection(jumpIndex)) list->Refresh();
    list->ScrollTo(jumpIndex, kScrollSeconds, kCentred, engine::Ease::InOutQuint);
}

void PlayerInfoUI::ShowPlayerInfoUI() {
    const LocalData* profile = Profile();
    if (profile == nullptr) return;
    // Taken from the profile and not from the fields filled in OnEnable, because the editor saves
    // its changes there.
    if (engine::Image* i = headImg.Get()) i->sprite = PlayerProfileView::Avatar(profile->playerIcon);
    if (engine::Image* i = countryImg.Get()) i->sprite = PlayerProfileView::Flag(profile->playerCountry);
    if (engine::Image* i = levelImage.Get())
        hud::SetSprite(*i, PlayerProfileView::RankIcon(profile->GetMilitaryRank(profile->killCount)));
    ShowNameIn(changeNameInput, profile->playerName);
}

void PlayerInfoUI::ShowRankLevelUI() {
    const LocalData* profile = Profile();
    if (profile == nullptr) return;
    const auto& rows = BattleContent::Get().Tables().MilitaryRank;
    const auto n = static_cast<std::int32_t>(rows.size());
    const std::int32_t r = profile->GetMilitaryRank(profile->killCount);
    if (engine::Image* i = level1Image.Get()) hud::SetSprite(*i, PlayerProfileView::RankIcon(r));
    if (engine::Image* i = level2Image.Get()) hud::SetSprite(*i, PlayerProfileView::RankIcon(r + 1));
    hud::SetText(level1Text, StrExt::Format("Lv.{0}", r));
    // At the top rank both labels show the same number: with 20 ranks and r at 20, each reads
    // Lv.20.
    hud::SetText(level2Text, StrExt::Format("Lv.{0}", std::min(r + 1, n)));
    const MilitaryRankDefine* row = nullptr;
    // Matched by ID, so the lookup does not depend on the order of the rows.
    for (const MilitaryRankDefine& candidate : rows)
        if (candidate.ID == r) row = &candidate;
    // The row must exist and have a positive ExpNext, as it is the divisor below. The top rank
    // goes to the other branch and shows a full bar.
    if (r < n && row != nullptr && row->ExpNext > 0) {
        // Progress counts from the start of the current rank: with 65 kills, ExpTotal 50 and
        // ExpNext 30, the text is 15/30 and the bar stands at half.
        const std::int32_t into = profile->killCount - row->ExpTotal;
        if (engine::Slider* s = levelProgress.Get())
            s->SetValueWithoutNotify(static_cast<float>(into) / static_cast<float>(row->ExpNext));
        hud::SetText(sliderText, StrExt::Format("{0}/{1}", into, row->ExpNext));
    } else {
        if (engine::Slider* s = levelProgress.Get()) s->SetValueWithoutNotify(1.0f);
        hud::SetText(sliderText, "0/0");
    }
}

void PlayerInfoUI::OnChangeName(const std::string& text) {
    if (PlayerProfileView::IsBotName(text)) {
        FPSUIControl::Instance()->ShowTipsUI(
            MultiLanguage::Instance().GetWord(MultiLanguage::Config().SameName));
        // Goes back to the stored name; without a profile the last accepted one stays.
        if (const LocalData* profile = Profile()) playerName = profile->playerName;
        ShowNameIn(changeNameInput, playerName);
        return;
    }
    playerName = PlayerProfileView::Bounded(text);
}

void PlayerInfoUI::OnReciveAward(int position) {
    const LocalData* profile = Profile();
    // The position comes from the list and indexes currentDatas, so it is checked against that
    // size and not against the rank table.
    if (profile == nullptr || position < 0 || static_cast<std::size_t>(position) >= currentDatas.size())
        return;
    // A reference, so the new state lands in the stored row that UpdateContents passes on below.
    MilitaryRankAwardUIItemData& entry = currentDatas[static_cast<std::size_t>(position)];
    const auto& states = profile->militaryRankAwardState.awardState;
    // The claim is already recorded in the profile when it is reported, so the state is read from
    // there and not assumed. Without a record the row keeps its state.
    if (auto it = states.find(entry.level); it != states.end()) entry.state = it->second;
    if (MilitaryRankAwardUIScrollView* list = militaryRankAwardUIScrollView.Get())
        list->UpdateContents(currentDatas);
}

void PlayerInfoUI::OnClickInfo() {
    // The editor saves before it calls back, so redrawing from the profile shows the new name,
    // flag and avatar. The weak handle covers this screen closing first.
    FPSUIControl::Instance()->ShowPlayerInfoSettingUI([self = engine::Weak<PlayerInfoUI>(this)] {
        if (self) self->ShowPlayerInfoUI();
    });
}

void PlayerInfoUI::CommonClose() {
    menu::Wire(false, changeNameInput, &engine::InputField::onEndEdit,
               engine::Bind(this, &PlayerInfoUI::OnChangeName));
    menu::Wire(false, closeBtn, &engine::Button::onClick, engine::Bind(this, &PlayerInfoUI::CommonClose));
    // Tells other views to refresh before this screen goes back to its pool and its opener is
    // called.
    bz_GlobalEvent<>::Send(EventData::MAIN_UpdatePlayerInfo);
    PoolManager::ReleaseObject(gameObject());
    // Moved out and cleared first, so the callback runs once per opening and may set a new one.
    if (auto close = std::move(onCloseEvt)) {
        onCloseEvt = nullptr;
        close();
    }
}
