/*
 * Opens the game's screens from pooled templates and keeps the flow going when one is missing.
 * Open is the common path from catalogue entry to template, object and screen interface, and it
 * returns an empty result if any step fails. Screens that must be found again are kept as weak
 * references with Show and Hide pairs; the rest get their callback and are left to finish by
 * themselves. In most openers that take a callback, the failure branch calls it directly, so code
 * waiting for a close does not hang; matchmaking is the exception.
 */
#include "flow/ui/FPSUIControl.h"

#include "battle/data/BattleData.h"
#include "battle/data/MissionResult.h"
#include "core/pool/PoolManager.h"
#include "core/tween/FlyIconAni.h"
#include "data/global/AssetsData.h"
#include "data/global/Global.h"
#include "data/profile/FPSWeaponState.h"
#include "data/profile/FunctionState.h"
#include "data/profile/LocalData.h"
#include "engine/base/Debug.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "services/ServicesBuild.h"
#include "services/ServicesLinks.h"
#include "services/ads/AdPopupUI.h"  // the pop-ups it opens from their templates

// Null until the catalogue is loaded. Callers pass it through Entry, which turns null into an
// empty entry that Open reports as missing.
PreCreatedUIAssets* FPSUIControl::UI() {
    return AssetsData::Prefabs ? &AssetsData::Prefabs->uiAssets : nullptr;
}

void FPSUIControl::Click() {
    FPSBattleAudioControl::Instance()->PlayUISound(UIAudioClipType::Btn);
}

// Gives both the object and its screen, or neither, so callers test the result once. The name in
// what is used for the log only.
template <class I>
FPSUIControl::Opened<I> FPSUIControl::Open(const PreCreatedObject& entry, const char* what) {
    Opened<I> out;
    auto prefab = entry.prefab.Get();
    if (!prefab) {
        engine::Debug::LogWarning(std::string("screen ") + what + " is not available: no template at \"" +
                                  entry.prefab.path + "\"");
        return out;
    }
    engine::SceneObject* obj = PoolManager::SpawnObject(prefab);
    if (obj == nullptr) return out;
    I* screen = obj->GetComponent<I>();
    if (screen == nullptr) {
        engine::Debug::LogWarning(std::string("screen ") + what +
                                  " is not available: its template has no screen");
        // An object without the expected screen goes straight back to the pool; nobody else holds
        // it, so it would stay in the scene for good.
        PoolManager::ReleaseObject(obj);
        return out;
    }
    out.obj = obj;
    out.screen = screen;
    return out;
}

namespace {
// The interface is looked up at each use, so only the object needs holding. A result that is not
// null does not prove the screen is open: a pooled object that closed itself can still be found
// here.
template <class I>
I* HeldScreen(const engine::Weak<engine::SceneObject>& held) {
    engine::SceneObject* obj = held.Get();
    return obj ? obj->GetComponent<I>() : nullptr;
}
// An entry that is not there when the catalogue is not loaded.
const PreCreatedObject& Entry(PreCreatedUIAssets* ui, PreCreatedObject PreCreatedUIAssets::*member) {
    // Static, because a reference to it is returned and has to outlive the call.
    static const PreCreatedObject none;
    return ui ? ui->*member : none;
}
}  // namespace

IBattleUI* FPSUIControl::BattleStateUI() const {
    return HeldScreen<IBattleUI>(battleStateUI);
}
IInputUI* FPSUIControl::BattleInputUI() const {
    return HeldScreen<IInputUI>(battleInputUI);
}
IMatchSelectWeaponUI* FPSUIControl::SelectWeaponUI() const {
    return HeldScreen<IMatchSelectWeaponUI>(selectWeaponUI);
}
ISettingUI* FPSUIControl::SettingUI() const {
    return HeldScreen<ISettingUI>(tempSettingObj);
}

