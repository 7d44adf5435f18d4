/*
 * Three routines fill a round: one per side for the bots and one for the guns. Each sets its own
 * end flag and calls CheckAIFindWeapon, which acts once the last of the three has finished. A
 * promised drop leaves its side's list, and a pickup event sends the bots that were counting on it
 * back for another. Deaths go through CheckRoundOver to CheckGameOver, which either ends the match
 * or resets the shared counters and asks for the next round. The round wins live in
 * BattleData::Settlement, so they outlast this object.
 */
#include "flow/modes/PVPEliminationMode.h"

#include <algorithm>

#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "battle/match/MatchData.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/utils/Utils.h"
#include "engine/base/Debug.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/level/FPSLevelControl.h"
#include "flow/modes/ArenaBots.h"
#include "flow/modes/ArenaKills.h"
#include "flow/player/FPSPlayerControl.h"

using PickupEvent = bz_GlobalEvent<std::int32_t>;

// The pickup callback holds this object's address and must be unregistered before the object goes.
// After a DisabledLevel the call does nothing, as listening_ is already false.
PVPEliminationMode::~PVPEliminationMode() {
    ListenForPickups(false);
    StopOnGame(spawnWeaponCor);
    StopOnGame(switchNextCor);
}

void PVPEliminationMode::InitLevel(std::shared_ptr<LevelSingleData> data) {
    LevelModeBase::InitLevel(std::move(data));
    // The three flags form the gate in CheckAIFindWeapon; one left true from before would let
    // drops be promised while bots or guns are still missing.
    weaponCreateEnd = false;
    tCreateEnd = false;
    ctCreateEnd = false;
    tDropWeapons.clear();
    ctDropWeapons.clear();
}

void PVPEliminationMode::EnabledLevel() {
    isPlayerIsDead = false;
    isActive = true;
    SendUpdateUI();
    StartSpawnT();
    StartSpawnCT();
    StartSpawnWeapons();
    ListenForPickups(true);
}

void PVPEliminationMode::DisabledLevel() {
    isActive = false;
    StopSpawnT();
    StopSpawnCT();
    StopSpawnWeapons();
    StopSwitchNext();
    ListenForPickups(false);
}

// The early return keeps registrations paired, so enabling twice does not make one pickup run the
// callback twice. The callback is built the same way for both branches, so Unregister names the
// same object and method that Register was given.
void PVPEliminationMode::ListenForPickups(bool listen) {
    if (listen == listening_) return;
    listening_ = listen;
    const auto callback = engine::Bind(this, &PVPEliminationMode::ReleaseAIDropWeapon);
    if (listen) {
        PickupEvent::Register(EventData::MODE_PickupWeapon, callback);
    } else {
        PickupEvent::Unregister(EventData::MODE_PickupWeapon, callback);
    }
}

// No spawn condition is tested here; the limit sits in the routine's own more check.
void PVPEliminationMode::StartSpawnT() {
    StopSpawnT();
    spawnTCor = StartOnGame(SpawnT());
}

void PVPEliminationMode::StartSpawnCT() {
    StopSpawnCT();
    spawnCTCor = StartOnGame(SpawnCT());
}

void PVPEliminationMode::StartSpawnWeapons() {
    StopSpawnWeapons();
    spawnWeaponCor = StartOnGame(SpawnWeapons());
}

void PVPEliminationMode::StopSpawnWeapons() {
    StopOnGame(spawnWeaponCor);
}

// Restarting the delay merges deaths close together: team-mates falling at 0 s and 1.5 s cause a
// single switch at 3.5 s.
void PVPEliminationMode::DelaySwitchNext() {
    StopSwitchNext();
    switchNextCor = StartOnGame(DelaySwitchNextAI());
}

void PVPEliminationMode::StopSwitchNext() {
    StopOnGame(switchNextCor);
}

engine::Routine PVPEliminationMode::DelaySwitchNextAI() {
    co_await engine::Seconds{2.0f};
    // Emptied before the event goes out, so a StopSwitchNext reached from a listener does not try
    // to stop the routine that is still sending.
    switchNextCor = {};
    bz_GlobalEvent<>::Send(EventData::INPUT_WatcherSwitchNext);
}

