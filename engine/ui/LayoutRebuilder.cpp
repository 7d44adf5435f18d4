/*
 * Runs layout in two phases: Collect walks the hierarchy and lists enabled fitters and groups with
 * their depth, then Apply sorts and runs them. All fitters finish before the first group arranges,
 * so groups read sizes that are already fitted. The per-frame pass and the immediate rebuild share
 * both steps and differ in their starting objects and in where the lists live.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Borrows the component pointer without owning it; depth counts from the object where the walk
// began.
struct Found {
    int depth;
    Behaviour* b;
};

void Collect(SceneObject* o, int depth, std::vector<Found>& fitters, std::vector<Found>& groups) {
    // An inactive object ends the walk here, so its whole subtree is left out.
    if (!o->activeInHierarchy()) return;
    for (const auto& c : o->Components()) {
        if (c->IsDestroyed()) continue;
        if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get()); f != nullptr && f->enabled())
            fitters.push_back({depth, f});
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g != nullptr && g->enabled())
            groups.push_back({depth, g});
    }
    for (Transform* t : o->transform()->Children()) Collect(t->gameObject(), depth + 1, fitters, groups);
}

void Apply(std::vector<Found>& fitters, std::vector<Found>& groups) {
    std::stable_sort(fitters.begin(), fitters.end(),
                     [](const Found& a, const Found& b) { return a.depth > b.depth; });
    // Parents go first because Arrange may resize a child that is itself a group, which must then
    // arrange within its new rectangle. The stable sort keeps hierarchy order among equal depths.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Found& a, const Found& b) { return a.depth < b.depth; });
    for (const Found& f : fitters)
        World::Guarded(*f.b, "layout", [&] { static_cast<ContentSizeFitter*>(f.b)->Fit(); });
    for (const Found& g : groups)
        World::Guarded(*g.b, "layout", [&] { static_cast<LayoutGroup*>(g.b)->Arrange(); });
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root == nullptr) return;
    // Local lists, so a rebuild requested during RebuildAll does not disturb the static ones it is
    // iterating.
    std::vector<Found> fitters, groups;
    Collect(root->gameObject(), 0, fitters, groups);
    Apply(fitters, groups);
}

void LayoutRebuilder::RebuildAll() {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return;
    // Kept between frames: the pass runs every frame and should allocate nothing once warm.
    static std::vector<SceneObject*> roots;
    static std::vector<Found> fitters, groups;
    rt->world().RootObjects(roots);
    fitters.clear();
    groups.clear();
    for (SceneObject* root : roots) Collect(root, 0, fitters, groups);
    if (fitters.empty() && groups.empty()) return;
    Apply(fitters, groups);
}

}  // namespace engine