// Connects the wallet and the services to this controller, so they can show things without knowing
// its screens. Until it has run, their tips do not reach ShowTipsUI.
void FPSUIControl::Install() {
    WalletPresenter::Register(Instance());
    ServicesTips::Plug([](const std::string& text) { FPSUIControl::Instance()->ShowTipsUI(text); });
}

// --- Held screens.

void FPSUIControl::ShowBattleStateUI() {
    // An open screen is put away first, so there is never a second one whose reference has been
    // lost.
    HideBattleStateUI();
    auto opened = Open<IBattleUI>(Entry(UI(), &PreCreatedUIAssets::killStateUIPrefab), "killStateUIPrefab");
    if (!opened) return;
    // Stored before ResetData, so code that the reset sets off already finds the screen through
    // BattleStateUI.
    battleStateUI = opened.obj;
    opened.screen->ResetData();
}

void FPSUIControl::HideBattleStateUI() {
    engine::SceneObject* obj = battleStateUI.Get();
    // The reference is dropped before the screen is switched off, so a call that leads back here
    // finds nothing and the object is not released twice. With nothing held, the method does
    // nothing.
    battleStateUI = nullptr;
    if (obj == nullptr) return;
    if (auto* screen = obj->GetComponent<IBattleUI>()) screen->SetActive(false);
    PoolManager::ReleaseObject(obj);
}

void FPSUIControl::SetBattleStateUIActive(bool able) {
    // Switches the held screen without releasing it; with none open the call has no effect.
    if (IBattleUI* screen = BattleStateUI()) screen->SetActive(able);
}

void FPSUIControl::ShowBattleInputUI() {
    HideBattleInputUI();
    auto opened = Open<IInputUI>(Entry(UI(), &PreCreatedUIAssets::killInputUIPrefab), "killInputUIPrefab");
    if (!opened) return;
    battleInputUI = opened.obj;
    opened.screen->ResetData();
}

void FPSUIControl::HideBattleInputUI() {
    engine::SceneObject* obj = battleInputUI.Get();
    battleInputUI = nullptr;
    if (obj == nullptr) return;
    // The screen is switched off through its own method before its object goes to the pool, so it
    // can end its input handling while it is still in use.
    if (auto* screen = obj->GetComponent<IInputUI>()) screen->SetActive(false, true);
    PoolManager::ReleaseObject(obj);
}

void FPSUIControl::SetBattleInputUIActive(bool able) {
    if (IInputUI* screen = BattleInputUI()) screen->SetActive(able, true);
}

void FPSUIControl::ShowBattleFollowUI() {
    HideBattleFollowUI();
    auto opened = Open<ICameraFollowTouchPad>(Entry(UI(), &PreCreatedUIAssets::cameraFollowUIPrefab),
                                              "cameraFollowUIPrefab");
    if (opened) battleFollowUI = opened.obj;
}

// The player controller calls this both when it is switched off and when the spectator view ends,
// often with no pad open, so an empty reference is normal here.
void FPSUIControl::HideBattleFollowUI() {
    engine::SceneObject* obj = battleFollowUI.Get();
    battleFollowUI = nullptr;
    if (obj != nullptr) PoolManager::ReleaseObject(obj);
}

void FPSUIControl::ShowPVPSelectWeaponUI() {
    HidePVPSelectWeaponUI();
    auto opened =
        Open<IMatchSelectWeaponUI>(Entry(UI(), &PreCreatedUIAssets::pvpSelectPrefab), "pvpSelectPrefab");
    if (!opened) return;
    selectWeaponUI = opened.obj;
    opened.screen->InitSelectUI();
}

void FPSUIControl::HidePVPSelectWeaponUI() {
    IMatchSelectWeaponUI* screen = SelectWeaponUI();
    // A picker that already closed itself stays referenced until the next open.
    if (screen == nullptr || !screen->isActive()) return;
    // The picker closes through its own method, and nothing is released here, unlike the state and
    // input screens.
    screen->ReleaseSelectUI();
    selectWeaponUI = nullptr;
}