// Each side enters once a round, up to the round's count of bots; a round asking for more bots than the
// side's roster ends that side's entry when the queue runs dry.
engine::Routine PVPEliminationMode::SpawnT() {
    QueueSpawn spawn = SideT(lifetime_.Guard([this](vDamage& d, engine::SceneObject* o) { TAIDead(d, o); }));
    // Read again before a further bot enters: with tCount 5, entry ends once TCountTotal is 5.
    // Without level data no bot enters, yet onEnd still sets the flag, so the gate is not held
    // shut.
    spawn.more = [this] { return levelData && BattleData::Settlement.TCountTotal < levelData->tCount; };
    spawn.onEnd = lifetime_.Guard([this] {
        tCreateEnd = true;
        CheckAIFindWeapon(-1);
    });
    return SpawnQueued(std::move(spawn));
}

engine::Routine PVPEliminationMode::SpawnCT() {
    QueueSpawn spawn = SideCT(lifetime_.Guard([this](vDamage& d, engine::SceneObject* o) { CAIDead(d, o); }));
    spawn.more = [this] { return levelData && BattleData::Settlement.CTCountTotal < levelData->ctCount; };
    spawn.onEnd = lifetime_.Guard([this] {
        ctCreateEnd = true;
        CheckAIFindWeapon(-1);
    });
    return SpawnQueued(std::move(spawn));
}

// A mask of 5 has bits 0 and 2 set and gives the types 0 and 2. Bits from kAISpecialAreaCount
// upwards are ignored.
std::vector<AISpecialAreaType> PVPEliminationMode::GetLayerMaskElement(std::int32_t mask) {
    std::vector<AISpecialAreaType> out;
    for (std::int32_t bit = 0; bit < kAISpecialAreaCount; ++bit) {
        if (Utils::IsSelectLayerMask(bit, mask)) out.push_back(static_cast<AISpecialAreaType>(bit));
    }
    return out;
}

engine::Routine PVPEliminationMode::SpawnWeapons() {
    tDropWeapons.clear();
    ctDropWeapons.clear();
    const auto& map = MatchData::PvpModeData;
    // Without map data the mask is 0, which gives no areas and so no drops; the routine still runs
    // to its end and sets weaponCreateEnd.
    const std::vector<AISpecialAreaType> sides[2] = {
        GetLayerMaskElement(map ? static_cast<std::int32_t>(map->tSpecialArea) : 0),
        GetLayerMaskElement(map ? static_cast<std::int32_t>(map->ctSpecialArea) : 0)};
    co_await engine::NextFrame{};
    for (int side = 0; side < 2; ++side) {
        const std::vector<AISpecialAreaType>& areas = sides[side];
        std::vector<AIDropWeaponData>& drops = side == 0 ? tDropWeapons : ctDropWeapons;
        const LevelInfoPVPModeData* arena = BattleContent::Get().Arena();
        // Guns are drawn separately for each side, as many as it has areas, so the two sides can
        // get different guns.
        const std::vector<AIWeaponType> guns =
            arena ? arena->GetRandomWeapons(static_cast<std::int32_t>(areas.size()))
                  : std::vector<AIWeaponType>{};
        // One drop per area while guns last: a short gun list leaves the last areas empty.
        const std::size_t n = std::min(areas.size(), guns.size());
        for (std::size_t i = 0; i < n; ++i) {
            LevelAreaData* area = FPSLevelControl::Instance()->GetArea(areas[i], false);
            const WeaponInfo* weapons = BattleContent::Get().Weapons();
            // The gun is named by its bot weapon type, while clip and ammunition come from the
            // player's weapon table, hence the mapping. A clipSize of 30 with an ammoCount of 3
            // passes 30 and 90.
            const ShooterWeaponItem* item =
                weapons ? weapons->GetWeaponData(BattleData::AI.MappingPlayerWeapon(guns[i])) : nullptr;
            if (area == nullptr || item == nullptr) {
                engine::Debug::LogWarning(std::string("no drop for the elimination weapon ") +
                                          engine::reflect::EnumName(guns[i]));
            } else if (auto drop = FPSAIControl::Instance()->SpawnAIDropWeapon(
                           area->position, guns[i], item->clipSize, item->clipSize * item->ammoCount, 0)) {
                // Stored only when a drop really came back, so the list holds no entry without a
                // gun on the ground.
                drops.push_back(*drop);
            }
            // One frame per area, also after a failed lookup, spreads the spawning over several
            // frames.
            co_await engine::NextFrame{};
        }
    }
    spawnWeaponCor = {};
    // Set before the check below, which would otherwise turn back at its own gate. If the bots
    // finish later, their onEnd makes the call that passes.
    weaponCreateEnd = true;
    CheckAIFindWeapon(-1);
}

