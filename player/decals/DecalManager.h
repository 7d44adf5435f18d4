#pragma once
// Places the pooled impact effect and bullet-hole or slash decal of a surface where a shot or a knife swing
// meets level geometry, chosen by the surface's tag (the catalogue's decal records). Only surfaces on the
// layers of `layermask` (layer 0, the level) take them: bots, the player and props on other layers get
// none. A request is confirmed with a short cast onto the surface, so a point at the very edge of a thin
// object is dropped rather than marking the air. Persistent manager, made on first use.
#include <cstdint>

#include "core/singleton/PersistentSingleton.h"
#include "data/config/ConfigEnums.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

class DecalManager : public PersistentSingleton<DecalManager> {
public:
    static constexpr const char* kTypeName = "DecalManager";

    std::int32_t layermask = 1;
    engine::RaycastHit hit;
    engine::Ray ray;

    // Physical bullets: the hit's object, point and normal.
    virtual void CreateDecal(const engine::RaycastHit& rayHit);
    // Hit-scan shots.
    virtual void CreateDecal(engine::SceneObject* target, const engine::Vector3& position,
                             const engine::Vector3& normal);
    // Knife swings: a slash decal along `forward` within the weapon's reach, turned with the player's heading
    // on surfaces that are not vertical.
    void CreateMeleeDecal(const engine::Vector3& origin, const engine::Vector3& forward,
                          FPSMeleeWeaponType type, bool thump);

    void Awake() override;
};
