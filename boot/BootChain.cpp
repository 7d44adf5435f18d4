/*
 * Carries start-up through three stages, two of which wait on a load. Run prepares the device and
 * services and starts reading the configuration; LoadConfigComplete publishes the tables and
 * starts the asset load; LoadAssetsComplete publishes the assets and runs the profile, catalogue,
 * ads and audio steps. The stages share their results through Global, and each relies on what the
 * earlier ones put there, so their order matters. A failure goes to Global::FailStartup and the
 * next stage is not started.
 */
#include "boot/BootChain.h"

#include <memory>

#include "core/audio/AudioManager.h"
#include "core/debug/AttPermissionRequest.h"
#include "core/debug/DevicePerformanceUtil.h"
#include "data/global/AssetsData.h"
#include "data/global/GameData.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/FPSWeaponState.h"
#include "data/profile/LocalData.h"
#include "data/profile/ProfileContent.h"
#include "data/task/TaskContext.h"
#include "engine/base/Debug.h"
#include "engine/save/SaveStore.h"
#include "engine/system/Application.h"
#include "engine/system/Screen.h"
#include "services/ServicesLinks.h"
#include "services/abtest/ABTesting.h"
#include "services/ads/AdManager.h"
#include "services/analytics/RUQ.h"
#include "services/bridge/OrbiskProxy.h"

namespace {

// The profile as the services see it: level, banner level and the advertisement counters.
class BootServicesProfile : public ServicesProfile {
public:
    // The profile is looked up on each call rather than held, so a replaced profile is picked up;
    // with none, the level reads as 0.
    std::int32_t currLevel() const override {
        const LocalData* p = Global::localData();
        return p ? p->currLevel : 0;
    }
    std::int32_t ShowBannerAdLevel() const override { return GameData::ShowBannerAdLevel; }
    // Without a profile the count is dropped, not kept for later.
    void AddInterAdCount() override {
        if (LocalData* p = Global::localData()) p->userActionState.AddInterAdCount();
    }
    void AddRewardAdCount() override {
        if (LocalData* p = Global::localData()) p->userActionState.AddRewardAdCount();
    }
    std::int32_t GetAdTotal() const override {
        const LocalData* p = Global::localData();
        return p ? p->userActionState.GetAdTotal() : 0;
    }
    void SaveUserAction() override {
        if (LocalData* p = Global::localData()) p->SaveUserAction();
    }
};

// Keeps the maps in order, one entry for each. The braces fill ProfilePVPMap by position, so the
// three values must follow its field order.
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
    // Needs Global::tableData, which LoadConfigComplete sets before the assets start loading.
    c->tables = Global::tableData;
    // A reference, so the assignments below write straight into the content. They read GameData
    // once, after Run has called GameData::InitData; a later change there does not reach this
    // content.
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
    // An asset that is null leaves its part of the content as ProfileContent constructed it.
    if (g.levelData) c->levelMax = g.levelData->levelMax;
    if (g.weaponData) {
        for (const auto& w : g.weaponData->shooterWeapons) {
            c->shooterWeapons.push_back({w.type, w.state, static_cast<std::int32_t>(w.weaponSkinType),
                                         static_cast<std::int32_t>(w.weaponLevel)});
        }
        // Melee entries carry only type and state, while shooter entries also carry skin type and
        // level as plain integers.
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
    // Both callbacks fetch the singleton when they are called, so nothing is captured here that
    // could go stale.
    c->getWord = [](std::int32_t id) { return MultiLanguage::Instance().GetWord(id); };
    c->logTaskComplete = [](std::int32_t taskTime, std::int32_t id) {
        RUQ::Instance()->LogTaskComplete(static_cast<TaskTimeEnum>(taskTime), id);
    };
    return c;
}

// Returns false only after reporting the reason through FailStartup, so the caller just has to
// stop.
bool OpenProfile(Global& g) {
    engine::SaveStore& store = engine::SaveStore::Default();
    if (!store.IsOpen()) {
        Global::FailStartup("the save store cannot be opened: " + store.OpenError());
        return false;
    }
    // A notice does not stop start-up; it is passed on and the profile is still opened.
    if (!store.OpenNotice().empty()) Global::AddStartupNotice(store.OpenNotice());
    // Set before the profile is created and Init runs, so the profile's rules have their tables
    // and defaults in place.
    ProfileContent::Set(BuildProfileContent(g));
    // Ownership passes to g; the returned pointer is only borrowed and must not be used once the
    // profile is replaced.
    LocalData* profile = g.SetProfile(std::make_unique<LocalData>());
    // Reads every key; a new user is written whole, an old format is reset once. A read that failed
    // leaves the stored profile as it is: going on would start over from defaults and overwrite it.
    if (!profile->Init()) {
        Global::FailStartup("the saved profile cannot be read: " + store.ReadError() +
                            "; nothing was written");
        // Takes the partly read profile out of g, so nothing can later save it over the stored
        // one.
        g.SetProfile(nullptr);
        return false;
    }
    // Weapons lent for a battle or locked by a table change go back to their slot defaults.
    FPSWeaponState::CheckWeaponState();
    profile->SaveLastLogTime();
    // The context holds a plain pointer to this profile and the assets g has now, so it has to be
    // set again if the profile is ever replaced.
    auto tasks = std::make_shared<TaskContext>();
    tasks->tables = Global::tableData;
    tasks->localData = profile;
    tasks->propData = g.propData;
    tasks->weaponData = g.weaponData;
    tasks->preCreatedData = g.preCreatedData;
    TaskContext::Set(std::move(tasks));
    return true;
}

// Publishes the assets only when the whole load succeeded, then runs the steps in order. The first
// step that fails ends the function, so InitComplete is not set and the end callback is not
// called.
void LoadAssetsComplete(Global& g, const DataAssetLoad& load) {
    if (!load.ok()) {
        Global::FailStartup(load.failure);
        return;
    }
    // These come before the steps because OpenProfile and the catalogue read them from g.
    g.preCreatedData = load.assets.preCreatedData;
    g.weaponData = load.assets.weaponData;
    g.playerData = load.assets.playerData;
    g.propData = load.assets.propData;
    g.sceneData = load.assets.sceneData;
    g.levelData = load.assets.levelData;
    g.levelPvpData = load.assets.levelPvpData;
    Global::RecordStep("assets");

    // These steps run inside the asset routine, which would only log a throw (with the log off) and leave
    // start-up waiting for an end that never comes: a throw stops start-up here, naming the step.
    const auto run = [](const char* step, auto&& body) {
        try {
            if (!body()) return false;
        } catch (const std::exception& e) {
            Global::FailStartup(std::string("the ") + step + " step failed: " + e.what());
            return false;
        }
        Global::RecordStep(step);
        return true;
    };
    // Must stay first: the audio step and the new-user log use Global::localData() without a null
    // check.
    if (!run("profile", [&g] { return OpenProfile(g); })) return;
    if (!run("catalogue", [&g] {
            AssetsData::Init(g.preCreatedData);
            return true;
        }))
        return;
    if (!run("ads", [] {
            AdManager::Init();
            // The profile step has succeeded by now, so the plugged object finds a real profile
            // behind it.
            ServicesProfile::Plug(std::make_shared<BootServicesProfile>());
            OrbiskProxy::LogABTesting(std::to_string(ABTesting::GetPickedId()));
            return true;
        }))
        return;
    if (!run("audio", [] {
            AudioManager* audio = AudioManager::Instance();
            audio->InitAudioSound();
            audio->SetMusicVolume(Global::localData()->musicVolume);
            audio->SetSoundVolume(Global::localData()->musicVolume);
            return true;
        }))
        return;
    RUQ::Instance()->LogIsNewUser(Global::localData()->isFirstEnter);

    // Set before the callback runs, so code called from it already sees start-up as complete.
    Global::InitComplete = true;
    Global::RecordStep("complete");
    if (Global::OnInitEndEvent) {
        // The callback is moved out and the slot cleared before the call, so it runs once and may
        // itself register a new one without that being wiped afterwards. The explicit nullptr is
        // needed because a moved-from callable need not be empty.
        auto callback = std::move(Global::OnInitEndEvent);
        Global::OnInitEndEvent = nullptr;
        callback();
    }
}

// Receives the parsed tables, or null when they could not be read. Null is refused before anything
// is published.
void LoadConfigComplete(Global& g, std::shared_ptr<Config> config) {
    if (!config) {
        Global::FailStartup("the configuration file " +
                            Config::GetConfigPath("config.bin", GameData::IsControlGrounp) +
                            " could not be read");
        return;
    }
    // Must come before the constData() check, which looks for its row in these tables.
    Global::tableData = std::move(config);
    if (Global::constData() == nullptr) {
        Global::FailStartup("the configuration file has no GameConst row");
        return;
    }
    MultiLanguage::SetTables(Global::tableData);
    Global::RecordStep("config");
    // Shared with the routine, which fills it as the assets load.
    auto load = std::make_shared<DataAssetLoad>();
    // The load finishes after this function has returned, so the callback holds the boot component
    // weakly and does nothing if it has been destroyed meanwhile.
    g.StartRoutine(DataAssets::LoadAllAssets(GameData::IsControlGrounp, load,
                                             [self = engine::Weak<Global>(&g)](const DataAssetLoad& loaded) {
                                                 if (self) LoadAssetsComplete(*self, loaded);
                                             }));
}

// Has static lifetime because Install hands out its address, which must stay valid until the boot
// component runs the chain.
BootChain gChain;

}  // namespace

