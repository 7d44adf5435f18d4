/*
 * Places trigger volumes over bots or plain figures in a test arena and checks who is let in and
 * what follows. An action volume acts on a bot inside it only while the bot's matching permission
 * flag is open and a target exists, and leaving closes the flag. A one-shot trigger reports one
 * accepted entry through a callback and then waits to be armed again. Time passes only when a test
 * advances the runtime.
 */
#include <gtest/gtest.h>

#include "bots/framework/vControlAIShooter.h"
#include "bots/framework/vDamageReceiver.h"
#include "bots/framework/vFSMBehaviourController.h"
#include "bots/framework/vFSMStockNodes.h"
#include "bots/framework/vRagdoll.h"
#include "bots/level/TriggerAction.h"
#include "bots/ragdoll/Ragdoll.h"
#include "core/pool/PoolManager.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "tests/bots/framework/BotTestWorld.h"

namespace {

class Volumes : public bottest::BotWorld {
protected:
    // The scene loads over several frames, so the runtime is stepped until it is done, at most 20
    // times. A failed ASSERT here makes GoogleTest skip the test body, so no test runs with a null
    // tpl.
    void SetUp() override {
        BotWorld::SetUp();
        auto op = engine::SceneManager::LoadSceneAsync("Test/BotArena");
        for (int i = 0; i < 20 && !op->isDone(); ++i) rt.StepFrame();
        ASSERT_TRUE(op->isDone());
        tpl = engine::Resources::Load<engine::Template>("Templates/Test/Bot");
        ASSERT_NE(tpl, nullptr);
    }
    vControlAIShooter* Spawn(engine::Vector3 at) {
        engine::SceneObject* o = PoolManager::SpawnObject(tpl, at, engine::Quaternion::identity);
        auto* bot = o->GetComponent<vControlAIShooter>();
        bot->ResetHealth();
        bot->fsmController()->isStopped = true;  // stands where it is put unless a volume moves it
        return bot;
    }
    // A 2 m action volume around `at` with its target point, accepting `tag` on every layer.
    TriggerAIAction* Volume(engine::Vector3 at, const std::string& tag, TriggerActionType type,
                            bool withTarget) {
        auto* o = engine::SceneObject::Create("TriggerAction");
        // Placed before the target is made, whose world position is then set 3 m along z. With the
        // centre at z -8 the box ends at -7 and the target lies at -5, so a bot that reaches it
        // has left the volume.
        o->transform()->set_position(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->set_isTrigger(true);
        box->set_size({2, 2, 2});
        auto* v = o->AddComponent<TriggerAIAction>();
        v->triggerTags = {tag};
        if (withTarget) {
            auto* target = engine::SceneObject::Create("Target", o);
            target->transform()->set_position(at + engine::Vector3(0, 0, 3));
            v->actionTarget = target->transform();
        }
        v->SetAction(type, 0.5f, 0.5f);
        return v;
    }
    // Counts 60 frames to the second and drops any fraction: 0.5 s is 30 frames, 0.1 s is 6.
    void Advance(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) rt.StepFrame();
    }

    std::shared_ptr<engine::Template> tpl;
};

TEST_F(Volumes, AJumpVolumeSendsABotWithAnOpenPermissionToItsTarget) {
    vControlAIShooter* bot = Spawn({-8, 0, -8});
    TriggerAIAction* v = Volume({-8, 1, -8}, bot->gameObject()->tag(), TriggerActionType::Jump, true);
    Advance(0.5f);
    ASSERT_EQ(v->enterCount, 1);
    EXPECT_FALSE(bot->isJumping);  // permission closed: left alone, still registered
    // Opened while the bot is already inside, so the volume has to act on a bot it has registered,
    // without a new entry.
    bot->isOpenJumpTrigger = true;
    Advance(0.2f);
    EXPECT_TRUE(bot->isJumping);
    EXPECT_FALSE(bot->isOpenJumpTrigger);  // used up
    EXPECT_EQ(bot->jumpSpeedPerMeter, 0.5f);
    Advance(2.0f);
    EXPECT_FALSE(bot->isJumping);
    EXPECT_NEAR(bot->transform()->position().z, -5.0f, 0.3f);
    EXPECT_EQ(v->enterCount, 0);  // it left the volume
}

TEST_F(Volumes, LeavingClosesThePermissionAndARollVolumeWithoutATargetNeverRolls) {
    vControlAIShooter* bot = Spawn({-8, 0, -8});
    TriggerAIAction* v = Volume({-8, 1, -8}, bot->gameObject()->tag(), TriggerActionType::Roll, false);
    bot->isOpenRollTrigger = true;
    Advance(0.5f);
    EXPECT_FALSE(bot->isRolling);
    EXPECT_TRUE(bot->isOpenRollTrigger);  // not used up without a target
    // The volume is moved instead of the bot, which stands still; this must count as leaving just
    // the same.
    v->transform()->set_position({20, 1, 20});
    Advance(0.1f);
    EXPECT_EQ(v->enterCount, 0);
    EXPECT_FALSE(bot->isOpenRollTrigger);
    v->triggerTags = {"Nobody"};
    v->transform()->set_position({-8, 1, -8});
    Advance(0.1f);
    EXPECT_EQ(v->enterCount, 0);  // the filter refuses it
}

TEST_F(Volumes, TheShippedActionTemplateCarriesItsTargetPoint) {
    // This local hides the fixture's tpl, which holds the bot template.
    auto tpl = engine::Resources::Load<engine::Template>(TriggerAIAction::AIActionPrefabPath);
    ASSERT_NE(tpl, nullptr);
    auto* v = engine::Instantiate(tpl)->GetComponent<TriggerAIAction>();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->ActionTarget(), nullptr);
    EXPECT_EQ(v->ActionTarget()->parent(), v->transform());
    EXPECT_TRUE(v->GetComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_TRUE(v->triggerTags.Contains("Enemy"));
}

TEST_F(Volumes, AOneShotTriggerReportsTheFirstAcceptedEntryPerArming) {
    auto* o = engine::SceneObject::Create("Checkpoint");
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->set_isTrigger(true);
    box->set_size({2, 2, 2});
    auto* t = o->AddComponent<TriggerAction>();
    t->triggerTags = {"Player"};
    // One bit per layer: 1 << 8 accepts layer 8 alone, so a figure on layer 9 is refused even with
    // the right tag.
    t->triggerMask = 1 << 8;
    std::vector<engine::SceneObject*> reported;
    t->triggerEvent = [&](engine::SceneObject* obj) { reported.push_back(obj); };
    auto visitor = [&](const char* name, const char* tag, int layer) {
        auto* v = Figure(name, {0, -0.9f, 0}, tag, layer);
        // Kinematic, so gravity does not pull the figure out of the box.
        v->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
        return v;
    };
    visitor("early", "Player", 8);
    Advance(0.1f);
    EXPECT_TRUE(reported.empty());  // inert until armed
    // Removed before arming, so that a figure already standing inside cannot be taken for the
    // first entry.
    engine::Destroy(engine::SceneObject::Find("early"));
    t->ResetTrigger();
    visitor("wrongLayer", "Player", 9);
    Advance(0.1f);
    EXPECT_TRUE(reported.empty());
    // The refused figure must not have used up the arming, or this one would go unreported.
    auto* first = visitor("first", "Player", 8);
    Advance(0.1f);
    visitor("second", "Player", 8);
    Advance(0.1f);
    EXPECT_EQ(reported, (std::vector<engine::SceneObject*>{first}));
    EXPECT_FALSE(t->isActive);
}

}  // namespace
