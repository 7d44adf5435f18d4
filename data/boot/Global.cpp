/*
 * Boots the game as a chain of callbacks: Awake() sets up device and services and starts the table
 * load, LoadConfigComplete() publishes the tables and starts the asset load, and
 * LoadAssetsComplete() opens the profile, then runs the catalogue, advertising and audio steps.
 * Each stage starts the next only on success; otherwise FailStartup() records the reason and the
 * chain ends there. State lives partly in statics and partly in the single component, which owns
 * the profile while gProfile merely points at it. The static lookups go through that component and
 * give null or false until the data they need is loaded.
 */
#include "data/boot/Global.h"

#include <sstream>

#include "core/audio/AudioManager.h"
#include "core/debug/AttPermissionRequest.h"
#include "core/debug/DevicePerformanceUtil.h"
#include "data/boot/AssetsData.h"
#include "data/boot/GameData.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "data/profile/ProfileContent.h"
#include "data/task/TaskContext.h"
#include "engine/base/Debug.h"
#include "engine/base/StaticReset.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/save/SaveStore.h"
#include "engine/system/Application.h"
#include "engine/system/Screen.h"
#include "services/ServicesLinks.h"
#include "services/abtest/ABTesting.h"
#include "services/ads/AdManager.h"
#include "services/analytics/RUQ.h"
#include "services/bridge/OrbiskProxy.h"

ENGINE_REFLECT(Global, ENGINE_BASE(engine::Behaviour),
               ENGINE_FIELDS(RenderCamera, DebugLevel, ReleaseJumpLevel, ReleaseIsWaitRemoteConfig));

std::shared_ptr<Config> Global::tableData;
bool Global::InitComplete = false;
// A single slot, not a list: a second assignment replaces the first. It is emptied just before it
// is called, so it fires once per assignment and only when start-up completes.
std::function<void()> Global::OnInitEndEvent;
std::function<void()> Global::OnRemoteConfigEvent;
std::function<void(const std::string&)> Global::OnBootFailedEvent;

namespace {
engine::Weak<Global> gInstance;
std::string gFailure;
std::vector<std::string> gSteps;
std::vector<std::string> gNotices;
// The one profile of the run; it outlives the boot component's scene object only with the component.
LocalData* gProfile = nullptr;

engine::StaticReset gReset([] { Global::ResetStatics(); });

// The profile as the services see it: level, banner level and the advertisement counters.
class BootServicesProfile : public ServicesProfile {
public:
    // gProfile is read afresh on each call. While it is null, the level and the advertisement
    // total come out as 0 and the counting and saving calls do nothing.
    std::int32_t currLevel() const override { return gProfile ? gProfile->currLevel : 0; }
    std::int32_t ShowBannerAdLevel() const override { return GameData::ShowBannerAdLevel; }
    void AddInterAdCount() override {
        if (gProfile) gProfile->userActionState.AddInterAdCount();
    }
    void AddRewardAdCount() override {
        if (gProfile) gProfile->userActionState.AddRewardAdCount();
    }
    std::int32_t GetAdTotal() const override { return gProfile ? gProfile->userActionState.GetAdTotal() : 0; }
    void SaveUserAction() override {
        if (gProfile) gProfile->SaveUserAction();
    }
};

std::vector<ProfilePVPMap> MapsOf(const std::vector<LevelPVPData>& maps) {
    std::vector<ProfilePVPMap> out;
    out.reserve(maps.size());
    for (const auto& m : maps) {
        out.push_back({static_cast<std::int32_t>(m.sceneType), m.UnlcokGoldCount, m.UnlcokMainTaskLevel});
    }
    return out;
}

// What the profile's rules read of the tables, the data assets and the defaults.
std::shared_ptr<ProfileContent> BuildProfileContent(const Global& g) {
    auto c = std::make_shared<ProfileContent>();
    c->tables = Global::tableData;
    ProfileDefaults& d = c->defaults;
    d.DefaultFireRotateSpeed = GameData::DefaultFireRotateSpeed;
    d.DefaultMusicVolume = GameData::DefaultMusicVolume;
    d.DefaultRotateSpeed = GameData::DefaultRotateSpeed;
    d.DefaultSniperSpeed = GameData::DefaultSniperSpeed;
    d.DefaultAutoFire = GameData::DefaultAutoFire;
    d.DefaultAutoLock = GameData::DefaultAutoLock;
    d.DefaultLevel = GameData::DefaultLevel;
    d.DefaultFloor = GameData::DefaultFloor;
    d.DefaultPlayerGold = GameData::DefaultPlayerGold;
    d.DefaultKillCount = GameData::DefaultKillCount;
    d.DefaultPlayerName = GameData::DefaultPlayerName;
    d.DefaultPlayerIcon = GameData::DefaultPlayerIcon;
    d.DefaultPlayerCountry = GameData::DefaultPlayerCountry;
    d.DefaultShotWeapon = GameData::DefaultShotWeapon;
    d.DefaultShotgunWeapon = GameData::DefaultShotgunWeapon;
    d.DefaultSniperWeapon = GameData::DefaultSniperWeapon;
    d.DefaultMeleeWeapon = GameData::DefaultMeleeWeapon;
    d.DefaultZombieWeapon = GameData::DefaultZombieWeapon;
    d.DefaultSelectWeapon = GameData::DefaultSelectWeapon;
    // A missing asset is no error here: the matching fields keep whatever ProfileContent starts
    // with.
    if (g.levelData) c->levelMax = g.levelData->levelMax;
    if (g.weaponData) {
        for (const auto& w : g.weaponData->shooterWeapons) {
            c->shooterWeapons.push_back({w.type, w.state, static_cast<std::int32_t>(w.weaponSkinType),
                                         static_cast<std::int32_t>(w.weaponLevel)});
        }
        for (const auto& w : g.weaponData->meleeWeapons) c->meleeWeapons.push_back({w.type, w.state});
    }
    if (g.levelPvpData) {
        c->pvpTypes = g.levelPvpData->pvpTypes;
        c->pvpMaps = MapsOf(g.levelPvpData->pvpMaps);
        c->zombieMaps = MapsOf(g.levelPvpData->zombieMaps);
        c->meleeMaps = MapsOf(g.levelPvpData->meleeMaps);
        c->sniperMaps = MapsOf(g.levelPvpData->sniperMaps);
        c->eliminationMaps = MapsOf(g.levelPvpData->eliminationMaps);
    }
    // Looked up at call time, so the word comes from the tables MultiLanguage holds then;
    // LoadConfigComplete() sets them before the profile step.
    c->getWord = [](std::int32_t id) { return MultiLanguage::Instance().GetWord(id); };
    c->logTaskComplete = [](std::int32_t taskTime, std::int32_t id) {
        RUQ::Instance()->LogTaskComplete(static_cast<TaskTimeEnum>(taskTime), id);
    };
    return c;
}
}  // namespace

