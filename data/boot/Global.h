#pragma once
// The boot component. It sits on an object of the first scene and runs the start-up chain once per process:
// device and services set-up, the configuration tables, the seven data assets, the saved profile, the
// object-template catalogue, advertising and audio. Afterwards it stays for the whole run as the holder of
// the tables, the profile, the global constants row and the data assets, and answers the small lookups.
//
// A step that cannot go on (configuration file refused, data asset missing or malformed, save store that
// cannot be opened or read, a catalogue, advertising or audio step that throws, the menu scene that does
// not load) stops the chain at once with a message naming the file and the reason: BootFailure() holds it,
// OnBootFailedEvent hears it, and InitComplete stays false. What start-up had to repair on the way (a
// damaged save database moved aside) is kept in StartupNotices(), whatever the log setting.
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
    // Empty while the chain is fine; otherwise why it stopped.
    static const std::string& BootFailure();
    // Stops start-up with `why` (the first reason given is kept); the loading screen calls it when the menu
    // scene does not load.
    static void FailStartup(const std::string& why);
    // What start-up repaired and the player should hear of, in the order it happened.
    static const std::vector<std::string>& StartupNotices();

    static const ShooterWeaponItem* GetWeaponCfg(FPSShooterWeaponType type);
    static const MeleeWeaponItem* GetWeaponCfg(FPSMeleeWeaponType type);
    static const ThrowWeaponItem* GetWeaponCfg(FPSThrowWeaponType type);
    static const PropItemData* GetPropCfg(FPSPropType type);
    static const SceneItemData* GetSceneConfig(SceneType type);
    static const LevelModeConfigData* GetFunData(LevelType type);
    static bool IsFunEnabled(ModeFunctionType func, LevelType type);

    void PushOverlayCamera(engine::Camera* camera);
    void InsertOverlayCamera(engine::Camera* camera, int index);
    void RemoveOverlayCamera(engine::Camera* camera);
    // Loads another configuration file through the same path as start-up; nothing calls it.
    void LoadConfig(const std::string& fileName, bool isControlGroup, Config::LoadedCallback onComplete);

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    // The start-up steps in the order they ran ("device", "config", "assets", "profile", ...), for
    // diagnostics.
    static const std::vector<std::string>& StepsRun();
    static void ResetStatics();

private:
    void LoadConfigComplete(std::shared_ptr<Config> config);
    void LoadAssetsComplete(const DataAssetLoad& load);
    bool OpenProfile();
    std::shared_ptr<DataAssetLoad> assetLoad_;
    std::unique_ptr<LocalData> profile_;
};
