#pragma once
// The shipped menu scene on a returning player's profile, with recording stand-ins for the pop-ups the menu
// opens (the screens of other parts of the menu), so that tests see what opens, in which order, and close
// it when they like.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/pool/PoolManager.h"
#include "data/global/Global.h"
#include "data/profile/LocalData.h"
#include "engine/base/Debug.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/save/SaveStore.h"
#include "engine/system/Application.h"
#include "flow/game/FPSGameControl.h"
#include "flow/ui/ScreenInterfaces.h"
#include "tests/support/TempDir.h"
#include "ui/menu/GameBoot.h"
#include "ui/menu/SceneUI.h"

namespace menu_test {

// What the stand-ins saw, in order, and the close callbacks they hold.
struct Opened {
    std::vector<std::string> log;
    std::vector<std::function<void()>> pending;
    // Closes the oldest open stand-in; false when none is open.
    bool CloseNext() {
        if (pending.empty()) return false;
        auto close = std::move(pending.front());
        pending.erase(pending.begin());
        close();
        return true;
    }
};
inline Opened* gOpened = nullptr;

// Records its opening as `what` and waits to be closed.
inline void Record(engine::SceneObject* self, const std::string& what, std::function<void()> close) {
    if (gOpened == nullptr) return;
    gOpened->log.push_back(what);
    engine::Weak<engine::SceneObject> obj(self);
    gOpened->pending.push_back([obj, close = std::move(close)] {
        if (engine::SceneObject* o = obj.Get()) PoolManager::ReleaseObject(o);
        if (close) close();
    });
}

class SignInStandIn : public engine::Behaviour, public ISignInUI {
public:
    void ResetUI() override {
        Record(gameObject(), "sign-in", [this] {
            if (auto c = std::move(onClose)) c();
        });
    }
};
class StarRewardStandIn : public engine::Behaviour, public IStarRewardUI {
public:
    void InitUI(bool isUnlockNewItem) override {
        Record(gameObject(), isUnlockNewItem ? "star season (new item)" : "star season", [this] {
            if (auto c = std::move(onClose)) c();
        });
    }
};
class RateStandIn : public engine::Behaviour, public IAppEvaluationUI {
public:
    void InitUI() override {
        Record(gameObject(), "rate", [this] {
            if (auto c = std::move(onClose)) c();
        });
    }
};
class TaskStandIn : public engine::Behaviour, public ITaskUI {
public:
    void InitUI(TaskTimeEnum period, GoodsType) override {
        Record(gameObject(), period == TaskTimeEnum::daily ? "tasks (daily)" : "tasks", [this] {
            if (auto c = std::move(onClose)) c();
        });
    }
};
class RankProgressStandIn : public engine::Behaviour, public IMilitaryRankProgressUI {
public:
    void InitUI() override {
        Record(gameObject(), "rank progress", [this] {
            if (auto c = std::move(closeEvent)) c();
        });
    }
};
class AnnouncementStandIn : public engine::Behaviour, public IFunctionUnlockUI {
public:
    void Play(FunctionType type, engine::Transform* target, CloseCallback callback) override {
        const std::string at = target != nullptr ? target->gameObject()->name() : "nowhere";
        Record(gameObject(), "announce " + std::to_string(static_cast<int>(type)) + " at " + at,
               std::move(callback));
    }
};
// Closes with its play button unless told to close without starting.
inline bool gBattleReadyStarts = true;
class BattleReadyStandIn : public engine::Behaviour, public IBattleReadyUI {
public:
    void InitUI(LevelType mode, BoolCallback callback) override {
        auto shared = std::make_shared<BoolCallback>(std::move(callback));
        Record(gameObject(), "battle ready " + std::to_string(static_cast<int>(mode)), [shared] {
            if (*shared) (*shared)(gBattleReadyStarts);
        });
    }
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEchoToStderr(false);
        gOpened = &opened_;
        gBattleReadyStarts = true;
        StandIn<SignInStandIn>("Templates/UI/SignInRewardUI");
        StandIn<StarRewardStandIn>("Templates/UI/StarRewardUI");
        StandIn<RateStandIn>("Templates/UI/AppEvaluationUI");
        StandIn<TaskStandIn>("Templates/UI/TaskUI");
        StandIn<RankProgressStandIn>("Templates/UI/MilitaryRankProgressUI");
        StandIn<BattleReadyStandIn>("Templates/UI/BattleReadyUI");
    }
    void TearDown() override {
        rt_.reset();
        for (const auto& p : registered_) engine::Template::UnregisterBuilder(p);
        gOpened = nullptr;
        engine::Debug::SetEchoToStderr(true);
        engine::Debug::SetEnabled(true);
    }
    template <class T>
    void StandIn(const std::string& path) {
        engine::Template::RegisterBuilder(path, [](engine::SceneObject& root) { root.AddComponent<T>(); });
        registered_.push_back(path);
    }
    void Use(engine::Runtime&) {
        engine::Application::SetContentPath(
            (std::filesystem::path(SKIRMISH_BINARY_DIR) / "content").string());
        engine::SaveStore::SetDirectory(saves_.path());
    }
    // A profile that has played before, at mission level `level`, with the menu entered (its first return
    // chain under way). Announcements are recorded from here on only when `recordAnnouncements`.
    void EnterMenuAt(std::int32_t level, bool recordAnnouncements = false) {
        {
            // The first launch goes straight into its first battle; the profile is then moved on.
            engine::Runtime first;
            Use(first);
            const BootResult boot = RunBootToMenu(first, 3600);
            ASSERT_TRUE(boot.ok) << boot.failure;
            Global::localData()->SaveLevel(level);
            EndRun();
        }
        if (recordAnnouncements) StandIn<AnnouncementStandIn>("Templates/UI/GlobalUnlockAniPrefab");
        rt_ = std::make_unique<engine::Runtime>();
        Use(*rt_);
        const BootResult boot = RunBootToMenu(*rt_, 3600);
        ASSERT_TRUE(boot.ok) << boot.failure;
        game_ = FPSGameControl::Instance();
        ASSERT_NE(game_, nullptr);
        menu_ = dynamic_cast<SceneUI*>(game_->sceneUI);
        ASSERT_NE(menu_, nullptr) << "the menu scene holds the menu";
        Step(2);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) rt_->StepFrame();
    }
    // Steps until the carousel rests.
    void Settle() {
        rt_->RunUntil([this] { return !menu_->levelScroll.Get()->IsScrolling(); }, 600);
    }
    // Closes every stand-in as it opens, stepping a frame between.
    void CloseAll(int limit = 20) {
        for (int i = 0; i < limit; ++i) {
            Step(1);
            if (!opened_.CloseNext() && opened_.pending.empty()) {
                Step(1);
                if (opened_.pending.empty()) return;
            }
        }
    }
    static void Press(const engine::Weak<engine::Button>& button) {
        ASSERT_TRUE(button.Get() != nullptr);
        button.Get()->onClick.Invoke();
    }

    test_support::TempDir saves_{"skirmish-menu"};
    Opened opened_;
    std::unique_ptr<engine::Runtime> rt_;
    FPSGameControl* game_ = nullptr;
    SceneUI* menu_ = nullptr;
    std::vector<std::string> registered_;
};

}  // namespace menu_test
