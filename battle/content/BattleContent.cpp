/*
 * Answers each request for battle content from the installed record first, then from the boot's
 * Global, and last with an empty table, null or false. The choice is made on each call, so content
 * that the boot sets later is picked up without installing anything.
 */
#include "battle/content/BattleContent.h"

#include "data/global/Global.h"
#include "data/profile/LocalData.h"
#include "engine/base/StaticReset.h"

namespace {

// A static inside a function is made on first use, so it is ready whatever the order of static
// initialisation.
std::shared_ptr<const BattleContent>& Installed() {
    static std::shared_ptr<const BattleContent> content;
    return content;
}

engine::StaticReset kReset([] { Installed().reset(); });

// Takes a member pointer, so Global is touched only after its instance is known to exist.
template <class T>
const T* Pick(const std::shared_ptr<const T>& own, std::shared_ptr<T> Global::*booted) {
    if (own) return own.get();
    const Global* g = Global::instance();
    return g ? (g->*booted).get() : nullptr;
}

}  // namespace

const Config& BattleContent::Tables() const {
    // Static because a reference to it is returned.
    static const Config empty;
    if (tables) return *tables;
    return Global::tableData ? *Global::tableData : empty;
}

const LevelInfo* BattleContent::Levels() const {
    return Pick(levelData, &Global::levelData);
}

const LevelInfoPVPModeData* BattleContent::Arena() const {
    return Pick(levelPvpData, &Global::levelPvpData);
}

const WeaponInfo* BattleContent::Weapons() const {
    return Pick(weaponData, &Global::weaponData);
}

const PlayerInfo* BattleContent::Player() const {
    return Pick(playerData, &Global::playerData);
}

const PropInfo* BattleContent::Props() const {
    return Pick(propData, &Global::propData);
}

LocalData* BattleContent::Profile() const {
    return LocalData::Current();
}

bool BattleContent::DebugLevel() const {
    // An installed false wins over the boot's true; only an unset value falls through.
    if (debugLevel) return *debugLevel;
    const Global* g = Global::instance();
    return g && g->DebugLevel;
}

const GameConstDefine& BattleContent::constData() const {
    static const GameConstDefine zeros{};
    const Config& t = Tables();
    return t.GameConst.empty() ? zeros : t.GameConst.front();
}

std::int32_t BattleContent::LevelsCount() const {
    return static_cast<std::int32_t>(Tables().Levels.size());
}

// Installing null brings back the boot's content. References obtained from the previous record may
// dangle afterwards.
void BattleContent::Set(std::shared_ptr<const BattleContent> content) {
    Installed() = std::move(content);
}

const BattleContent& BattleContent::Get() {
    static const BattleContent empty;
    const auto& installed = Installed();
    return installed ? *installed : empty;
}
