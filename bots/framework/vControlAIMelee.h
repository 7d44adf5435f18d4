#pragma once
// A hand-to-hand fighter: attacks through its melee manager, and takes melee hits at its root as an attack
// receiver (the hit, then the answer: a blocked attack makes the attacker recoil, a hit without a reaction
// plays the character's own recoil).
//
// Attack: with the attack allowed now (or forced), the animator's "AttackID" takes the attack's number (the
// manager's own for -1), "MeleeID" 1, the "StrongAttack" or "WeakAttack" trigger is set, the manager's hit
// window starts and the next attack time is drawn.
#include <cstdint>

#include "bots/framework/vControlAICombat.h"

class vMeleeManager;

class vControlAIMelee : public vControlAICombat, public vIMeeleFighter, public vIAttackReceiver {
public:
    engine::Weak<vMeleeManager> meleeManager;

    // --- Hooks, in slot order.
    virtual void SetSkillEnable(bool /*enable*/) {}
    virtual bool canImproveZombieSpeed() const { return _canImproveZombieSpeed; }
    virtual void set_canImproveZombieSpeed(bool value) { _canImproveZombieSpeed = value; }
    virtual bool zombieSkillAble() const { return _zombieSkillAble; }
    virtual void set_zombieSkillAble(bool value) { _zombieSkillAble = value; }

    void Attack(bool strongAttack = false, int32_t attackID = -1, bool forceCanAttack = false) override;
    void OnReceiveAttack(vDamage* damage, vIMeeleFighter* attacker) override;
    void OnRecoil(int32_t recoilID) override;

    engine::Transform* transform() const override { return Behaviour::transform(); }
    engine::SceneObject* gameObject() const override { return Behaviour::gameObject(); }

    void Awake() override;
    void ResetAI() override;

protected:
    bool _canImproveZombieSpeed = false;
    bool _zombieSkillAble = false;
};

ENGINE_REFLECT(vControlAIMelee, ENGINE_BASE(vControlAICombat, vControlAI, vAIMotor, vHealthController,
                                            engine::Behaviour, engine::Component));
