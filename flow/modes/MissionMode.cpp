/*
 * Two spawner routines and two death callbacks pass work to each other through the counters in
 * BattleData::Settlement. InitLevel builds a weighted picker per side and has to run before
 * EnabledLevel, because the spawners draw their records from it. A spawner raises its side's
 * counts and hands the bot over with a callback; the callback lowers the live count and restarts
 * the spawner if it has already finished. Deaths also count down triggerActionMap, and enemy
 * deaths lead to the win. The player's own death takes a separate path through OnPlayerGetDamage.
 */
#include "flow/modes/MissionMode.h"

#include <algorithm>

#include "battle/data/BattleData.h"
#include "bots/framework/vControlAI.h"
#include "data/global/AssetsData.h"
#include "engine/core/SceneObject.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/level/FPSLevelControl.h"
#include "flow/player/FPSPlayerControl.h"

// The map and both pickers are emptied before the levelData test, so a mode initialised without
// level data keeps nothing from an earlier level.
void MissionMode::InitLevel(std::shared_ptr<LevelSingleData> data) {
    LevelModeBase::InitLevel(std::move(data));
    triggerActionMap.clear();
    tDatas.reset();
    ctDatas.reset();
    if (!levelData) return;
    // Works on the level data's own list by reference, so the sorting and clamping below stay in
    // levelData. An empty list leaves the picker null; the spawn conditions refuse an empty list,
    // which keeps SpawnT and SpawnCT from using it.
    const auto prepare = [this](std::vector<AISingleTData>& list, std::vector<float>& weights,
                                std::unique_ptr<WeightNum<AISingleTData>>& picker) {
        if (list.empty()) return;
        if (levelData->isApplySortList) {
            // The stable sort keeps records with an equal sortIndex in their authored order.
            std::stable_sort(list.begin(), list.end(), [](const AISingleTData& a, const AISingleTData& b) {
                return a.sortIndex < b.sortIndex;
            });
        }
        weights.clear();
        // Weights are pushed in list order after the sort, so weight i belongs to record i when
        // both go to InitData.
        for (AISingleTData& record : list) {
            record.mouldData.ClampData();
            weights.push_back(static_cast<float>(record.weight));
            AddToTriggerRound(record.triggerRound);
        }
        picker = std::make_unique<WeightNum<AISingleTData>>();
        picker->InitData(list, weights);
    };
    prepare(levelData->t, tWeights_, tDatas);
    prepare(levelData->ct, ctWeights_, ctDatas);
}

void MissionMode::EnabledLevel() {
    isPlayerIsDead = false;
    isActive = true;
    SendUpdateUI();
    StartSpawnT();
    StartSpawnCT();
    StartTime();
}

void MissionMode::DisabledLevel() {
    isActive = false;
    StopSpawnT();
    StopSpawnCT();
    StopTime();
}

// Both lists feed the same map: two T records and one CT record with round 3 give it a count of 3.
// A negative round means the record opens nothing.
void MissionMode::AddToTriggerRound(std::int32_t round) {
    if (round < 0) return;
    ++triggerActionMap[round];
}

void MissionMode::CheckTriggerRound(std::int32_t round) {
    if (round < 0) return;
    auto it = triggerActionMap.find(round);
    if (it == triggerActionMap.end()) return;
    // With a count of 3, the first two deaths leave 2 and then 1; the third finds 1 and falls
    // through to open the round. Bots are counted here, not distinct records, so two bots drawn
    // from one record use up two.
    if (it->second > 1) {
        --it->second;
        return;
    }
    // Once the entry is gone, later deaths of the same round find nothing and cannot trigger the
    // obstacle again.
    triggerActionMap.erase(it);
    FPSLevelControl::Instance()->TriggerObstacle(round);
}

// TCount is the number alive and TCountTotal the number spawned so far. With tCountMax 3 and
// tCount 10, three alive refuses a spawn, two alive with nine spawned allows one, and ten spawned
// refuses for good.
bool MissionMode::SpwanTCondition() const {
    if (!levelData || levelData->t.empty()) return false;
    const auto& s = BattleData::Settlement;
    if (s.TCount >= levelData->tCountMax) return false;
    if (s.TCountTotal < levelData->tCount) return true;
    // A negative count limits only how many are alive.
    return levelData->tCount < 0;
}

bool MissionMode::SpwanCTCondition() const {
    if (!levelData || levelData->ct.empty()) return false;
    const auto& s = BattleData::Settlement;
    if (s.CTCount >= levelData->ctCountMax) return false;
    if (s.CTCountTotal < levelData->ctCount) return true;
    return levelData->ctCount < 0;
}

// The condition comes first, so a refused start leaves a running spawner alone. Stopping the old
// routine before starting another keeps two from spawning for one side.
void MissionMode::StartSpawnT() {
    if (!SpwanTCondition()) return;
    StopSpawnT();
    spawnTCor = StartOnGame(SpawnT());
}

