/*
 * Shows the step from the previous rank to the one reached and hands out the reached rank's goods.
 * InitUI works the rank out from the profile's kill count, fills both badges and labels, then
 * looks for the rank's row in the rank table. The award record is keyed by that row's position in
 * the table, not by its ID.
 */
#include "ui/hud/MilitaryRankRewardUI.h"

#include "battle/content/BattleContent.h"
#include "core/pool/PoolManager.h"
#include "core/text/StrExt.h"
#include "data/profile/LocalData.h"
#include "ui/hud/HudWidgets.h"

void MilitaryRankRewardUI::OnEnable() {
    if (engine::Button* b = closeBtn.Get())
        b->onClick.Add(engine::Bind(this, &MilitaryRankRewardUI::CommonClose));
}

// Mirrors OnEnable: the object goes back to a pool and is enabled again, so a handler left here
// would be added a second time.
void MilitaryRankRewardUI::OnDisable() {
    if (engine::Button* b = closeBtn.Get())
        b->onClick.Remove(engine::Bind(this, &MilitaryRankRewardUI::CommonClose));
}

void MilitaryRankRewardUI::InitUI() {
    const BattleContent& content = BattleContent::Get();
    LocalData* profile = content.Profile();
    // Without a profile the rank is 1, so the labels read "Lv:0" and "Lv:1" and the left badge is
    // hidden.
    const std::int32_t rank = profile != nullptr ? profile->GetMilitaryRank(profile->killCount) : 1;
    const PlayerInfo* player = content.Player();
    auto icon = [player](std::int32_t r) {
        const SpriteLink* link = player != nullptr ? player->GetMilitiaryLevelIcon(r) : nullptr;
        return link != nullptr ? link->Get() : nullptr;
    };
    // Rank 0 has no badge.
    if (rank - 1 < 1) {
        hud::ShowObject(levelIcon1, false);
    } else if (engine::Image* image = levelIcon1.Get()) {
        image->gameObject()->SetActive(true);
        hud::SetSprite(*image, icon(rank - 1));
    }
    if (engine::Image* image = levelIcon2.Get()) hud::SetSprite(*image, icon(rank));
    hud::SetText(levelText1, StrExt::Format("Lv:{0}", rank - 1));
    hud::SetText(levelText2, StrExt::Format("Lv:{0}", rank));

    const auto& rows = content.Tables().MilitaryRank;
    for (std::size_t position = 0; profile != nullptr && position < rows.size(); ++position) {
        const MilitaryRankDefine& row = rows[position];
        if (row.ID != rank) continue;
        // A rank is paid once, whichever screen claims it.
        const auto pos = static_cast<std::int32_t>(position);
        auto& record = profile->militaryRankAwardState;
        const auto state = record.awardState.find(pos);
        // Only a stored -1 means claimed; a missing entry or another value counts as unclaimed.
        const bool claimed = state != record.awardState.end() && state->second == -1;
        AwardIcon::FillRow(icons, row.RewardTyps, row.RewardValues, false, false, !claimed);
        if (!claimed) {
            record.ReveiveAward(pos);
            profile->SaveMilitaryRankState();
        }
        return;
    }
    // Reached when there is no profile or no row has this rank's ID: the row gets empty lists.
    AwardIcon::FillRow(icons, {}, {}, false, false, false);
}

void MilitaryRankRewardUI::CommonClose() {
    PoolManager::ReleaseObject(gameObject());
}
