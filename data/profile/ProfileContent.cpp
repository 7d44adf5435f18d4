/*
 * Keeps the installed content in one function-local shared pointer that Set replaces and Get
 * reads. Static empty objects stand in for whatever is absent, so Get, Tables and constData have
 * something to refer to even before the boot installs anything. A reference from Get lasts only
 * while that content has an owner, so do not hold one across Set.
 */
#include "data/profile/ProfileContent.h"

#include "data/assets/LevelInfoPVPModeData.h"
#include "engine/base/StaticReset.h"

namespace {

std::shared_ptr<const ProfileContent>& Installed() {
    static std::shared_ptr<const ProfileContent> content;
    return content;
}

const engine::StaticReset kReset([] { Installed().reset(); });

}  // namespace

const Config& ProfileContent::Tables() const {
    static const Config empty;
    return tables ? *tables : empty;
}

const GameConstDefine& ProfileContent::constData() const {
    static const GameConstDefine zeros{};
    const auto& rows = Tables().GameConst;
    return rows.empty() ? zeros : rows.front();
}

const std::vector<ProfilePVPMap>& ProfileContent::GetMaps(LevelType mode) const {
    return SelectArenaMaps(mode, pvpMaps, meleeMaps, sniperMaps, eliminationMaps, zombieMaps);
}

const ProfileGunItem* ProfileContent::GetGunItem(FPSShooterWeaponType type) const {
    // Scans in asset order, so the first of two items with the same type wins.
    for (const auto& item : shooterWeapons)
        if (item.type == type) return &item;
    return nullptr;
}

const ProfileMeleeItem* ProfileContent::GetMeleeItem(FPSMeleeWeaponType type) const {
    for (const auto& item : meleeWeapons)
        if (item.type == type) return &item;
    return nullptr;
}

void ProfileContent::Set(std::shared_ptr<const ProfileContent> content) {
    Installed() = std::move(content);
}

const ProfileContent& ProfileContent::Get() {
    static const ProfileContent empty;
    const auto& installed = Installed();
    return installed ? *installed : empty;
}