void FPSUIControl::ShowSettingUI(bool inMainScene, bool isPause) {
    // A screen that is replaced closes with None, so it is not taken for one of the player's own
    // choices.
    HideSettingUI(SettingCloseType::None);
    auto opened = Open<ISettingUI>(Entry(UI(), &PreCreatedUIAssets::battleSettingUI), "battleSettingUI");
    if (!opened) return;
    tempSettingObj = opened.obj;
    opened.screen->InitData(inMainScene, isPause);
}

void FPSUIControl::HideSettingUI(SettingCloseType type) {
    ISettingUI* screen = SettingUI();
    // Cleared before CloseUI, so a close that comes back through HideSettingUI finds no screen and
    // does not run twice.
    tempSettingObj = nullptr;
    if (screen != nullptr) screen->CloseUI(type);
}

// --- Openers without a handle.

IRewardAdConfirmUI* FPSUIControl::ShowConfirmUI() {
    return Open<IRewardAdConfirmUI>(Entry(UI(), &PreCreatedUIAssets::confirmUIPrefab), "confirmUIPrefab")
        .screen;
}

void FPSUIControl::ShowKillBattleResUI(GameOverState state, GameOverCallback callback) {
    auto opened =
        Open<IBattleResUI>(Entry(UI(), &PreCreatedUIAssets::killBattleResPrefab), "killBattleResPrefab");
    if (opened) {
        // The callback is moved only in this branch, so the fallback below still has it to call.
        opened.screen->ResetData(state, std::move(callback));
        return;
    }
    // Without the screen the result is paid and settled as the screen would, then reported.
    const MissionResult result = MissionResult::Reckon(state);
    result.Pay();
    // The caller gets the state that the reckoning reports, which need not be the one passed in.
    // Payment comes first, so the caller goes on with the reward already booked.
    if (callback) callback(result.Report());
}

void FPSUIControl::ShowSkyscraperResUI(GameOverState state, GameOverCallback callback) {
    auto opened =
        Open<ISkyscraperResUI>(Entry(UI(), &PreCreatedUIAssets::skyscraperResPrefab), "skyscraperResPrefab");
    if (opened) {
        opened.screen->ResetData(state, std::move(callback));
        return;
    }
    // Without the screen the floor is settled without stars and the climb ends (back to the menu).
    const bool isWin = state == GameOverState::CTWin;
    // Only CTWin counts as won; every other state is settled as a failure. The settlement comes
    // before the callback, which may leave the battle.
    BattleData::SettlementData(isWin ? LogLevelResult::win : LogLevelResult::failure, 0, false);
    if (callback) callback(state);
}

void FPSUIControl::ShowPVPBattleResUI(GameOverState state, GameOverCallback callback) {
    auto opened =
        Open<IMatchResUI>(Entry(UI(), &PreCreatedUIAssets::pvpBattleResPrefab), "pvpBattleResPrefab");
    if (opened) {
        opened.screen->InitMathchRes(state, std::move(callback));
        return;
    }
    // Settled by the same rule as a tower floor: CTWin is a win, anything else a failure, and the
    // state goes back to the caller unchanged.
    const bool isWin = state == GameOverState::CTWin;
    BattleData::SettlementData(isWin ? LogLevelResult::win : LogLevelResult::failure, 0, false);
    if (callback) callback(state);
}

void FPSUIControl::ShowGetPropUI(FPSPropType type, CloseCallback callback) {
    auto opened = Open<IGetPropUI>(Entry(UI(), &PreCreatedUIAssets::getPropUI), "getPropUI");
    if (opened) {
        opened.screen->InitUI(type, std::move(callback));
    } else if (callback) {
        callback();
    }
}

