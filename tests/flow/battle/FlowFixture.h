/*
 * Lets battle flow tests run without real screens or level objects. SetUp registers builders that
 * attach the fakes to scene objects and publishes a catalogue pointing at their paths, so code
 * that asks for a prefab gets a fake. Since the tests do not create those instances themselves,
 * the fakes report through static members, which SetUp clears. Tests then send game-over requests
 * over the bus, step frames or seconds, and read the records. TearDown takes the builders and the
 * catalogue away before the base fixture closes.
 */
#pragma once
// The battle records' small content set (tests/battle/BattleFixture.h) with the battle flow on top: a
// catalogue whose screens, bots, obstacles and triggers are test stand-ins registered under test paths,
// and helpers to step the runtime and listen to the bus.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/data/BattleData.h"
#include "bots/framework/vControlAI.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "data/global/AssetsData.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/battle/FPSBattleControl.h"
#include "flow/level/FPSLevelControl.h"
#include "flow/level/LevelKit.h"
#include "flow/player/FPSPlayerControl.h"
#include "flow/ui/FPSUIControl.h"
#include "tests/battle/BattleFixture.h"

namespace flow_test {

// Screens that record what the facade and the battle asked of them.
class FakeHud : public engine::Behaviour, public IBattleUI {
public:
    // Shared by all instances, so the count goes on when the HUD is opened again: a battle with
    // one revive ends up at 2.
    static inline int resets = 0;
    static inline std::vector<bool> actives;
    bool active = false;
    void ResetData() override { ++resets; }
    void SetActive(bool able) override {
        active = able;
        actives.push_back(able);
    }
};

class FakeInput : public engine::Behaviour, public IInputUI {
public:
    static inline int resets = 0;
    void ResetData() override { ++resets; }
    void SetActive(bool, bool) override {}
};

// Keeps track of the dialog that is waiting for an answer. Continue and prop offers set it, and
// answering clears it; the two gold calls leave it alone.
class FakeConfirm : public engine::Behaviour, public IRewardAdConfirmUI {
public:
    static inline FakeConfirm* last = nullptr;
    static inline int continues = 0;
    void ContinueGame(bool) override {
        ++continues;
        last = this;
    }
    void GetProps(FPSPropType, std::int32_t, LogAdType, bool) override { last = this; }
    void GetGold(std::int32_t, bool) override {}
    void UseGoldBuyProp(std::int32_t, FPSPropType, bool) override {}
    // What the dialog does when the player answers.
    void Answer(bool watched) {
        // The callback is taken out and the state cleared before it runs, because it may open
        // another offer on this dialog, and clearing afterwards would wipe that one. Answering
        // twice calls nothing the second time.
        auto close = std::move(onClose);
        onClose = nullptr;
        last = nullptr;
        if (close) close(watched);
    }
};

class FakeObstacle : public engine::Behaviour, public IObstacleHandle {
public:
    static inline std::vector<std::int32_t> triggered;
    LevelObstacleData data;
    void Init(const LevelObstacleData& d) override { data = d; }
    void Trigger(std::int32_t round) override {
        // Only a matching round leaves a record: an obstacle set up for round 3 ignores a trigger
        // for round 2.
        if (round == data.round) triggered.push_back(round);
    }
};

class FakeTrigger : public engine::Behaviour, public ITriggerAIAction {
public:
    TriggerActionType type = TriggerActionType::Jump;
    float jumpHeight = 0, jumpSpeed = 0;
    // The target is a child object owned by the scene, so it is held weakly and looked up on each
    // request.
    engine::Weak<engine::Transform> target;
    void Awake() override { target = engine::SceneObject::Create("Target", gameObject())->transform(); }
    void SetAction(TriggerActionType t, float h, float s) override {
        type = t;
        jumpHeight = h;
        jumpSpeed = s;
    }
    engine::Transform* ActionTarget() override { return target.Get(); }
};

class FakeMerge : public engine::Behaviour, public IMergeChildrenMesh {
public:
    static inline std::vector<int> mergedChildren;
    // Records how many children were attached at the moment of the call, one entry per merge, so a
    // test can tell a merge made too early from a complete one.
    void TirggerMerge() override { mergedChildren.push_back(static_cast<int>(transform()->childCount())); }
};

inline const char* kHud = "Test/Flow/Hud";
inline const char* kInput = "Test/Flow/Input";
inline const char* kConfirm = "Test/Flow/Confirm";
inline const char* kBot = "Test/Flow/Bot";
inline const char* kMerge = "Test/Flow/MergeRoot";
inline const char* kMarker = "Test/Flow/Marker";

class FlowTest : public battle_test::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Static members outlive a test, so counts from the previous one would leak in without
        // this.
        FakeHud::resets = 0;
        FakeHud::actives.clear();
        FakeInput::resets = 0;
        FakeConfirm::last = nullptr;
        FakeConfirm::continues = 0;
        FakeObstacle::triggered.clear();
        FakeMerge::mergedChildren.clear();
        Register(kHud, [](engine::SceneObject& o) { o.AddComponent<FakeHud>(); });
        Register(kInput, [](engine::SceneObject& o) { o.AddComponent<FakeInput>(); });
        Register(kConfirm, [](engine::SceneObject& o) { o.AddComponent<FakeConfirm>(); });
        Register(kBot, [](engine::SceneObject& o) { o.AddComponent<vControlAI>(); });
        Register(kMerge, [](engine::SceneObject& o) { o.AddComponent<FakeMerge>(); });
        // An empty builder is enough, since a marker is needed only for its transform.
        Register(kMarker, [](engine::SceneObject&) {});
        // These two paths are not entered in the catalogue below, so the fakes serve only code
        // that asks for exactly these strings.
        Register("DynamicObstacle/Barrier01", [](engine::SceneObject& o) { o.AddComponent<FakeObstacle>(); });
        Register("DynamicTrigger/TriggerAction",
                 [](engine::SceneObject& o) { o.AddComponent<FakeTrigger>(); });

