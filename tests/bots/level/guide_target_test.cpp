// Training targets: set-up, showing, facing the camera every few frames, hits and the one destruction
// report, the fall or knock-back, and the return to the pool.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "battle/data/BattleData.h"
#include "battle/records/vDamage.h"
#include "bots/level/GuideTarget.h"
#include "bots/links/AIBattleLinks.h"
#include "core/pool/PoolManager.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "flow/player/FPSPlayerControl.h"
#include "tests/bots/framework/BotTestWorld.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Two states joined by one trigger each way, starting in Down, so the current state's name tells
// which trigger the target fired last.
const char* kTargetController = R"({
  "name": "Target",
  "parameters": [{"name": "TriggerStandUp", "type": "Trigger"}, {"name": "TriggerFallDown", "type": "Trigger"}],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Down",
    "states": [
      {"name": "Down", "length": 1, "loop": true,
       "transitions": [{"to": "Up", "conditions": [{"parameter": "TriggerStandUp", "mode": "If"}]}]},
      {"name": "Up", "length": 1, "loop": true,
       "transitions": [{"to": "Down", "conditions": [{"parameter": "TriggerFallDown", "mode": "If"}]}]}
    ]
  }]
})";

// Adds what both kinds of target need, so that the two templates differ just in how they fall. It
// assigns health, arrow and figure by hand, but leaves autoLockTarget to be bound elsewhere; it
// only puts the component on the root.
template <class T>
void Parts(SceneObject& root, T* target) {
    SceneObject* body = SceneObject::Create("Body", &root);
    body->AddComponent<engine::BoxCollider>()->set_size({0.6f, 1.8f, 0.2f});
    auto* health = body->AddComponent<vHealthController>();
    health->maxHealth = 50;
    target->healthCtrl = health;
    target->arrowRoot = SceneObject::Create("Arrow", &root);
    target->targetRender = SceneObject::Create("Figure", &root);
    root.AddComponent<AutoLockTarget>();
}

// Holds one template per kind of target, a camera for them to face, and the hits and deaths their
// callbacks report. The tests spawn through the pool and compare these two lists, so a report that
// is missing, doubled or of the wrong kind shows up.
class Targets : public bottest::BotWorld {
protected:
    void SetUp() override {
        BotWorld::SetUp();
        camera = SceneObject::Create("Camera");
        // Targets spawn at the origin, so a camera on +x means a yaw of 90 degrees; its height of
        // 1.6 would show up as pitch if a target tilted toward it.
        camera->transform()->set_position({5, 1.6f, 0});
        engine::Transform* eye = camera->transform();
        // The targets get the camera through this shared instance, not through a reference of
        // their own, so it has to be set before one is reset.
        FPSPlayerControl::Instance()->playerCameraTrans = eye;
        auto controller = std::shared_ptr<const engine::AnimatorController>(
            engine::AnimatorController::FromJson(nlohmann::json::parse(kTargetController), "Target"));
        // The builder runs at spawn time, after this function may have returned, so it captures
        // the controller by value and shares its ownership.
        animated = engine::Template::FromBuilder("GuideTarget", [controller](SceneObject& root) {
            auto* t = root.AddComponent<GuideTarget>();
            auto* animator = root.AddComponent<engine::Animator>();
            animator->set_runtimeAnimatorController(controller);
            t->targetAnimator = animator;
            Parts(root, t);
        });
        physical = engine::Template::FromBuilder("GuideTargetPhy", [](SceneObject& root) {
            auto* t = root.AddComponent<GuideTargetPhy>();
            Parts(root, t);
            auto* body = t->targetRender.Get()->AddComponent<engine::Rigidbody>();
            t->targetRender.Get()->AddComponent<engine::BoxCollider>();
            // This raised local position is the rest pose that a later reset must bring back after
            // the figure has been knocked away.
            t->targetRender.Get()->transform()->set_localPosition({0, 0.9f, 0});
            t->woodenTarget = body;
        });
    }
    // The player control and the battle links are reached statically and outlive the fixture, so
    // the camera pointer must not stay behind for the next test.
    void TearDown() override {
        FPSPlayerControl::Instance()->playerCameraTrans = nullptr;
        AIBattleLinks::Clear();
    }

    template <class T>
    T* Spawn(const std::shared_ptr<engine::Template>& tpl) {
        SceneObject* o = PoolManager::SpawnObject(tpl, Vector3::zero, engine::Quaternion::identity);
        auto* t = o->GetComponent<T>();
        // Set on each spawn because disposing a target clears both callbacks. They capture the
        // fixture, so they must not be called after it is gone.
        t->onDamageEvt = [this](vDamage& d) { hits.push_back(d.damageValue); };
        t->onDeadEvt = [this](vDamage& d, SceneObject* who, int32_t round) {
            deaths.push_back({d.damageValue, who, round});
        };
        return t;
    }
    // Sends the damage through the health component and not to the target, so the path from health
    // to the target's callbacks is tested as well. The damage lives on the stack for the length of
    // the call.
    static void Hit(GuideTargetBase* t, int value) {
        vDamage d(value);
        t->healthCtrl->TakeDamage(&d);
    }
    float Yaw(GuideTargetBase* t) const { return t->transform()->eulerAngles().y; }

    // The defaulted comparison lets a whole list of deaths be checked at once, including the
    // object and the round.
    struct Death {
        int value;
        SceneObject* who;
        int32_t round;
        bool operator==(const Death&) const = default;
    };
    SceneObject* camera = nullptr;
    std::shared_ptr<engine::Template> animated;
    std::shared_ptr<engine::Template> physical;
    std::vector<int> hits;
    std::vector<Death> deaths;
};

