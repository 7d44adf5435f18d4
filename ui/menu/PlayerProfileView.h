#pragma once
// How the player's profile is shown and what a name may be, shared by the header, the information
// screen and the editor. A name is at most kMaxNameLength characters as the text widgets count them
// (UTF-16 units; a longer one is cut without splitting a character), may not be a bot's name (compared
// exactly, so letter case differs), and is always shown as plain text.
#include <memory>
#include <string>
#include <string_view>

#include "data/config/ConfigEnums.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

struct PlayerProfileView {
    static constexpr int kMaxNameLength = 20;

    static std::shared_ptr<engine::Sprite> Avatar(PlayerIconType type);
    static std::shared_ptr<engine::Sprite> Flag(CountryType type);
    static std::shared_ptr<engine::Sprite> RankIcon(std::int32_t rank);
    // The text shows the name as typed: markup in it stays visible text.
    static void ShowName(const engine::Weak<engine::Text>& text, const std::string& name);
    // The name cut to kMaxNameLength characters.
    static std::string Bounded(std::string_view name);
    static bool IsBotName(std::string_view name);
};