namespace {
// Hangs a pooled object under a new parent with its local position kept. The scale is set back to
// one, since an earlier use can have left another. Without a parent the object stays where the
// pool put it.
void ParentKeepingLocal(engine::SceneObject* obj, engine::Transform* parent) {
    if (obj == nullptr || parent == nullptr) return;
    obj->transform()->SetParent(parent, false);
    obj->transform()->set_localScale(engine::Vector3::one);
}
}  // namespace

void FPSUIControl::ShowDamageValueUI(engine::Transform* parent, std::int32_t damage, bool headshot) {
    auto opened = Open<IDamageValueUI>(Entry(UI(), &PreCreatedUIAssets::damageUI), "damageUI");
    if (!opened) return;
    // Parented before the reset, so the number starts from its final place.
    ParentKeepingLocal(opened.obj, parent);
    opened.screen->ResetUI(damage, headshot);
}

void FPSUIControl::ShowCostPropUI(engine::Transform* parent, std::int32_t value, bool isAdd,
                                  std::int32_t typeID) {
    auto opened = Open<ICostMoneyUI>(Entry(UI(), &PreCreatedUIAssets::costMoneyUI), "costMoneyUI");
    if (!opened) return;
    ParentKeepingLocal(opened.obj, parent);
    opened.screen->ResetAndPlay(value, isAdd, typeID);
}

void FPSUIControl::ShowBattleBuffUI(CloseCallback callback) {
    auto opened =
        Open<IBattleBuffUI>(Entry(UI(), &PreCreatedUIAssets::battleBuffUIPrefab), "battleBuffUIPrefab");
    if (opened) {
        opened.screen->SetCloseCallback(std::move(callback));
    } else if (callback) {
        // The tower mode starts its bots and clock from this callback. Without the call, a missing
        // buff screen would leave the floor standing still.
        callback();
    }
}

// Goes round Open because that would take the object from the pool. A missing template, a failed
// copy and a copy without the screen all end in the same warning and an immediate callback.
void FPSUIControl::ShowOfflineUI(CloseCallback onClose) {
    const PreCreatedObject& entry = Entry(UI(), &PreCreatedUIAssets::offLineUI);
    auto prefab = entry.prefab.Get();
    IOfflineRewardUI* screen = nullptr;
    if (prefab) {
        // A fresh copy: the offline screen is not pooled.
        engine::SceneObject* obj = engine::Instantiate(prefab);
        screen = obj ? obj->GetComponent<IOfflineRewardUI>() : nullptr;
        // The copy never belonged to the pool, so it is destroyed and not released.
        if (obj != nullptr && screen == nullptr) engine::Destroy(obj);
    }
    if (screen != nullptr) {
        screen->onClose = std::move(onClose);
        return;
    }
    engine::Debug::LogWarning("screen offLineUI is not available");
    if (onClose) onClose();
}

// The reward display that all ShowUnlockUI overloads end in. The callback is stored before the
// items are shown, so it is in place however soon the screen closes.
void FPSUIControl::ShowItems(const GoodsTable& items, Callback callback, float delay) {
    auto opened = Open<IItemGetUI>(Entry(UI(), &PreCreatedUIAssets::ItemGetUI), "ItemGetUI");
    if (!opened) {
        if (callback) callback();
        return;
    }
    opened.screen->onClose = std::move(callback);
    opened.screen->ShowItems(items, delay);
}

void FPSUIControl::ShowUnlockUI(FPSShooterWeaponType type, Callback callback, std::int32_t value,
                                float delay) {
    // The weapon is turned into its goods type and shown as a table of one row; the melee and prop
    // overloads do the same.
    ShowItems(GoodsTable{{{FPSWeaponState::GetGoodsType(type), value}}}, std::move(callback), delay);
}

void FPSUIControl::ShowUnlockUI(FPSMeleeWeaponType type, Callback callback, std::int32_t value, float delay) {
    ShowItems(GoodsTable{{{FPSWeaponState::GetGoodsType(type), value}}}, std::move(callback), delay);
}

