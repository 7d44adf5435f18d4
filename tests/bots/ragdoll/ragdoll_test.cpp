/*
 * Builds small models in code and checks how a ragdoll takes over from the animator and gives
 * control back. Creation collects the bones below the hips; activation frees their bodies, passes
 * on the root body's velocity and may push the head; reset returns them to the animated state. A
 * tagged weapon under the hips must stay out of all this. Most checks follow a call directly with
 * no frame stepped, so they show what the call itself did. The last test covers the component that
 * sets up bodies and damage receivers on a bare rig.
 */
#include "bots/ragdoll/Ragdoll.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bots/framework/vDamageReceiver.h"
#include "bots/ragdoll/ConfigRagdoll.h"
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// A five-bone model (hips, spine, head, two legs) with a weapon below the hips and a capsule on the root,
// built inactive so that the test can set the ragdoll's options before it is created.
struct Model {
    SceneObject* root = nullptr;
    // Stays null, as do head and gun, when Build is called without hips.
    SceneObject* hips = nullptr;
    SceneObject* head = nullptr;
    SceneObject* gun = nullptr;
    Ragdoll* ragdoll = nullptr;
    engine::Animator* animator = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
};

// Gives the object a body and exactly one collider, the two things a ragdoll switches on a part.
// The position is relative to the parent, so the head ends up at 1 + 0.3 + 0.4 = 1.7 above the
// root.
SceneObject* Bone(const char* name, SceneObject* parent, Vector3 at, bool sphere = false) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform()->set_localPosition(at);
    o->AddComponent<engine::Rigidbody>();
    if (sphere)
        o->AddComponent<engine::SphereCollider>()->set_radius(0.15f);
    else
        o->AddComponent<engine::BoxCollider>()->set_size({0.2f, 0.3f, 0.2f});
    return o;
}

Model Build(bool withHips, bool disableColliders = false, bool autoTrigger = false) {
    Model m;
    m.root = SceneObject::Create("Soldier");
    m.root->SetActive(false);
    m.root->set_tag("Enemy");
    m.body = m.root->AddComponent<engine::Rigidbody>();
    m.body->set_isKinematic(true);
    m.capsule = m.root->AddComponent<engine::CapsuleCollider>();
    m.animator = m.root->AddComponent<engine::Animator>();
    if (withHips) {
        m.hips = Bone("Hips", m.root, {0, 1, 0});
        SceneObject* spine = Bone("Spine", m.hips, {0, 0.3f, 0});
        m.head = Bone("Head", spine, {0, 0.4f, 0}, true);
        Bone("LeftLeg", m.hips, {-0.1f, -0.5f, 0});
        Bone("RightLeg", m.hips, {0.1f, -0.5f, 0});
        m.gun = Bone("Gun", m.hips, {0.3f, 0.2f, 0.3f});
        // The tag is what sets the gun apart, since it has a body and a collider like any bone. It
        // is made kinematic as well, so a switch that wrongly frees it shows up in the tests.
        m.gun->set_tag("Weapon");
        m.gun->GetComponent<engine::Rigidbody>()->set_isKinematic(true);
        m.animator->SetHumanBone(engine::HumanBodyBones::Hips, "Hips");
        m.animator->SetHumanBone(engine::HumanBodyBones::Head, "Hips/Spine/Head");
    }
    // Added after the bones, tags and human bone paths are in place, because the ragdoll gathers
    // its parts when the root becomes active. The options must also be set before that point;
    // autoTrigger, for one, takes effect during creation.
    m.ragdoll = m.root->AddComponent<Ragdoll>();
    m.ragdoll->disableColliders = disableColliders;
    m.ragdoll->autoTrigger = autoTrigger;
    m.root->SetActive(true);
    return m;
}

class RagdollTest : public ::testing::Test {
protected:
    engine::Runtime rt;
};

