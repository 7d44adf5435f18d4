#pragma once
// An agent that walks its object over the navigation mesh, in the frame update (scaled time: it stands still
// at time scale 0). SetDestination plans at once (pathPending is false afterwards); the agent steers along
// the path's corners at `speed`, changes velocity by at most `acceleration` per second, turns toward its
// motion at `angularSpeed` and stops `stoppingDistance` short of the end (slowing down before it when
// autoBraking). A target it cannot reach gives pathStatus PathPartial and the agent goes as near as it can;
// one off the mesh is refused. Moving the object from code (a scripted jump) is picked up on the next update
// as a warp to the nearest mesh point, keeping the destination.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

namespace detail {
struct AgentState;
class NavMeshWorld;
}  // namespace detail

class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;
    const char* TypeName() const override { return "NavMeshAgent"; }

    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;
    bool updatePosition = true;
    bool updateRotation = true;
    int areaMask = NavMesh::AllAreas;

    bool SetDestination(const Vector3& target);
    // The end of the current path (the reachable point nearest to the target asked for).
    Vector3 destination() const;
    void set_destination(const Vector3& target) { SetDestination(target); }
    void ResetPath();
    bool Warp(const Vector3& position);

    bool isStopped() const { return isStopped_; }
    void set_isStopped(bool on) { isStopped_ = on; }
    bool hasPath() const;
    bool pathPending() const { return false; }
    NavMeshPathStatus pathStatus() const { return pathStatus_; }
    bool isOnNavMesh() const;
    // Along the path from the agent to its end; 0 without a path.
    float remainingDistance() const;
    Vector3 velocity() const { return velocity_; }
    Vector3 desiredVelocity() const { return desiredVelocity_; }
    // The simulated position on the mesh (the transform follows it while updatePosition).
    Vector3 nextPosition() const { return position_; }
    // The corners of the current path from the agent on.
    std::vector<Vector3> pathCorners() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Place(const Vector3& near);
    bool Plan();
    detail::NavMeshWorld& World() const;
    // Fills the corner cache (and the distance along it) unless it is still valid.
    void FindCorners() const;

    std::unique_ptr<detail::AgentState> state_;
    bool isStopped_ = false;
    bool hasPath_ = false;
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
    Vector3 requested_;
    Vector3 position_;
    Vector3 lastWritten_;
    Vector3 velocity_;
    Vector3 desiredVelocity_;
};

}  // namespace engine
