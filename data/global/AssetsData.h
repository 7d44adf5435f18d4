#pragma once
// The catalogue of object templates (the PreCreatedInfo data asset), the scene last requested, and which
// pool groups are warm. Warm-up creates one template's copies per frame, each group once per run, so that
// spawning in battle never creates objects; scene loads report progress and are activated at 0.9. All
// routines run on the persistent Game host; IsWorking is set while any of them runs, and a warm-up asked
// for meanwhile only calls back.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "data/assets/PreCreatedInfo.h"
#include "data/config/ConfigEnums.h"
#include "data/level/LevelEnums.h"
#include "engine/core/Routine.h"

namespace engine {
class Template;
class Sprite;
}  // namespace engine

class AssetsData {
public:
    enum class PreCreateType : std::int32_t {
        CommonUI = 0,
        CommonBattle = 1,
        CommonShooter = 2,
        MissionMode = 3,
        TeamMode = 4,
        ZombieMode = 5,
        MeleeMode = 6,
        SniperMode = 7,
        EliminationMode = 8,
        SkyscraperMode = 9,
    };

    static inline SceneType CurrentScene = SceneType::Splash;
    static inline std::map<std::int32_t, bool> AssetsState;
    static inline bool IsWorking = false;
    static inline std::shared_ptr<PreCreatedInfo> Prefabs;

    static void Init(std::shared_ptr<PreCreatedInfo> assets);
    static void PreLoad(LevelType type, std::function<void()> completeCallback, bool isWarm);
    // A scene that does not load never counts as loaded: completeCallback is not called, failedCallback
    // (when given) hears the reason, the load's own log line stays, and CurrentScene goes back to the scene
    // that is still active, so that asking again loads it again.
    static void StartLoadingScene(SceneType scene, std::function<void()> completeCallback,
                                  std::function<void(float)> updateCallback, bool waitGC,
                                  std::function<void(const std::string&)> failedCallback = nullptr);
    static bool IsPreLoad(PreCreateType type);
    static void SetIsPreLoad(PreCreateType type, bool isPreLoad);
    static std::string GetSceneName(SceneType type);

    static std::shared_ptr<engine::Sprite> GetWeaponSpecialFuncIcon(FPSWeaponSpecialType type);
    static const ProtertyIconData* GetProtertyData(ProtertyType type);
    static std::shared_ptr<engine::Template> GetZombieObject(AIModelType weaponType);
    static const PreCreatedZombie* GetZombieData(FPSMeleeWeaponType weaponType);
    static std::shared_ptr<engine::Template> GetPersonAI(AIModelType type);
    static std::shared_ptr<engine::Template> GetAIWeapon(AIWeaponType type);
    static std::shared_ptr<engine::Sprite> GetLevelFuncIcon(LevelFuncType type);
    static const PreCreatedDecalObjects* GetDecalEff(const std::string& tag);
    static const RadioData* GetRadioData(RadioType type);

    static void Reset();

private:
    struct Item {
        const TemplateLink* prefab;
        std::int32_t warmCount;
    };
    static engine::Routine GroupHandle(PreCreateType group, std::vector<Item> items, bool isWarm);
    static engine::Routine ModeHandle(PreCreateType flag, std::vector<PreCreateType> groups,
                                      std::vector<Item> own, bool isWarm,
                                      std::function<void()> completeCallback);
    static engine::Routine LoadingSceneAsync(SceneType scene, SceneType previous,
                                             std::function<void()> completeCallback,
                                             std::function<void(float)> updateCallback, bool waitGC,
                                             std::function<void(const std::string&)> failedCallback);
    static std::vector<Item> GroupItems(PreCreateType group);
};
