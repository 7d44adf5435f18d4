#pragma once
// What the interface facade (FPSUIControl) needs of each screen it opens. The screens live above the battle
// flow (ui/hud, ui/menu) and implement these on their component; the facade finds the component on the
// pooled copy with GetComponent<Interface>(). Each holds exactly the set-up calls and close callbacks the
// facade and the battle use. A screen that takes a close callback calls it once and returns itself to its
// pool.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/data/BattleEnums.h"
#include "battle/match/MatchData.h"
#include "data/config/ConfigEnums.h"
#include "data/level/LevelEnums.h"
#include "data/profile/TaskState.h"
#include "services/ads/IAdRewardPopupUI.h"
#include "services/analytics/LogAdType.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// The kind of guide the guide hand shows.
enum class FunGuideOpenState : std::int32_t {
    GradeApp = 0,
    SignIn = 1,
    BoxReward = 2,
    Weapon = 3,
    RandomReward = 4,
    PVP = 5,
    Level = 6,
};

// How the settings pop-up is closed.
enum class SettingCloseType : std::int32_t { None = 0, Close = 1, Replay = 2, Home = 3 };

using GameOverCallback = std::function<void(GameOverState)>;
using BoolCallback = std::function<void(bool)>;
using CloseCallback = std::function<void()>;

// The battle HUD.
class IBattleUI {
public:
    virtual ~IBattleUI() = default;
    virtual void ResetData() = 0;
    virtual void SetActive(bool able) = 0;
};

// The battle controls.
class IInputUI {
public:
    virtual ~IInputUI() = default;
    virtual void ResetData() = 0;
    virtual void SetActive(bool able, bool resetState) = 0;
};

// The spectator touch pad: opened and closed only.
class ICameraFollowTouchPad {
public:
    virtual ~ICameraFollowTouchPad() = default;
};

// The in-battle arena weapon picker.
class IMatchSelectWeaponUI {
public:
    virtual ~IMatchSelectWeaponUI() = default;
    virtual void InitSelectUI() = 0;
    virtual void ReleaseSelectUI() = 0;
    virtual bool isActive() const = 0;
};

// The settings pop-up.
class ISettingUI {
public:
    virtual ~ISettingUI() = default;
    virtual void InitData(bool inMainScene, bool isPause) = 0;
    virtual void CloseUI(SettingCloseType type) = 0;
};

// The shared advertisement-or-gold confirm dialog; the caller sets onClose and starts one variant.
class IRewardAdConfirmUI {
public:
    virtual ~IRewardAdConfirmUI() = default;
    BoolCallback onClose;
    virtual void ContinueGame(bool pauseGame) = 0;
    virtual void GetProps(FPSPropType type, std::int32_t value, LogAdType reason, bool pauseGame) = 0;
    virtual void GetGold(std::int32_t goldValue, bool pauseGame) = 0;
    virtual void UseGoldBuyProp(std::int32_t goldCost, FPSPropType type, bool pauseGame) = 0;
};

// The mission result screen: it settles the battle and closes with CTWin for a win, TERWin otherwise.
class IBattleResUI {
public:
    virtual ~IBattleResUI() = default;
    virtual void ResetData(GameOverState state, GameOverCallback callback) = 0;
};

// The tower-floor result.
class ISkyscraperResUI {
public:
    virtual ~ISkyscraperResUI() = default;
    virtual void ResetData(GameOverState state, GameOverCallback callback) = 0;
};

// The arena result.
class IMatchResUI {
public:
    virtual ~IMatchResUI() = default;
    virtual void InitMathchRes(GameOverState state, GameOverCallback callback) = 0;
};

class IGetPropUI {
public:
    virtual ~IGetPropUI() = default;
    virtual void InitUI(FPSPropType type, CloseCallback callback) = 0;
};

class IDamageValueUI {
public:
    virtual ~IDamageValueUI() = default;
    virtual void ResetUI(std::int32_t damage, bool headshot) = 0;
};