// Only registers the chain; nothing starts until Run is called.
void BootChain::Install() {
    Global::RegisterStartup(&gChain);
}

// Returns while the configuration is still loading; the rest of start-up happens in the callbacks,
// so a return from here does not mean start-up is done.
void BootChain::Run(Global& g) {
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // From here on an ordinary log line may go unseen, which is why failures in the chain are
    // reported through FailStartup.
    engine::Debug::SetEnabled(false);
    DevicePerformanceUtil::ModifySettingsBasedOnPerformance(0, 1, 2);
    AttPermissionRequest::Init();
    // The order matters: the test groups must be set up before Has is asked, and InitData must run
    // before IsControlGrounp chooses the configuration path below.
    ABTesting::Init();
    GameData::InitData(ABTesting::Has(ABTestingType::CtrlGroup));
    // In the editor neither the proxy is started nor a login logged.
    if (!engine::Application::isEditor()) {
        OrbiskProxy::Init();
        RUQ::Instance()->LogLogin(ABTesting::GetPickedId());
    }
    Global::RecordStep("device");
    g.StartRoutine(Config::LoadConfigByWWW(
        Config::GetConfigPath("config.bin", GameData::IsControlGrounp),
        [self = engine::Weak<Global>(&g)](std::shared_ptr<Config> config) {
            if (self) LoadConfigComplete(*self, std::move(config));
        },
        [](const std::string& error) { Global::FailStartup(error); }));
}
