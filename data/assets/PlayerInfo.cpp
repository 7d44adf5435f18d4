/*
 * Looks up sprites and mode settings by scanning the asset's lists in order, so the first of
 * several matching entries wins. Results are pointers into those lists and hold only while the
 * asset lives and the lists stay unchanged. Mode lookups first pass through ResolveMode, which can
 * replace None by asking the static RunningBattleMode hook.
 */
#include "data/assets/PlayerInfo.h"

std::function<LevelType()> PlayerInfo::RunningBattleMode;

namespace {

// `sprite` must return a reference into the entry, because its address is handed out. That is why
// the lambdas below spell out their return type; otherwise they would return a copy.
template <class Entry, class Type, class Get>
const SpriteLink* FirstOrFallback(const std::vector<Entry>& list, Type type, Get sprite) {
    for (const Entry& e : list)
        if (e.type == type) return &sprite(e);
    return list.empty() ? nullptr : &sprite(list.front());
}

LevelType ResolveMode(LevelType mode) {
    if (mode == LevelType::None && PlayerInfo::RunningBattleMode) return PlayerInfo::RunningBattleMode();
    return mode;
}

const LevelModeConfigData* FindMode(const std::vector<LevelModeConfigData>& modes, LevelType mode) {
    for (const auto& m : modes)
        if (m.mode == mode) return &m;
    return nullptr;
}

}  // namespace

bool LevelModeConfigData::IsEnable(ModeFunctionType type) const {
    const auto bit = static_cast<std::int32_t>(type);
    // Shifting a 32-bit value by a negative amount or by 32 and more is undefined, so such types
    // count as disabled.
    if (bit < 0 || bit > 31) return false;
    // With selectTypes 5 (binary 101), bit 2 gives 5 >> 2 = 1 and is enabled; bit 1 gives 2, whose
    // lowest bit is 0.
    return ((static_cast<std::uint32_t>(selectTypes) >> bit) & 1u) != 0;
}

const SpriteLink* PlayerInfo::GetIcon(PlayerIconType type) const {
    return FirstOrFallback(icons, type, [](const IconInfo& e) -> const SpriteLink& { return e.icon; });
}

const SpriteLink* PlayerInfo::GetCountry(CountryType type) const {
    return FirstOrFallback(countrys, type, [](const CountryInfo& e) -> const SpriteLink& { return e.icon; });
}

const SpriteLink* PlayerInfo::GetKillIcon(KillWeaponType type) const {
    if (type == KillWeaponType::None) type = KillWeaponType::AK47;
    return FirstOrFallback(killIcons, type,
                           [](const KillWeaponIconInfo& e) -> const SpriteLink& { return e.sprite; });
}

const SpriteLink* PlayerInfo::GetAbIcon(PlayerAttributeType type) const {
    return FirstOrFallback(abIcons, type,
                           [](const PlayerAttributeInfo& e) -> const SpriteLink& { return e.sprite; });
}

const SpriteLink* PlayerInfo::GetMilitiaryLevelIcon(std::int32_t rank) const {
    if (militiaryIcons.empty()) return nullptr;
    // Rank 0 would pass the size test and then index before the first badge, hence the lower
    // bound. With 5 badges, rank 5 reads index 4, while 0 and 6 get the last badge.
    if (rank >= 1 && static_cast<std::size_t>(rank) <= militiaryIcons.size())
        return &militiaryIcons[static_cast<std::size_t>(rank - 1)];
    return &militiaryIcons.back();
}

const SpriteLink* PlayerInfo::GetBuffIcon(std::int32_t id) const {
    for (const auto& e : buffIconDatas)
        if (e.id == id) return &e.icon;
    return nullptr;
}

const LevelModeConfigData* PlayerInfo::GetFunData(LevelType mode) const {
    if (const auto* m = FindMode(modes, ResolveMode(mode))) return m;
    return modes.empty() ? nullptr : &modes.front();
}

bool PlayerInfo::IsEnableFun(ModeFunctionType type, LevelType mode) const {
    // Unlike GetFunData, this does not fall back to the first entry, which would lend another
    // mode's features to this one.
    const auto* m = FindMode(modes, ResolveMode(mode));
    return m != nullptr && m->IsEnable(type);
}
