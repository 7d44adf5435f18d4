/*
 * Checks the arguments of physics queries and settings, then hands them to the one physics world.
 * Each query follows the same path: reject unusable input, call Sync so that transforms moved by
 * code count, build a filter from the mask and trigger choice, and run the world's own query. Bad
 * query input yields no hit or an empty result, whereas a bad layer number throws ArgumentError.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Error.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {
using detail::Finite;
namespace {

// Bullet works in single precision: an "infinite" ray stops here.
constexpr float kMaxRayLength = 100000.0f;

detail::PhysicsWorld::Filter MakeFilter(const detail::PhysicsWorld& w, int mask, QueryTriggerInteraction q) {
    detail::PhysicsWorld::Filter f;
    f.layerMask = mask;
    // An explicit Collide or Ignore overrides the world's setting, which is read at each query, so
    // changing it affects the next UseGlobal call.
    f.hitTriggers = q == QueryTriggerInteraction::Collide ||
                    (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
    return f;
}

// The segment a ray query covers, or false when the ray is degenerate.
bool RaySegment(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& to) {
    // NaN needs its own test because it compares false with 0 and would pass as a distance.
    // Infinity is allowed and is cut down below. On false, `to` is left unwritten.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0) return false;
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero) return false;
    // Only the heading of the direction counts: (0, 0, 5) with maxDistance 10 ends 10 units along
    // Z, not 50. A maxDistance of 0 is accepted and makes the segment end at its origin.
    to = origin + dir * std::min(maxDistance, kMaxRayLength);
    return true;
}

void CheckLayer(int layer) {
    // The layer becomes a shift count in a 32-bit mask, where anything outside 0 to 31 would be
    // undefined behaviour.
    if (layer < 0 || layer > 31) throw ArgumentError("A layer is a number from 0 to 31");
}

}  // namespace

Vector3 Physics::gravity() {
    return detail::PhysicsWorld::Get().gravity();
}
void Physics::set_gravity(const Vector3& g) {
    // A gravity with a NaN or infinite component is dropped and the old value stays.
    if (Finite(g)) detail::PhysicsWorld::Get().SetGravity(g);
}
bool Physics::queriesHitTriggers() {
    return detail::PhysicsWorld::Get().queriesHitTriggers;
}
void Physics::set_queriesHitTriggers(bool on) {
    detail::PhysicsWorld::Get().queriesHitTriggers = on;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    CheckLayer(layer1);
    CheckLayer(layer2);
    detail::PhysicsWorld::Get().SetIgnore(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    CheckLayer(layer1);
    CheckLayer(layer2);
    // The matrix stores the pairs that do collide, so a clear bit means ignored. For layer2 = 3
    // the bit tested is 8; the unsigned 1u keeps the shift to bit 31 well defined.
    return (detail::PhysicsWorld::Get().collisionMask(layer1) & (1u << layer2)) == 0;
}

int Physics::GetLayerCollisionMask(int layer) {
    CheckLayer(layer);
    // A mask with bit 31 set comes out negative, and one with all 32 bits set is -1, the same as
    // AllLayers.
    return static_cast<int>(detail::PhysicsWorld::Get().collisionMask(layer));
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    Vector3 to;
    if (!RaySegment(origin, direction, maxDistance, to)) return false;
    auto& w = detail::PhysicsWorld::Get();
    w.Sync();
    return w.Raycast(origin, to, MakeFilter(w, layerMask, q), hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    // The world's query needs somewhere to write its hit; this one is thrown away.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask, QueryTriggerInteraction q) {
    Vector3 to;
    if (!RaySegment(origin, direction, maxDistance, to)) return {};
    auto& w = detail::PhysicsWorld::Get();
    w.Sync();
    return w.RaycastAll(origin, to, MakeFilter(w, layerMask, q));
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction q) {
    // Coinciding ends give no direction, so they count as a miss. The segment is used at its full
    // length, without the kMaxRayLength limit that rays get.
    if (!Finite(start) || !Finite(end) || (end - start).sqrMagnitude() <= 0) return false;
    auto& w = detail::PhysicsWorld::Get();
    w.Sync();
    return w.Raycast(start, end, MakeFilter(w, layerMask, q), hit);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction q) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, q);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
    Vector3 to;
    // A radius of 0 is accepted; negative, NaN and infinite ones are a miss, and `hit` is then
    // left as the caller passed it.
    if (!std::isfinite(radius) || radius < 0 || !RaySegment(origin, direction, maxDistance, to)) return false;
    auto& w = detail::PhysicsWorld::Get();
    w.Sync();
    return w.SphereCast(origin, to, radius, MakeFilter(w, layerMask, q), hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    if (!Finite(position) || !std::isfinite(radius) || radius < 0) return {};
    auto& w = detail::PhysicsWorld::Get();
    w.Sync();
    std::vector<Collider*> out;
    w.OverlapSphere(position, radius, MakeFilter(w, layerMask, q), out);
    return out;
}

int Physics::OverlapSphere(const Vector3& position, float radius, std::vector<Collider*>& results,
                           int layerMask, QueryTriggerInteraction q) {
    // Cleared before the checks, so rejected input leaves an empty list rather than the colliders
    // of an earlier call.
    results.clear();
    if (!Finite(position) || !std::isfinite(radius) || radius < 0) return 0;
    auto& w = detail::PhysicsWorld::Get();
    w.Sync();
    w.OverlapSphere(position, radius, MakeFilter(w, layerMask, q), results);
    return static_cast<int>(results.size());
}

void Physics::SyncTransforms() {
    detail::PhysicsWorld::Get().Sync();
}

void Physics::Simulate(float dt) {
    detail::PhysicsWorld::Get().Step(dt);
}

}  // namespace engine
