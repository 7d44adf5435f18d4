// Rules of the small progression records: level stars, the star season's items, feature flags, talent
// values, military rank awards, the tower turn and the arena map unlocks.
#include <cmath>
#include <limits>

#include "core/text/StrExt.h"
#include "data/profile/ClimbTowerState.h"
#include "data/profile/FPSStarState.h"
#include "data/profile/FunctionState.h"
#include "data/profile/LocalData.h"
#include "data/profile/MilitaryRankAwardState.h"
#include "data/profile/PVPMapUnlockState.h"
#include "data/profile/PlayerBaseAttribute.h"
#include "data/profile/ProfileContent.h"
#include "data/profile/StarRewardState.h"
#include "engine/base/Error.h"

namespace {

LocalData& Profile() {
    // Rules that go through here throw unless a profile was published first, even when they run on
    // a record outside any profile.
    LocalData* profile = LocalData::Current();
    if (!profile) throw engine::InvalidOperationError("The progression records need a published profile.");
    return *profile;
}

const Config& Tables() {
    return ProfileContent::Get().Tables();
}

const StarRewardDefine& SeasonRow(std::int32_t id) {
    // Static because the returned reference may be to this row. It has no items, so the loops over
    // a season without a row do nothing.
    static const StarRewardDefine none{};
    return *Tables().GetStarRewardByID(id, &none);
}

// An item of a row whose star cost is missing can never be reached.
std::int64_t ItemStars(const StarRewardDefine& row, std::size_t i) {
    return i < row.ItemStars.size() ? row.ItemStars[i] : std::numeric_limits<std::int32_t>::max();
}

bool At(const std::vector<bool>& list, std::size_t i) {
    // The stored lists may differ in length from each other or from the table; a position past the
    // end reads as false.
    return i < list.size() && list[i];
}

}  // namespace

// --- Level stars

FPSStarState FPSStarState::GetStarState(std::int32_t level) {
    const auto& map = Profile().levelStarState;
    auto it = map.find(level);
    return it != map.end() ? it->second : FPSStarState{};
}

// --- Star season items

void StarRewardState::InitSeasonItemState() {
    const StarRewardDefine& row = SeasonRow(currentIndex);
    outAllTurnTime = false;
    configCount = static_cast<std::int32_t>(Tables().StarReward.size());
    freeAwardState.clear();
    adAwardState.clear();
    currentUnLock.clear();
    // Item costs add up along the row, so each item takes its cost from what is left. With 25
    // stars and costs 10, 10, 10 the remainders are 25, 15 and 5: two items unlock, the third does
    // not. 64 bits keep the large cost used for a missing entry from overflowing the subtraction.
    std::int64_t left = CurrentStarCount;
    for (std::size_t i = 0; i < row.ADItemID.size(); ++i) {
        freeAwardState.push_back(false);
        adAwardState.push_back(false);
        currentUnLock.push_back(left >= ItemStars(row, i));
        left -= ItemStars(row, i);
    }
}

// Unlocks at most one item per call, so repeat it until it returns false. With 30 stars, costs 10,
// 10, 10 and only the first item unlocked, two calls return true and the third returns false.
bool StarRewardState::IsUnlockNewReward() {
    const StarRewardDefine& row = SeasonRow(currentIndex);
    std::int64_t left = CurrentStarCount;
    for (std::size_t i = 0; i < row.ADItemID.size(); ++i) {
        // Passed items still use up their cost, so later items are measured against the remainder.
        // The size test keeps the write below in range when the table has more items than the
        // stored list.
        if (At(currentUnLock, i) || left < ItemStars(row, i) || i >= currentUnLock.size()) {
            left -= ItemStars(row, i);
            continue;
        }
        currentUnLock[i] = true;
        return true;
    }
    return false;
}

void StarRewardState::SetCurentStar(std::int32_t count) {
    // Takes the overall total and keeps the part above LastStarCount: a total of 120 with 90
    // counted before gives 30. No item is unlocked here; IsUnlockNewReward does that.
    CurrentStarCount = profile_detail::ClampToInt32(static_cast<std::int64_t>(count) - LastStarCount);
}

void StarRewardState::UpDateUnlockState() {
    // An item with both awards taken counts as unlocked whatever the stars say; otherwise
    // HasReward would stop at it and miss the items behind it.
    for (std::size_t i = 0; i < currentUnLock.size(); ++i)
        if (At(freeAwardState, i) && At(adAwardState, i)) currentUnLock[i] = true;
}

void StarRewardState::SetFreeAwardState(std::int32_t index, bool state) {
    if (index >= 0 && static_cast<std::size_t>(index) < freeAwardState.size()) freeAwardState[index] = state;
    UpDateUnlockState();
}

void StarRewardState::SetADAwardState(std::int32_t index, bool state) {
    if (index >= 0 && static_cast<std::size_t>(index) < adAwardState.size()) adAwardState[index] = state;
    UpDateUnlockState();
}

