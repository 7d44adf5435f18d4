/*
 * Runs a character's frame: sensing, keeping a target, the state machine, then the motor.
 * UpdateSenses looks for visible candidates at intervals and takes the nearest, while
 * UpdateCurrentTarget follows the chosen one between those checks and drops it when it is dead,
 * too far away or unseen for too long. A hit that counts can also set the target. Movement calls
 * such as MoveTo, Patrol and Stop record a destination and ask the agent for paths sparingly.
 * ResetAI clears the target, path, callbacks and patrol state, after which InitAI can set the
 * character up again.
 */
#include "bots/framework/vControlAI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bots/framework/AIAnimatorHash.h"
#include "bots/framework/vFSMBehaviourController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

engine::Vector3 Flat(const engine::Vector3& v) {
    return {v.x, 0.0f, v.z};
}

// The object a collider stands for: its rigid body's, else its own.
engine::SceneObject* OwnerOf(engine::Collider* c) {
    if (engine::Rigidbody* rb = c->attachedRigidbody()) return rb->gameObject();
    return c->gameObject();
}

// Components marked destroyed can still be in the list and are passed over. Null means the object
// has no health, which the callers here treat as not dead.
vIHealthController* HealthOf(engine::SceneObject* obj) {
    for (const auto& c : obj->Components()) {
        if (c->IsDestroyed()) continue;
        if (auto* h = dynamic_cast<vIHealthController*>(c.get())) return h;
    }
    return nullptr;
}

}  // namespace

// ---- vAITarget

bool vAITarget::isValid() const {
    const engine::Transform* t = transform.Get();
    return t != nullptr && t->gameObject()->activeInHierarchy();
}

bool vAITarget::isDead() const {
    if (!isValid()) return true;
    vIHealthController* h = HealthOf(transform.Get()->gameObject());
    return h != nullptr && h->isDead();
}

engine::Vector3 vAITarget::position() const {
    if (const engine::Collider* c = collider.Get(); c != nullptr && c->isActiveAndEnabled())
        return c->bounds().center;
    if (const engine::Transform* t = transform.Get()) return t->position();
    return lastTargetPosition;
}

void vAITarget::Clear() {
    *this = vAITarget{};
}

// ---- vAIReceivedDamage

bool vAIReceivedDamage::isValid() const {
    return engine::Time::timeAsDouble() < validUntil;
}

// Hits form one series while each comes within kValidTime of the one before: a hit extends the
// window, and one that comes after it has lapsed starts again at 1.
void vAIReceivedDamage::Update(const vDamage& damage) {
    if (!isValid()) count = 0;
    lastValue = damage.damageValue;
    ++count;
    lastSender = damage.sender;
    validUntil = engine::Time::timeAsDouble() + kValidTime;
}

void vAIReceivedDamage::ResetDamage() {
    *this = vAIReceivedDamage{};
}

// ---- vControlAI

::CountryType vControlAI::CountryType() const {
    return botsDefine != nullptr ? botsDefine->RobotCountry : CountryType::UN;
}

void vControlAI::Awake() {
    vAIMotor::Awake();
    if (vFSMBehaviourController* fsm = GetComponent<vFSMBehaviourController>()) {
        fsmController_ = fsm;
        fsm->SetAIController(this);
    }
    selfStartPosition = Behaviour::transform()->position();
    destination = selfStartPosition;
    FreshTargetSlots();
    // The random first delay spreads the sight checks of characters created in the same frame over
    // different frames.
    senseTimer_ = engine::Random::Range(0.0f, std::max(detectionInterval, 0.0f));
}

vFSMBehaviourController* vControlAI::fsmController() const {
    return fsmController_.Get();
}

void vControlAI::SetFSMController(vFSMBehaviourController* controller) {
    fsmController_ = controller;
}

void vControlAI::FreshTargetSlots() {
    targetsInArea.assign(static_cast<std::size_t>(std::max(maxTargetsDetection, 0)), {});
}

// Keeps the pointer to the row, so the row has to outlive its use here. ResetAI drops the
// callback, so a reused character needs InitAI after it.
void vControlAI::InitAI(const AISingleTData& /*data*/, const BotsDefine* row, FactionType botFaction,
                        DeadDamageCallback deadCallback) {
    faction = botFaction;
    botsDefine = row;
    onDeadDamage = std::move(deadCallback);
}