class ICostMoneyUI {
public:
    virtual ~ICostMoneyUI() = default;
    virtual void ResetAndPlay(std::int32_t value, bool isAdd, std::int32_t typeID) = 0;
};

// The tower-floor buff choice.
class IBattleBuffUI {
public:
    virtual ~IBattleBuffUI() = default;
    virtual void SetCloseCallback(CloseCallback callback) = 0;
};

// The offline-reward screen (a fresh copy, not pooled); it sets itself up.
class IOfflineRewardUI {
public:
    virtual ~IOfflineRewardUI() = default;
    CloseCallback onClose;
};

// Goods and their amounts in the order they were added; setting goods already listed replaces its amount
// where it stands.
struct GoodsTable {
    std::vector<std::pair<GoodsType, std::int32_t>> entries;

    void Set(GoodsType type, std::int32_t amount) {
        for (auto& [listed, value] : entries) {
            if (listed == type) {
                value = amount;
                return;
            }
        }
        entries.emplace_back(type, amount);
    }
};

// The item-received pop-up: it only shows goods (the caller grants them), then calls onClose once.
class IItemGetUI {
public:
    virtual ~IItemGetUI() = default;
    CloseCallback onClose;
    virtual void ShowItems(const GoodsTable& items, float delay) = 0;
};

class ISignInUI {
public:
    virtual ~ISignInUI() = default;
    CloseCallback onClose;
    virtual void ResetUI() = 0;
};

class IGlobalTipsUI {
public:
    virtual ~IGlobalTipsUI() = default;
    virtual void ResetData(const std::string& msg) = 0;
};

class IGlobalHandUI {
public:
    virtual ~IGlobalHandUI() = default;
    BoolCallback onGuideEnd;
    virtual void InitUI(FunGuideOpenState type, engine::SceneObject* target) = 0;
};

class IFunctionUnlockUI {
public:
    virtual ~IFunctionUnlockUI() = default;
    virtual void Play(FunctionType type, engine::Transform* target, CloseCallback callback) = 0;
};

class IStarRewardUI {
public:
    virtual ~IStarRewardUI() = default;
    CloseCallback onClose;
    virtual void InitUI(bool isUnlockNewItem) = 0;
};

class ITaskUI {
public:
    virtual ~ITaskUI() = default;
    CloseCallback onClose;
    virtual void InitUI(TaskTimeEnum period, GoodsType goods) = 0;
};

class IAppEvaluationUI {
public:
    virtual ~IAppEvaluationUI() = default;
    CloseCallback onClose;
    virtual void InitUI() = 0;
};

class IWeaponRewardUI {
public:
    virtual ~IWeaponRewardUI() = default;
    virtual void InitUI(FPSShooterWeaponType type, BoolCallback callback) = 0;
};

class IMatchUI {
public:
    virtual ~IMatchUI() = default;
    virtual void InitMatch(PVPMatchMode mode, SceneType map, LevelType modeType,
                           std::function<void(std::int32_t)> callback) = 0;
};

class IPlayerInfoUI {
public:
    virtual ~IPlayerInfoUI() = default;
    CloseCallback onCloseEvt;
    virtual void InitUI() = 0;
};

class IBattleReadyUI {
public:
    virtual ~IBattleReadyUI() = default;
    virtual void InitUI(LevelType mode, BoolCallback callback) = 0;
};

class ITowerAwardUI {
public:
    virtual ~ITowerAwardUI() = default;
    virtual void InitUI() = 0;
};

class IMilitaryRankRewardUI {
public:
    virtual ~IMilitaryRankRewardUI() = default;
    virtual void InitUI() = 0;
};

class IMilitaryRankProgressUI {
public:
    virtual ~IMilitaryRankProgressUI() = default;
    CloseCallback closeEvent;
    virtual void InitUI() = 0;
};

class IPlayerInfoSettingUI {
public:
    virtual ~IPlayerInfoSettingUI() = default;
    CloseCallback onCloseEvt;
    virtual void InitAndStart() = 0;
};