Global* Global::instance() {
    return gInstance.Get();
}
// Null until the profile step creates the profile, and again after a failed read. It is already
// set while LocalData::Init() runs.
LocalData* Global::localData() {
    return gProfile;
}
const std::string& Global::BootFailure() {
    return gFailure;
}
const std::vector<std::string>& Global::StepsRun() {
    return gSteps;
}
const std::vector<std::string>& Global::StartupNotices() {
    return gNotices;
}

// Null before the tables are in, or when they hold no such row. The pointer leads into tableData
// and lasts only as long as those tables.
const GameConstDefine* Global::constData() {
    if (!tableData || tableData->GameConst.empty()) return nullptr;
    return &tableData->GameConst.front();  // the first row by position, not by ID
}

// Only forgets the profile, which the component's profile_ still owns. With gInstance empty, the
// next Awake() runs the whole chain again.
void Global::ResetStatics() {
    tableData.reset();
    InitComplete = false;
    OnInitEndEvent = nullptr;
    OnRemoteConfigEvent = nullptr;
    OnBootFailedEvent = nullptr;
    gInstance.Reset();
    gFailure.clear();
    gSteps.clear();
    gNotices.clear();
    gProfile = nullptr;
}

void Global::Awake() {
    // A second boot component (the first scene loaded again) removes itself before touching anything.
    if (gInstance.Get() != nullptr) {
        engine::Destroy(gameObject());
        return;
    }
    gInstance = this;
    engine::DontDestroyOnLoad(gameObject());

    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // The log stays off from here on; FailStartup() switches it on again so that its message comes
    // out.
    engine::Debug::SetEnabled(false);
    if (engine::Camera* cam = RenderCamera.Get()) {
        cameraConfig = cam;
        cam->renderPostProcessing = false;
    }
    DevicePerformanceUtil::ModifySettingsBasedOnPerformance(0, 1, 2);
    AttPermissionRequest::Init();
    // Has to come before LogLogin() below and the advertising step, which both pass on the picked
    // ID.
    ABTesting::Init();
    GameData::InitData();
    if (!engine::Application::isEditor()) {
        OrbiskProxy::Init();
        RUQ::Instance()->LogLogin(ABTesting::GetPickedId());
    }
    gSteps.push_back("device");
    // Success and failure take different routes. An unreadable file or a parse error reaches the
    // second callback with its reason, while a header or checksum mismatch reaches the first with
    // a null config. The first holds the component weakly, so if that is gone when the load ends
    // nothing happens; the second needs no component because FailStartup() is static.
    StartRoutine(Config::LoadConfigByWWW(
        Config::GetConfigPath("config.bin", GameData::IsControlGrounp),
        [self = engine::Weak<Global>(this)](std::shared_ptr<Config> config) {
            if (self) self->LoadConfigComplete(std::move(config));
        },
        [](const std::string& error) { FailStartup(error); }));
}