void FPSUIControl::ShowUnlockUI(FPSPropType type, Callback callback, std::int32_t value, float delay) {
    ShowItems(GoodsTable{{{FPSPropState::GetGoodsType(type), value}}}, std::move(callback), delay);
}

void FPSUIControl::ShowUnlockUI(const std::vector<GoodsType>& goods, Callback callback,
                                const std::vector<std::int32_t>& values, float delay) {
    GoodsTable items;
    // Pairs the lists by position and stops at the shorter one: three goods with two values show
    // two items, and the third is dropped.
    for (std::size_t i = 0; i < goods.size() && i < values.size(); ++i) items.Set(goods[i], values[i]);
    ShowItems(items, std::move(callback), delay);
}

void FPSUIControl::ShowUnlockUI(std::int32_t value, bool /*isLittle*/, Callback callback, float delay) {
    // A bare number is shown as an amount of gold.
    ShowItems(GoodsTable{{{GoodsType::Gold, value}}}, std::move(callback), delay);
}

void FPSUIControl::ShowSignIn(CloseCallback onClose) {
    // The click sounds before the screen is looked for, so the button answers even when nothing
    // can open.
    Click();
    auto opened = Open<ISignInUI>(Entry(UI(), &PreCreatedUIAssets::signInRewardUI), "signInRewardUI");
    if (!opened) {
        if (onClose) onClose();
        return;
    }
    opened.screen->onClose = std::move(onClose);
    opened.screen->ResetUI();
}

// Also the way the services show their texts, once Install has run. Nobody waits for a tip, so a
// missing screen is only logged.
void FPSUIControl::ShowTipsUI(const std::string& msg) {
    Click();
    auto opened = Open<IGlobalTipsUI>(Entry(UI(), &PreCreatedUIAssets::globalTipsPrefab), "globalTipsPrefab");
    if (opened) opened.screen->ResetData(msg);
}

void FPSUIControl::ShowGuideHand(FunGuideOpenState type, engine::SceneObject* target, BoolCallback callback) {
    auto opened = Open<IGlobalHandUI>(Entry(UI(), &PreCreatedUIAssets::globalHandPrefab), "globalHandPrefab");
    if (!opened) {
        // False tells the caller that the guide did not run, so it is not taken as completed.
        if (callback) callback(false);
        return;
    }
    opened.screen->onGuideEnd = std::move(callback);
    opened.screen->InitUI(type, target);
}

void FPSUIControl::ShowUnlockFunctionAni(FunctionType type, engine::Transform* target,
                                         CloseCallback callback) {
    // Recorded before the animation starts, so the unlock counts as announced even if the screen
    // is missing or is cut short. CheckUnlockFunCommon reads this mark to avoid a repeat.
    if (LocalData* profile = Global::localData()) profile->functionState.SetIsFirstOpen(type, true);
    auto opened = Open<IFunctionUnlockUI>(Entry(UI(), &PreCreatedUIAssets::globalUnlockAniPrefab),
                                          "globalUnlockAniPrefab");
    if (opened) {
        opened.screen->Play(type, target, std::move(callback));
    } else if (callback) {
        callback();
    }
}

// Like the sign-in and task screens, it answers with a click, then stores the close callback
// before filling the screen in. If the screen is missing, the callback runs at once and the menu
// goes on.
void FPSUIControl::OpenStarReward(CloseCallback onClose, bool isUnlockNewItem) {
    Click();
    auto opened = Open<IStarRewardUI>(Entry(UI(), &PreCreatedUIAssets::starRewardUI), "starRewardUI");
    if (!opened) {
        if (onClose) onClose();
        return;
    }
    opened.screen->onClose = std::move(onClose);
    opened.screen->InitUI(isUnlockNewItem);
}

void FPSUIControl::OpenTaskUI(CloseCallback onClose, TaskTimeEnum taskTime, GoodsType goodsType) {
    Click();
    auto opened = Open<ITaskUI>(Entry(UI(), &PreCreatedUIAssets::taskUI), "taskUI");
    if (!opened) {
        if (onClose) onClose();
        return;
    }
    opened.screen->onClose = std::move(onClose);
    opened.screen->InitUI(taskTime, goodsType);
}