TEST_F(RagdollTest, CreationListsTheBonesKinematicAndAsTriggers) {
    Model m = Build(true);
    ASSERT_EQ(m.ragdoll->bodyParts.size(), 6u) << "hips first and again, spine, head, two legs; not the gun";
    EXPECT_EQ(m.ragdoll->bodyParts[0].transform.Get(), m.hips->transform());
    EXPECT_EQ(m.ragdoll->bodyParts[1].transform.Get(), m.hips->transform());
    EXPECT_EQ(m.ragdoll->characterHips.Get(), m.hips->transform());
    EXPECT_EQ(m.ragdoll->hipsParent.Get(), m.root->transform());
    EXPECT_EQ(m.ragdoll->headRigidbody.Get(), m.head->GetComponent<engine::Rigidbody>());
    for (const auto& part : m.ragdoll->bodyParts) {
        EXPECT_TRUE(part.rigidbody->isKinematic());
        EXPECT_TRUE(part.collider->isTrigger());
        EXPECT_EQ(part.transform->gameObject()->tag(), "Enemy") << "the model's own tag";
    }
    EXPECT_FALSE(m.capsule->isTrigger()) << "the root's collider is never switched";
    EXPECT_FALSE(m.ragdoll->ragdolled());
    EXPECT_TRUE(m.animator->enabled());
}

TEST_F(RagdollTest, SwitchingHandsTheBodysVelocityOnAndStopsTheAnimator) {
    Model m = Build(true);
    m.body->set_isKinematic(false);
    m.body->set_useGravity(false);
    m.body->set_velocity({4, 2, -2});
    // Scales the whole velocity, the vertical part included: {4, 2, -2} times 0.5 gives {2, 1,
    // -1}. The head push is turned off so that it adds nothing to these numbers.
    m.ragdoll->horizontalMultiplier = 0.5f;
    m.ragdoll->applyFouce = false;
    m.ragdoll->ActivateRagdoll();
    EXPECT_TRUE(m.ragdoll->isActive);
    EXPECT_TRUE(m.ragdoll->ragdolled());
    EXPECT_FALSE(m.animator->enabled());
    for (const auto& part : m.ragdoll->bodyParts) {
        EXPECT_FALSE(part.rigidbody->isKinematic());
        EXPECT_FALSE(part.collider->isTrigger());
    }
    // Index 2 is the first part after the two hips entries.
    const Vector3 v = m.ragdoll->bodyParts[2].rigidbody->velocity();
    EXPECT_NEAR(v.x, 2.0f, 1e-4f);
    EXPECT_NEAR(v.y, 1.0f, 1e-4f);
    EXPECT_NEAR(v.z, -1.0f, 1e-4f);
    EXPECT_FALSE(m.capsule->isTrigger());
}

TEST_F(RagdollTest, TheHeadIsPushedOncePerActivation) {
    Model m = Build(true);
    // A yaw of 90 degrees turns the model's forward axis from +z to +x, so the push should show in
    // x and leave z near zero.
    m.root->transform()->set_eulerAngles({0, 90, 0});
    m.ragdoll->fouceMin = 20.0f;
    m.ragdoll->fouceMax = 60.0f;
    engine::Rigidbody* head = m.head->GetComponent<engine::Rigidbody>();
    m.ragdoll->ActivateRagdoll();
    const Vector3 first = head->velocity();
    // The force range acts as an impulse, so the speed gained is force divided by mass: a head of
    // mass 2 would get between 10 and 30. The root body has no velocity to pass on, so the push is
    // the sole source of speed.
    EXPECT_GE(first.x, 20.0f / head->mass() - 1e-3f) << "pushed along the model's facing (+x)";
    EXPECT_LE(first.x, 60.0f / head->mass() + 1e-3f);
    EXPECT_NEAR(first.z, 0.0f, 1e-3f);
    m.ragdoll->ActivateRagdoll();
    EXPECT_EQ(head->velocity(), first) << "a second activation pushes nothing";
    m.ragdoll->ResetRagdoll();
    EXPECT_FALSE(m.ragdoll->isActive);
    m.ragdoll->ActivateRagdoll();
    EXPECT_GE(head->velocity().x, 20.0f / head->mass() - 1e-3f) << "pushed again after a reset";
}

