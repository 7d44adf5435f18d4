/*
 * Moves a list of bone parts between animation and simulation. Awake gathers the list and has to
 * run first, since SetKinematic, SetColliders and SetBodypartTag work by looping over it. Both
 * directions go through set_ragdolled, where state tells which mode the parts are in, while
 * isActive only keeps ActivateRagdoll from running twice.
 */
#include "bots/ragdoll/Ragdoll.h"

#include <algorithm>

#include "data/global/GameData.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

Ragdoll::BodyPart::BodyPart(engine::Transform* t) : transform(t) {
    // The transform must not be null; a missing rigid body or collider leaves its reference empty,
    // and the switching methods skip it.
    rigidbody = t->GetComponent<engine::Rigidbody>();
    collider = t->GetComponent<engine::Collider>();
    storedPosition = t->position();
    storedRotation = t->rotation();
}

bool Ragdoll::IsIgnored(const engine::Transform& t) const {
    return std::find(ignoreTags.begin(), ignoreTags.end(), t.gameObject()->tag()) != ignoreTags.end();
}

void Ragdoll::Awake() {
    animator = GetComponent<engine::Animator>();
    _parentRigb = GetComponent<engine::Rigidbody>();
    engine::Animator* a = animator.Get();
    // The head's body is looked up only while applyFouce is set, so turning that on after Awake
    // brings no push.
    if (applyFouce && a != nullptr) {
        if (engine::Transform* head = a->GetBoneTransform(engine::HumanBodyBones::Head))
            headRigidbody = head->GetComponent<engine::Rigidbody>();
    }
    engine::Transform* hips = a != nullptr ? a->GetBoneTransform(engine::HumanBodyBones::Hips) : nullptr;
    characterHips = hips;
    hipsParent = hips != nullptr ? hips->parent() : nullptr;
    bodyParts.clear();
    if (hips != nullptr) {
        bodyParts.emplace_back(hips);
        engine::Transform* root = transform();
        const std::string& ownTag = gameObject()->tag();
        for (engine::Transform* t : hips->GetComponentsInChildren<engine::Transform>(true)) {
            // The ignore test has to come before the part takes the model's own tag below, which
            // would erase the tag it looks for.
            if (t == root || IsIgnored(*t) || t->GetComponent<engine::Rigidbody>() == nullptr) continue;
            BodyPart part(t);
            part.rigidbody->set_isKinematic(true);
            t->gameObject()->set_tag(ownTag);
            bodyParts.push_back(std::move(part));
        }
        SetKinematic(true);
        SetColliders(true);
    }
    if (autoTrigger && !isActive) ActivateRagdoll();
}

void Ragdoll::ActivateRagdoll() {
    if (isActive) return;
    isActive = true;
    // set_ragdolled(true) pushes the head on each call, so the isActive test above also prevents a
    // second push.
    set_ragdolled(true);
}

void Ragdoll::ResetRagdoll() {
    set_ragdolled(false);
}

void Ragdoll::SetBodypartTag(FactionType alliance) {
    const std::string tag = GameData::GetAIFactionTag(alliance);
    for (BodyPart& part : bodyParts)
        if (engine::Transform* t = part.transform.Get()) t->gameObject()->set_tag(tag);
}

void Ragdoll::SetKinematic(bool kinematic) {
    const engine::Rigidbody* own = _parentRigb.Get();
    const engine::Vector3 v = own != nullptr ? own->velocity() : engine::Vector3::zero;
    // With the default multipliers 1 and 0.5, a model moving at (4, -2, 0) hands on (4, -1, 0);
    // without a rigid body of its own it hands on zero.
    const engine::Vector3 handed(v.x * horizontalMultiplier, v.y * verticalMultiplier,
                                 v.z * horizontalMultiplier);
    for (BodyPart& part : bodyParts) {
        engine::Transform* t = part.transform.Get();
        engine::Rigidbody* rb = part.rigidbody.Get();
        if (t == nullptr || rb == nullptr || IsIgnored(*t)) continue;
        const bool wasKinematic = rb->isKinematic();
        rb->set_isKinematic(kinematic);
        // When the hips have a rigid body they are listed twice: the first entry frees it and
        // gives the velocity, the second finds it no longer kinematic and leaves it alone.
        if (!kinematic && wasKinematic) rb->set_velocity(handed);
    }
}

void Ragdoll::SetColliders(bool animated) {
    const engine::Collider* own = GetComponent<engine::Collider>();
    for (BodyPart& part : bodyParts) {
        engine::Transform* t = part.transform.Get();
        engine::Collider* c = part.collider.Get();
        if (t == nullptr || c == nullptr || c == own || IsIgnored(*t)) continue;
        // Each switch writes just one of the two settings, so changing disableColliders between
        // switches leaves the other at its earlier value.
        if (disableColliders)
            c->set_enabled(!animated);
        else
            c->set_isTrigger(animated);
    }
}

void Ragdoll::set_ragdolled(bool value) {
    engine::Animator* a = animator.Get();
    if (value) {
        if (state == RagdollState::animated) {
            SetKinematic(false);
            SetColliders(false);
            // A running animator would keep overwriting the bone poses that the simulation sets.
            if (a != nullptr) a->set_enabled(false);
            state = RagdollState::ragdolled;
        }
        if (applyFouce) {
            if (engine::Rigidbody* head = headRigidbody.Get()) {
                // Comes after the switch because a kinematic body does not react to forces. By
                // itself, an impulse of 20 to 60 on a head of mass 5 changes its velocity by 4 to
                // 12.
                const float magnitude = engine::Random::Range(fouceMin, fouceMax);
                head->AddForce(transform()->forward() * magnitude, engine::ForceMode::Impulse);
            }
        }
        return;
    }
    engine::Transform* hips = characterHips.Get();
    if (hips != nullptr && hipsParent.Get() != nullptr && hips->parent() != hipsParent.Get())
        hips->SetParent(hipsParent.Get(), true);
    // Cleared before the early return, so ActivateRagdoll works again even when the parts were
    // already animated.
    isActive = false;
    if (state == RagdollState::animated) return;
    SetKinematic(true);
    SetColliders(true);
    if (a != nullptr) a->set_enabled(true);
    state = RagdollState::animated;
    for (BodyPart& part : bodyParts) {
        if (engine::Transform* t = part.transform.Get()) {
            part.storedRotation = t->rotation();
            part.storedPosition = t->position();
        }
    }
}