TEST_F(Targets, AResetTargetWaitsHiddenThenStandsUpAndReportsHitsAndItsDestructionOnce) {
    auto* t = Spawn<GuideTarget>(animated);
    // The round passed here is kept by the target and comes back in the death report below.
    t->ResetTarget(3);
    EXPECT_NEAR(Yaw(t), 90.0f, 0.01f) << "faces the camera on +x";
    EXPECT_FALSE(t->healthCtrl->gameObject()->activeSelf());
    EXPECT_FALSE(t->arrowRoot->activeSelf());
    EXPECT_FALSE(t->targetRender->activeSelf());
    EXPECT_EQ(t->round, 3);
    EXPECT_FLOAT_EQ(t->healthCtrl->currentHealth(), 50.0f);

    t->ActiveTarget();
    // The animator takes up the trigger when a frame runs, so the state name is read after one
    // step.
    rt.StepFrame();
    EXPECT_TRUE(t->targetAnimator->GetCurrentAnimatorStateInfo(0).IsName("Up"));
    EXPECT_TRUE(t->healthCtrl->gameObject()->activeSelf());
    EXPECT_TRUE(t->autoLockTarget->isActive);

    Hit(t, 20);
    EXPECT_EQ(hits, (std::vector<int>{20}));
    EXPECT_TRUE(deaths.empty());
    // 30 of the 50 health are left, so 40 kills. The report carries the full 40 and not the 30
    // that were needed.
    Hit(t, 40);
    EXPECT_EQ(hits, (std::vector<int>{20})) << "the killing hit is no plain hit";
    EXPECT_EQ(deaths, (std::vector<Death>{{40, t->gameObject(), 3}}));
    EXPECT_TRUE(t->isDead);
    EXPECT_FALSE(t->updateAble);
    EXPECT_FALSE(t->arrowRoot->activeSelf());
    EXPECT_FALSE(t->autoLockTarget->isActive);
    rt.StepFrame();
    EXPECT_TRUE(t->targetAnimator->GetCurrentAnimatorStateInfo(0).IsName("Down"));

    t->healthCtrl->ResetHealth();  // even with health again, a destroyed target ignores hits
    Hit(t, 5);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(Targets, HitsOutsideAnActiveBattleDoNotCount) {
    auto* t = Spawn<GuideTarget>(animated);
    t->ResetTarget(0);
    t->ActiveTarget();
    // A hit of 100 would destroy a target with 50 health, so the silence below can come only from
    // the battle state.
    BattleData::Mode.state = GameOverState::None;
    Hit(t, 100);
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(deaths.empty());
    EXPECT_FALSE(t->isDead);
}

TEST_F(Targets, AnActiveTargetReAimsOnEverySixthFrame) {
    auto* t = Spawn<GuideTarget>(animated);
    t->ResetTarget(0);
    t->ActiveTarget();
    std::vector<int> turnedAt;
    // Twelve frames cover two periods of six, which shows that the turn repeats and does not
    // happen just once.
    for (int frame = 1; frame <= 12; ++frame) {
        // The camera circles the target, 30 degrees a frame.
        const float a = static_cast<float>(frame) * 30.0f * 0.0174533f;
        // Sine on x and cosine on z make the angle equal to the yaw that faces the camera: frame 3
        // is 90 degrees, on +x. The camera moves before each step, so frame 6 turns the target
        // from 90 to 180 and frame 12 from 180 to a full circle.
        camera->transform()->set_position({5 * std::sin(a), 1.6f, 5 * std::cos(a)});
        const float before = Yaw(t);
        rt.StepFrame();
        if (std::abs(Yaw(t) - before) > 0.01f) turnedAt.push_back(frame);
    }
    EXPECT_EQ(turnedAt, (std::vector<int>{6, 12}));
    // The camera is above the target throughout, so a zero pitch shows that it turns about the
    // vertical alone.
    EXPECT_EQ(t->transform()->eulerAngles().x, 0.0f);
}

TEST_F(Targets, APhysicalTargetIsKnockedUpAndBackAndRestoredByTheNextReset) {
    auto* t = Spawn<GuideTargetPhy>(physical);
    engine::Rigidbody* body = t->woodenTarget.Get();
    t->ResetTarget(1);
    // Until it is destroyed the figure is kinematic and without gravity, so physics cannot topple
    // a waiting target.
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    t->ActiveTarget();
    EXPECT_TRUE(t->targetRender->activeSelf());
    // 60 is more than the 50 health, so one hit destroys it and hands the figure over to physics.
    Hit(t, 60);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    // The push shows in the velocity once physics has stepped.
    rt.StepFrame();
    EXPECT_GT(body->velocity().y, 1.0f);
    EXPECT_GT(body->velocity().x, 0.0f) << "pushed along its facing, toward the camera on +x";
    // Lets the figure travel away from its rest pose, so that finding it back there after the
    // reset means something.
    for (int i = 0; i < 30; ++i) rt.StepFrame();

    // The next round undoes all that the destruction changed: physics off, pose back, health full
    // and the dead flag cleared.
    t->ResetTarget(2);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->transform()->localPosition(), Vector3(0, 0.9f, 0));
    EXPECT_FALSE(t->isDead);
    EXPECT_FLOAT_EQ(t->healthCtrl->currentHealth(), 50.0f);
}

TEST_F(Targets, DisposingReturnsTheTargetToItsPoolWithoutItsCallbacks) {
    auto* t = Spawn<GuideTarget>(animated);
    t->ResetTarget(0);
    t->ActiveTarget();
    // The object is reused, so the callbacks have to go with it; otherwise its next user could
    // trigger reports to the previous one.
    t->DisposeTarget();
    EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_FALSE(static_cast<bool>(t->onDeadEvt));
    EXPECT_FALSE(static_cast<bool>(t->onDamageEvt));
    EXPECT_FALSE(t->updateAble);
}

}  // namespace
