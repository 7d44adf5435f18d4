#pragma once
// The boot component. It sits on an object of the first scene; the first one stays for the whole run as
// the holder of the tables, the profile, the global constants row and the seven data assets, and answers
// the small lookups. A second one (the first scene loaded again) removes itself before touching anything.
//
// The first one, once it is the instance, hands itself to the registered start-up chain (`Startup`,
// which the boot layer registers when the game starts) and the chain fills it: tables, assets, profile,
// the steps it ran and what it repaired. With no chain registered the component only holds what others
// put in it.
//
// A step that cannot go on stops start-up with a message naming the file and the reason: BootFailure()
// holds it, OnBootFailedEvent hears it, and InitComplete stays false. What start-up had to repair on the
// way (a damaged save database moved aside) is kept in StartupNotices(), whatever the log setting.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/assets/DataAssets.h"
#include "data/config/Config.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class LocalData;

class Global : public engine::Behaviour {
public:
    // What runs start-up on the first boot component.
    class Startup {
    public:
        virtual ~Startup() = default;
        // Called from Awake of the component that became the instance, after it was made persistent.
        virtual void Run(Global& global) = 0;
    };
    // The chain the next boot component runs (null removes it); it must outlive its registration.
    static void RegisterStartup(Startup* startup);

    // Scene settings.
    engine::Weak<engine::Camera> RenderCamera;
    bool DebugLevel = false;
    bool ReleaseJumpLevel = false;
    bool ReleaseIsWaitRemoteConfig = true;

    // Filled by the start-up chain.
    engine::Weak<engine::Camera> cameraConfig;  // the render camera, whose overlay stack the views use
    std::shared_ptr<PreCreatedInfo> preCreatedData;
    std::shared_ptr<WeaponInfo> weaponData;
    std::shared_ptr<PlayerInfo> playerData;
    std::shared_ptr<PropInfo> propData;
    std::shared_ptr<SceneInfo> sceneData;
    std::shared_ptr<LevelInfo> levelData;
    std::shared_ptr<LevelInfoPVPModeData> levelPvpData;

    static Global* instance();
    static std::shared_ptr<Config> tableData;
    static LocalData* localData();
    static const GameConstDefine* constData();
    static bool InitComplete;
    static std::function<void()> OnInitEndEvent;
    static std::function<void()> OnRemoteConfigEvent;
    static std::function<void(const std::string&)> OnBootFailedEvent;
    // Empty while start-up is fine; otherwise why it stopped.
    static const std::string& BootFailure();
    // Stops start-up with `why` (the first reason given is kept); the loading screen calls it when the menu
    // scene does not load.
    static void FailStartup(const std::string& why);
    // What start-up repaired and the player should hear of, in the order it happened.
    static const std::vector<std::string>& StartupNotices();
    // The start-up steps in the order they ran ("device", "config", "assets", "profile", ...), for
    // diagnostics.
    static const std::vector<std::string>& StepsRun();

    // The start-up chain's records: a step it finished, a repair the player should hear of.
    static void RecordStep(const std::string& step);
    static void AddStartupNotice(const std::string& notice);
    // Takes the run's profile (null withdraws it, so that no later pause report writes into it) and
    // returns it; localData() answers it from then on.
    LocalData* SetProfile(std::unique_ptr<LocalData> profile);

    static const ShooterWeaponItem* GetWeaponCfg(FPSShooterWeaponType type);
    static const MeleeWeaponItem* GetWeaponCfg(FPSMeleeWeaponType type);
    static const ThrowWeaponItem* GetWeaponCfg(FPSThrowWeaponType type);
    static const PropItemData* GetPropCfg(FPSPropType type);
    // The AdRewardCount of the first Props row of that prop (what an advertisement grants); 0 without one.
    static std::int32_t GetPropAdRewardCount(FPSPropType type);
    static const SceneItemData* GetSceneConfig(SceneType type);
    static const LevelModeConfigData* GetFunData(LevelType type);
    static bool IsFunEnabled(ModeFunctionType func, LevelType type);

    void PushOverlayCamera(engine::Camera* camera);
    void InsertOverlayCamera(engine::Camera* camera, int index);
    void RemoveOverlayCamera(engine::Camera* camera);
    // Loads another configuration file through the same path as start-up.
    void LoadConfig(const std::string& fileName, bool isControlGroup, Config::LoadedCallback onComplete);

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    static void ResetStatics();

private:
    std::unique_ptr<LocalData> profile_;
};
