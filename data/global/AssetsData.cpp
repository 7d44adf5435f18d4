/*
 * Maps a level type to the object templates its battle needs and has PoolManager warm or dispose
 * them over several frames, and runs scene loads in the same routine style. PreLoad picks a mode
 * flag, the shared groups and the mode's own items; ModeHandle then runs GroupHandle for each
 * shared group before the own items. AssetsState records what has been requested, and IsWorking
 * makes PreLoad step aside while work is going on. The lookups at the end read the catalogue given
 * to Init, and return null while there is none.
 */
#include "data/global/AssetsData.h"

#include "core/pool/PoolManager.h"
#include "core/singleton/Game.h"
#include "data/global/Global.h"
#include "engine/base/StaticReset.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Sprite.h"

namespace {
// Constructed during static initialisation; the lambda only hands Reset over and does not run it
// on this line.
engine::StaticReset gReset([] { AssetsData::Reset(); });

// Has to list every PreCreateType so that Init gives each one an entry. A type left out would
// still read as not warm, because IsPreLoad treats a missing entry as false.
constexpr AssetsData::PreCreateType kAllTypes[] = {
    AssetsData::PreCreateType::CommonUI,        AssetsData::PreCreateType::CommonBattle,
    AssetsData::PreCreateType::CommonShooter,   AssetsData::PreCreateType::MissionMode,
    AssetsData::PreCreateType::TeamMode,        AssetsData::PreCreateType::ZombieMode,
    AssetsData::PreCreateType::MeleeMode,       AssetsData::PreCreateType::SniperMode,
    AssetsData::PreCreateType::EliminationMode, AssetsData::PreCreateType::SkyscraperMode,
};

}  // namespace

// Also lets go of the catalogue. Pointers from the lookups and the prefab pointers in an Item lead
// into it, so they must not be used after this unless someone else still owns it.
void AssetsData::Reset() {
    CurrentScene = SceneType::Splash;
    AssetsState.clear();
    IsWorking = false;
    Prefabs.reset();
}

// Takes a share in the catalogue and marks every group as not warm. Only the bookkeeping changes:
// no pool is warmed or disposed here.
void AssetsData::Init(std::shared_ptr<PreCreatedInfo> assets) {
    Prefabs = std::move(assets);
    CurrentScene = SceneType::Splash;
    IsWorking = false;
    AssetsState.clear();
    for (PreCreateType t : kAllTypes) AssetsState[static_cast<std::int32_t>(t)] = false;
}

bool AssetsData::IsPreLoad(PreCreateType type) {
    // Uses find instead of operator[] so that a query never adds an entry.
    auto it = AssetsState.find(static_cast<std::int32_t>(type));
    return it != AssetsState.end() && it->second;
}

void AssetsData::SetIsPreLoad(PreCreateType type, bool isPreLoad) {
    AssetsState[static_cast<std::int32_t>(type)] = isPreLoad;
}

