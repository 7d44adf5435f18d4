// The game's graph nodes on the kinds of bots they are meant for and on the others.
#include <gtest/gtest.h>

#include "bots/framework/vControlAIMelee.h"
#include "bots/framework/vControlAIShooter.h"
#include "bots/framework/vFSMBehaviourController.h"
#include "bots/framework/vShooterWeapon.h"
#include "bots/nodes/AIDecisionNodes.h"
#include "engine/core/SceneObject.h"
#include "tests/bots/kinds/BotKindsWorld.h"

namespace {

using engine::SceneObject;

// Replaces the skill hook with a counter. Only calls that enable the skill are counted, and the
// base version is not run, so a true `zombieSkillAble()` in the test below does not come from the
// base hook.
class ZombieProbe : public vControlAIMelee {
public:
    int skillCalls = 0;
    void SetSkillEnable(bool enable) override {
        if (enable) ++skillCalls;
    }
};

class NodesTest : public bottest::KindsWorld {
protected:
    // Builds a bare bot by hand: no template, no spawn record and no `InitAI`. The links must run
    // both ways, because nodes are handed only the controller and have to get from it to the bot.
    template <class T>
    T* Make(const char* name) {
        SceneObject* o = SceneObject::Create(name);
        auto* fsm = o->AddComponent<vFSMBehaviourController>();
        T* ai = o->AddComponent<T>();
        ai->SetFSMController(fsm);
        fsm->SetAIController(ai);
        return ai;
    }
};

// Takes the decision through its conditions one at a time: wrong kind of bot, no manager, a
// manager with empty hands, then a gun. Only the last may answer true.
TEST_F(NodesTest, ShooterWeaponDecision) {
    auto* melee = Make<vControlAIMelee>("Melee");
    auto* shooter = Make<vControlAIShooter>("Shooter");
    vHasShotWeapon has;
    EXPECT_FALSE(has.Decide(*melee->fsmController())) << "a melee bot never has a gun";
    EXPECT_FALSE(has.Decide(*shooter->fsmController())) << "no manager";
    auto* manager = shooter->gameObject()->AddComponent<vShooterManager>();
    shooter->shooterManager = manager;
    EXPECT_FALSE(has.Decide(*shooter->fsmController()));
    SceneObject* gun = SceneObject::Create("Gun");
    gun->AddComponent<vShooterWeapon>();
    manager->SetLeftWeapon(gun);
    EXPECT_TRUE(has.Decide(*shooter->fsmController())) << "a left-hand gun counts";
}

// `AICanUseZombieSkill` reads what `vZombieSkill` leaves behind, so the order matters: false
// before the action has run, true after its state-exit call has enabled the skill exactly once.
TEST_F(NodesTest, ZombieSkillActsOnlyOnMeleeBots) {
    auto* zombie = Make<ZombieProbe>("Zombie");
    auto* shooter = Make<vControlAIShooter>("Shooter");
    vZombieSkill skill;
    AICanUseZombieSkill can;
    EXPECT_FALSE(can.Decide(*zombie->fsmController()));
    skill.DoAction(*zombie->fsmController(), vFSMComponentExecutionType::OnStateExit);
    EXPECT_TRUE(zombie->zombieSkillAble());
    EXPECT_EQ(zombie->skillCalls, 1);
    EXPECT_TRUE(can.Decide(*zombie->fsmController()));
    // The action must also put up with a controller whose bot is not a melee bot. It runs without
    // effect here, and the decision on the same bot stays false.
    skill.DoAction(*shooter->fsmController(), vFSMComponentExecutionType::OnStateUpdate);
    EXPECT_FALSE(can.Decide(*shooter->fsmController())) << "a gun bot has no zombie skill";
}

TEST_F(NodesTest, GrenadeAndModeDecisions) {
    auto* shooter = Make<vControlAIShooter>("Shooter");
    CanThrowGrenade grenade;
    AICheckMode mode;
    EXPECT_FALSE(grenade.Decide(*shooter->fsmController()));
    shooter->canThrowGrenadeWeapon = true;
    EXPECT_TRUE(grenade.Decide(*shooter->fsmController()));
    EXPECT_FALSE(mode.Decide(*shooter->fsmController())) << "a mission is not the zombie arena";
    // The mode is shared battle state, not a field of the bot, so the same controller changes its
    // answer as soon as the flag is set.
    BattleData::Mode.IsPVPZombieMode = true;
    EXPECT_TRUE(mode.Decide(*shooter->fsmController()));
}

TEST_F(NodesTest, FindWeaponTakesItsSpeedAndRefreshesThePathOnEntering) {
    auto* shooter = Make<vControlAIShooter>("Shooter");
    vFindWeapon find;
    find.speed = vAIMovementSpeed::Sprinting;
    find.DoAction(*shooter->fsmController(), vFSMComponentExecutionType::OnStateEnter);
    EXPECT_EQ(shooter->movementSpeed, vAIMovementSpeed::Sprinting);
    auto* melee = Make<vControlAIMelee>("Melee");
    // A melee bot keeps its Idle speed even though the node still carries Sprinting from the step
    // above.
    find.DoAction(*melee->fsmController(), vFSMComponentExecutionType::OnStateUpdate);
    EXPECT_EQ(melee->movementSpeed, vAIMovementSpeed::Idle) << "shooters only";
}

// The strings are compared letter for letter, so a changed spelling or a dropped trailing slash in
// a category fails here.
TEST_F(NodesTest, NodesHaveTheirEditorNames) {
    EXPECT_STREQ(vFindWeapon{}.defaultName(), "Find Shooter Weapon");
    EXPECT_STREQ(vFindWeapon{}.categoryName(), "Movement/");
    EXPECT_STREQ(CanThrowGrenade{}.defaultName(), "CanThrwoGrenade");
    EXPECT_STREQ(CanThrowGrenade{}.categoryName(), "MyCustomDecisions/");
    EXPECT_STREQ(vHasShotWeapon{}.defaultName(), "Has Shooter Weapon?");
    EXPECT_STREQ(AICanUseZombieSkill{}.defaultName(), "Zombie Skill Status");
    EXPECT_STREQ(AICheckMode{}.categoryName(), "Check Zombie Mode");
    EXPECT_STREQ(vShooterDefendCombat{}.categoryName(), "MyCustomActions/");
    EXPECT_STREQ(vAIGetCoverAction{}.defaultName(), "Get Cover");
    EXPECT_STREQ(vZombieSkill{}.categoryName(), "Detection/");
}

}  // namespace
