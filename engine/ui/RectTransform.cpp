/*
 * Turns anchors, pivot and size into a rectangle, and converts between the stored local position
 * and the anchored position derived from it. Rectangles are computed on demand by walking up
 * through the parents with nothing cached, so widgets below see a new size at their next read.
 * Since only local positions are stored, changes of anchors or size go through one helper that
 * records anchored positions first and writes them back afterwards. Screen queries map the point
 * into the widget's local space and test it there.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/content/TemplateRects.h"
#include "engine/core/SceneObject.h"

namespace engine {

// The anchored position is read through its accessors, after the rectangle fields it depends on (the
// template reader writes it last).
ENGINE_REFLECT(RectTransform, ENGINE_BASE(engine::Transform, engine::Component),
               engine_reflect_builder.Field("anchorMin", &RectTransform::anchorMin_),
               engine_reflect_builder.Field("anchorMax", &RectTransform::anchorMax_),
               engine_reflect_builder.Field("pivot", &RectTransform::pivot_),
               engine_reflect_builder.Field("sizeDelta", &RectTransform::sizeDelta_),
               engine_reflect_builder.Property("anchoredPosition", &RectTransform::anchoredPosition,
                                               &RectTransform::set_anchoredPosition));

namespace {
// Templates build the objects of their "rect" blocks through this.
const bool kRectObjects = [] {
    // Runs during static initialisation; the constant exists only so that its initialiser makes
    // this call.
    TemplateRects::SetFactory([](const std::string& name, SceneObject* parent) {
        return SceneObject::CreateWith<RectTransform>(name, parent);
    });
    return true;
}();
}  // namespace

Rect RectTransform::parentRect() const {
    // A root has a null parent, for which the cast also gives null, so it gets the empty rectangle
    // too.
    if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return Rect::zero;
}

// With a parent 200 wide, anchors at 0.25 and 0.75 and a sizeDelta of 20, the width is 200 * 0.5 +
// 20 = 120; a pivot of 0.5 then puts the left edge at -60. Equal anchors make the size independent
// of the parent.
Rect RectTransform::rect() const {
    const Rect pr = parentRect();
    const float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return Rect(-pivot_.x * w, -pivot_.y * h, w, h);
}

// The result is in the parent's local space, the same space as localPosition, so the two can be
// subtracted. It depends on the parent's rectangle and on this widget's anchors and pivot, and
// moves when one of them changes.
Vector2 RectTransform::AnchorReference() const {
    const Rect pr = parentRect();
    const Vector2 a(anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                    anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y);
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 lp = localPosition();
    const Vector2 ref = AnchorReference();
    return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::set_anchoredPosition(const Vector2& v) {
    const Vector2 ref = AnchorReference();
    set_localPosition(Vector3(ref.x + v.x, ref.y + v.y, localPosition().z));
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::set_anchoredPosition3D(const Vector3& v) {
    set_anchoredPosition(Vector2(v.x, v.y));
    // Read again after the call above, so that the new x and y survive while z is replaced.
    Vector3 lp = localPosition();
    lp.z = v.z;
    set_localPosition(lp);
}

// A child anchored to the right edge of a centred parent has its reference at 100 when the parent
// is 200 wide and at 150 when it is 300 wide. With an anchored x of -10 its local x must go from
// 90 to 140, which the write-back does. The raw pointers are held across the change, so it must
// not destroy objects below.
void RectTransform::ChangeKeepingChildren(const std::function<void()>& change) {
    // Snapshot the anchored positions below, apply, then restore top-down (parents' rectangles first).
    std::vector<std::pair<RectTransform*, Vector2>> below;
    std::function<void(const Transform*)> collect = [&](const Transform* t) {
        for (Transform* c : t->Children()) {
            if (auto* rt = dynamic_cast<RectTransform*>(c)) below.emplace_back(rt, rt->anchoredPosition());
            // Goes on through children that are not RectTransforms, since widgets may sit below
            // them.
            collect(c);
        }
    };
    // Must be read before the change, because the new anchors would give a different reference
    // point.
    const Vector2 own = anchoredPosition();
    collect(this);
    change();
    set_anchoredPosition(own);
    for (auto& [rt, pos] : below) rt->set_anchoredPosition(pos);
}

void RectTransform::set_anchorMin(const Vector2& v) {
    ChangeKeepingChildren([&] { anchorMin_ = v; });
}
void RectTransform::set_anchorMax(const Vector2& v) {
    ChangeKeepingChildren([&] { anchorMax_ = v; });
}
void RectTransform::set_sizeDelta(const Vector2& v) {
    ChangeKeepingChildren([&] { sizeDelta_ = v; });
}

void RectTransform::set_pivot(const Vector2& v) {
    // The rectangle stays put: the pivot's local position moves by the pivot change times the size.
    const Rect r = rect();
    // For a width of 100 and a pivot going from 0.5 to 0, d.x is -50: the position moves left by
    // 50 while the local left edge goes from -50 to 0, so the edge stays in place.
    const Vector2 d((v.x - pivot_.x) * r.width, (v.y - pivot_.y) * r.height);
    std::vector<std::pair<Transform*, Vector3>> children;
    // Children are positioned relative to the pivot and would be carried along with it, so their
    // world positions are saved here and restored last.
    for (Transform* c : Children()) children.emplace_back(c, c->position());
    pivot_ = v;
    Vector3 lp = localPosition();
    lp.x += d.x;
    lp.y += d.y;
    set_localPosition(lp);
    for (auto& [c, world] : children) c->set_position(world);
}

// With an anchored x of 10, a sizeDelta of 100 and a pivot of 0.5, the offsets are -40 and 60;
// their difference is always sizeDelta.
Vector2 RectTransform::offsetMin() const {
    const Vector2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1.0f - pivot_.x), ap.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

// Moves one corner and leaves offsetMax alone. From offsets -40 and 60 with a centred pivot,
// setting -20 gives d = 20, a sizeDelta of 80 and an anchored x of 20, so the upper offset is
// still 20 + 40 = 60.
void RectTransform::set_offsetMin(const Vector2& v) {
    const Vector2 d = v - offsetMin();
    const Vector2 ap = anchoredPosition();
    set_sizeDelta(sizeDelta_ - d);
    set_anchoredPosition(Vector2(ap.x + d.x * (1.0f - pivot_.x), ap.y + d.y * (1.0f - pivot_.y)));
}

void RectTransform::set_offsetMax(const Vector2& v) {
    const Vector2 d = v - offsetMax();
    const Vector2 ap = anchoredPosition();
    set_sizeDelta(sizeDelta_ + d);
    // The pivot shifts by its own fraction of the growth, which leaves offsetMin unchanged.
    set_anchoredPosition(Vector2(ap.x + d.x * pivot_.x, ap.y + d.y * pivot_.y));
}

// Solves the size formula of rect() for sizeDelta: a size of 150 across a full span of 200 stores
// -50. An axis other than 0 is taken as vertical.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect pr = parentRect();
    Vector2 sd = sizeDelta_;
    if (axis == 0)
        sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    set_sizeDelta(sd);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    for (auto& p : c) p = TransformPoint(p);
    return c;
}

Rect RectTransform::worldRect() const {
    const auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Under rotation a different corner can be the extreme one, so all four are compared.
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint, const Camera*,
                                                              Vector2& localPoint) {
    // Screen space: the screen point is a world point on the canvas plane.
    const Vector3 local =
        rect.InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, rect.position().z));
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect.rect();
    // The test is made in local space, so a rotated or scaled widget is hit by its real shape and
    // not by its world bounds.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
