// A bot template on a small baked level: sight through the physics queries, walking a navigation path,
// the graph reacting to what the bot sees, scripted jumps and rolls, and routines of pooled copies.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "bots/framework/vControlAIShooter.h"
#include "bots/framework/vFSMBehaviourController.h"
#include "bots/framework/vRagdoll.h"
#include "bots/ragdoll/Ragdoll.h"
#include "core/pool/PoolManager.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "tests/bots/framework/BotTestWorld.h"

namespace {

using bottest::BotWorld;
using engine::SceneObject;
using engine::Vector3;

// Adds a loaded level and a bot template to the basic world. The wall stands around the origin,
// and the tests place bots and targets relative to it.
class BotArena : public BotWorld {
protected:
    void SetUp() override {
        // Sets the content root, so it has to come before the scene and the template are looked
        // up.
        BotWorld::SetUp();
        auto op = engine::SceneManager::LoadSceneAsync("Test/BotArena");
        // The load completes over several frames, so frames are stepped until it reports done. The
        // cap of 20 turns a stalled load into a failed assertion instead of an endless loop.
        for (int i = 0; i < 20 && !op->isDone(); ++i) rt.StepFrame();
        ASSERT_TRUE(op->isDone());
        ASSERT_TRUE(op->error().empty()) << op->error();
        ASSERT_TRUE(engine::NavMesh::HasMesh());
        tpl = engine::Resources::Load<engine::Template>("Templates/Test/Bot");
        ASSERT_NE(tpl, nullptr);
    }

    // The object comes from the pool and may have been used before, so health and start position
    // are set here instead of being taken from the last use. A yaw of 0 faces +z, which the sight
    // cases rely on.
    vControlAIShooter* Spawn(Vector3 at, float yaw = 0.0f) {
        SceneObject* o = PoolManager::SpawnObject(tpl, at, engine::Quaternion::Euler({0, yaw, 0}));
        auto* bot = o->GetComponent<vControlAIShooter>();
        bot->ResetHealth();
        bot->selfStartPosition = at;
        return bot;
    }

    // Tests the footprint only and ignores height: (0, 0, 0.5) is inside, (4.5, 0, 0) is past the
    // end.
    static bool InsideWall(const Vector3& p) { return std::fabs(p.x) < 4.2f && std::fabs(p.z) < 0.7f; }

    std::shared_ptr<engine::Template> tpl;
};

TEST_F(BotArena, TheTemplateBuildsABotOfTheFramework) {
    vControlAIShooter* bot = Spawn({0, 0, -6});
    EXPECT_EQ(bot->gameObject()->layer(), 9);
    EXPECT_NE(bot->navMeshAgent.Get(), nullptr);
    EXPECT_NE(bot->ragdoll.Get(), nullptr);
    EXPECT_TRUE(bot->_rigidbody->isKinematic());
    ASSERT_NE(bot->fsmController(), nullptr);
    EXPECT_EQ(bot->fsmController()->aiController(), bot);
    EXPECT_EQ(bot->detectionTags.tags, (std::vector<std::string>{"Player"}));
    EXPECT_EQ(bot->detectionPointReference->gameObject()->name(), "Eye");
    auto* ragdoll = bot->GetComponent<Ragdoll>();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->bodyParts.size(), 6u) << "hips twice, spine, head, two legs";
    EXPECT_FALSE(ragdoll->ragdolled());
    EXPECT_NE(ragdoll->headRigidbody.Get(), nullptr);
    EXPECT_EQ(bot->botName, "BOT");
    EXPECT_EQ(bot->CountryType(), CountryType::UN) << "no roster row";
    BotsDefine row;
    row.RobotCountry = CountryType::AU;
    bot->botsDefine = &row;
    EXPECT_EQ(bot->CountryType(), CountryType::AU);
    // The row is a local, so the bot must let go of it before the test body ends.
    bot->botsDefine = nullptr;
}

struct SightCase {
    const char* label;
    Vector3 bot;
    Vector3 target;
    const char* tag;
    bool dead;
    bool seen;
};

