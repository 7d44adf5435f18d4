#pragma once
// The single way anything opens a popup, screen or floating widget. Each opener takes a copy of the
// screen's template from its pool, finds the screen's interface on it (ScreenInterfaces.h), hands it its
// close callback and makes one set-up call; the screen closes itself, calls back and returns to its pool.
// The facade holds only the five screens that must be found again: the battle HUD, the battle controls,
// the spectator touch pad, the arena weapon picker and the settings pop-up.
//
// A screen whose template or interface is not there (not authored yet, or left out of the content) is a
// logged no-op; where the caller waits on its close the facade calls back as the screen would with the
// neutral answer (a void close at once, false for a yes/no, the given state for a result), so no road
// stalls; the battle-ready screen answers as its play button would (true), since closing it without a start
// leads back to the weapon screen and no battle could start. Without the mission result screen its reckoning
// (MissionResult) is paid and settled before the facade reports CTWin or TERWin.
//
// It is also the wallet's presenter (item-received pop-up, flying gold) and the services' tip.
// Persistent singleton; main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/singleton/PersistentSingleton.h"
#include "data/assets/PreCreatedInfo.h"
#include "data/wallet/WalletPresenter.h"
#include "flow/ui/ScreenInterfaces.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class FPSUIControl : public PersistentSingleton<FPSUIControl>, public WalletPresenter {
public:
    static constexpr const char* kTypeName = "FPSUIControl";

    // The held screens (their objects; the interface is looked up on them).
    engine::Weak<engine::SceneObject> selectWeaponUI;
    engine::Weak<engine::SceneObject> battleStateUI;
    engine::Weak<engine::SceneObject> battleInputUI;
    engine::Weak<engine::SceneObject> battleFollowUI;
    engine::Weak<engine::SceneObject> tempSettingObj;

    IBattleUI* BattleStateUI() const;
    IInputUI* BattleInputUI() const;
    IMatchSelectWeaponUI* SelectWeaponUI() const;
    ISettingUI* SettingUI() const;
    bool HasBattleFollowUI() const { return battleFollowUI.Get() != nullptr; }

    // Registers the facade as the wallet's presenter and the services' tip; the boot calls it once.
    static void Install();

    void ShowBattleStateUI();
    void HideBattleStateUI();
    void SetBattleStateUIActive(bool able);
    void ShowBattleInputUI();
    void HideBattleInputUI();
    void SetBattleInputUIActive(bool able);
    void ShowBattleFollowUI();
    void HideBattleFollowUI();
    void ShowPVPSelectWeaponUI();
    void HidePVPSelectWeaponUI();
    void ShowSettingUI(bool inMainScene, bool isPause);
    void HideSettingUI(SettingCloseType type);

    // Null when the dialog is not there: the caller then acts as on a refusal.
    IRewardAdConfirmUI* ShowConfirmUI();
    void ShowKillBattleResUI(GameOverState state, GameOverCallback callback);
    void ShowSkyscraperResUI(GameOverState state, GameOverCallback callback);
    void ShowPVPBattleResUI(GameOverState state, GameOverCallback callback);
    void ShowGetPropUI(FPSPropType type, CloseCallback callback);
    void ShowDamageValueUI(engine::Transform* parent, std::int32_t damage, bool headshot);
    void ShowCostPropUI(engine::Transform* parent, std::int32_t value, bool isAdd, std::int32_t typeID);
    void ShowBattleBuffUI(CloseCallback callback);
    void ShowOfflineUI(CloseCallback onClose);
    void ShowUnlockUI(FPSShooterWeaponType type, Callback callback, std::int32_t value, float delay) override;
    void ShowUnlockUI(FPSMeleeWeaponType type, Callback callback, std::int32_t value, float delay) override;
    void ShowUnlockUI(FPSPropType type, Callback callback, std::int32_t value, float delay) override;
    void ShowUnlockUI(const std::vector<GoodsType>& goods, Callback callback,
                      const std::vector<std::int32_t>& values, float delay);
    void ShowUnlockUI(std::int32_t value, bool isLittle, Callback callback, float delay) override;
    void ShowSignIn(CloseCallback onClose);
    void ShowTipsUI(const std::string& msg);
    void ShowGuideHand(FunGuideOpenState type, engine::SceneObject* target, BoolCallback callback);
    void ShowUnlockFunctionAni(FunctionType type, engine::Transform* target, CloseCallback callback);
    void OpenStarReward(CloseCallback onClose, bool isUnlockNewItem);
    void OpenTaskUI(CloseCallback onClose, TaskTimeEnum taskTime, GoodsType goodsType);
    void OpenGradeAppUI(CloseCallback onClose);
    void OpenWeaponRewardUI(BoolCallback callback, FPSShooterWeaponType type);
    void ShowMatchUI(PVPMatchMode mode, SceneType map, LevelType modeType,
                     std::function<void(std::int32_t)> callback);
    void ShowPlayerInfoUI(CloseCallback closeEvent);
    void ShowBattleReadyUI(LevelType mode, BoolCallback callback);
    void ShowTowerRewardUI();
    void ShowMilitaryRankRewardUI();
    void ShowMilitaryRankProgressUI(CloseCallback closeEvent);
    void ShowPlayerInfoSettingUI(CloseCallback closeEvent);
    void PlayGoldAni(bool endRlease) override;

    void TryShowRewardAd(LogAdType type, BoolCallback tryEnd, bool showLoading, bool isPause);
    void TryShowInterstitialAd(LogAdType type, CloseCallback tryEnd, bool isPause, float waitTime);
    void PlayStarAni(std::int32_t starCount, engine::Transform* trans, CloseCallback onClose, bool endRlease);
    void CheckUnlockFunCommon(FunctionType type, engine::Transform* trans, CloseCallback callback);

    // A copy of the entry's template with its interface, or a logged nothing. Public for the tests.
    template <class I>
    struct Opened {
        engine::SceneObject* obj = nullptr;
        I* screen = nullptr;
        explicit operator bool() const { return screen != nullptr; }
    };
    template <class I>
    static Opened<I> Open(const PreCreatedObject& entry, const char* what);

private:
    static PreCreatedUIAssets* UI();
    static void Click();
    void ShowItems(const GoodsTable& items, Callback callback, float delay);
};