        // A new catalogue for each test, so an entry emptied by Drop is back in the next one.
        auto prefabs = std::make_shared<PreCreatedInfo>();
        prefabs->uiAssets.killStateUIPrefab.prefab.path = kHud;
        prefabs->uiAssets.killInputUIPrefab.prefab.path = kInput;
        prefabs->uiAssets.confirmUIPrefab.prefab.path = kConfirm;
        prefabs->commonAssets.MergeRoot.prefab.path = kMerge;
        prefabs->commonAssets.AreaTrans.prefab.path = kMarker;
        PreCreatedAIModel bot;
        bot.type = AIModelType::Terrorist;
        bot.modelPrefab.path = kBot;
        prefabs->commonAssets.AIModelList.push_back(bot);
        AssetsData::Prefabs = prefabs;
    }

    void TearDown() override {
        // The builder registry outlives the fixture object, so each path added through Register
        // has to be removed here.
        for (const auto& path : registered_) engine::Template::UnregisterBuilder(path);
        AssetsData::Prefabs = nullptr;
        BattleTest::TearDown();
    }

    void Register(const std::string& path, engine::Template::Builder builder) {
        engine::Template::RegisterBuilder(path, std::move(builder));
        registered_.push_back(path);
    }

    // The catalogue without the entry (a screen that is not built yet).
    static void Drop(PreCreatedObject PreCreatedUIAssets::*entry) {
        (AssetsData::Prefabs->uiAssets.*entry).prefab.path.clear();
    }

    // For waits counted in frames; Seconds below is for waits measured in time.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Current()->StepFrame();
    }
    // Frames covering `seconds` of game time (the headless step).
    static void Seconds(float seconds) { engine::Runtime::Current()->RunFor(seconds); }

    // Goes over the bus like a request from the game, so it has no effect once the battle has
    // stopped listening.
    static void GameOver(GameOverState state) {
        bz_GlobalEvent<GameOverState>::Send(EventData::MODE_CheckGameOver, state);
    }

    std::vector<std::string> registered_;
};

}  // namespace flow_test