// Flattens one group into template and count pairs. The items point at links inside the catalogue
// instead of copying them, so Prefabs has to stay alive until the routine using them has ended.
// Without a catalogue the result is empty.
std::vector<AssetsData::Item> AssetsData::GroupItems(PreCreateType group) {
    std::vector<Item> items;
    if (!Prefabs) return items;
    const PreCreatedInfo& p = *Prefabs;
    auto add = [&items](const PreCreatedObject& o) { items.push_back({&o.prefab, o.warmCount}); };
    switch (group) {
        case PreCreateType::CommonBattle: {
            const auto& ui = p.uiAssets;
            for (const auto* o : {&ui.killItem, &ui.damageUI, &ui.costMoneyUI, &ui.killBattleResPrefab,
                                  &ui.killStateUIPrefab, &ui.killInputUIPrefab})
                add(*o);
            const auto& c = p.commonAssets;
            for (const auto* o :
                 {&c.FxAddHealth, &c.AIBulletShooter, &c.AIBulletGrenadeT, &c.AIBulletGrenadeCT})
                add(*o);
            // Each decal entry yields two items with the same count: a warmCount of 5 means 5
            // decal effects and 5 hit effects, handled in two separate frames.
            for (const auto& d : c.DecalList) {
                items.push_back({&d.decalFxPrefab, d.warmCount});
                items.push_back({&d.hitFxPrefab, d.warmCount});
            }
            for (const auto& m : c.AIModelList) items.push_back({&m.modelPrefab, m.warmCount});
            for (const auto& w : c.AIWeaponList) items.push_back({&w.weaponPrefab, w.warmCount});
            break;
        }
        case PreCreateType::CommonShooter: {
            const auto& s = p.shooterAssets;
            for (const auto* o : {&s.BulletGrenade, &s.BulletRPG, &s.RagdollCT, &s.FxGrenadeBoom}) add(*o);
            break;
        }
        case PreCreateType::TeamMode: {
            add(p.teamAssets.AIDropWeaponRoot);
            for (const auto& w : p.teamAssets.AIDropWeaponList)
                items.push_back({&w.weaponPrefab, w.warmCount});
            break;
        }
        case PreCreateType::ZombieMode: {
            const auto& z = p.zombieAssets;
            for (const auto* o : {&z.FxZombieDeath, &z.FxZombieSprint, &z.FxZombieShield}) add(*o);
            for (const auto& a : z.ZombieArmList) items.push_back({&a.meleeRagdollPrefab, a.warmCount});
            for (const auto& w : z.ZombieList) items.push_back({&w.prefab, w.warmCount});
            break;
        }
        // The remaining groups own no templates. Mission, Skyscraper, Sniper, Elimination and
        // Melee exist only as flags and live off the shared groups.
        default:
            break;
    }
    return items;
}

// The item list is taken by value because the routine outlives the call that starts it; a
// reference would dangle after the first suspension.
engine::Routine AssetsData::GroupHandle(PreCreateType group, std::vector<Item> items, bool isWarm) {
    if (isWarm == IsPreLoad(group)) co_return;  // already in the requested state
    // Set before the work, so a request for the same group arriving meanwhile is turned away.
    // IsPreLoad therefore means that warming was started, not that it has finished.
    SetIsPreLoad(group, isWarm);
    IsWorking = true;
    // One template per frame spreads the cost. CommonShooter has four items, so it takes four
    // frames whatever their counts are.
    for (const Item& item : items) {
        PoolManager::WarmOrDispose(isWarm, item.prefab->Get(), item.warmCount);
        co_await engine::NextFrame{};
    }
    IsWorking = false;
}

// Works through the shared groups and then the mode's own items, calling back once on either way
// out. If Mission is warm and Skyscraper is requested, both shared groups are found warm and
// return at once, so little more than the flag changes.
engine::Routine AssetsData::ModeHandle(PreCreateType flag, std::vector<PreCreateType> groups,
                                       std::vector<Item> own, bool isWarm,
                                       std::function<void()> completeCallback) {
    if (isWarm == IsPreLoad(flag)) {
        if (completeCallback) completeCallback();
        co_return;
    }
    SetIsPreLoad(flag, isWarm);
    for (PreCreateType group : groups) {
        // Started apart and awaited by handle: the nested routine runs to its end before the mode goes on.
        engine::RoutineHandle nested =
            Game::Instance()->StartRoutine(GroupHandle(group, GroupItems(group), isWarm));
        co_await nested;
    }
    // Set again because a GroupHandle that did any work cleared it on finishing.
    IsWorking = true;
    for (const Item& item : own) {
        PoolManager::WarmOrDispose(isWarm, item.prefab->Get(), item.warmCount);
        co_await engine::NextFrame{};
    }
    // Cleared before the callback, so that a PreLoad made from inside the callback is carried out
    // and not waved through as busy.
    IsWorking = false;
    if (completeCallback) completeCallback();
}

