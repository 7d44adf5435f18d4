/*
 * Takes the player through one daily claim. ResetUI reads the profile, repaints the cells and
 * starts the count-down if today is already taken; a press on the claim button goes through
 * OnNormalClick to CheckReward, which pays, repaints and opens the unlock screen. The member
 * progress is the number of days claimed and so also the zero-based index of the next reward row.
 * UpdateData has to run before a press, since it sets both currentReward and the todayIsGetReward
 * flag that guards it.
 */
#include "ui/menu/SignInUI.h"

#include "battle/content/BattleContent.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/PoolManager.h"
#include "core/text/StrExt.h"
#include "core/utils/Utils.h"
#include "data/global/GameData.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "data/wallet/IAPHandle.h"
#include "engine/save/SaveStore.h"
#include "flow/ui/FPSUIControl.h"
#include "services/ads/AdManager.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/MenuWidgets.h"

namespace {
// The order of the rows matters. UpdateData picks the next reward by position while UpdateUI
// compares row.ID with progress + 1, so the two agree only if the first row has ID 1, the second
// ID 2 and so on.
const std::vector<SignInRewardsDefine>& Rows() {
    return BattleContent::Get().Tables().SignInRewards;
}
}  // namespace

void SignInUI::Awake() {
    const MultiLanguageID& id = MultiLanguage::Config();
    const MultiLanguage& words = MultiLanguage::Instance();
    hud::SetText(title, words.GetWord(id.Daily));
    hud::SetText(title2, words.GetWord(id.Reward));
    // Kept as a member because ShowTimeLeft builds its text anew on each tick.
    rewardTimeStr = words.GetWord(id.RewardTime);
}

void SignInUI::OnEnable() {
    menu::Wire(true, closeBtn, &engine::Button::onClick, engine::Bind(this, &SignInUI::CloseUI));
    menu::Wire(true, normalBtn, &engine::Button::onClick, engine::Bind(this, &SignInUI::OnNormalClick));
}

void SignInUI::OnDisable() {
    menu::Wire(false, closeBtn, &engine::Button::onClick, engine::Bind(this, &SignInUI::CloseUI));
    menu::Wire(false, normalBtn, &engine::Button::onClick, engine::Bind(this, &SignInUI::OnNormalClick));
}

void SignInUI::ResetUI() {
    AdManager::SetBannerAdVisibled(false);
    UpdateData();
    UpdateUI();
    // The timer runs only when today is taken and a later day is still to come. Once progress
    // reaches SignInRewardMax there is nothing to count down to.
    if (todayIsGetReward && progress <= GameData::SignInRewardMax - 1) StartCountDown();
}

void SignInUI::UpdateData() {
    LocalData* profile = LocalData::Current();
    // Without a profile the screen acts as if all days were claimed: the button only brings up the
    // tip, and ResetUI starts no timer.
    if (profile == nullptr) {
        progress = GameData::SignInRewardMax;
        todayIsGetReward = true;
        return;
    }
    // A new day is honoured once per run: the flag is cleared with it.
    if (profile->isNewDay) {
        // This must come before the flag is read below, or the claim of the day before would still
        // block today's.
        profile->SaveSignInRewardIsGet(false);
        profile->isNewDay = false;
    }
    progress = profile->signInRewardProgress;
    todayIsGetReward = profile->isGetSignInRewardToday;
    const auto& rows = Rows();
    // With progress 2 this takes rows[2], the third day. In the other branch currentReward keeps
    // its old content, and the flag makes OnNormalClick stop before using it.
    if (progress >= 0 && progress < GameData::SignInRewardMax &&
        static_cast<std::size_t>(progress) < rows.size()) {
        currentReward = rows[static_cast<std::size_t>(progress)];
    } else {
        // Nothing is left to claim (or the table has no row for the day).
        todayIsGetReward = true;
    }
}

void SignInUI::UpdateUI() {
    const auto& rows = Rows();
    // With more cells than rows the rows repeat: with 5 rows, the cell at index 5 shows row 0
    // again. The test for an empty table keeps the remainder from dividing by zero.
    for (std::size_t i = 0; i < items.size() && !rows.empty(); ++i) {
        SignInItem* cell = items[i].Get();
        if (cell == nullptr) continue;
        const SignInRewardsDefine& row = rows[i % rows.size()];
        // With progress 3, the days with ID 1 to 3 are covered as claimed and ID 4 plays its clip.
        // The others are stopped explicitly, because the cell just claimed was still playing.
        cell->UpdateUI(row, progress >= row.ID);
        if (row.ID == progress + 1) {
            cell->PlayAni();
        } else {
            cell->StopAni();
        }
    }
    hud::SetText(nextRewardTimeTxt, "");
}

void SignInUI::OnNormalClick() {
    if (todayIsGetReward) {
        FPSUIControl::Instance()->ShowTipsUI(
            MultiLanguage::Instance().GetWord(MultiLanguage::Config().HaveReceived));
        return;
    }
    CheckReward(false);
    StartCountDown();
}