void PVPEliminationMode::CheckAIFindWeapon(std::int32_t checkID) {
    // A pickup during the setup also turns back here. Its drop has already left the lists by then,
    // so the later full pass does not promise it.
    if (!weaponCreateEnd || !tCreateEnd || !ctCreateEnd) return;
    FPSAIControl* ai = FPSAIControl::Instance();
    // Copies: promising a drop changes no roster, but a bot's own reaction must not move the lists.
    PromiseDrops(std::vector(ai->activePersonTObjs), tDropWeapons, checkID);
    PromiseDrops(std::vector(ai->activePersonCTObjs), ctDropWeapons, checkID);
}

// Bots are served in list order and a promise takes the drop out of drops, so two bots do not get
// the same one. Once the list is empty, the remaining bots keep what they had.
void PVPEliminationMode::PromiseDrops(const std::vector<engine::Weak<engine::SceneObject>>& bots,
                                      std::vector<AIDropWeaponData>& drops, std::int32_t checkID) {
    for (const auto& w : bots) {
        engine::SceneObject* obj = w.Get();
        AIShooter* shooter = obj ? obj->GetComponent<AIShooter>() : nullptr;
        if (shooter == nullptr) continue;
        // For checkID 7 an unarmed bot promised drop 7 goes on to choose again, while an armed bot
        // or one promised drop 9 is passed over. A negative checkID skips this test, so armed bots
        // take part as well.
        if (checkID >= 0 && (shooter->HasWeapon() || !shooter->IsDropWeaponID(checkID))) continue;
        if (auto drop = GetDropWeaponData(drops, obj->transform()->position()))
            shooter->SetDropWeaponData(&*drop);
    }
}

std::optional<AIDropWeaponData> PVPEliminationMode::GetDropWeaponData(std::vector<AIDropWeaponData>& drops,
                                                                      const engine::Vector3& position) {
    if (drops.empty()) return std::nullopt;
    // The list's size is no valid index and stands for nothing found until a nearer drop replaces
    // it.
    std::size_t chosen = drops.size();
    if (engine::Random::Range(0.0f, 1.0f) > 0.3f) {
        float nearest = kDropSearchDistance;
        for (std::size_t i = 0; i < drops.size(); ++i) {
            const float d = engine::Vector3::Distance(drops[i].pos, position);
            // With distances 12, 8 and 8 the second drop is chosen, because the third is not
            // strictly nearer.
            if (d < nearest) {
                nearest = d;
                chosen = i;
            }
        }
        if (chosen == drops.size()) return std::nullopt;
    } else {
        // This branch ignores distance, so a bot may be sent past a nearer gun.
        chosen = static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(drops.size())));
    }
    // Copied before the erase, which shifts the later elements down and would leave a reference
    // showing a different drop.
    AIDropWeaponData drop = drops[chosen];
    drops.erase(drops.begin() + static_cast<std::ptrdiff_t>(chosen));
    return drop;
}

// The event carries just the id, so both lists are searched. A drop already promised is in
// neither, and then only the new search matters. The id must not be negative, because
// CheckAIFindWeapon would take it as a call to serve the whole roster.
void PVPEliminationMode::ReleaseAIDropWeapon(std::int32_t dropID) {
    for (auto* list : {&tDropWeapons, &ctDropWeapons}) {
        std::erase_if(*list, [dropID](const AIDropWeaponData& d) { return d.dropID == dropID; });
    }
    CheckAIFindWeapon(dropID);
}

