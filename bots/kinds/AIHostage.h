#pragma once
// The unarmed civilian of a mission's spawn list: seen, hit and killed like any bot, with an overhead bar
// and a death report, but no weapon, no combat, no aim-assist target and no start immortality. It idles in
// a movement set drawn from movesetID, and keeps its template's body-part tags until it dies.
#include <cstdint>
#include <vector>

#include "bots/framework/vControlAI.h"
#include "bots/healthbar/HealthBar.h"
#include "engine/content/Reflect.h"

class Ragdoll;

class AIHostage : public vControlAI {
public:
    // Fields, in order (the game's ragdoll is `gameRagdoll`, beside the motor's own `ragdoll`).
    engine::Weak<HealthBar> healBarUI;
    engine::Weak<engine::SceneObject> shadowRender;
    float healthScale = 0.5f;
    std::vector<int32_t> movesetID;
    engine::Weak<Ragdoll> gameRagdoll;
    bool isSendDeadDamage = false;
    engine::RoutineHandle delayRelease;
    float releaseWait = 4.0f;

    void InitAI(const AISingleTData& data, const BotsDefine* row, FactionType botFaction,
                DeadDamageCallback deadCallback) override;
    void DelayReleaseAI(DelayReleaseCallback releaseCallback) override;
    void ResetAI() override;
    // "MoveSet_ID" takes an entry of movesetID drawn over the whole list.
    void RandomMovesetID();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnReceiveDamageHandler(vDamage& damage);
    void OnDeadHandler(engine::SceneObject* self);
};

ENGINE_REFLECT(AIHostage,
               ENGINE_BASE(vControlAI, vAIMotor, vHealthController, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(healBarUI, shadowRender, healthScale, movesetID, releaseWait),
               ENGINE_METHODS(RandomMovesetID));