void vControlAI::DelayReleaseAI(DelayReleaseCallback releaseCallback) {
    onDelayRelease = std::move(releaseCallback);
}

// Order matters: the routines stop before the agent and flags are reset, and the waypoint is
// released before waypointArea goes, because targetWaypoint points into its list. The agent stays
// off until AgentReady is asked for a move, and waypointIndex_ at -1 makes the next patrol begin
// its search at index 0.
void vControlAI::ResetAI() {
    StopJumpAndRoll();
    RemoveCurrentTarget();
    receivedDamage.ResetDamage();
    ResetHealth();
    ResetRagdoll();
    customStartPoint.Reset();
    if (vFSMBehaviourController* fsm = fsmController_.Get()) fsm->ResetFSM();
    onDeadDamage = nullptr;
    onDelayRelease = nullptr;
    ReleaseWaypoint();
    waypointArea.reset();
    waypointIndex_ = -1;
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->ResetPath();
        agent->set_enabled(false);
    }
    hasPlan_ = false;
    forceUpdatePathTime_ = 0.0f;
    isStrafing = false;
    lockMovement = lockRotation = customAction = false;
    temporaryDirectionTime = 0.0f;
    input = engine::Vector3::zero;
    SetAnimatorFloat(AIAnimatorHash::InputHorizontal, 0.0f);
    SetAnimatorFloat(AIAnimatorHash::InputVertical, 0.0f);
    SetAnimatorFloat(AIAnimatorHash::InputMagnitude, 0.0f);
    SetAnimatorBool(AIAnimatorHash::IsStrafing, false);
    FreshTargetSlots();
    destination = engine::Vector3::zero;
    if (engine::Rigidbody* rb = _rigidbody.Get()) {
        rb->set_velocity(engine::Vector3::zero);
        rb->set_angularVelocity(engine::Vector3::zero);
    }
}

void vControlAI::RemoveCurrentTarget() {
    currentTarget.Clear();
    isInCombat = false;
}

void vControlAI::OnFindTarget() {}

void vControlAI::SetLineOfSight(float fov, float minDistance, float maxDistance, float lostDistance) {
    if (fov != -1.0f) fieldOfView = fov;
    if (minDistance != -1.0f) minDetectDistance = minDistance;
    if (maxDistance != -1.0f) maxDetectDistance = maxDistance;
    if (lostDistance != -1.0f) loseTargetDistance = lostDistance;
}

void vControlAI::SetCurrentTarget(engine::Transform* target, bool isFixed) {
    if (target == nullptr) {
        RemoveCurrentTarget();
        return;
    }
    const bool changed = currentTarget.transform.Get() != target;
    // Setting the same target again updates isFixedTarget alone: lastSeenTime is not refreshed and
    // OnFindTarget does not run. For a new one the collider goes in before position() is read, as
    // that prefers the collider's centre.
    if (changed) {
        currentTarget.Clear();
        currentTarget.transform = target;
        if (auto* c = target->GetComponent<engine::Collider>()) currentTarget.collider = c;
        currentTarget.lastTargetPosition = currentTarget.position();
        currentTarget.lastSeenTime = engine::Time::timeAsDouble();
    }
    currentTarget.isFixedTarget = isFixed;
    if (changed) OnFindTarget();
}

// Infinity without a target makes a check for being close enough fail. Otherwise the distance goes
// to the last known position, so a hidden target does not give away where it went.
float vControlAI::targetDistance() const {
    if (!currentTarget.isValid()) return std::numeric_limits<float>::infinity();
    return engine::Vector3::Distance(Behaviour::transform()->position(), currentTarget.lastTargetPosition);
}

engine::Vector3 vControlAI::eyePosition() const {
    if (const engine::Transform* eye = detectionPointReference.Get()) return eye->position();
    return Behaviour::transform()->position() + engine::Vector3::up * eyeHeight;
}