void FPSUIControl::OpenGradeAppUI(CloseCallback onClose) {
    auto opened =
        Open<IAppEvaluationUI>(Entry(UI(), &PreCreatedUIAssets::appEvaluationUI), "appEvaluationUI");
    if (!opened) {
        if (onClose) onClose();
        return;
    }
    opened.screen->onClose = std::move(onClose);
    opened.screen->InitUI();
}

void FPSUIControl::OpenWeaponRewardUI(BoolCallback callback, FPSShooterWeaponType type) {
    auto opened = Open<IWeaponRewardUI>(Entry(UI(), &PreCreatedUIAssets::weaponRewardUI), "weaponRewardUI");
    if (opened) {
        opened.screen->InitUI(type, std::move(callback));
    } else if (callback) {
        // Without the screen the answer is false, as no weapon was offered; ShowBattleReadyUI
        // answers true in the same place.
        callback(false);
    }
}

void FPSUIControl::ShowMatchUI(PVPMatchMode mode, SceneType map, LevelType modeType,
                               std::function<void(std::int32_t)> callback) {
    // No neutral level exists for a matchmaking that did not run: without the screen nothing starts.
    auto opened = Open<IMatchUI>(Entry(UI(), &PreCreatedUIAssets::matchUI), "matchUI");
    if (opened) opened.screen->InitMatch(mode, map, modeType, std::move(callback));
}

void FPSUIControl::ShowPlayerInfoUI(CloseCallback closeEvent) {
    auto opened = Open<IPlayerInfoUI>(Entry(UI(), &PreCreatedUIAssets::playerInfoUI), "playerInfoUI");
    if (!opened) {
        // The caller is told of a close although nothing opened, so whatever waits for the player
        // to return still happens.
        if (closeEvent) closeEvent();
        return;
    }
    opened.screen->InitUI();
    opened.screen->onCloseEvt = std::move(closeEvent);
}

void FPSUIControl::ShowBattleReadyUI(LevelType mode, BoolCallback callback) {
    auto opened = Open<IBattleReadyUI>(Entry(UI(), &PreCreatedUIAssets::battleReadyUI), "battleReadyUI");
    if (opened) {
        opened.screen->InitUI(mode, std::move(callback));
    } else if (callback) {
        // Its play button's answer: the walk to the battle goes on.
        callback(true);
    }
}

void FPSUIControl::ShowTowerRewardUI() {
    Click();
    auto opened = Open<ITowerAwardUI>(Entry(UI(), &PreCreatedUIAssets::towerAewardUI), "towerAewardUI");
    // Nobody waits for this screen, so the missing case needs no answer beyond the warning from
    // Open.
    if (opened) opened.screen->InitUI();
}

void FPSUIControl::ShowMilitaryRankRewardUI() {
    Click();
    auto opened = Open<IMilitaryRankRewardUI>(Entry(UI(), &PreCreatedUIAssets::militaryRankRewardUI),
                                              "militaryRankRewardUI");
    if (opened) opened.screen->InitUI();
}

void FPSUIControl::ShowMilitaryRankProgressUI(CloseCallback closeEvent) {
    auto opened = Open<IMilitaryRankProgressUI>(Entry(UI(), &PreCreatedUIAssets::militaryRankProgressUI),
                                                "militaryRankProgressUI");
    if (!opened) {
        if (closeEvent) closeEvent();
        return;
    }
    opened.screen->closeEvent = std::move(closeEvent);
    opened.screen->InitUI();
}

void FPSUIControl::ShowPlayerInfoSettingUI(CloseCallback closeEvent) {
    auto opened = Open<IPlayerInfoSettingUI>(Entry(UI(), &PreCreatedUIAssets::playerInfoSettingUI),
                                             "playerInfoSettingUI");
    if (!opened) {
        if (closeEvent) closeEvent();
        return;
    }
    opened.screen->InitAndStart();
    opened.screen->onCloseEvt = std::move(closeEvent);
}

