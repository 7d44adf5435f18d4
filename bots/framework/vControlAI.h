#pragma once
// A thinking character: senses (sight of targets through the physics queries), the current target, moves
// over the navigation mesh, the start point, patrol of a waypoint area, the record of received damage, and
// the game's identity and life-cycle hooks of a bot.
//
// One frame (Update): senses when due, the current target's upkeep, the state machine
// (vFSMBehaviourController on the same object), the "AI update" event, then the motor. A dead or ragdolled
// character only runs the motor (which zeroes its inputs).
//
// Sight: every `detectionInterval` seconds (the first check of each character falls at a random point of the
// interval, so many characters spread their checks over frames) the character looks for colliders on
// `detectionLayer` within maxDetectDistance whose object's tag is in `detectionTags`, that are alive, at
// least minDetectDistance away, within half of `fieldOfView` of its facing (flat angle; 360 sees all round)
// and not hidden: a line from the eye to the collider's centre must not cross anything on `obstacleLayer`
// (layer 0, the level's obstacles, by default; triggers never block). The nearest such object becomes the
// current target unless the current one is fixed and `findOtherTarget` is off. A target that is not seen for
// loseTargetTime seconds, or is farther than loseTargetDistance, is dropped; so is one that dies or goes.
// Acquiring a different target raises OnFindTarget. The current target is then followed every frame (its
// last known position kept up to date) for as long as nothing on obstacleLayer is in between.
//
// Hits (TakeDamage), in order: the block attempt (combat characters), the health rule of vHealthController
// (gate, armour, onDead, onReceiveDamage), for a value of at least 1 the hit reaction, for a value of at
// least 1 with getDamgeAndSetTarget the switch to the sender (when there is no target, the target is not
// fixed, or it is fixed and findOtherTarget is on, and the sender's layer and tag are among those detected),
// and the received-damage record (valid 2 s). A record that does not count (missing, battle not running) does
// nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bots/framework/vAIMotor.h"
#include "bots/framework/vWaypoint.h"
#include "core/debug/vTagMask.h"
#include "core/tween/ActionList.h"
#include "data/assets/LevelInfoPVPModeData.h"
#include "data/config/Config.h"
#include "data/level/LevelSingleData.h"

namespace engine {
class Collider;
}
class vFSMBehaviourController;

// The character a bot is after.
struct vAITarget {
    engine::Weak<engine::Transform> transform;
    engine::Weak<engine::Collider> collider;
    // Set by whoever chose it for the character; sight does not replace a fixed target unless the character
    // looks for other targets.
    bool isFixedTarget = false;
    // Hidden behind an obstacle at the last look.
    bool isLost = false;
    // Where it was last seen (its collider's centre).
    engine::Vector3 lastTargetPosition;
    double lastSeenTime = 0.0;

    bool isValid() const;
    // Gone, inactive, or dead by its health.
    bool isDead() const;
    engine::Vector3 position() const;
    void Clear();
};

// The last hits taken: who dealt the last one and how much, valid for kValidTime seconds after it.
struct vAIReceivedDamage {
    static constexpr float kValidTime = 2.0f;
    int32_t lastValue = 0;
    int32_t count = 0;
    engine::Weak<engine::Transform> lastSender;
    double validUntil = -1.0;

    bool isValid() const;
    void Update(const vDamage& damage);
    void ResetDamage();
};

class vControlAI : public vAIMotor {
public:
    using DeadDamageCallback = std::function<void(vDamage&, engine::SceneObject*)>;
    using DelayReleaseCallback = std::function<void(engine::SceneObject*)>;

    // --- The game's identity of a bot.
    FactionType faction = FactionType::T;
    std::string botName = "BOT";
    int32_t triggerRound = -1;
    const BotsDefine* botsDefine = nullptr;
    DeadDamageCallback onDeadDamage;
    DelayReleaseCallback onDelayRelease;
    bool canThrowGrenadeWeapon = false;
    // The roster row's country; UN without a row.
    ::CountryType CountryType() const;

    // --- Sight.
    float fieldOfView = 90.0f;
    float minDetectDistance = 0.0f;
    float maxDetectDistance = 10.0f;
    float loseTargetDistance = 15.0f;
    float loseTargetTime = 5.0f;
    int32_t detectionLayer = 0;
    vTagMask detectionTags;
    int32_t obstacleLayer = 1;
    int32_t maxTargetsDetection = 10;
    float detectionInterval = 0.2f;
    // The eye: this transform when set, else eyeHeight above the character's position.
    engine::Weak<engine::Transform> detectionPointReference;
    float eyeHeight = 1.6f;
    bool findOtherTarget = false;
    bool getDamgeAndSetTarget = true;
    vAITarget currentTarget;
    // What the last sight check saw, nearest first (maxTargetsDetection slots; empty slots at the end).
    std::vector<engine::Weak<engine::Collider>> targetsInArea;

    // --- Damage and combat state.
    vAIReceivedDamage receivedDamage;
    bool isInCombat = false;