void vControlAI::UpdateSenses() {
    engine::Transform* self = Behaviour::transform();
    const engine::Vector3 eye = eyePosition();
    const engine::Vector3 forward = Flat(self->forward()).normalized();
    const float halfFov = fieldOfView * 0.5f;

    std::vector<Seen>& seen = seen_;
    seen.clear();
    if (detectionLayer != 0 && maxDetectDistance > 0.0f) {
        engine::Physics::OverlapSphere(eye, maxDetectDistance, sensed_, detectionLayer);
        for (engine::Collider* c : sensed_) {
            engine::SceneObject* owner = OwnerOf(c);
            if (owner == nullptr || owner->transform() == self || owner->transform()->IsChildOf(self))
                continue;
            if (!detectionTags.Contains(owner->tag())) continue;
            // One entry per object. The list holds accepted colliders, so when one collider of a
            // body is hidden, another of the same body can still be seen.
            if (std::any_of(seen.begin(), seen.end(), [owner](const Seen& s) { return s.owner == owner; }))
                continue;
            if (vIHealthController* h = HealthOf(owner); h != nullptr && h->isDead()) continue;
            const engine::Vector3 point = c->bounds().center;
            const engine::Vector3 to = point - eye;
            const float distance = to.magnitude();
            if (distance < minDetectDistance || distance > maxDetectDistance) continue;
            // The angle is judged on the ground plane: with a field of 90, a candidate 40 degrees
            // to the side passes and one at 50 does not, whatever its height. One straight above
            // or below has no flat direction and skips the test.
            if (fieldOfView < 360.0f) {
                const engine::Vector3 flat = Flat(to);
                if (flat.magnitude() > 1e-4f && engine::Vector3::Angle(forward, flat) > halfFov) continue;
            }
            if (engine::Physics::Linecast(eye, point, obstacleLayer, engine::QueryTriggerInteraction::Ignore))
                continue;
            seen.push_back({c, owner, distance});
        }
    }
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
    for (std::size_t i = 0; i < targetsInArea.size(); ++i)
        targetsInArea[i] = i < seen.size() ? engine::Weak<engine::Collider>(seen[i].collider) : nullptr;

    const double now = engine::Time::timeAsDouble();
    engine::Transform* current = currentTarget.transform.Get();
    const auto sawCurrent = std::find_if(
        seen.begin(), seen.end(), [current](const Seen& s) { return s.owner->transform() == current; });
    if (current != nullptr && sawCurrent != seen.end()) {
        currentTarget.isLost = false;
        currentTarget.lastSeenTime = now;
        currentTarget.collider = sawCurrent->collider;
        currentTarget.lastTargetPosition = sawCurrent->collider->bounds().center;
    }
    // A fixed target is kept unless findOtherTarget allows a change; otherwise the nearest
    // candidate takes over even while the current target is in sight.
    const bool keep = current != nullptr && currentTarget.isFixedTarget && !findOtherTarget;
    if (!keep && !seen.empty() && seen.front().owner->transform() != current) {
        // Copied out: the lists are this character's own and a target change may run a sight check again.
        const Seen nearest = seen.front();
        SetCurrentTarget(nearest.owner->transform());
        // SetCurrentTarget takes a collider from the object itself, which may not be the one seen,
        // for example when that one sits on a child of the rigid body.
        currentTarget.collider = nearest.collider;
        currentTarget.lastTargetPosition = nearest.collider->bounds().center;
    }
}

void vControlAI::UpdateCurrentTarget() {
    // isDead also covers a deactivated target, so what fails isValid below is having no target.
    if (currentTarget.transform.WasDestroyed() || (currentTarget.transform.Get() && currentTarget.isDead())) {
        RemoveCurrentTarget();
        return;
    }
    if (!currentTarget.isValid()) return;
    // The target in hand is followed every frame while nothing is in between; the view angle only limits
    // finding targets.
    const engine::Vector3 point = currentTarget.position();
    const double now = engine::Time::timeAsDouble();
    if (engine::Physics::Linecast(eyePosition(), point, obstacleLayer,
                                  engine::QueryTriggerInteraction::Ignore)) {
        currentTarget.isLost = true;
    } else {
        currentTarget.isLost = false;
        currentTarget.lastTargetPosition = point;
        currentTarget.lastSeenTime = now;
    }
    const double unseen = now - currentTarget.lastSeenTime;
    // While the target stays hidden, lastSeenTime and lastTargetPosition stand still, so unseen
    // grows until it passes loseTargetTime. For a target in sight unseen is 0 and the distance
    // decides.
    if (targetDistance() > loseTargetDistance || unseen > loseTargetTime) RemoveCurrentTarget();
}

