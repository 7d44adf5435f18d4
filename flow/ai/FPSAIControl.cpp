/*
 * Tracks the level's bots and the weapons they drop, both of them pooled objects held by weak
 * reference. A bot enters its faction's lists on spawning, moves to totalUnActiveObjes on death
 * and goes back to the pool when its delayed release runs. Dropped weapons sit in a separate list,
 * oldest first, and leave it by pick-up, by the limit on their number or by disposal. A countdown
 * routine ends by killing randomly drawn people from the active list.
 */
#include "flow/ai/FPSAIControl.h"

#include <algorithm>

#include "battle/data/BattleData.h"
#include "bots/framework/vControlAI.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/PoolManager.h"
#include "data/global/AssetsData.h"
#include "engine/base/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "flow/level/FPSLevelControl.h"
#include "flow/level/LevelKit.h"

namespace {
using Roster = std::vector<engine::Weak<engine::SceneObject>>;

// Removes the first match only. A null obj would match an expired reference, so the callers rule
// out null beforehand.
void RemoveFrom(Roster& list, const engine::SceneObject* obj) {
    auto it = std::find_if(list.begin(), list.end(), [obj](const auto& w) { return w.Get() == obj; });
    if (it != list.end()) list.erase(it);
}
bool Contains(const Roster& list, const engine::SceneObject* obj) {
    return std::any_of(list.begin(), list.end(), [obj](const auto& w) { return w.Get() == obj; });
}
}  // namespace

// Returns null when there is no template, the pool gives nothing or the object has no vControlAI;
// in those cases no list has changed. A customPos replaces both the data's area and its rotateY.
engine::SceneObject* FPSAIControl::SpwanPersonAI(const AISingleTData& data, const BotsDefine* botsDefine,
                                                 FactionType faction, DeathCallback deathCallback,
                                                 engine::Transform* customPos) {
    const auto prefab = faction == FactionType::Zombie ? AssetsData::GetZombieObject(data.mouldData.modelType)
                                                       : AssetsData::GetPersonAI(data.mouldData.modelType);
    if (!prefab) {
        engine::Debug::LogError(std::string("no bot template for model ") +
                                engine::reflect::EnumName(data.mouldData.modelType));
        return nullptr;
    }
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity;
    if (customPos != nullptr) {
        position = customPos->position();
        rotation = customPos->rotation();
    } else {
        if (LevelAreaData* area = FPSLevelControl::Instance()->GetArea(data.area, true))
            position = area->GetRandomPos();
        rotation = engine::Quaternion::Euler({0, data.rotateY, 0});
    }
    engine::SceneObject* bot = PoolManager::SpawnObject(prefab, position, rotation);
    if (bot == nullptr) return nullptr;
    vControlAI* ai = bot->GetComponent<vControlAI>();
    if (ai == nullptr) {
        engine::Debug::LogError("bot template without a bot component: " + bot->name());
        // No list holds this object yet, so it has to go back to the pool here or nothing would
        // return it.
        PoolManager::ReleaseObject(bot);
        return nullptr;
    }
    // Paired with the Remove in ReleaseAI, so that a pooled bot does not carry this subscription
    // into its next use.
    ai->onDead().Add(engine::Bind(this, &FPSAIControl::OnAIDeath));
    ai->InitAI(data, botsDefine, faction, std::move(deathCallback));
    // A person goes into two lists, the total and its side's, a zombie into one. Any faction other
    // than Zombie and CT counts as T. OnAIDeath has the same cases and must change along with
    // these, or dead bots would stay listed as active.
    switch (faction) {
        case FactionType::Zombie:
            activeZombieObjs.emplace_back(bot);
            break;
        case FactionType::CT:
            totalActivePersonObjs.emplace_back(bot);
            activePersonCTObjs.emplace_back(bot);
            break;
        case FactionType::T:
        default:
            totalActivePersonObjs.emplace_back(bot);
            activePersonTObjs.emplace_back(bot);
            break;
    }
    return bot;
}

void FPSAIControl::OnAIDeath(engine::SceneObject* bot) {
    if (bot == nullptr) return;
    // Keeps a bot whose death is reported twice from being listed twice.
    if (!Contains(totalUnActiveObjes, bot)) totalUnActiveObjes.emplace_back(bot);
    vControlAI* ai = bot->GetComponent<vControlAI>();
    if (ai == nullptr) return;
    switch (ai->faction) {
        case FactionType::Zombie:
            RemoveFrom(activeZombieObjs, bot);
            break;
        case FactionType::CT:
            RemoveFrom(totalActivePersonObjs, bot);
            RemoveFrom(activePersonCTObjs, bot);
            break;
        case FactionType::T:
        default:
            RemoveFrom(totalActivePersonObjs, bot);
            RemoveFrom(activePersonTObjs, bot);
            break;
    }
    // From here until the delay ends the bot is only in totalUnActiveObjes, where
    // ReleaseAllAIObject can still find it.
    ai->DelayReleaseAI([this](engine::SceneObject* o) { ReleaseAI(o); });
}