// No spawner is restarted, so the dead stay out until the next round. The result of CheckRoundOver
// is not needed, as the player's camera follows the other side.
void PVPEliminationMode::TAIDead(vDamage& damage, engine::SceneObject* obj) {
    AIShooter* bot = obj ? obj->GetComponent<AIShooter>() : nullptr;
    if (bot == nullptr) return;
    const std::string victim = bot->botName;
    arena_kills::TDied(damage, victim);
    SendAddKillInfo(bot->isTerrorist, victim, &damage);
    SendUpdateUI();
    CheckRoundOver();
}

void PVPEliminationMode::CAIDead(vDamage& damage, engine::SceneObject* obj) {
    AIShooter* bot = obj ? obj->GetComponent<AIShooter>() : nullptr;
    if (bot == nullptr) return;
    const std::string victim = bot->botName;
    arena_kills::CTDied(damage, victim);
    SendAddKillInfo(bot->isTerrorist, victim, &damage);
    SendUpdateUI();
    // A spectating player follows a living team-mate (also through the change to a next round).
    if (!CheckRoundOver()) DelaySwitchNext();
}

void PVPEliminationMode::OnPlayerGetDamage(vDamage& damage) {
    LevelModeBase::OnPlayerGetDamage(damage);
    FPSPlayerControl* player = FPSPlayerControl::Instance();
    vHealthController* health = player->playerHealthMgr.Get();
    if (health == nullptr || !health->isDead() || isPlayerIsDead) return;
    isPlayerIsDead = true;
    arena_kills::CreditKillOfPlayer(damage);
    // Counted before the round is judged, so a death that ends the round or the match is included;
    // ResetRoundData leaves this counter alone.
    ++BattleData::Settlement.PlayerDeathCount;
    SendUpdateUI();
    SendAddKillInfo(false, PlayerName(), &damage);
    // False also covers a round that ended with another to follow, so the player becomes a watcher
    // in that case too.
    if (!CheckRoundOver()) player->BecomeWatcher();
}

// With ctCountMax 5, T wins the round on its fifth kill. Deaths arriving after DisabledLevel
// change nothing because isActive is false. A false result means the match goes on, not that the
// round does.
bool PVPEliminationMode::CheckRoundOver() {
    if (!isActive || !levelData) return false;
    auto& s = BattleData::Settlement;
    if (s.PvpTKillCount >= levelData->ctCountMax) {
        ++s.TWinRound;
    } else if (s.PvpCTKillCount >= levelData->tCountMax) {
        ++s.CTWinRound;
    } else {
        return false;
    }
    return CheckGameOver();
}

bool PVPEliminationMode::CheckGameOver() {
    const auto& s = BattleData::Settlement;
    // Here killCount is a number of rounds: with 3, a side going from two wins to three ends the
    // match.
    const std::int32_t rounds = levelData ? levelData->killCount : 0;
    if (s.TWinRound >= rounds) {
        SendLevelEnd(GameOverState::TERWin);
        return true;
    }
    if (s.CTWinRound >= rounds) {
        SendLevelEnd(GameOverState::CTWin);
        return true;
    }
    // The order matters: the display is refreshed while the round's final counts still stand, then
    // the counters are reset, and only then is the next round announced, so whatever reacts to it
    // finds full queues and zero counts.
    SendUpdateUI();
    ResetRoundData();
    SendLevelEnd(GameOverState::NextRound);
    return false;
}

void PVPEliminationMode::ResetRoundData() {
    MatchData::UpdateWeaponType(LevelType::PVPElimination);
    // Cleared before the rosters are queued again; a name left over from the old round would
    // otherwise stand in the queue twice.
    MatchData::deathT.clear();
    MatchData::deathCT.clear();
    for (const auto& entry : MatchData::matchTDatas) MatchData::deathT.push_back(entry.first);
    for (const auto& entry : MatchData::matchCTDatas) MatchData::deathCT.push_back(entry.first);
    auto& s = BattleData::Settlement;
    s.TCount = 0;
    s.TCountTotal = 0;
    s.CTCount = 0;
    s.CTCountTotal = 0;
    // Zeroing the kills also keeps a late death from winning the same round again: with a
    // threshold of 5, it brings the count to 1. TWinRound and CTWinRound are left as they are,
    // since they decide the match.
    s.PvpTKillCount = 0;
    s.PvpCTKillCount = 0;
    s.PvpPlayerKillCount = 0;
}
