/*
 * Keeps the run-wide state that other code reads through static calls: the configuration tables,
 * the profile pointer, the start-up callbacks and the record of steps, notices and failure.
 * RegisterStartup has to come before the first Awake, which claims the instance, makes its object
 * persistent and then hands itself to the registered chain. Weapon, prop, scene and mode lookups
 * go through that instance and its data assets, while the constants row and the advertisement
 * counts read tableData directly. A lookup whose source is not there yet answers null, zero or
 * false.
 */
#include "data/global/Global.h"

#include "data/profile/LocalData.h"
#include "engine/base/Debug.h"
#include "engine/base/StaticReset.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"

ENGINE_REFLECT(Global, ENGINE_BASE(engine::Behaviour),
               ENGINE_FIELDS(RenderCamera, DebugLevel, ReleaseJumpLevel, ReleaseIsWaitRemoteConfig));

std::shared_ptr<Config> Global::tableData;
bool Global::InitComplete = false;
std::function<void()> Global::OnInitEndEvent;
std::function<void()> Global::OnRemoteConfigEvent;
std::function<void(const std::string&)> Global::OnBootFailedEvent;

namespace {
engine::Weak<Global> gInstance;
Global::Startup* gStartup = nullptr;
std::string gFailure;
std::vector<std::string> gSteps;
std::vector<std::string> gNotices;
// The one profile of the run; it outlives the boot component's scene object only with the component.
LocalData* gProfile = nullptr;

engine::StaticReset gReset([] { Global::ResetStatics(); });
}  // namespace

void Global::RegisterStartup(Startup* startup) {
    gStartup = startup;
}

Global* Global::instance() {
    return gInstance.Get();
}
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
void Global::RecordStep(const std::string& step) {
    gSteps.push_back(step);
}
void Global::AddStartupNotice(const std::string& notice) {
    gNotices.push_back(notice);
}

// gProfile is cleared before the assignment destroys the old profile, so anything that asks
// localData() during that destruction gets null and not a dying object. Passing null leaves both
// pointers empty, and OnApplicationPause then returns early.
LocalData* Global::SetProfile(std::unique_ptr<LocalData> profile) {
    gProfile = nullptr;
    profile_ = std::move(profile);
    gProfile = profile_.get();
    return gProfile;
}

// The pointer leads into the GameConst rows themselves, so it is good only while tableData keeps
// that Config.
const GameConstDefine* Global::constData() {
    if (!tableData || tableData->GameConst.empty()) return nullptr;
    return &tableData->GameConst.front();  // the first row by position, not by ID
}

// Drops the shared pointers and records only; profile_ still belongs to its component and is not
// released here.
void Global::ResetStatics() {
    tableData.reset();
    InitComplete = false;
    OnInitEndEvent = nullptr;
    OnRemoteConfigEvent = nullptr;
    OnBootFailedEvent = nullptr;
    gInstance.Reset();
    gStartup = nullptr;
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
    // Set before the chain runs, so that static lookups made from inside Run already reach this
    // component.
    gInstance = this;
    engine::DontDestroyOnLoad(gameObject());
    if (engine::Camera* cam = RenderCamera.Get()) {
        cameraConfig = cam;
        cam->renderPostProcessing = false;
    }
    if (gStartup != nullptr) gStartup->Run(*this);
}

// Once a reason is stored, later calls return before logging or raising the event, so a follow-on
// failure cannot hide the first cause.
void Global::FailStartup(const std::string& why) {
    if (!gFailure.empty()) return;
    gFailure = why;
    // Logging is switched on first so that the reason is written even when the log setting had it
    // off.
    engine::Debug::SetEnabled(true);
    engine::Debug::LogError("start-up stopped: " + why);
    if (OnBootFailedEvent) OnBootFailedEvent(why);
}

// The flag is ignored, so the close time is saved whichever value is reported.
void Global::OnApplicationPause(bool /*paused*/) {
    if (gProfile == nullptr) return;
    gProfile->SaveLastCloseAppTime();
    // The deferred battle changes are written by the profile's own pause listener.
}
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
// Zero is also the answer for a matching row whose count is 0, so it does not prove that the row
// is missing.
std::int32_t Global::GetPropAdRewardCount(FPSPropType type) {
    if (!tableData) return 0;
    for (const PropsDefine& row : tableData->Rows<PropsDefine>())
        if (row.Type == type) return row.AdRewardCount;
    return 0;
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

// Pushing a camera twice keeps its one entry and its place. Its post-processing is turned off even
// when there is no base camera to stack it on.
void Global::PushOverlayCamera(engine::Camera* camera) {
    if (camera == nullptr) return;
    camera->renderPostProcessing = false;
    engine::Camera* base = cameraConfig.Get();
    if (base != nullptr && !base->StackContains(camera)) base->StackAppend(camera);
}

// The index counts only when the stack has entries: index 2 on an empty stack simply makes the
// camera the first one. A camera already stacked is not moved to the new index.
void Global::InsertOverlayCamera(engine::Camera* camera, int index) {
    if (camera == nullptr) return;
    camera->renderPostProcessing = false;
    engine::Camera* base = cameraConfig.Get();
    if (base == nullptr || base->StackContains(camera)) return;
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

// The load runs as a routine on this component, so take the result from onComplete and do not
// expect it on return.
void Global::LoadConfig(const std::string& fileName, bool isControlGroup, Config::LoadedCallback onComplete) {
    StartRoutine(
        Config::LoadConfigByWWW(Config::GetConfigPath(fileName, isControlGroup), std::move(onComplete)));
}
