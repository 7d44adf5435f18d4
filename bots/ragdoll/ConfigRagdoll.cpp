/*
 * Writes physics and damage values onto the bones of a humanoid rig. AutoConfig fills the bone
 * references; ConfigRigidbody and ConfigDamageSetting then walk them in four groups, head, legs,
 * body and arms. Either pass can run alone and be repeated, since a component already on a bone is
 * reused and its values overwritten.
 */
#include "bots/ragdoll/ConfigRagdoll.h"

#include "bots/framework/vDamageReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void ConfigRagdoll::AutoConfig() {
    if (!animator) animator = GetComponent<engine::Animator>();
    const engine::Animator* a = animator.Get();
    if (a == nullptr) return;
    using B = engine::HumanBodyBones;
    // Replaces all eleven references, set by hand or not. The field names differ from the rig's:
    // leftHips is the left upper leg, and root is the hips.
    head = a->GetBoneTransform(B::Head);
    leftHips = a->GetBoneTransform(B::LeftUpperLeg);
    leftKnee = a->GetBoneTransform(B::LeftLowerLeg);
    rightHips = a->GetBoneTransform(B::RightUpperLeg);
    rightKnee = a->GetBoneTransform(B::RightLowerLeg);
    root = a->GetBoneTransform(B::Hips);
    middleSpine = a->GetBoneTransform(B::Chest);
    leftArm = a->GetBoneTransform(B::LeftUpperArm);
    leftElbow = a->GetBoneTransform(B::LeftLowerArm);
    rightArm = a->GetBoneTransform(B::RightUpperArm);
    rightElbow = a->GetBoneTransform(B::RightLowerArm);
}

void ConfigRagdoll::SetRigidbody(engine::Transform* bone, float mass, float drag, float angularDrag) {
    if (bone == nullptr) return;
    auto* rb = bone->GetComponent<engine::Rigidbody>();
    // Ragdoll::Awake looks for transforms with a rigid body, so adding one here also makes a bone
    // below the hips a ragdoll part.
    if (rb == nullptr) rb = bone->gameObject()->AddComponent<engine::Rigidbody>();
    rb->set_mass(mass);
    rb->set_drag(drag);
    rb->set_angularDrag(angularDrag);
}

void ConfigRagdoll::ConfigRigidbody() {
    // The head stands for the whole set: once it is set, the other references are used as they
    // are, even if empty.
    if (!head) AutoConfig();
    if (engine::Transform* h = head.Get()) {
        // Only an existing sphere is resized; none is added.
        if (auto* sphere = h->GetComponent<engine::SphereCollider>()) sphere->set_radius(headColliderRad);
    }
    SetRigidbody(head.Get(), headMass, headDrag, headAngularDrag);
    // Values count per bone, not per group: with the defaults the masses add up to 5 + 4*10 + 2*20
    // + 4*5 = 105.
    for (const auto& bone : {leftHips, leftKnee, rightHips, rightKnee})
        SetRigidbody(bone.Get(), legMass, legDrag, legAngularDrag);
    for (const auto& bone : {root, middleSpine})
        SetRigidbody(bone.Get(), bodyMass, bodyDrag, bodyAngularDrag);
    for (const auto& bone : {leftArm, leftElbow, rightArm, rightElbow})
        SetRigidbody(bone.Get(), armMass, armDrag, armAngularDrag);
}

void ConfigRagdoll::SetDamageCfg(engine::Transform* bone, int32_t id, float multiplier) {
    if (bone == nullptr) return;
    auto* receiver = bone->GetComponent<vDamageReceiver>();
    if (receiver == nullptr) receiver = bone->gameObject()->AddComponent<vDamageReceiver>();
    // Overwrites whatever reaction number and multiplier a receiver already on the bone had.
    receiver->reactionID = id;
    receiver->overrideReactionID = true;
    receiver->damageMultiplier = multiplier;
}

void ConfigRagdoll::ConfigDamageSetting() {
    if (!head) AutoConfig();
    SetDamageCfg(head.Get(), overrideIDHead, damageMutHead);
    for (const auto& bone : {leftHips, leftKnee, rightHips, rightKnee})
        SetDamageCfg(bone.Get(), overrideIDLeg, damageMutLeg);
    for (const auto& bone : {root, middleSpine}) SetDamageCfg(bone.Get(), overrideIDBody, damageMutBody);
    for (const auto& bone : {leftArm, leftElbow, rightArm, rightElbow})
        SetDamageCfg(bone.Get(), overrideIDArm, damageMutArm);
}