// Takes the bot out of the dying list only. Whoever releases a living bot must also clear the
// active lists, as ReleaseAllAIObject does.
void FPSAIControl::ReleaseAI(engine::SceneObject* bot) {
    if (bot == nullptr) return;
    RemoveFrom(totalUnActiveObjes, bot);
    if (vControlAI* ai = bot->GetComponent<vControlAI>()) {
        ai->onDead().Remove(engine::Bind(this, &FPSAIControl::OnAIDeath));
        ai->ResetAI();
    }
    PoolManager::ReleaseObject(bot);
}

void FPSAIControl::ReleaseAllAIObject() {
    const auto releaseAll = [this](Roster& list) {
        const Roster copy = list;
        for (const auto& w : copy) {
            if (engine::SceneObject* o = w.Get()) ReleaseAI(o);
        }
        list.clear();
    };
    releaseAll(activePersonTObjs);
    releaseAll(activePersonCTObjs);
    releaseAll(activeZombieObjs);
    // ReleaseAI erases from totalUnActiveObjes, which would invalidate iterators into it, so the
    // loop walks a copy.
    const Roster dying = totalUnActiveObjes;
    for (auto it = dying.rbegin(); it != dying.rend(); ++it) {
        if (engine::SceneObject* o = it->Get()) ReleaseAI(o);
    }
    totalUnActiveObjes.clear();
    // Its bots were already released through the two side lists, so it is only emptied; releasing
    // from it too would return them to the pool twice.
    totalActivePersonObjs.clear();
}

// The existence of aiDropWeapons doubles as the switched-on state, while registeredPickup_ tracks
// the event registration separately.
void FPSAIControl::SetActive(bool able) {
    using PickupEvent = bz_GlobalEvent<std::int32_t>;
    if (able) {
        // Only a change of state acts: a second switch-on keeps the drops and the one registration.
        if (aiDropWeapons) return;
        watcherAIIndex = 0;
        pvpModeDropID = 0;
        aiDropWeapons = std::make_unique<Roster>();
        PickupEvent::Register(EventData::MODE_PickupWeapon,
                              engine::Bind(this, &FPSAIControl::ReleaseAIDropWeapon));
        registeredPickup_ = true;
    } else {
        // SpawnAIDropWeapon can create the list without any registration, so either of the two is
        // reason enough to clean up.
        if (!aiDropWeapons && !registeredPickup_) return;
        DisposeDropWeapon();
        if (registeredPickup_) {
            PickupEvent::Unregister(EventData::MODE_PickupWeapon,
                                    engine::Bind(this, &FPSAIControl::ReleaseAIDropWeapon));
            registeredPickup_ = false;
        }
    }
}

void FPSAIControl::InitDropWeapon() {
    // Numbering restarts with the new list, so its first drop gets ID 1.
    pvpModeDropID = 0;
    aiDropWeapons = std::make_unique<Roster>();
}

namespace {
void ReleaseDrop(engine::SceneObject* obj) {
    if (obj == nullptr) return;
    // A drop with the component handles its own release; anything else goes straight to the pool.
    if (auto* drop = obj->GetComponent<ITriggerDropWeapon>()) {
        drop->ReleaseDropWeapon();
    } else {
        PoolManager::ReleaseObject(obj);
    }
}
}  // namespace

void FPSAIControl::DisposeDropWeapon() {
    if (aiDropWeapons) {
        // The copy, walked newest first, keeps the loop independent of changes to the live list
        // while drops are released.
        const Roster copy = *aiDropWeapons;
        for (auto it = copy.rbegin(); it != copy.rend(); ++it) ReleaseDrop(it->Get());
    }
    aiDropWeapons.reset();
    pvpModeDropID = 0;
}