void AssetsData::PreLoad(LevelType type, std::function<void()> completeCallback, bool isWarm) {
    // A callback from here tells the caller only that it may go on; nothing has been warmed or
    // disposed for this request.
    if (IsWorking) {
        if (completeCallback) completeCallback();
        return;
    }
    using P = PreCreateType;
    const std::vector<P> battleAndShooter = {P::CommonBattle, P::CommonShooter};
    // Left unset on purpose of the switch: each case assigns it, and the default case returns
    // before it is read.
    P flag;
    std::vector<P> groups = battleAndShooter;
    std::vector<Item> own;
    switch (type) {
        case LevelType::Mission:
            flag = P::MissionMode;
            break;
        case LevelType::Skyscraper:
            flag = P::SkyscraperMode;
            break;
        case LevelType::PVPSniper:
            flag = P::SniperMode;
            break;
        case LevelType::PVPElimination:
            flag = P::EliminationMode;
            break;
        case LevelType::PVPMelee:
            flag = P::MeleeMode;
            // Melee takes the battle group alone, so grenades, rockets and the other shooter
            // templates are not warmed for it.
            groups = {P::CommonBattle};
            break;
        case LevelType::PVPTeam:
            flag = P::TeamMode;
            own = GroupItems(P::TeamMode);
            break;
        case LevelType::PVPZombie:
            flag = P::ZombieMode;
            own = GroupItems(P::ZombieMode);
            break;
        // Level types without a mode of their own have nothing to warm, yet the caller still gets
        // its callback.
        default:
            if (completeCallback) completeCallback();
            return;
    }
    Game::Instance()->StartRoutine(
        ModeHandle(flag, std::move(groups), std::move(own), isWarm, std::move(completeCallback)));
}

// Gives an empty name when the scene has no configuration entry; LoadingSceneAsync passes the name
// on without checking it.
std::string AssetsData::GetSceneName(SceneType type) {
    const SceneItemData* item = Global::GetSceneConfig(type);
    return item != nullptr ? item->sceneName : std::string();
}

void AssetsData::StartLoadingScene(SceneType scene, std::function<void()> completeCallback,
                                   std::function<void(float)> updateCallback, bool waitGC,
                                   std::function<void(const std::string&)> failedCallback) {
    // The callbacks run before this function returns, with progress reported as 1, so the caller
    // must be ready for a completion within its own call.
    if (scene == CurrentScene) {
        if (updateCallback) updateCallback(1.0f);
        if (completeCallback) completeCallback();
        return;
    }
    // CurrentScene changes when the load is requested, not when it ends. The old value goes along
    // with the routine so that a failed load can put it back.
    const SceneType previous = CurrentScene;
    CurrentScene = scene;
    Game::Instance()->StartRoutine(LoadingSceneAsync(scene, previous, std::move(completeCallback),
                                                     std::move(updateCallback), waitGC,
                                                     std::move(failedCallback)));
}

engine::Routine AssetsData::LoadingSceneAsync(SceneType scene, SceneType previous,
                                              std::function<void()> completeCallback,
                                              std::function<void(float)> updateCallback, bool waitGC,
                                              std::function<void(const std::string&)> failedCallback) {
    IsWorking = true;
    co_await engine::NextFrame{};
    const std::string name = GetSceneName(scene);
    std::shared_ptr<engine::SceneLoadOperation> op = engine::SceneManager::LoadSceneAsync(name);
    // Holds the new scene back until the loop below has seen progress of at least 0.9.
    op->set_allowSceneActivation(false);
    while (!op->isDone()) {
        if (updateCallback) updateCallback(op->progress());
        // Testing allowSceneActivation keeps this to a single pass. On that pass updateCallback is
        // called twice, the second time just before activation is permitted.
        if (!op->allowSceneActivation() && op->progress() >= 0.9f) {
            if (updateCallback) updateCallback(op->progress());
            op->set_allowSceneActivation(true);
        }
        co_await engine::NextFrame{};
    }
    // The loop ends only through isDone, so failure has to be told apart here. CurrentScene is put
    // back only if it still names this scene, since a later request may have replaced it during
    // the load.
    if (op->failed()) {
        IsWorking = false;
        // A scene left untouched by the failure is still the one on screen; a later request for this one
        // must load it rather than complete at once.
        if (CurrentScene == scene && engine::SceneManager::GetActiveScene().name != name)
            CurrentScene = previous;
        if (failedCallback) failedCallback(op->error());
        co_return;
    }
    // Completion is held up for a further second, with IsWorking still set, so a PreLoad in that
    // time does no warming.
    if (waitGC) {
        // The managed original collected garbage here; the nearest thing is dropping unused cached assets.
        engine::Resources::UnloadUnusedAssets();
        co_await engine::Seconds{1.0f};
    }
    // As in ModeHandle, cleared first so that completeCallback can start a PreLoad that really
    // runs.
    IsWorking = false;
    if (completeCallback) completeCallback();
}