TEST_F(RagdollTest, ATaggedWeaponBelowTheHipsKeepsItsColliderAndBodyThroughEverySwitch) {
    // Both modes are needed because a reset leaves different marks on a real part: with false its
    // collider becomes a trigger, with true it is disabled. The gun must show neither, and must
    // stay kinematic while the parts are freed.
    for (bool disable : {false, true}) {
        Model m = Build(true, disable);
        auto* gunBody = m.gun->GetComponent<engine::Rigidbody>();
        auto* gunCollider = m.gun->GetComponent<engine::Collider>();
        m.ragdoll->ActivateRagdoll();
        EXPECT_TRUE(gunBody->isKinematic());
        EXPECT_FALSE(gunCollider->isTrigger());
        EXPECT_TRUE(gunCollider->enabled());
        m.ragdoll->ResetRagdoll();
        EXPECT_TRUE(gunBody->isKinematic());
        EXPECT_FALSE(gunCollider->isTrigger());
        EXPECT_TRUE(gunCollider->enabled());
        EXPECT_EQ(m.gun->tag(), "Weapon");
    }
}

TEST_F(RagdollTest, DisabledCollidersAreOnOnlyWhileRagdolled) {
    // In this mode the collider's enabled flag does the work that the trigger flag does otherwise,
    // so parts start disabled and return to that on reset.
    Model m = Build(true, true);
    for (const auto& part : m.ragdoll->bodyParts) EXPECT_FALSE(part.collider->enabled());
    m.ragdoll->ActivateRagdoll();
    for (const auto& part : m.ragdoll->bodyParts) EXPECT_TRUE(part.collider->enabled());
    m.ragdoll->ResetRagdoll();
    for (const auto& part : m.ragdoll->bodyParts) {
        EXPECT_FALSE(part.collider->enabled());
        EXPECT_FALSE(part.collider->isTrigger()) << "the trigger flag is left alone";
    }
}

TEST_F(RagdollTest, ResetPutsTheHipsBackAndStoresThePose) {
    Model m = Build(true);
    m.ragdoll->ActivateRagdoll();
    rt.RunFor(0.5f);
    // Detaches the hips by hand, so the reset has to use the parent remembered in hipsParent to
    // put them back.
    m.hips->transform()->SetParent(nullptr, true);
    m.ragdoll->ResetRagdoll();
    EXPECT_EQ(m.hips->transform()->parent(), m.root->transform());
    EXPECT_TRUE(m.animator->enabled());
    for (const auto& part : m.ragdoll->bodyParts) {
        EXPECT_TRUE(part.rigidbody->isKinematic());
        EXPECT_TRUE(part.collider->isTrigger());
        // Compared exactly, so the stored value must be the world position the part has when the
        // reset returns, not the one it had before falling.
        EXPECT_EQ(part.storedPosition, part.transform->position());
    }
}

// Without mapped hips there are no parts to switch, yet both calls must work on the empty list and
// still flip the animator and the ragdolled state.
TEST_F(RagdollTest, AModelWithoutHipsOnlyTogglesTheAnimator) {
    Model m = Build(false);
    EXPECT_TRUE(m.ragdoll->bodyParts.empty());
    m.ragdoll->ActivateRagdoll();
    EXPECT_FALSE(m.animator->enabled());
    EXPECT_TRUE(m.ragdoll->ragdolled());
    m.ragdoll->ResetRagdoll();
    EXPECT_TRUE(m.animator->enabled());
}

// Nothing here calls ActivateRagdoll: the model must already have fallen when Build returns.
TEST_F(RagdollTest, AutoTriggerFallsAtCreation) {
    Model m = Build(true, false, true);
    EXPECT_TRUE(m.ragdoll->isActive);
    EXPECT_TRUE(m.ragdoll->ragdolled());
}