// Returns the record of the new drop, or null for the two weapon types that leave none. The list
// is created on demand, so this also works before SetActive(true).
std::unique_ptr<AIDropWeaponData> FPSAIControl::SpawnAIDropWeapon(const engine::Vector3& position,
                                                                  AIWeaponType type, std::int32_t clipSize,
                                                                  std::int32_t clipTotal,
                                                                  std::int32_t maxDrop) {
    if (type == AIWeaponType::None || type == AIWeaponType::P2000) return nullptr;
    if (!aiDropWeapons) InitDropWeapon();
    // A maxDrop of 0 or less means no limit. With a limit of 3 and 3 drops listed, the front one,
    // the oldest, makes room and the count is 3 again.
    if (maxDrop > 0 && static_cast<std::int32_t>(aiDropWeapons->size()) >= maxDrop) {
        engine::SceneObject* oldest = aiDropWeapons->front().Get();
        aiDropWeapons->erase(aiDropWeapons->begin());
        ReleaseDrop(oldest);
    }
    ++pvpModeDropID;
    auto record = std::make_unique<AIDropWeaponData>();
    record->dropID = pvpModeDropID;
    record->shotWeapon = BattleData::AI.MappingPlayerWeapon(type);
    record->currentAmmo = clipSize;
    record->totalAmmo = clipTotal;
    record->pos = position;
    engine::SceneObject* obj = nullptr;
    if (AssetsData::Prefabs) {
        obj = PoolManager::SpawnObject(AssetsData::Prefabs->teamAssets.AIDropWeaponRoot.prefab.Get(),
                                       position, engine::Quaternion::identity);
    }
    if (obj == nullptr) {
        engine::Debug::LogWarning("no pick-up template for dropped weapons");
        // The caller still gets the data and a used-up ID, but nothing is listed, so a later
        // ReleaseAIDropWeapon with that ID finds no match.
        return record;
    }
    if (auto* drop = obj->GetComponent<ITriggerDropWeapon>()) drop->InitDropWeapon(*record);
    aiDropWeapons->emplace_back(obj);
    return record;
}

// Runs on the pick-up event, whose number is the drop's ID. Expired entries and objects without
// the component are skipped.
void FPSAIControl::ReleaseAIDropWeapon(std::int32_t dropID) {
    if (!aiDropWeapons) return;
    for (auto it = aiDropWeapons->begin(); it != aiDropWeapons->end(); ++it) {
        engine::SceneObject* obj = it->Get();
        auto* drop = obj ? obj->GetComponent<ITriggerDropWeapon>() : nullptr;
        if (drop != nullptr && drop->DropID() == dropID) {
            // Erasing invalidates the iterator, so the loop must end here. The entry goes first,
            // so the drop is no longer listed when its release runs.
            aiDropWeapons->erase(it);
            drop->ReleaseDropWeapon();
            return;
        }
    }
}

void FPSAIControl::ZombieComming() {
    // Stops a countdown under way, so a second call starts over instead of running two side by
    // side.
    StopZombieComming();
    zombieCommingCor = StartRoutine(ZombieCommingRoutine());
}

void FPSAIControl::StopZombieComming() {
    StopRoutine(zombieCommingCor);
    zombieCommingCor = {};
}

engine::Routine FPSAIControl::ZombieCommingRoutine() {
    co_await engine::Seconds{wait10Sec};
    // Sends 16 numbers, 15 down to 0, with a wait after each. With the wait before the loop, the
    // kills come after 17 waits of wait10Sec seconds.
    for (std::int32_t n = 15; n >= 0; --n) {
        bz_GlobalEvent<std::int32_t>::Send(EventData::BATTLE_UpdateZombieCountDown, n);
        co_await engine::Seconds{wait10Sec};
    }
    KillRandomHuman();
    KillRandomHuman();
}

void FPSAIControl::KillRandomHuman() {
    if (totalActivePersonObjs.empty()) return;
    // Relies on Range leaving out its upper bound: with 3 people the index is 0, 1 or 2. The empty
    // list has been ruled out above.
    const auto index = engine::Random::Range(0, static_cast<std::int32_t>(totalActivePersonObjs.size()));
    engine::SceneObject* obj = totalActivePersonObjs[static_cast<std::size_t>(index)].Get();
    if (obj == nullptr) return;
    if (vControlAI* ai = obj->GetComponent<vControlAI>()) ai->KillSelf(ai->botName);
}

engine::Transform* FPSAIControl::GetActiveCTAI() {
    if (activePersonCTObjs.empty()) return nullptr;
    const auto count = static_cast<std::int32_t>(activePersonCTObjs.size());
    // Successive calls walk through the living CT bots: with 3 of them the indices run 0, 1, 2, 0.
    // Taking the remainder by the current count keeps the index valid after the list shrinks.
    engine::SceneObject* obj = activePersonCTObjs[static_cast<std::size_t>(watcherAIIndex % count)].Get();
    // Moves on even when the entry has expired and null is returned, so the next call tries
    // another bot.
    ++watcherAIIndex;
    return obj ? obj->transform() : nullptr;
}

// Reaches only living zombies, since OnAIDeath has already taken dying ones off this list.
void FPSAIControl::ClearZombieTarget() {
    for (const auto& w : activeZombieObjs) {
        engine::SceneObject* obj = w.Get();
        if (obj == nullptr) continue;
        if (vControlAI* ai = obj->GetComponent<vControlAI>()) ai->RemoveCurrentTarget();
    }
}
