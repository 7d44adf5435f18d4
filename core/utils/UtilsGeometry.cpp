/*
 * Measures angles between directions, tests whether a point lies in a view range, and checks bits
 * in layer masks. InFOVAngle depends on NormalizeAngle to bring angle differences near zero, and
 * both leave their result in the shared angleV3.
 */
#include <algorithm>
#include <cmath>

#include "core/utils/Utils.h"
#include "engine/base/StaticReset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

// Angles, the field-of-view test and layer masks.

using engine::Vector3;

engine::Vector3 Utils::angleV3 = Vector3::zero;

namespace {

constexpr float kRad2Deg = 57.29578f;

const engine::StaticReset kReset([] { Utils::angleV3 = Vector3::zero; });

}  // namespace

Vector3 Utils::NormalizeAngle(const Vector3& eulerAngle) {
    // Adds or removes a single turn, so 350 becomes -10, but 730 only becomes 370.
    auto one = [](float a) {
        if (a > 180.0f) return a - 360.0f;
        if (a < -180.0f) return a + 360.0f;
        return a;
    };
    angleV3 = Vector3(one(eulerAngle.x), one(eulerAngle.y), one(eulerAngle.z));
    return angleV3;
}

float Utils::AngleSigned(const Vector3& v1, const Vector3& v2, const Vector3& n) {
    // Both arguments scale with the lengths of v1 and v2, so those need not be unit vectors. The
    // sign tells which way v1 turns to v2 about n.
    return std::atan2(Vector3::Dot(n, Vector3::Cross(v1, v2)), Vector3::Dot(v1, v2)) * kRad2Deg;
}

float Utils::GetHitAnale(const engine::Transform& senderTrans, const engine::Transform& selfTrans) {
    return GetHitAnale(senderTrans.forward(), selfTrans.forward());
}

float Utils::GetHitAnale(const Vector3& senderForward, const Vector3& selfForward) {
    const Vector3 a(senderForward.x, 0.0f, senderForward.z);
    const Vector3 b(selfForward.x, 0.0f, selfForward.z);
    const float denominator = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    float angle = 0.0f;
    // A forward that points straight up or down flattens to zero; the angle then stays 0 instead
    // of dividing by zero.
    if (denominator >= 1e-15f) {
        // Rounding can push the cosine just past 1, where acos would give NaN.
        angle = std::acos(std::clamp(Vector3::Dot(a, b) / denominator, -1.0f, 1.0f)) * kRad2Deg;
    }
    const float s = a.z * b.x - a.x * b.z;
    // The result is a fraction of a full turn. Sender +z and self +x give s = 1 and 90 / 360 =
    // 0.25; swapped, they give 0.75. Parallel directions have s = 0 and give 1, not 0.
    return (s > 0.0f ? angle : 360.0f - angle) / 360.0f;
}

bool Utils::InFOVAngle(const Vector3& checkPoint, const Vector3& selfPoint, const Vector3& selfEulerAngles,
                       float fieldOfView, float minDistance, float maxDistance) {
    const float dist = Vector3::Distance(checkPoint, selfPoint);
    if (dist < minDistance || dist > maxDistance) return false;
    const Vector3 look = engine::Quaternion::LookRotation(checkPoint - selfPoint).eulerAngles();
    // Raw differences can be nearly a turn off: 350 - 10 = 340 must count as -20. Only pitch and
    // yaw are tested below; roll is ignored.
    const Vector3 diff = NormalizeAngle(look - selfEulerAngles);
    const float half = fieldOfView / 2.0f;
    return diff.x >= -half && diff.x <= half && diff.y >= -half && diff.y <= half;
}

bool Utils::IsInLayerMask(const engine::SceneObject& obj, int32_t layerMask) {
    return IsInLayerMask(obj.layer(), layerMask);
}

bool Utils::IsInLayerMask(int32_t layer, int32_t layerMask) {
    // Layer 31 sets the sign bit, so the "> 0" test is never true for it.
    return (layerMask & (1 << (layer & 31))) > 0;
}

bool Utils::IsSelectLayerMask(int32_t bit, int32_t allSelect) {
    // Comparing with zero by inequality makes bit 31 count here, unlike in IsInLayerMask.
    return (allSelect & (1 << (bit & 31))) != 0;
}