// More than a query: it switches the agent back on after a jump that was cut short, a ragdoll or
// ResetAI. A jump in flight, a ragdoll or death makes it refuse.
bool vControlAI::AgentReady() {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent == nullptr || isJumping || ragdolled() || _isDead) return false;
    if (!agent->enabled()) agent->set_enabled(true);
    return agent->isActiveAndEnabled();
}

void vControlAI::MoveTo(const engine::Vector3& point) {
    isStrafing = false;
    destination = point;
    if (lockMovement || !AgentReady()) return;
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    agent->speed = SpeedOf(movementSpeed);
    agent->set_isStopped(false);
    const double now = engine::Time::timeAsDouble();
    // Replanning is rationed. A goal shifted by 0.05 keeps its path, one shifted by 0.5 waits for
    // updatePathInterval or for the path to be gone, and one shifted by 3 replans at once. A
    // missing path alone asks for nothing, so an unreachable goal is not requested again each
    // frame. While the time from ForceUpdatePath runs, each call that gets this far replans.
    const bool moved = !hasPlan_ || engine::Vector3::Distance(plannedDestination_, point) > 0.1f;
    const bool due = now - lastPlanTime_ >= updatePathInterval || !agent->hasPath();
    if (forceUpdatePathTime_ > 0.0f || (moved && due) ||
        (moved && engine::Vector3::Distance(plannedDestination_, point) > 2.0f)) {
        agent->SetDestination(point);
        plannedDestination_ = point;
        hasPlan_ = true;
        lastPlanTime_ = now;
    }
}

void vControlAI::MoveTo(const engine::Vector3& point, vAIMovementSpeed speed) {
    SetSpeed(speed);
    MoveTo(point);
}

void vControlAI::StrafeMoveTo(const engine::Vector3& point, const engine::Vector3& direction) {
    MoveTo(point);
    // Set after MoveTo, which clears the flag. With it set, UpdateMotor leaves targetDirection to
    // the caller.
    isStrafing = true;
    const engine::Vector3 flat = Flat(direction);
    if (flat.magnitude() > 1e-5f) targetDirection = flat.normalized();
}

void vControlAI::RotateTo(const engine::Vector3& direction) {
    const engine::Vector3 flat = Flat(direction);
    if (flat.magnitude() > 1e-5f) targetDirection = flat.normalized();
}

void vControlAI::Stop() {
    // Its own position as destination makes isArrived true, and clearing hasPlan_ below lets the
    // next MoveTo plan even to the same point.
    destination = Behaviour::transform()->position();
    if (engine::NavMeshAgent* agent = navMeshAgent.Get(); agent != nullptr && agent->isActiveAndEnabled()) {
        agent->ResetPath();
    }
    hasPlan_ = false;
}

void vControlAI::ForceUpdatePath(float seconds) {
    forceUpdatePathTime_ = std::max(forceUpdatePathTime_, seconds);
}

bool vControlAI::isArrived() const {
    return Flat(destination - Behaviour::transform()->position()).magnitude() <= stopDistance;
}

engine::Vector3 vControlAI::startPoint() const {
    if (const engine::Transform* custom = customStartPoint.Get(); custom != nullptr && !selfStartingPoint)
        return custom->position();
    return selfStartPosition;
}

void vControlAI::GoToStartPoint(vAIMovementSpeed speed) {
    const engine::Vector3 point = startPoint();
    if (Flat(point - Behaviour::transform()->position()).magnitude() <= stopDistance) {
        if (!isArrived() || isMoving()) Stop();
        return;
    }
    MoveTo(point, speed);
}

void vControlAI::ReleaseWaypoint() {
    if (targetWaypoint != nullptr) targetWaypoint->RemoveVisitor(Behaviour::transform());
    targetWaypoint = nullptr;
    waypointStayTime_ = 0.0f;
}

