/*
 * Keeps count of who uses a patrol point through weak references, without duplicates. AddVisitor
 * does not check for room, so callers ask IsFree first.
 */
#include "bots/framework/vWaypoint.h"

#include <algorithm>

#include "engine/core/Transform.h"

bool vPointRunTime::IsFree() {
    // With maxVisitors 1, a list holding one vanished visitor shrinks to 0 and the point is free
    // again.
    std::erase_if(visitors, [](const engine::Weak<engine::Transform>& v) { return !v; });
    return static_cast<int32_t>(visitors.size()) < maxVisitors;
}

bool vPointRunTime::HasVisitor(const engine::Transform* t) const {
    return std::any_of(visitors.begin(), visitors.end(),
                       [t](const engine::Weak<engine::Transform>& v) { return v.Get() == t; });
}

void vPointRunTime::AddVisitor(engine::Transform* t) {
    if (t != nullptr && !HasVisitor(t)) visitors.emplace_back(t);
}

void vPointRunTime::RemoveVisitor(const engine::Transform* t) {
    std::erase_if(visitors, [t](const engine::Weak<engine::Transform>& v) { return !v || v.Get() == t; });
}