    // --- Navigation.
    engine::Vector3 destination;
    // A moving destination is planned again at most this often (a forced refresh plans every frame).
    float updatePathInterval = 0.5f;
    // Within this flat distance a destination counts as reached.
    float stopDistance = 0.3f;

    // --- Start point.
    engine::Vector3 selfStartPosition;
    bool selfStartingPoint = true;
    engine::Weak<engine::Transform> customStartPoint;

    // --- Patrol.
    std::shared_ptr<vWaypointAreaRunTime> waypointArea;
    vWaypointRunTime* targetWaypoint = nullptr;

    // --- Raised once per AI update, after the state machine (templates bind calls to it).
    ActionList<> onUpdateAI;

    // --- Hooks, in slot order.
    // Stores the faction, the roster row and the death callback (the spawn record is for the kinds).
    virtual void InitAI(const AISingleTData& data, const BotsDefine* row, FactionType botFaction,
                        DeadDamageCallback deadCallback);
    // Stores the release callback (the kinds run the release wait).
    virtual void DelayReleaseAI(DelayReleaseCallback releaseCallback);
    // Back to the pooled state: the framework's share (see vControlAI.cpp); the kinds add theirs.
    virtual void ResetAI();
    virtual void RemoveCurrentTarget();
    virtual void OnFindTarget();

    // --- Sight and targets.
    // Each value of -1 is kept.
    void SetLineOfSight(float fov, float minDistance, float maxDistance, float lostDistance);
    void SetDetectionLayer(int32_t layerMask) { detectionLayer = layerMask; }
    void SetDetectionTags(const vTagMask& tags) { detectionTags = tags; }
    void SetCurrentTarget(engine::Transform* target, bool isFixed = false);
    bool hasTarget() const { return currentTarget.isValid(); }
    // The target was seen at the last check.
    bool canSeeTarget() const { return currentTarget.isValid() && !currentTarget.isLost; }
    // Flat-free distance from the character to the target's last known position (infinite without one).
    float targetDistance() const;
    engine::Vector3 eyePosition() const;
    // One sight check now (the update runs it on its schedule).
    void UpdateSenses();

    // --- Movement.
    void MoveTo(const engine::Vector3& point);
    void MoveTo(const engine::Vector3& point, vAIMovementSpeed speed);
    // Moves toward `point` while facing `direction`.
    void StrafeMoveTo(const engine::Vector3& point, const engine::Vector3& direction);
    void RotateTo(const engine::Vector3& direction);
    void Stop();
    // Plans the path again every frame for `seconds`.
    void ForceUpdatePath(float seconds);
    // Flat distance to the current destination is within stopDistance.
    bool isArrived() const;
    // The custom start point's position when one is set and selfStartingPoint is off, else selfStartPosition.
    engine::Vector3 startPoint() const;
    // Walks back to the start point and stands there.
    void GoToStartPoint(vAIMovementSpeed speed);
    // One patrol step over the waypoint area (back to the start point without one). Returns the waypoint the
    // character just left, if it left one in this step.
    vWaypointRunTime* Patrol(vAIMovementSpeed speed);

    // --- Frame.
    void Awake() override;
    void Update() override;
    virtual void UpdateAI();

    void TakeDamage(vDamage* damage) override;

    vFSMBehaviourController* fsmController() const;
    // The controller on the same object (each finds the other when created, whichever comes first).
    void SetFSMController(vFSMBehaviourController* controller);

protected:
    // Before the health rule (the block attempt of combat characters).
    virtual void BeforeHealthRule(vDamage& /*damage*/) {}
    void UpdateCurrentTarget();
    void FreshTargetSlots();
    void ReleaseWaypoint();
    bool AgentReady();

    engine::Weak<vFSMBehaviourController> fsmController_;
    float senseTimer_ = 0.0f;
    double lastPlanTime_ = -1e9;
    engine::Vector3 plannedDestination_;
    bool hasPlan_ = false;
    float forceUpdatePathTime_ = 0.0f;
    int32_t waypointIndex_ = -1;
    float waypointStayTime_ = 0.0f;

private:
    // The sight check's working lists, kept so a check every frame does not allocate.
    struct Seen {
        engine::Collider* collider;
        engine::SceneObject* owner;
        float distance;
    };
    std::vector<engine::Collider*> sensed_;
    std::vector<Seen> seen_;
};

ENGINE_REFLECT(vControlAI, ENGINE_BASE(vAIMotor, vHealthController, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(botName, fieldOfView, minDetectDistance, maxDetectDistance, loseTargetDistance,
                             loseTargetTime, detectionLayer, detectionTags, obstacleLayer,
                             maxTargetsDetection, detectionInterval, detectionPointReference, eyeHeight,
                             findOtherTarget, getDamgeAndSetTarget, updatePathInterval, stopDistance,
                             selfStartingPoint, onUpdateAI),
               ENGINE_METHODS(RemoveCurrentTarget, Stop, ForceUpdatePath));
