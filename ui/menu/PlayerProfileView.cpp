/*
 * Turns profile values into what the widgets display and holds the rules for names. The three
 * sprite lookups go through the loaded PlayerInfo and give null when there is none, so callers
 * have to accept a null sprite. No state is kept here.
 */
#include "ui/menu/PlayerProfileView.h"

#include "battle/content/BattleContent.h"
#include "ui/menu/MenuWidgets.h"

std::shared_ptr<engine::Sprite> PlayerProfileView::Avatar(PlayerIconType type) {
    const PlayerInfo* player = BattleContent::Get().Player();
    return player != nullptr ? menu::SpriteOf(player->GetIcon(type)) : nullptr;
}

std::shared_ptr<engine::Sprite> PlayerProfileView::Flag(CountryType type) {
    const PlayerInfo* player = BattleContent::Get().Player();
    return player != nullptr ? menu::SpriteOf(player->GetCountry(type)) : nullptr;
}

std::shared_ptr<engine::Sprite> PlayerProfileView::RankIcon(std::int32_t rank) {
    const PlayerInfo* player = BattleContent::Get().Player();
    return player != nullptr ? menu::SpriteOf(player->GetMilitiaryLevelIcon(rank)) : nullptr;
}

void PlayerProfileView::ShowName(const engine::Weak<engine::Text>& text, const std::string& name) {
    engine::Text* t = text.Get();
    if (t == nullptr) return;
    t->supportRichText = false;
    t->set_text(name);
}

// 19 Latin letters followed by an emoji of two UTF-16 units make 21 units, so the result is the 19
// letters alone.
std::string PlayerProfileView::Bounded(std::string_view name) {
    return engine::Utf16Prefix(name, kMaxNameLength);
}

bool PlayerProfileView::IsBotName(std::string_view name) {
    for (const BotsDefine& bot : BattleContent::Get().Tables().Bots)
        if (bot.RobotName == name) return true;
    return false;
}
