/*
 * Tests points and rectangles against a rectangle, first flipping negative sizes when asked;
 * without that, a negative width or height contains no point.
 */
#include "engine/math/Rect.h"

namespace engine {

namespace {
// Moves the corner so the covered area stays put: x 10, width -4 becomes x 6, width 4.
Rect Normalised(const Rect& r) {
    Rect n = r;
    if (n.width < 0) {
        n.x += n.width;
        n.width = -n.width;
    }
    if (n.height < 0) {
        n.y += n.height;
        n.height = -n.height;
    }
    return n;
}
}  // namespace

bool Rect::Contains(const Vector2& p, bool allowInverse) const {
    const Rect r = allowInverse ? Normalised(*this) : *this;
    return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    const Rect a = allowInverse ? Normalised(*this) : *this;
    const Rect b = allowInverse ? Normalised(other) : other;
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

}  // namespace engine