class SightTest : public BotArena, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, SeesOnlyWhatIsInViewInRangeAndNotBehindAWall) {
    const SightCase& c = GetParam();
    vControlAIShooter* bot = Spawn(c.bot);
    // With the graph stopped the bot does not walk off, so the positions of the case still hold
    // when the result is read and detection alone decides it.
    bot->fsmController()->isStopped = true;
    SceneObject* target = Figure("Target", c.target, c.tag);
    // Health that is not filled at the start leaves the target dead, while its place and tag are
    // those of the OpenSpace case.
    if (c.dead) target->AddComponent<vHealthController>()->fillHealthOnStart = false;
    rt.RunFor(0.5f);
    // Compared with the flag instead of asserted true, so the same line also checks that an unseen
    // target was not picked.
    EXPECT_EQ(bot->currentTarget.transform.Get() == target->transform(), c.seen);
    EXPECT_EQ(bot->hasTarget(), c.seen);
    if (c.seen) {
        EXPECT_EQ(bot->targetsInArea.at(0).Get(), target->GetComponent<engine::Collider>());
    }
}

// In OpenSpace the line of sight passes z = 0 at x = 5, clear of the wall's end near 4.2. In
// PastTheWallsEnd the target stands at x = 6, beyond that end, but the line crosses z = 0 at x = 3
// and is blocked. The two range cases use a lane at x = -10 that misses the wall, with distances
// of 18 and 21, so the limit lies between them.
INSTANTIATE_TEST_SUITE_P(
    Cases, SightTest,
    ::testing::Values(SightCase{"OpenSpace", {0, 0, -5}, {9, 0, 4}, "Player", false, true},
                      SightCase{"BehindTheWall", {0, 0, -5}, {0, 0, 5}, "Player", false, false},
                      SightCase{"PastTheWallsEnd", {0, 0, -5}, {6, 0, 5}, "Player", false, false},
                      SightCase{"BehindTheBot", {0, 0, -5}, {0, 0, -11}, "Player", false, false},
                      SightCase{"InRange", {-10, 0, -5}, {-10, 0, 13}, "Player", false, true},
                      SightCase{"OutOfRange", {-10, 0, -5}, {-10, 0, 16}, "Player", false, false},
                      SightCase{"TagNotDetected", {0, 0, -5}, {9, 0, 4}, "CompanionAI", false, false},
                      SightCase{"DeadTarget", {0, 0, -5}, {9, 0, 4}, "Player", true, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BotArena, ATargetThatHidesIsLostAfterTheLoseTime) {
    vControlAIShooter* bot = Spawn({0, 0, -5});
    bot->fsmController()->isStopped = true;
    SceneObject* target = Figure("Target", {9, 0, 4});
    rt.RunFor(0.5f);
    ASSERT_TRUE(bot->canSeeTarget());
    target->transform()->set_position({0, 0, 5});  // behind the wall
    rt.RunFor(0.5f);
    EXPECT_TRUE(bot->hasTarget()) << "kept for the lose time";
    EXPECT_FALSE(bot->canSeeTarget());
    EXPECT_FLOAT_EQ(bot->currentTarget.lastTargetPosition.z, 4.0f) << "last seen where it stood";
    // The target has now been hidden for 2.5 s in all. With the check after 0.5 s, this brackets
    // the lose time without depending on its exact value.
    rt.RunFor(2.0f);
    EXPECT_FALSE(bot->hasTarget());
}

TEST_F(BotArena, WalksANavigationPathAroundTheWallToItsWaypoint) {
    vControlAIShooter* bot = Spawn({0, 0, -6});
    auto area = std::make_shared<vWaypointAreaRunTime>();
    area->waypoints.resize(1);
    area->waypoints[0].position = {0, 0, 6};
    // Longer than the whole run, so the bot is still visiting the waypoint when the checks below
    // read its state.
    area->waypoints[0].timeToStay = 100.0f;
    area->waypoints[0].areaRadius = 0.5f;
    bot->waypointArea = area;
    bool throughWall = false;
    // The condition also serves as a probe: it looks at the position each time it is evaluated and
    // keeps throughWall set once it was true. The straight line from (0, 0, -6) to (0, 0, 6) runs
    // through the wall, so arriving with the flag clear takes a detour.
    const bool arrived = rt.RunUntil(
        [&] {
            const Vector3 p = bot->transform()->position();
            throughWall = throughWall || InsideWall(p);
            return std::hypot(p.x, p.z - 6.0f) <= 0.5f;
        },
        60 * 15);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(throughWall);
    EXPECT_EQ(bot->fsmController()->currentState()->name, "Patrol");
    EXPECT_TRUE(area->waypoints[0].HasVisitor(bot->transform()));
    EXPECT_NEAR(bot->transform()->position().y, 0.0f, 0.2f);
}

TEST_F(BotArena, TheGraphTurnsToCombatOnSightAndBackWhenTheTargetIsGone) {
    vControlAIShooter* bot = Spawn({0, 0, -5});
    rt.RunFor(0.3f);
    EXPECT_EQ(bot->fsmController()->currentState()->name, "Patrol");
    SceneObject* target = Figure("Target", {9, 0, 4});
    rt.RunFor(0.5f);
    EXPECT_EQ(bot->fsmController()->currentState()->name, "Combat");
    EXPECT_TRUE(bot->isInCombat);
    EXPECT_TRUE(bot->isAiming);
    // A deactivated target is dropped within 0.1 s, unlike one that merely hides, which is still
    // kept after half a second. The graph must leave Combat and clear both flags.
    target->SetActive(false);
    rt.RunFor(0.1f);
    EXPECT_EQ(bot->fsmController()->currentState()->name, "Patrol");
    EXPECT_FALSE(bot->isAiming);
    EXPECT_FALSE(bot->isInCombat);
}

TEST_F(BotArena, AJumpFollowsItsParabolaAndRefusesASecondJump) {
    vControlAIShooter* bot = Spawn({-8, 0, -8});
    bot->fsmController()->isStopped = true;
    rt.StepFrame();
    // The first value is the flight time in seconds, the second the height of the arc.
    bot->SetJumpParam(0.5f, 0.5f);
    const Vector3 start = bot->transform()->position();
    const Vector3 target = start + Vector3(3, 0, 0);
    bot->JumpTo(target);
    ASSERT_TRUE(bot->isJumping);
    bot->JumpTo(start + Vector3(0, 0, 3));  // ignored while in the air
    bot->RollTo({0, 0, 1});                 // and no roll either
    EXPECT_FALSE(bot->isRolling);
    // 15 steps of 1/60 s are 0.25 s, half the flight: the bot has covered 1.5 of 3 units and is at
    // the full height of 0.5. The step length is passed explicitly because the tight tolerance
    // depends on it.
    for (int i = 0; i < 15; ++i) rt.StepFrame(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_NEAR(bot->transform()->position().y, start.y + 0.5f, 1e-3f) << "the top at t = 0.5";
    EXPECT_NEAR(bot->transform()->position().x, start.x + 1.5f, 1e-3f);
    // This makes 29 steps, or about 0.483 s, so the bot is still in the air. The 30th step
    // completes the 0.5 s and lands it.
    for (int i = 0; i < 14; ++i) rt.StepFrame(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_TRUE(bot->isJumping);
    rt.StepFrame(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_FALSE(bot->isJumping) << "lands after 0.5 s";
    EXPECT_NEAR(bot->transform()->position().x, target.x, 0.05f);
    EXPECT_NEAR(bot->transform()->position().z, target.z, 0.05f);
    bot->RollTo({0, 0, 1});
    EXPECT_TRUE(bot->isRolling) << "after landing it rolls";
}

struct ShortJump {
    const char* label;
    float duration;
};

class ShortJumpTest : public BotArena, public ::testing::WithParamInterface<ShortJump> {};

// A duration of zero or less leaves no time to spread the flight over, so JumpTo itself puts the
// bot on the target and isJumping is clear when it returns.
TEST_P(ShortJumpTest, LandsAtOnceOnTheTarget) {
    vControlAIShooter* bot = Spawn({-8, 0, -8});
    bot->fsmController()->isStopped = true;
    rt.StepFrame();
    bot->SetJumpParam(GetParam().duration, 1.0f);
    const Vector3 target = bot->transform()->position() + Vector3(2, 0, 1);
    bot->JumpTo(target);
    EXPECT_FALSE(bot->isJumping);
    EXPECT_NEAR(bot->transform()->position().x, target.x, 1e-4f);
    EXPECT_NEAR(bot->transform()->position().z, target.z, 1e-4f);
    // One more frame shows that no flight is left running that would divide by the duration and
    // write an infinite or NaN position.
    rt.StepFrame();
    EXPECT_TRUE(std::isfinite(bot->transform()->position().x));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortJumpTest,
                         ::testing::Values(ShortJump{"Zero", 0.0f}, ShortJump{"Negative", -0.5f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(BotArena, APooledBotsJumpStopsWithItAndAResetClearsIt) {
    vControlAIShooter* bot = Spawn({-8, 0, -8});
    bot->fsmController()->isStopped = true;
    rt.StepFrame();
    // The flight lasts 2 s and the object is released after 0.5 s. A flight that kept running
    // would still have 1.5 s to go and would show up as movement during the next second.
    bot->SetJumpParam(2.0f, 1.0f);
    bot->JumpTo(bot->transform()->position() + Vector3(4, 0, 0));
    rt.RunFor(0.5f);
    ASSERT_TRUE(bot->isJumping);
    PoolManager::ReleaseObject(bot->gameObject());
    const Vector3 parked = bot->transform()->position();
    rt.RunFor(1.0f);
    EXPECT_EQ(bot->transform()->position(), parked) << "the flight stopped with its object";
    // Called on the released object, before it is reused. If isJumping stayed set, the next JumpTo
    // on this copy would be refused as a second jump.
    bot->ResetAI();
    EXPECT_FALSE(bot->isJumping);
    EXPECT_TRUE(bot->isGrounded);

    vControlAIShooter* again = Spawn({-8, 0, -8});
    ASSERT_EQ(again, bot) << "the same pooled copy";
    rt.StepFrame();
    again->JumpTo(again->transform()->position() + Vector3(0, 0, 4));
    EXPECT_TRUE(again->isJumping) << "a fresh jump is allowed";
    rt.RunFor(0.3f);
    again->ResetAI();
    // Read after ResetAI, so the check does not depend on where the reset leaves the bot, only on
    // later frames not moving it.
    const Vector3 held = again->transform()->position();
    EXPECT_FALSE(again->isJumping);
    rt.RunFor(0.5f);
    EXPECT_EQ(again->transform()->position(), held) << "ResetAI stopped the flight";
}

TEST_F(BotArena, DeathLaysTheRagdollAndAResetStandsItUp) {
    vControlAIShooter* bot = Spawn({-8, 0, -8});
    auto* ragdoll = bot->GetComponent<Ragdoll>();
    // The bot does not activate the Ragdoll component by itself here; the listener does it, as the
    // owner of a bot would. Tagging the parts with DeadT is what gives them the "DeadAI" tag
    // checked below.
    bot->onDead().Add([bot, ragdoll](SceneObject*) {
        bot->EnableRagdoll();
        ragdoll->SetBodypartTag(FactionType::DeadT);
        ragdoll->ActivateRagdoll();
    });
    vDamage kill(500);
    bot->TakeDamage(&kill);
    // No frame has run since TakeDamage, so onDead is raised inside that call. The bot and the
    // Ragdoll component each keep their own flag, and both are checked.
    EXPECT_TRUE(bot->ragdolled());
    EXPECT_TRUE(ragdoll->ragdolled());
    EXPECT_FALSE(bot->navMeshAgent->enabled());
    for (const auto& part : ragdoll->bodyParts) {
        // Lying down turns the parts from kinematic triggers into solid bodies moved by physics;
        // the reset has to reverse both settings.
        EXPECT_FALSE(part.rigidbody->isKinematic());
        EXPECT_FALSE(part.collider->isTrigger());
        EXPECT_EQ(part.transform->gameObject()->tag(), "DeadAI");
    }
    rt.RunFor(0.5f);
    // Two calls are needed to stand the bot up: ResetAI revives the bot and clears its flag,
    // ResetRagdoll restores the body parts.
    bot->ResetAI();
    ragdoll->ResetRagdoll();
    EXPECT_FALSE(bot->ragdolled());
    EXPECT_FALSE(bot->isDead());
    for (const auto& part : ragdoll->bodyParts) {
        EXPECT_TRUE(part.rigidbody->isKinematic());
        EXPECT_TRUE(part.collider->isTrigger());
    }
}

}  // namespace
