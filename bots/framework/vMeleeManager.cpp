/*
 * Finds whom a swing touches and deals each of them one hit. Awake and RefreshWeapons collect the
 * hit boxes and weapons, StartAttack runs AttackWindow as a routine, and that calls CheckHits once
 * per frame until the window closes. Two pieces of state tie the steps together: hitThisAttack_
 * remembers who was struck, and attackGeneration_ numbers the windows so that an old one notices
 * it was stopped or replaced. Delivering damage can stop the attack or remove the attacker, so
 * state is tested again after it.
 */
#include "bots/framework/vMeleeManager.h"

#include <algorithm>

#include "bots/framework/vDamageHelper.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void vMeleeWeapon::Awake() {
    hitBoxes.clear();
    for (vHitBox* h : GetComponentsInChildren<vHitBox>(true)) hitBoxes.emplace_back(h);
}

void vMeleeManager::Awake() {
    fighter_ = GetComponentInParent<vIMeeleFighter>(true);
    // Boxes that sit under a weapon are left out, as they are reached through that weapon's own
    // list.
    ownHitBoxes_.clear();
    for (vHitBox* h : GetComponentsInChildren<vHitBox>(true))
        if (h->GetComponentInParent<vMeleeWeapon>(true) == nullptr) ownHitBoxes_.emplace_back(h);
    RefreshWeapons();
}

// The distance is only stored here; the reach of a hit in CheckHits is the radius of each hit box.
void vMeleeManager::Init(std::string name, int32_t damageValue, float distance) {
    attackerName = std::move(name);
    hitDamage = damageValue;
    attackDistance = distance;
    RefreshWeapons();
}

// Takes the first two weapons in search order, so a third one is ignored and a single one leaves
// leftWeapon null.
void vMeleeManager::RefreshWeapons() {
    const auto weapons = GetComponentsInChildren<vMeleeWeapon>(true);
    rightWeapon = weapons.empty() ? nullptr : weapons[0];
    leftWeapon = weapons.size() > 1 ? weapons[1] : nullptr;
}

void vMeleeManager::ClearWeapons() {
    rightWeapon.Reset();
    leftWeapon.Reset();
}

std::vector<vHitBox*> vMeleeManager::ActiveHitBoxes() const {
    std::vector<vHitBox*> out;
    for (const auto* weapon : {rightWeapon.Get(), leftWeapon.Get()}) {
        if (weapon == nullptr || !weapon->gameObject()->activeInHierarchy()) continue;
        for (const auto& h : weapon->hitBoxes)
            if (vHitBox* box = h.Get(); box != nullptr && box->isActiveAndEnabled()) out.push_back(box);
    }
    // The manager's own boxes also serve when a weapon is held but has no enabled box, not just
    // when the hands are empty.
    if (out.empty())
        for (const auto& h : ownHitBoxes_)
            if (vHitBox* box = h.Get(); box != nullptr && box->isActiveAndEnabled()) out.push_back(box);
    return out;
}

void vMeleeManager::StartAttack() {
    StopAttack();
    if (!gameObject()->activeInHierarchy()) return;
    // Predicts the number AttackWindow will take in its first step, which runs inside
    // StartRoutine. If StopAttack leaves the counter at 5, the window takes 6; a hit in that step
    // that stops the attack makes it 7, and the mismatch shows that the handle just returned must
    // be stopped.
    const std::uint64_t generation = attackGeneration_ + 1;
    attackRoutine_ = StartRoutine(AttackWindow());
    if (generation != attackGeneration_) StopRoutine(attackRoutine_);  // ended during its first step
}

bool vMeleeManager::inAttack() const {
    return attackRoutine_.IsRunning();
}

void vMeleeManager::StopAttack() {
    ++attackGeneration_;  // also ends a window that is stopped from inside its own first step
    StopRoutine(attackRoutine_);
    attackRoutine_ = {};
    hitThisAttack_.clear();
}

engine::Routine vMeleeManager::AttackWindow() {
    const std::uint64_t generation = ++attackGeneration_;
    hitThisAttack_.clear();
    if (hitWindowStart > 0.0f) co_await engine::Seconds{hitWindowStart};
    // Counted from the moment the wait really ended, so a late frame does not shorten the window:
    // waking at 10.2 with a duration of 0.25 gives 10.45. The loop tests the time last, so even a
    // duration of 0 looks once.
    const double end = engine::Time::timeAsDouble() + hitWindowDuration;
    do {
        CheckHits();
        // A hit may have stopped this attack or begun another. Leaving here keeps the old window
        // from clearing the new one's hitThisAttack_ below.
        if (generation != attackGeneration_) co_return;
        co_await engine::NextFrame{};
    } while (engine::Time::timeAsDouble() <= end);
    hitThisAttack_.clear();
}

void vMeleeManager::CheckHits() {
    if (fighter_ == nullptr) fighter_ = GetComponentInParent<vIMeeleFighter>(true);
    engine::Transform* root = fighter_ != nullptr ? fighter_->transform() : transform()->root();
    // One record serves the whole look: the right weapon's when there is one, otherwise the
    // left's.
    const vMeleeWeapon* weapon = rightWeapon.Get() ? rightWeapon.Get() : leftWeapon.Get();
    for (vHitBox* box : ActiveHitBoxes()) {
        const engine::Vector3 centre = box->transform()->position();
        for (engine::Collider* c : engine::Physics::OverlapSphere(centre, box->radius, hitLayer,
                                                                  engine::QueryTriggerInteraction::Collide)) {
            if (c->transform() == root || c->transform()->IsChildOf(root)) continue;
            // An empty tag set means no filter.
            if (hitDamageTags.Count() > 0 && !hitDamageTags.Contains(c->gameObject()->tag())) continue;
            // Duplicates are judged by character rather than by collider, so a sphere that
            // overlaps an arm and a chest still deals one hit.
            engine::SceneObject* character = vDamageHelper::CharacterOf(c);
            if (std::any_of(
                    hitThisAttack_.begin(), hitThisAttack_.end(),
                    [character](const engine::Weak<engine::SceneObject>& w) { return w.Get() == character; }))
                continue;
            hitThisAttack_.emplace_back(character);
            vDamage hit = weapon != nullptr ? vDamage(weapon->damage) : vDamage();
            hit.damageValue = hitDamage;
            hit.damageType = attackerName;
            hit.sender = root;
            hit.receiver = c->transform();
            hit.hitPosition = c->ClosestPoint(centre);
            hit.damageForward = (c->bounds().center - centre).normalized();
            vIMeeleFighterHelper::ApplyDamage(c->gameObject(), &hit, fighter_);
            if (IsDestroyed() || !gameObject()->activeInHierarchy()) return;  // the hit ended the attacker
        }
    }
}