// Does not unwind anything, so each caller has to return by itself. Once a reason is held, a
// further call changes nothing and does not raise the event again.
void Global::FailStartup(const std::string& why) {
    if (!gFailure.empty()) return;
    gFailure = why;
    engine::Debug::SetEnabled(true);
    engine::Debug::LogError("start-up stopped: " + why);
    if (OnBootFailedEvent) OnBootFailedEvent(why);
}

void Global::LoadConfigComplete(std::shared_ptr<Config> config) {
    if (!config) {
        FailStartup("the configuration file " +
                    Config::GetConfigPath("config.bin", GameData::IsControlGrounp) + " could not be read");
        return;
    }
    // Published before the check below because constData() reads the static, not the parameter,
    // which the move has emptied.
    tableData = std::move(config);
    if (constData() == nullptr) {
        FailStartup("the configuration file has no GameConst row");
        return;
    }
    MultiLanguage::SetTables(tableData);
    gSteps.push_back("config");
    assetLoad_ = std::make_shared<DataAssetLoad>();
    StartRoutine(DataAssets::LoadAllAssets(GameData::IsControlGrounp, assetLoad_,
                                           [self = engine::Weak<Global>(this)](const DataAssetLoad& load) {
                                               if (self) self->LoadAssetsComplete(load);
                                           }));
}

void Global::LoadAssetsComplete(const DataAssetLoad& load) {
    if (!load.ok()) {
        FailStartup(load.failure);
        return;
    }
    preCreatedData = load.assets.preCreatedData;
    weaponData = load.assets.weaponData;
    playerData = load.assets.playerData;
    propData = load.assets.propData;
    sceneData = load.assets.sceneData;
    levelData = load.assets.levelData;
    levelPvpData = load.assets.levelPvpData;
    gSteps.push_back("assets");

    // These steps run inside the asset routine, which would only log a throw (with the log off) and leave
    // start-up waiting for an end that never comes: a throw stops start-up here, naming the step.
    const auto run = [](const char* step, auto&& body) {
        try {
            if (!body()) return false;
        } catch (const std::exception& e) {
            FailStartup(std::string("the ") + step + " step failed: " + e.what());
            return false;
        }
        gSteps.push_back(step);
        return true;
    };
    // Comes first because the audio step dereferences profile_ and the advertising step plugs in
    // an object that reads gProfile. It in turn needs the asset members filled above.
    if (!run("profile", [this] { return OpenProfile(); })) return;
    if (!run("catalogue", [this] {
            AssetsData::Init(preCreatedData);
            return true;
        }))
        return;
    if (!run("ads", [] {
            AdManager::Init();
            ServicesProfile::Plug(std::make_shared<BootServicesProfile>());
            OrbiskProxy::LogABTesting(std::to_string(ABTesting::GetPickedId()));
            return true;
        }))
        return;
    if (!run("audio", [this] {
            AudioManager* audio = AudioManager::Instance();
            audio->InitAudioSound();
            audio->SetMusicVolume(profile_->musicVolume);
            audio->SetSoundVolume(profile_->musicVolume);
            return true;
        }))
        return;
    RUQ::Instance()->LogIsNewUser(profile_->isFirstEnter);

    // Set before the callback so that code it runs already sees start-up as complete. A normal run
    // has by now recorded device, config, assets, profile, catalogue, ads and audio; `complete`
    // makes eight.
    InitComplete = true;
    gSteps.push_back("complete");
    if (OnInitEndEvent) {
        // Moved out first so the callback may assign a new OnInitEndEvent without destroying the
        // function that is running or having its assignment wiped. The explicit null is needed
        // because a moved-from std::function has an unspecified value.
        auto callback = std::move(OnInitEndEvent);
        OnInitEndEvent = nullptr;
        callback();
    }
}