void MissionMode::StartSpawnCT() {
    if (!SpwanCTCondition()) return;
    StopSpawnCT();
    spawnCTCor = StartOnGame(SpawnCT());
}

// A deque keeps pointers to its existing elements valid when emplace_back adds one; a vector could
// move the rows that living bots point at.
const BotsDefine* MissionMode::NewBotRow() {
    BotsDefine& row = botRows_.emplace_back();
    row.RobotName = "Bot";
    row.RobotCountry = CountryType::UN;
    return &row;
}

engine::Routine MissionMode::SpawnT() {
    isSpawningT = true;
    while (SpwanTCondition()) {
        // Without an interval the routine still gives up a frame per bot, so a whole wave does not
        // enter at once.
        if (tSpawnDuration <= 0) {
            co_await engine::NextFrame{};
        } else {
            co_await engine::Seconds{tSpawnDuration};
        }
        auto& s = BattleData::Settlement;
        // Counted before the bot exists, so its death callback has a count to lower and the next
        // pass of the loop sees this bot.
        ++s.TCount;
        ++s.TCountTotal;
        const BotsDefine* row = NewBotRow();
        const AISingleTData record = tDatas->GetData(levelData->isApplyWeightRandom);
        FPSAIControl::Instance()->SpwanPersonAI(
            record, row, FactionType::T,
            lifetime_.Guard([this](vDamage& d, engine::SceneObject* o) { TAIDeath(d, o); }), nullptr);
    }
    // From here a death has to restart the spawner itself; while the flag was set, the loop
    // noticed the lowered TCount on its own.
    isSpawningT = false;
}

engine::Routine MissionMode::SpawnCT() {
    isSpawningCT = true;
    while (SpwanCTCondition()) {
        if (ctSpawnDuration <= 0) {
            co_await engine::NextFrame{};
        } else {
            co_await engine::Seconds{ctSpawnDuration};
        }
        auto& s = BattleData::Settlement;
        ++s.CTCount;
        ++s.CTCountTotal;
        const BotsDefine* row = NewBotRow();
        const AISingleTData record = ctDatas->GetData(levelData->isApplyWeightRandom);
        FPSAIControl::Instance()->SpwanPersonAI(
            record, row, FactionType::CT,
            lifetime_.Guard([this](vDamage& d, engine::SceneObject* o) { CTAIDeath(d, o); }), nullptr);
    }
    isSpawningCT = false;
}

// An object without a vControlAI changes no counter. The attacker is not looked at, so an enemy's
// death counts towards the target whoever caused it.
void MissionMode::TAIDeath(vDamage& damage, engine::SceneObject* obj) {
    vControlAI* ai = obj ? obj->GetComponent<vControlAI>() : nullptr;
    if (ai == nullptr) return;
    auto& s = BattleData::Settlement;
    const bool headshot = BattleData::IsHeadshotTarget(damage.reaction_id);
    if (headshot) ++s.KillHeadshotCount;
    if (ScoresKills()) s.KillTargetScore += SettlementData::GetKillAIScore(headshot);
    // Lowered before StartSpawnT below, whose condition would otherwise still see the side as
    // full.
    --s.TCount;
    ++s.KillCount;
    CheckTriggerRound(ai->triggerRound);
    SendAddKillInfo(true, ai->botName, &damage);
    SendUpdateUI();
    // With a killCount of 10 the tenth death wins, and the return keeps a replacement from being
    // spawned.
    if (levelData && s.KillCount >= levelData->killCount) {
        SendLevelEnd(GameOverState::CTWin);
        return;
    }
    if (!isSpawningT) StartSpawnT();
}

// A fallen friend frees a place and counts for its trigger round, but touches neither score nor
// kill count.
void MissionMode::CTAIDeath(vDamage& damage, engine::SceneObject* obj) {
    vControlAI* ai = obj ? obj->GetComponent<vControlAI>() : nullptr;
    if (ai == nullptr) return;
    --BattleData::Settlement.CTCount;
    CheckTriggerRound(ai->triggerRound);
    SendAddKillInfo(false, ai->botName, &damage);
    if (!isSpawningCT) StartSpawnCT();
}

void MissionMode::OnPlayerGetDamage(vDamage& damage) {
    LevelModeBase::OnPlayerGetDamage(damage);
    FPSPlayerControl* player = FPSPlayerControl::Instance();
    vHealthController* health = player->playerHealthMgr.Get();
    // Further hits on the dead player stop here, so one death is reported once until EnabledLevel
    // clears the flag.
    if (health == nullptr || !health->isDead() || isPlayerIsDead) return;
    isPlayerIsDead = true;
    SendAddKillInfo(false, PlayerName(), &damage);
    if (AssetsData::Prefabs)
        player->SpawnRagdoll(AssetsData::Prefabs->shooterAssets.RagdollCT.prefab.Get(), true);
    SendLevelEnd(GameOverState::AdTryAgain);
}