bool StarRewardState::HasReward() const {
    for (std::size_t i = 0; i < currentUnLock.size(); ++i) {
        // Unlocked items are expected to form an unbroken run from the start, so the first locked
        // one ends the search.
        if (!currentUnLock[i]) break;
        if (!At(freeAwardState, i) || !At(adAwardState, i)) return true;
    }
    return false;
}

bool StarRewardState::HasGotAllReward() const {
    // Empty lists pass, so a season without items counts as fully collected.
    for (std::size_t i = 0; i < currentUnLock.size(); ++i)
        if (!currentUnLock[i] || !At(freeAwardState, i) || !At(adAwardState, i)) return false;
    return true;
}

// --- Feature flags

const std::vector<std::string> FunctionState::SourceList = {"@tower", "@team",   "@zombie",
                                                            "@knife", "@sniper", "@battle"};

std::int32_t FunctionState::GetUnlockFunctionLv(std::int32_t id) {
    static const FunctionUnlockDefine none{0, FunctionType::None, 1};
    return Tables().GetFunctionUnlockByID(id, &none)->NormalUnlockLevelID;
}

bool FunctionState::IsUnlockFunction(FunctionType type) {
    // Compares the live level with the table and ignores the firstOpenState flags.
    return Profile().currLevel >= GetUnlockFunctionLv(static_cast<std::int32_t>(type));
}

bool FunctionState::GetIsFirstOpen(FunctionType type) const {
    auto it = firstOpenState.find(static_cast<std::int32_t>(type));
    return it != firstOpenState.end() && it->second;
}

void FunctionState::SetIsFirstOpen(FunctionType type, bool isOpen) {
    auto it = firstOpenState.find(static_cast<std::int32_t>(type));
    // A type without an entry is neither added nor saved; CheckFunctionState creates the entries.
    if (it == firstOpenState.end()) return;
    it->second = isOpen;
    Profile().SaveFunctionState();
}

void FunctionState::CheckFunctionState() {
    const std::int32_t level = Profile().currLevel;
    for (const ConfigEnumEntry& e : ConfigEnum<FunctionType>::values) {
        if (e.value == static_cast<std::int32_t>(FunctionType::None)) continue;
        // Overwrites the stored flag from the level, so a flag cleared by SetIsFirstOpen is set
        // again if the level suffices.
        firstOpenState[e.value] = level >= GetUnlockFunctionLv(e.value);
    }
    Profile().SaveFunctionState();
}

// --- Talents

PlayerBaseAttribute::PlayerBaseAttribute() {
    for (const ConfigEnumEntry& e : ConfigEnum<PlayerAttributeType>::values)
        if (e.value != static_cast<std::int32_t>(PlayerAttributeType::None))
            attributesData[static_cast<PlayerAttributeType>(e.value)] = 0;
}

std::int32_t PlayerBaseAttribute::GetData(PlayerAttributeType type) const {
    auto it = attributesData.find(type);
    return it != attributesData.end() ? it->second : 0;
}

std::vector<float> PlayerBaseAttribute::GetAttributesData(std::int32_t level, std::int32_t index) {
    static const PlayerAttributeDefine noAttribute{};
    static const PlayerAttributeLevelDefine noLevel{};
    const std::int32_t max = Tables().GetPlayerAttributeByID(index, &noAttribute)->MaxLevel;
    // Level rows are numbered from 1, so the step from level 4 reads row 5. At MaxLevel 20 the
    // step from 20 reads row 20 again instead of a row past the end.
    const std::int32_t id = std::min(profile_detail::AddInt32(level, 1), max);
    const PlayerAttributeLevelDefine& row = *Tables().GetPlayerAttributeLevelByID(id, &noLevel);
    switch (index) {
        case 1:
            return row.PlayerAttributeType1;
        case 2:
            return row.PlayerAttributeType2;
        case 3:
            return row.PlayerAttributeType3;
        case 4:
            return row.PlayerAttributeType4;
        default:
            return {};
    }
}

namespace {
float FirstValue(const std::vector<float>& values) {
    return values.empty() ? 0.0f : values.front();
}
// Two decimals, half to even, as the talent values are shown.
double Round2(float sum) {
    // A tie goes to the even neighbour under the default rounding mode: 0.125 becomes 12.5, then
    // 12, and returns 0.12.
    return std::nearbyint(static_cast<double>(sum) * 100.0) / 100.0;
}
}  // namespace

float PlayerBaseAttribute::GetTotal(std::int32_t level, std::int32_t index) {
    float sum = 0.0f;
    // Level 3 adds the steps from 0, 1 and 2; a level of zero or below gives 0.
    for (std::int32_t l = 0; l < level; ++l) sum += FirstValue(GetAttributesData(l, index));
    return sum;
}

float PlayerBaseAttribute::GetPlayerAttributeTotalValue(PlayerAttributeType type) {
    const std::int32_t n = Profile().playerBaseAttribute.GetData(type);
    // The enum value doubles as the attribute index from 1 to 4 that GetAttributesData switches
    // on.
    return static_cast<float>(Round2(GetTotal(n, static_cast<std::int32_t>(type))));
}