// Does not test todayIsGetReward, so a caller must do so first, as OnNormalClick does. With
// isCloseUI the sign-in screen closes through the callback handed to the unlock screen.
void SignInUI::CheckReward(bool isCloseUI) {
    LocalData* profile = LocalData::Current();
    if (profile == nullptr) return;
    const SignInRewardType type = currentReward.RewardType;
    const std::int32_t value = currentReward.RewardValue;
    // Set before anything is paid, so a further press on the button ends at the tip.
    todayIsGetReward = true;
    {
        // The day's reward and its claim reach the store together or not at all.
        engine::SaveStore::Batch claim;
        profile->SaveSignInRewardProgress(progress + 1);
        profile->SaveSignInRewardIsGet(true);
        // The weapon days ignore RewardValue: the weapon is fixed by the day's type here. The
        // second switch below only announces the prize, so a change to one must be made in the
        // other too.
        switch (type) {
            case SignInRewardType::Day1Reward:
            case SignInRewardType::Day3Reward:
                IAPHandle::GetGold(value, true, true);
                break;
            case SignInRewardType::Day4Reward:
                IAPHandle::GetProp(FPSPropType::Grenade, value, true);
                break;
            case SignInRewardType::Day6Reward:
                IAPHandle::GetProp(FPSPropType::BloodTonic, value, true);
                break;
            case SignInRewardType::Day2Reward:
                IAPHandle::GetWeapon(FPSShooterWeaponType::Famas_Skin2, -1, true);
                break;
            case SignInRewardType::Day5Reward:
                IAPHandle::GetWeapon(FPSShooterWeaponType::G3SG1_Skin2, -1, true);
                break;
            case SignInRewardType::Day7Reward:
                IAPHandle::GetWeapon(FPSShooterWeaponType::Gatlin, -1, true);
                break;
        }
        claim.Commit();
    }
    // Read back from the profile, so the cells show the progress it now holds.
    progress = profile->signInRewardProgress;
    UpdateUI();

    // The callback runs later, when this screen may no longer exist. It therefore holds a weak
    // reference and looks the component up again instead of capturing this.
    engine::Weak<engine::SceneObject> self(gameObject());
    WalletPresenter::Callback after = nullptr;
    if (isCloseUI) {
        after = [self] {
            if (engine::SceneObject* o = self.Get())
                if (auto* screen = o->GetComponent<SignInUI>()) screen->CloseUI();
        };
    }
    FPSUIControl* ui = FPSUIControl::Instance();
    switch (type) {
        case SignInRewardType::Day1Reward:
        case SignInRewardType::Day3Reward:
            ui->ShowUnlockUI(value, false, std::move(after), 0.0f);
            break;
        case SignInRewardType::Day4Reward:
            ui->ShowUnlockUI(FPSPropType::Grenade, std::move(after), value, 0.0f);
            break;
        case SignInRewardType::Day6Reward:
            ui->ShowUnlockUI(FPSPropType::BloodTonic, std::move(after), value, 0.0f);
            break;
        case SignInRewardType::Day2Reward:
            ui->ShowUnlockUI(FPSShooterWeaponType::Famas_Skin2, std::move(after), -1, 0.0f);
            break;
        case SignInRewardType::Day5Reward:
            ui->ShowUnlockUI(FPSShooterWeaponType::G3SG1_Skin2, std::move(after), -1, 0.0f);
            break;
        case SignInRewardType::Day7Reward:
            ui->ShowUnlockUI(FPSShooterWeaponType::Gatlin, std::move(after), -1, 0.0f);
            break;
    }
}

void SignInUI::ShowTimeLeft() {
    // The remaining time is worked out from the clock on each tick instead of being decremented,
    // so late ticks do not add up to a wrong time.
    const std::int32_t seconds =
        Utils::GetNextClockZeroDisTime(Utils::GetTimeStamp(true), Utils::GetTimeZone());
    hud::SetText(nextRewardTimeTxt,
                 StrExt::Format("{0}{1}{2}", rewardTimeStr, " ", Utils::GetCountDownFormat(seconds, true)));
}

engine::Routine SignInUI::CountDown() {
    // The next day becomes claimable only at the next game start, so crossing midnight here just goes on
    // counting down to the following one.
    while (true) {
        // The wait comes first, so the text that UpdateUI cleared stays empty for about a second
        // after the start.
        co_await engine::Seconds{1.0f};
        ShowTimeLeft();
    }
}

void SignInUI::StartCountDown() {
    // Stopping first keeps it to one routine however often the count-down is started.
    StopCountDown();
    countingDown_ = true;
    nextRewardSecond = StartRoutine(CountDown());
}

void SignInUI::StopCountDown() {
    // The flag, not the handle, tells whether a routine is running, so stopping twice in a row
    // does no harm.
    if (countingDown_) StopRoutine(nextRewardSecond);
    nextRewardSecond = {};
    countingDown_ = false;
}

void SignInUI::CloseUI() {
    StopCountDown();
    bz_GlobalEvent<bool, bool>::Send(EventData::MAIN_UpdateGold, false, false);
    bz_GlobalEvent<>::Send(EventData::MAIN_UpdateFunction);
    // The callback is moved out and the member cleared before the call. If the callback sets a new
    // onClose, that one is kept, and a repeated close does not call the old one again.
    if (auto close = std::move(onClose)) {
        onClose = nullptr;
        close();
    }
    PoolManager::ReleaseObject(gameObject());
}