bool Global::OpenProfile() {
    engine::SaveStore& store = engine::SaveStore::Default();
    if (!store.IsOpen()) {
        FailStartup("the save store cannot be opened: " + store.OpenError());
        return false;
    }
    if (!store.OpenNotice().empty()) gNotices.push_back(store.OpenNotice());
    // Set before the profile is created and read, so its rules find their tables and defaults in
    // place.
    ProfileContent::Set(BuildProfileContent(*this));
    profile_ = std::make_unique<LocalData>();
    gProfile = profile_.get();
    // Reads every key; a new user is written whole, an old format is reset once. A read that failed
    // leaves the stored profile as it is: going on would start over from defaults and overwrite it.
    if (!profile_->Init()) {
        FailStartup("the saved profile cannot be read: " + store.ReadError() + "; nothing was written");
        // Withdrawn, so that no later pause report writes into the profile it could not read.
        gProfile = nullptr;
        profile_.reset();
        return false;
    }
    profile_->SaveLastLogTime();
    auto tasks = std::make_shared<TaskContext>();
    tasks->tables = tableData;
    tasks->localData = gProfile;
    tasks->propData = propData;
    tasks->weaponData = weaponData;
    tasks->preCreatedData = preCreatedData;
    TaskContext::Set(std::move(tasks));
    return true;
}

// The flag is ignored, so the time is saved on every report, pausing or resuming. Before the
// profile step, or after a failed read, there is nothing to save into.
void Global::OnApplicationPause(bool /*paused*/) {
    if (gProfile == nullptr) return;
    gProfile->SaveLastCloseAppTime();
    // The deferred battle changes are written by the profile's own pause listener.
}

// Null has three causes: no boot component, assets not loaded yet, or no item of that type. The
// pointer leads into weaponData, so callers must not delete it.
const ShooterWeaponItem* Global::GetWeaponCfg(FPSShooterWeaponType type) {
    Global* g = instance();
    return g && g->weaponData ? g->weaponData->GetWeaponData(type) : nullptr;
}
const MeleeWeaponItem* Global::GetWeaponCfg(FPSMeleeWeaponType type) {
    Global* g = instance();
    return g && g->weaponData ? g->weaponData->GetWeaponData(type) : nullptr;
}
const ThrowWeaponItem* Global::GetWeaponCfg(FPSThrowWeaponType type) {
    Global* g = instance();
    return g && g->weaponData ? g->weaponData->GetWeaponData(type) : nullptr;
}
const PropItemData* Global::GetPropCfg(FPSPropType type) {
    Global* g = instance();
    return g && g->propData ? g->propData->GetPropData(type) : nullptr;
}
const SceneItemData* Global::GetSceneConfig(SceneType type) {
    Global* g = instance();
    return g && g->sceneData ? g->sceneData->GetSceneData(type) : nullptr;
}

const LevelModeConfigData* Global::GetFunData(LevelType type) {
    Global* g = instance();
    return g && g->playerData ? g->playerData->GetFunData(type) : nullptr;
}

bool Global::IsFunEnabled(ModeFunctionType func, LevelType type) {
    Global* g = instance();
    return g && g->playerData && g->playerData->IsEnableFun(func, type);
}

// Post-processing is switched off on the camera even when there is no base camera to stack it on.
// Pushing a camera twice leaves its place in the stack unchanged.
void Global::PushOverlayCamera(engine::Camera* camera) {
    if (camera == nullptr) return;
    camera->renderPostProcessing = false;
    engine::Camera* base = cameraConfig.Get();
    if (base != nullptr && !base->StackContains(camera)) base->StackAppend(camera);
}

void Global::InsertOverlayCamera(engine::Camera* camera, int index) {
    if (camera == nullptr) return;
    camera->renderPostProcessing = false;
    engine::Camera* base = cameraConfig.Get();
    if (base == nullptr || base->StackContains(camera)) return;
    // On an empty stack the index is ignored and the camera becomes the only entry; otherwise the
    // index is passed on as given.
    if (base->StackCount() == 0) {
        base->StackAppend(camera);
    } else {
        base->StackInsert(index, camera);
    }
}

void Global::RemoveOverlayCamera(engine::Camera* camera) {
    engine::Camera* base = cameraConfig.Get();
    if (base != nullptr && camera != nullptr) base->StackRemove(camera);
}

// The result goes to onComplete alone: tableData and the language tables stay as they are.
// onComplete must expect null, which a refused header or checksum gives.
void Global::LoadConfig(const std::string& fileName, bool isControlGroup, Config::LoadedCallback onComplete) {
    StartRoutine(
        Config::LoadConfigByWWW(Config::GetConfigPath(fileName, isControlGroup), std::move(onComplete)));
}
