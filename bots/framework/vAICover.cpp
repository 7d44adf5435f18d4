/*
 * Keeps a shared list of the enabled cover points and takes a character through using one. The
 * search reads that list, and a claim is held on both sides, as the point's occupant and as the
 * character's coverPoint. UpdateCover is one step, to be called repeatedly: claim a point, run to
 * it, then crouch and face outward. Exit or OnDisable ends the use and frees the claim.
 */
#include "bots/framework/vAICover.h"

#include <algorithm>
#include <limits>

#include "bots/framework/vControlAI.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Transform.h"

namespace {
std::vector<vAICoverPoint*>& Points() {
    static std::vector<vAICoverPoint*> points;
    return points;
}
const engine::StaticReset kResetPoints([] { Points().clear(); });
}  // namespace

void vAICoverPoint::OnEnable() {
    Points().push_back(this);
}

void vAICoverPoint::OnDisable() {
    std::erase(Points(), this);
    occupant.Reset();
}

const std::vector<vAICoverPoint*>& vAICoverPoint::All() {
    return Points();
}

vAICoverPoint* vAICover::FindPoint(const vControlAI& ai) const {
    const engine::Vector3 self = ai.transform()->position();
    vAICoverPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (vAICoverPoint* p : vAICoverPoint::All()) {
        if (!p->isFree()) continue;
        const engine::Vector3 at = p->transform()->position();
        const float d = engine::Vector3::Distance(self, at);
        if (d > maxSearchDistance || d >= bestDistance) continue;
        // The threat must lie on the side the point faces. With forward (0, 0, 1), a target 4
        // ahead and 3 aside gives a dot of 4 and the point stays; 4 behind gives -4 and it is
        // skipped.
        if (ai.hasTarget()) {
            engine::Vector3 toThreat = ai.currentTarget.lastTargetPosition - at;
            toThreat.y = 0.0f;
            if (engine::Vector3::Dot(p->transform()->forward(), toThreat) <= 0.0f) continue;
        }
        best = p;
        bestDistance = d;
    }
    return best;
}

void vAICover::UpdateCover(vControlAI& ai, vAIMovementSpeed speed) {
    vAICoverPoint* point = coverPoint.Get();
    if (point != nullptr && !point->isActiveAndEnabled()) point = nullptr;
    if (point == nullptr) {
        inCover_ = false;
        point = FindPoint(ai);
        if (point == nullptr) return;
        point->occupant = ai.transform();
        coverPoint = point;
    }
    engine::Vector3 to = point->transform()->position() - ai.transform()->position();
    to.y = 0.0f;
    if (to.magnitude() > reachDistance) {
        inCover_ = false;
        ai.isCrouching = false;
        ai.MoveTo(point->transform()->position(), speed);
        return;
    }
    // Runs once per arrival; being pushed beyond reachDistance clears inCover_, so the next
    // arrival stops and crouches again.
    if (!inCover_) {
        inCover_ = true;
        ai.Stop();
        ai.isCrouching = true;
    }
    ai.RotateTo(point->transform()->forward());
}

void vAICover::Exit(vControlAI& ai) {
    // A disabled point drops its occupant and may since have been claimed by another character,
    // whose claim must survive.
    if (vAICoverPoint* point = coverPoint.Get(); point != nullptr && point->occupant.Get() == ai.transform())
        point->occupant.Reset();
    coverPoint.Reset();
    if (inCover_) ai.isCrouching = false;
    inCover_ = false;
}

void vAICover::OnDisable() {
    if (vAICoverPoint* point = coverPoint.Get(); point != nullptr && point->occupant.Get() == transform())
        point->occupant.Reset();
    coverPoint.Reset();
    inCover_ = false;
}