void FPSUIControl::PlayGoldAni(bool endRlease) {
    PreCreatedUIAssets* ui = UI();
    auto opened = Open<FlyIconAni>(Entry(ui, &PreCreatedUIAssets::iconFlyAni), "iconFlyAni");
    // This return also covers a catalogue that is not loaded: Entry then gives an empty entry and
    // Open fails, so ui is not null when goldItem is read below.
    if (!opened) return;
    opened.screen->playEndRlease = endRlease;
    opened.screen->Play(ui->goldItem.prefab.Get());
}

// --- Advertisements and animations.

void FPSUIControl::TryShowRewardAd(LogAdType type, BoolCallback tryEnd, bool showLoading, bool isPause) {
    // Only the device build shows advertisements; everywhere else the offer is granted at once.
    if (!ServicesBuild::IsDevice()) {
        if (tryEnd) tryEnd(true);
        return;
    }
    auto opened = Open<IAdRewardPopupUI>(Entry(UI(), &PreCreatedUIAssets::globalAdRewardPrefab),
                                         "globalAdRewardPrefab");
    if (!opened) {
        // On a device a pop-up that cannot open means no advertisement was seen, so the answer is
        // false and no reward is due. This is the opposite of the branch above.
        if (tryEnd) tryEnd(false);
        return;
    }
    // The callback is stored before loading begins, since the outcome can come from the load
    // itself.
    opened.screen->onPlayAdResult = std::move(tryEnd);
    opened.screen->LoadAndPlayAd(type, showLoading, isPause);
}

void FPSUIControl::TryShowInterstitialAd(LogAdType /*type*/, CloseCallback tryEnd, bool /*isPause*/,
                                         float /*waitTime*/) {
    if (tryEnd) tryEnd();
}

void FPSUIControl::PlayStarAni(std::int32_t starCount, engine::Transform* trans, CloseCallback onClose,
                               bool endRlease) {
    // While the star function is locked no stars fly, but the caller's next step still runs at
    // once.
    if (!FunctionState::IsUnlockFunction(FunctionType::StarFun)) {
        if (onClose) onClose();
        return;
    }
    PreCreatedUIAssets* ui = UI();
    auto opened = Open<FlyIconAni>(Entry(ui, &PreCreatedUIAssets::starFlyAni), "starFlyAni");
    if (!opened) {
        if (onClose) onClose();
        return;
    }
    // Callback, count and end point are all set before Play, which starts the flight with them. As
    // in PlayGoldAni, ui is known to be there because the entry opened.
    opened.screen->Complete = std::move(onClose);
    opened.screen->playEndRlease = endRlease;
    opened.screen->Count = static_cast<float>(starCount);
    opened.screen->SetLocalPosEnd(trans);
    opened.screen->Play(ui->starItem.prefab.Get());
}

// Announces a newly unlocked function once, then goes on. The callback runs in every case: after
// the animation when there is one, otherwise at once, for a locked function as well as for one
// already announced.
void FPSUIControl::CheckUnlockFunCommon(FunctionType type, engine::Transform* trans, CloseCallback callback) {
    LocalData* profile = Global::localData();
    // Without a profile the function counts as announced, because the mark could not be saved and
    // the animation would play at every check.
    const bool announced = profile == nullptr || profile->functionState.GetIsFirstOpen(type);
    if (FunctionState::IsUnlockFunction(type) && !announced) {
        // Set before the animation opens, because the callback can run inside the next call and
        // should already find the flag raised.
        if (type == FunctionType::StarFun) BattleData::Settlement.IsPopUpStarReward = true;
        ShowUnlockFunctionAni(type, trans, std::move(callback));
        return;
    }
    if (callback) callback();
}