vWaypointRunTime* vControlAI::Patrol(vAIMovementSpeed speed) {
    if (!waypointArea || waypointArea->waypoints.empty()) {
        targetWaypoint = nullptr;
        GoToStartPoint(speed);
        return nullptr;
    }
    auto& points = waypointArea->waypoints;
    if (targetWaypoint == nullptr) {
        const int n = static_cast<int>(points.size());
        // The search starts after the last point and wraps: with 4 points and index 3 it tries 0,
        // 1, 2 and then 3 again, so the last point is reused when no other is free.
        for (int step = 1; step <= n && targetWaypoint == nullptr; ++step) {
            const int i = ((waypointIndex_ + step) % n + n) % n;
            if (points[static_cast<std::size_t>(i)].isValid && points[static_cast<std::size_t>(i)].IsFree()) {
                targetWaypoint = &points[static_cast<std::size_t>(i)];
                waypointIndex_ = i;
            }
        }
        if (targetWaypoint == nullptr) {
            Stop();
            return nullptr;
        }
        targetWaypoint->AddVisitor(Behaviour::transform());
        waypointStayTime_ = 0.0f;
    }
    const float reach = std::max(targetWaypoint->areaRadius, stopDistance);
    if (Flat(targetWaypoint->position - Behaviour::transform()->position()).magnitude() > reach) {
        MoveTo(targetWaypoint->position, speed);
        return nullptr;
    }
    if (hasPlan_) Stop();
    if (targetWaypoint->rotateTo) RotateTo(targetWaypoint->forwardDir);
    waypointStayTime_ += engine::Time::deltaTime();
    if (waypointStayTime_ < targetWaypoint->timeToStay) return nullptr;
    // ReleaseWaypoint clears targetWaypoint, so the pointer is saved first. The caller gets the
    // point in the one step in which the character leaves it and null otherwise; it points into
    // waypointArea's list.
    vWaypointRunTime* left = targetWaypoint;
    ReleaseWaypoint();
    return left;
}

void vControlAI::Update() {
    UpdateAI();
}

// The motor runs last, so that the body and animator show this frame's decisions. A dead or
// ragdolled character still runs it but neither senses nor decides.
void vControlAI::UpdateAI() {
    const float dt = engine::Time::deltaTime();
    if (forceUpdatePathTime_ > 0.0f) forceUpdatePathTime_ = std::max(0.0f, forceUpdatePathTime_ - dt);
    if (isDead() || ragdolled()) {
        UpdateMotor();
        return;
    }
    senseTimer_ -= dt;
    if (senseTimer_ <= 0.0f) {
        // Adding the interval keeps the average rate: with 0.2, a timer at -0.04 goes to 0.16.
        // After a frame much longer than the interval the sum is still negative, -0.49 giving
        // -0.29 for example, and the timer starts afresh instead of running checks in a row to
        // catch up.
        senseTimer_ += std::max(detectionInterval, 1e-3f);
        if (senseTimer_ <= 0.0f) senseTimer_ = detectionInterval;
        UpdateSenses();
    }
    UpdateCurrentTarget();
    if (vFSMBehaviourController* fsm = fsmController_.Get()) fsm->UpdateFSM();
    onUpdateAI.Invoke();
    UpdateMotor();
}

// The reaction and the change of target go by damageValue as it stands after both rules and need
// at least 1; receivedDamage records the hit either way.
void vControlAI::TakeDamage(vDamage* damage) {
    if (!HitCounts(damage)) return;
    vDamage& d = *damage;
    BeforeHealthRule(d);
    ApplyHealthRule(d);
    if (d.damageValue >= 1) TriggerDamageRection(&d);
    if (d.damageValue >= 1 && getDamgeAndSetTarget) {
        engine::Transform* sender = d.sender.Get();
        // The sender has to pass the same layer and tag filters as a seen candidate, but not
        // distance, angle or line of sight. An object on layer 8 tests bit 256 of detectionLayer.
        const bool mayChange = !currentTarget.isValid() || !currentTarget.isFixedTarget || findOtherTarget;
        engine::Transform* self = Behaviour::transform();
        if (sender != nullptr && mayChange && sender != self && !sender->IsChildOf(self) &&
            (detectionLayer & (1 << sender->gameObject()->layer())) != 0 &&
            detectionTags.Contains(sender->gameObject()->tag()))
            SetCurrentTarget(sender);
    }
    receivedDamage.Update(d);
}
