/*
 * Bullets and knife swings follow the same path: find the decal record for a tag, cast against the
 * level for the exact point and normal, then let SpawnTimed place pooled copies facing along that
 * normal. Bullets use the tag of the surface, knives a tag from the weapon's item. A missing
 * record or a failed cast ends the request. The member `hit` is overwritten by each cast, so its
 * values hold only for the current request.
 */
#include "player/decals/DecalManager.h"

#include "battle/data/BattleData.h"
#include "core/pool/DelayReleaseObj.h"
#include "core/pool/PoolManager.h"
#include "data/global/AssetsData.h"
#include "data/global/Global.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "player/decals/ImpactManager.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

// A pooled copy of the template at the pose, returned to its pool after its own delay.
SceneObject* SpawnTimed(const TemplateLink& link, const Vector3& position, const Quaternion& rotation,
                        bool resetParent) {
    auto prefab = link.Get();
    if (!prefab) return nullptr;
    SceneObject* copy = PoolManager::SpawnObject(prefab, position, rotation);
    if (copy == nullptr) return nullptr;
    // A copy without a DelayReleaseObj is still returned to the caller, but nothing here schedules
    // its release.
    if (auto* release = copy->GetComponent<DelayReleaseObj>()) release->DelayRelease(resetParent);
    return copy;
}

}  // namespace

void DecalManager::Awake() {
    layermask = 1 << 0;
}

void DecalManager::CreateDecal(const engine::RaycastHit& rayHit) {
    CreateDecal(rayHit.gameObject, rayHit.point, rayHit.normal);
}

void DecalManager::CreateDecal(SceneObject* target, const Vector3& position, const Vector3& normal) {
    // Masking with 31 keeps the shift within 32 bits. With a mask of 1, layer 0 passes and layer 8
    // is dropped.
    if (target == nullptr || ((layermask >> (target->layer() & 31)) & 1) == 0) return;
    const PreCreatedDecalObjects* record = AssetsData::GetDecalEff(target->tag());
    if (record == nullptr) return;
    // The cast starts 0.1 in front of the surface, since one starting on or inside a collider can
    // miss it, and runs back for up to 1 unit. If it meets another object first, nothing is
    // placed.
    if (!engine::Physics::SphereCast(position + normal * 0.1f, 0.0001f, -normal, hit, 1.0f, layermask) ||
        hit.gameObject != target)
        return;
    const Quaternion rotation = Quaternion::LookRotation(hit.normal, Vector3::up);
    if (SceneObject* effect = SpawnTimed(record->hitFxPrefab, hit.point, rotation, false)) {
        // A pooled effect may have played before, so it is started explicitly on each use.
        if (auto* impact = effect->GetComponent<ImpactManager>()) impact->Play();
    }
    SpawnTimed(record->decalFxPrefab, hit.point, rotation, true);
}

void DecalManager::CreateMeleeDecal(const Vector3& origin, const Vector3& forward, FPSMeleeWeaponType type,
                                    bool thump) {
    const MeleeWeaponItem* item = Global::GetWeaponCfg(type);
    if (item == nullptr) return;
    // `thump` selects the second set of tag, angle and scale, so the two kinds of swing can leave
    // different marks.
    const std::string& tag = thump ? item->decalTag2 : item->decalTag1;
    const float angle = thump ? item->decalEAngle2 : item->decalEAngle1;
    const Vector3 scale = thump ? item->decalScale2 : item->decalScale1;
    const PreCreatedDecalObjects* record = AssetsData::GetDecalEff(tag);
    if (record == nullptr || record->decalFxPrefab.empty()) return;
    ray.origin = origin;
    ray.direction = forward.normalized();
    if (!engine::Physics::Raycast(origin, forward, hit, item->attackDistance, layermask)) return;
    SceneObject* decal =
        SpawnTimed(record->decalFxPrefab, hit.point, Quaternion::LookRotation(hit.normal, Vector3::up), true);
    if (decal == nullptr) return;
    engine::Transform* t = decal->transform();
    // Scale and roll are written on each use because a pooled decal may still carry those of an
    // earlier swing.
    t->set_localScale(scale);
    const Vector3 euler = t->localEulerAngles();
    float roll = angle;
    // Facing along a wall's horizontal normal gives an x angle of 0, so the roll is just `angle`.
    // On a floor x is not 0 and the heading is added: 30 with a GlobalRotate of 45 gives 75.
    if (euler.x != 0.0f) roll += BattleData::Player.GlobalRotate;
    t->set_localEulerAngles(Vector3(euler.x, euler.y, roll));
}