// ---- lookups: the first entry whose key matches, in catalogue order ----

std::shared_ptr<engine::Sprite> AssetsData::GetWeaponSpecialFuncIcon(FPSWeaponSpecialType type) {
    if (!Prefabs) return nullptr;
    for (const auto& e : Prefabs->uiAssets.weaponSpecialIconDatas)
        if (e.type == type) return e.icon.Get();
    return nullptr;
}

// The result points into the catalogue and is not owned by the caller; do not keep it across Init
// or Reset. The same holds for the other lookups returning raw pointers.
const ProtertyIconData* AssetsData::GetProtertyData(ProtertyType type) {
    if (!Prefabs) return nullptr;
    for (const auto& e : Prefabs->uiAssets.protertyIconDatas)
        if (e.type == type) return &e;
    return nullptr;
}

// An unknown type gets the first entry of the list, so null comes back for a missing catalogue or
// an empty list, or if the link itself yields null.
std::shared_ptr<engine::Template> AssetsData::GetZombieObject(AIModelType weaponType) {
    if (!Prefabs || Prefabs->zombieAssets.ZombieList.empty()) return nullptr;
    for (const auto& e : Prefabs->zombieAssets.ZombieList)
        if (e.type == weaponType) return e.prefab.Get();
    return Prefabs->zombieAssets.ZombieList.front().prefab.Get();
}

// Searches ZombieArmList, not the ZombieList used by GetZombieObject, and has no fallback entry.
const PreCreatedZombie* AssetsData::GetZombieData(FPSMeleeWeaponType weaponType) {
    if (!Prefabs) return nullptr;
    for (const auto& e : Prefabs->zombieAssets.ZombieArmList)
        if (e.type == weaponType) return &e;
    return nullptr;
}

std::shared_ptr<engine::Template> AssetsData::GetPersonAI(AIModelType type) {
    if (!Prefabs) return nullptr;
    for (const auto& e : Prefabs->commonAssets.AIModelList)
        if (e.type == type) return e.modelPrefab.Get();
    return nullptr;  // the catalogue holds every model the levels name; the content check enforces it
}

// Falls back to the first weapon for an unlisted type, unlike GetPersonAI, which returns null.
std::shared_ptr<engine::Template> AssetsData::GetAIWeapon(AIWeaponType type) {
    if (!Prefabs || Prefabs->commonAssets.AIWeaponList.empty()) return nullptr;
    for (const auto& e : Prefabs->commonAssets.AIWeaponList)
        if (e.type == type) return e.weaponPrefab.Get();
    return Prefabs->commonAssets.AIWeaponList.front().weaponPrefab.Get();
}

// Falls back to the first icon, while GetWeaponSpecialFuncIcon returns null when nothing matches.
std::shared_ptr<engine::Sprite> AssetsData::GetLevelFuncIcon(LevelFuncType type) {
    if (!Prefabs || Prefabs->uiAssets.levelFuncDatas.empty()) return nullptr;
    for (const auto& e : Prefabs->uiAssets.levelFuncDatas)
        if (e.funcType == type) return e.icon.Get();
    return Prefabs->uiAssets.levelFuncDatas.front().icon.Get();
}

// The tag must match exactly, including case; callers have to handle null for surfaces without an
// entry.
const PreCreatedDecalObjects* AssetsData::GetDecalEff(const std::string& tag) {
    if (!Prefabs) return nullptr;
    for (const auto& e : Prefabs->commonAssets.DecalList)
        if (e.tag == tag) return &e;
    return nullptr;
}

const RadioData* AssetsData::GetRadioData(RadioType type) {
    if (!Prefabs) return nullptr;
    for (const auto& e : Prefabs->audioAssets.pvpRadioData)
        if (e.audioType == type) return &e;
    return nullptr;
}