std::string PlayerBaseAttribute::GetAttributeName(std::int32_t index) {
    static const PlayerAttributeDefine noAttribute{};
    const auto& getWord = ProfileContent::Get().getWord;
    return getWord ? getWord(Tables().GetPlayerAttributeByID(index, &noAttribute)->NameID) : std::string();
}

std::string PlayerBaseAttribute::GetAttributesValue(std::int32_t level, std::int32_t index) {
    const float rounded = static_cast<float>(Round2(GetTotal(level, index)));
    // Bonuses are fractions shown as whole percents: a total of 0.05 and a next step of 0.02 give
    // 5 and 2, shown as 5 leading to 7.
    const auto cur = static_cast<std::int32_t>(std::nearbyint(rounded * 100.0f));
    const auto step =
        static_cast<std::int32_t>(std::nearbyint(FirstValue(GetAttributesData(level, index)) * 100.0f));
    // The top level is recognised by the number of level rows, not by the attribute's MaxLevel, so
    // the two tables have to agree.
    if (static_cast<std::size_t>(level) == Tables().PlayerAttributeLevel.size() && level >= 0)
        return StrExt::Format("+{0}%", cur);
    return StrExt::Format("+{0}%<color='#37fb78'>->{1}%</color>", cur, profile_detail::AddInt32(cur, step));
}

// --- Military ranks

void MilitaryRankAwardState::InitState() {
    awardState.clear();
    CheckDataUpdate();
}

void MilitaryRankAwardState::CheckDataUpdate() {
    const auto n = static_cast<std::int32_t>(Tables().MilitaryRank.size());
    // Adds only the positions that are absent, so a longer table keeps the reached and claimed
    // marks already stored.
    for (std::int32_t k = 0; k < n; ++k) awardState.try_emplace(k, 0);
}

void MilitaryRankAwardState::OnKillCountAdd() {
    const LocalData& profile = Profile();
    const std::int32_t end = profile.GetMilitaryRank(profile.killCount);
    if (previousLevel >= end) return;
    // Rank ID r sits at position r - 1. Going from rank 1 to 3 marks positions 1 and 2, the awards
    // of ranks 2 and 3. Starting at previousLevel leaves earlier positions alone, so a claimed
    // award does not become claimable again.
    for (std::int32_t k = std::max(previousLevel, 0); k < end; ++k) awardState[k] = 1;
    previousLevel = end;
}

void MilitaryRankAwardState::ReveiveAward(std::int32_t level) {
    // The current state is not checked, so call this only for a position whose state is 1.
    awardState[level] = -1;
}

bool MilitaryRankAwardState::CanReceiveAward() const {
    for (const auto& [position, state] : awardState)
        if (state == 1) return true;
    return false;
}

// --- Tower

void ClimbTowerState::InitState() {
    // Discards earlier marks. A negative table value is raised to 0 first, because the cast to an
    // unsigned size would turn it into a huge length.
    canAwardState.assign(
        static_cast<std::size_t>(std::max(ProfileContent::Get().constData().TowerMaxLevel, 0)), false);
}

// --- Arena maps

namespace {
bool OpenNow(const ProfilePVPMap& map, std::int32_t level) {
    // A gold price of 0 means free, which opens the map at any level.
    return map.UnlcokGoldCount == 0 || level >= map.UnlcokMainTaskLevel;
}
}  // namespace

void PVPMapUnlockState::InitData(LevelType mode) {
    // UpdateData and GetUnlockState choose their map list by this stored mode, so it has to be set
    // along with the entries.
    levelType = mode;
    sceneTypeUnlockState.clear();
    const std::int32_t level = Profile().currLevel;
    for (const ProfilePVPMap& map : ProfileContent::Get().GetMaps(mode))
        sceneTypeUnlockState.try_emplace(map.sceneType, OpenNow(map, level));
}

void PVPMapUnlockState::UpdateData() {
    const std::int32_t level = Profile().currLevel;
    for (const ProfilePVPMap& map : ProfileContent::Get().GetMaps(levelType)) {
        auto [it, added] = sceneTypeUnlockState.try_emplace(map.sceneType, OpenNow(map, level));
        // Entries only ever go from locked to unlocked here, so a bought map stays open below its
        // mission level.
        if (!added && !it->second && OpenNow(map, level)) it->second = true;
    }
}

bool PVPMapUnlockState::GetUnlockState(std::int32_t scene) const {
    auto it = sceneTypeUnlockState.find(scene);
    if (it == sceneTypeUnlockState.end()) return false;
    if (it->second) return true;
    // A stored lock is checked against the live level, so a map needing level 10 answers true at
    // level 10 even before UpdateData records it.
    for (const ProfilePVPMap& map : ProfileContent::Get().GetMaps(levelType))
        if (map.sceneType == scene) return Profile().currLevel >= map.UnlcokMainTaskLevel;
    return false;
}

void PVPMapUnlockState::SetMapTypeUnlcok(std::int32_t scene) {
    auto it = sceneTypeUnlockState.find(scene);
    // Only records the unlock: no gold is taken, nothing is saved, and a scene without an entry is
    // ignored.
    if (it != sceneTypeUnlockState.end()) it->second = true;
}
