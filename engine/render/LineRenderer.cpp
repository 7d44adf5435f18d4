/*
 * Stores the points of lines and trails and answers queries about them. A line's points are set by
 * callers and converted to world space on request, while a trail collects its own in LateUpdate,
 * stamped with game time, from which AgeFraction derives their age. Indexed access goes through
 * one shared range check.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
void CheckIndex(int index, int count) {
    if (index < 0 || index >= count)
        throw OutOfRangeError("Index " + std::to_string(index) + " is outside the " + std::to_string(count) +
                              " points");
}
}  // namespace

void LineRenderer::set_positionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    CheckIndex(index, positionCount());
    positions_[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    CheckIndex(index, positionCount());
    return positions_[static_cast<std::size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const Vector3& p : positions_) out.push_back(transform()->TransformPoint(p));
    return out;
}

void TrailRenderer::Clear() {
    points_.clear();
}

Vector3 TrailRenderer::GetPosition(int index) const {
    CheckIndex(index, positionCount());
    return points_[static_cast<std::size_t>(index)].position;
}

// With time = 5, a point born at 2.0 and read at 3.25 gives 0.25. A time of zero or less counts as
// fully aged, avoiding the division.
float TrailRenderer::AgeFraction(int index) const {
    CheckIndex(index, positionCount());
    if (time <= 0) return 1.0f;
    const double age = Time::timeAsDouble() - points_[static_cast<std::size_t>(index)].born;
    return std::clamp(static_cast<float>(age / time), 0.0f, 1.0f);
}

void TrailRenderer::LateUpdate() {
    const double now = Time::timeAsDouble();
    // Expiry comes before the emitting test, so an existing trail still fades after emission
    // stops.
    std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
    if (!emitting) return;
    const Vector3 here = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

}  // namespace engine
