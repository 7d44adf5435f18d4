#pragma once
// Conversions between our math types and Bullet's, for the physics sources.
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/internal/Bullet.h"

namespace engine::detail {

inline btVector3 Bt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion Bt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 Ev(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion Eq(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace engine::detail
