#pragma once
// The record of one hit, whoever deals it. The dealer creates it (often once, reused for every hit) and hands
// it on by pointer or reference; a receiver that changes the value works on a copy.
//
// Copying: the copy constructor copies every field except `hitReaction`, which starts true again, so a
// receiver's working copy always asks for a reaction. Moves and assignment carry every field.
#include <cstdint>
#include <string>

#include "data/config/ConfigEnums.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

struct vDamage {
    // Hit points to remove.
    int32_t damageValue = 15;
    // Melee values and flag carried along unchanged.
    float staminaBlockCost = 5.0f;
    float staminaRecoveryDelay = 1.0f;
    bool ignoreDefense = false;
    // The hit asks the character to go ragdoll instead of playing a hit reaction.
    bool activeRagdoll = false;
    // The dealer (bot root, player, grenade, barrel); none for hits without an attacker object.
    engine::Weak<engine::Transform> sender;
    // The object that was hit.
    engine::Weak<engine::Transform> receiver;
    // World point of the hit.
    engine::Vector3 hitPosition;
    // Play a reaction animation (else a recoil).
    bool hitReaction = true;
    bool bigHitReaction = false;
    int32_t recoil_id = 0;
    // Body-part / reaction number; 3 is the head (a head shot).
    int32_t reaction_id = 0;
    KillWeaponType killWeapon = KillWeaponType::None;
    // Share of the hit that armour lets through to health (1: armour takes nothing).
    float armorCoefficient = 1.0f;
    // The attacker's name; empty when none was given.
    std::string damageType;
    // Direction of the hit.
    engine::Vector3 damageForward;
    // The player dealt this hit. Kill credit tests this flag; `damageType` only names the attacker for
    // display.
    bool dealtByPlayer = false;

    vDamage() = default;
    explicit vDamage(int32_t value) : damageValue(value) {}
    vDamage(int32_t value, bool ignoreReaction) : damageValue(value), hitReaction(!ignoreReaction) {
        if (ignoreReaction) {
            recoil_id = -1;
            reaction_id = -1;
        }
    }
    vDamage(const vDamage& other)
        : damageValue(other.damageValue),
          staminaBlockCost(other.staminaBlockCost),
          staminaRecoveryDelay(other.staminaRecoveryDelay),
          ignoreDefense(other.ignoreDefense),
          activeRagdoll(other.activeRagdoll),
          sender(other.sender),
          receiver(other.receiver),
          hitPosition(other.hitPosition),
          hitReaction(true),
          bigHitReaction(other.bigHitReaction),
          recoil_id(other.recoil_id),
          reaction_id(other.reaction_id),
          killWeapon(other.killWeapon),
          armorCoefficient(other.armorCoefficient),
          damageType(other.damageType),
          damageForward(other.damageForward),
          dealtByPlayer(other.dealtByPlayer) {}
    vDamage(vDamage&&) = default;
    vDamage& operator=(const vDamage&) = default;
    vDamage& operator=(vDamage&&) = default;

    // damageValue = value - value x percent / 100, truncated toward zero.
    void ReduceDamage(float percent);
};
