#pragma once
// Lines and trails: strips of quads facing the camera along a list of points, with a width and a colour
// that run from the start to the end of the strip.
//
// A trail records its object's position each LateUpdate while emitting, once the object has moved
// `minVertexDistance` from the last point, and drops points older than `time` seconds of game time;
// Clear forgets them all at once (a pooled grenade or bullet reused elsewhere).
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    const char* TypeName() const override { return "LineRenderer"; }
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white;
    Color endColor = Color::white;
    bool useWorldSpace = true;  // else the points are in the object's local space
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin or drops the last points.
    void set_positionCount(int count);
    // Throws OutOfRangeError for an index outside 0..positionCount()-1.
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
    // The points in world space.
    std::vector<Vector3> WorldPositions() const;

private:
    std::vector<Vector3> positions_;
};

class TrailRenderer : public Renderer {
public:
    const char* TypeName() const override { return "TrailRenderer"; }
    float time = 5.0f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color startColor = Color::white;
    Color endColor = Color(1, 1, 1, 0);
    bool emitting = true;

    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first. Throws OutOfRangeError for an index outside 0..positionCount()-1.
    Vector3 GetPosition(int index) const;
    // 0 for the newest point, 1 for one `time` old.
    float AgeFraction(int index) const;

    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        double born;
    };
    std::vector<Point> points_;
};

}  // namespace engine
