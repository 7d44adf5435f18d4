/*
 * Paints one day cell from its reward row and the stored progress, while the owning screen chooses
 * separately whether the clip runs; stopping also resets the scale, so a cell does not keep a size
 * from halfway through.
 */
#include "ui/menu/SignInItem.h"

#include "core/text/StrExt.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "ui/hud/HudWidgets.h"

void SignInItem::UpdateUI(const SignInRewardsDefine& row, bool isLock) {
    hud::Show(lockRoot, isLock);
    const LocalData* profile = LocalData::Current();
    const std::int32_t progress = profile != nullptr ? profile->signInRewardProgress : 0;
    // Progress counts the claimed days, so the highlighted cell is the one after them: progress 2
    // marks ID 3. Without a profile progress is 0, which marks ID 1.
    const bool today = row.ID == progress + 1;
    if (engine::Image* bg = bgImg.Get()) bg->sprite = today ? SelectSpr : unSelectSpr;
    if (engine::Text* count = countTxt.Get()) count->color = today ? selectColor : unSelectColor;
    const MultiLanguage& words = MultiLanguage::Instance();
    hud::SetText(dayTxt,
                 StrExt::Format("{0}{1}{2}", words.GetWord(MultiLanguage::Config().Day), " ", row.ID));
    switch (row.RewardType) {
        case SignInRewardType::Day2Reward:
        case SignInRewardType::Day5Reward:
        case SignInRewardType::Day7Reward:
            break;
        default:
            hud::SetText(countTxt, StrExt::Format("{0}{1}", "x", row.RewardValue));
            break;
    }
}

void SignInItem::PlayAni() {
    if (engine::Animation* a = ani.Get()) a->Play(kClip);
}

void SignInItem::StopAni() {
    transform()->set_localScale(engine::Vector3::one);
    if (engine::Animation* a = ani.Get()) a->Stop();
}