TEST_F(RagdollTest, BodyPartsTakeTheFactionsTag) {
    Model m = Build(true);
    const std::vector<std::pair<FactionType, std::string>> cases{
        {FactionType::T, "Enemy"},       {FactionType::CT, "CompanionAI"},
        {FactionType::Zombie, "Zombie"}, {FactionType::DeadT, "DeadAI"},
        {FactionType::DeadCT, "DeadAI"}, {FactionType::DeadZombie, "DeadZombie"}};
    // The cases run one after another on the same model, so each call has to replace the tag left
    // by the one before. Both dead soldier factions share DeadAI, while dead zombies have a tag of
    // their own.
    for (const auto& [faction, tag] : cases) {
        m.ragdoll->SetBodypartTag(faction);
        for (const auto& part : m.ragdoll->bodyParts) EXPECT_EQ(part.transform->gameObject()->tag(), tag);
        EXPECT_EQ(m.gun->tag(), "Weapon");
    }
}

TEST_F(RagdollTest, ConfigRagdollSetsBodiesAndDamageByGroup) {
    SceneObject* root = SceneObject::Create("Rig");
    auto* animator = root->AddComponent<engine::Animator>();
    const std::vector<std::pair<engine::HumanBodyBones, const char*>> bones{
        {engine::HumanBodyBones::Hips, "Hips"},
        {engine::HumanBodyBones::Chest, "Hips/Chest"},
        {engine::HumanBodyBones::Head, "Hips/Chest/Head"},
        {engine::HumanBodyBones::LeftUpperLeg, "Hips/LUL"},
        {engine::HumanBodyBones::LeftLowerLeg, "Hips/LUL/LLL"}};
    // The bones start without bodies or damage receivers, and the head sphere is the sole
    // collider, so the bodies and receivers read below were added by the two config calls. The
    // human bone paths start from the object that holds the animator.
    SceneObject* hips = SceneObject::Create("Hips", root);
    SceneObject* chest = SceneObject::Create("Chest", hips);
    SceneObject* head = SceneObject::Create("Head", chest);
    head->AddComponent<engine::SphereCollider>();
    SceneObject* lul = SceneObject::Create("LUL", hips);
    SceneObject* lll = SceneObject::Create("LLL", lul);
    for (const auto& [bone, path] : bones) animator->SetHumanBone(bone, path);
    auto* config = root->AddComponent<ConfigRagdoll>();
    config->ConfigRigidbody();
    config->ConfigDamageSetting();
    EXPECT_EQ(config->root.Get(), hips->transform());
    // A bone the rig does not map must leave its field null without stopping the setup of the
    // others.
    EXPECT_EQ(config->rightHips.Get(), nullptr) << "the rig names no right leg";
    EXPECT_FLOAT_EQ(head->GetComponent<engine::SphereCollider>()->radius(), 0.2f);
    EXPECT_FLOAT_EQ(head->GetComponent<engine::Rigidbody>()->mass(), 5.0f);
    EXPECT_FLOAT_EQ(lll->GetComponent<engine::Rigidbody>()->mass(), 10.0f);
    EXPECT_FLOAT_EQ(chest->GetComponent<engine::Rigidbody>()->mass(), 20.0f);
    EXPECT_FLOAT_EQ(hips->GetComponent<engine::Rigidbody>()->angularDrag(), 0.5f);
    auto* headPart = head->GetComponent<vDamageReceiver>();
    ASSERT_NE(headPart, nullptr);
    // The head gets its own reaction number and the highest multiplier checked here, 4 against
    // 0.75 for the upper leg.
    EXPECT_TRUE(headPart->overrideReactionID);
    EXPECT_EQ(headPart->reactionID, 3);
    EXPECT_FLOAT_EQ(headPart->damageMultiplier, 4.0f);
    EXPECT_FLOAT_EQ(lul->GetComponent<vDamageReceiver>()->damageMultiplier, 0.75f);
    EXPECT_EQ(chest->GetComponent<vDamageReceiver>()->reactionID, 1);
}

}  // namespace
