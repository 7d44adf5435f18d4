#pragma once
// Small components of effect, prop and character templates:
//
//   FxAddForce          pushes the rigid bodies of its children each time its pooled effect is shown, and
//                       stops and sleeps them when it is hidden. The push is applied at the first physics
//                       step after the effect is shown: when the effect's object is activated, its
//                       children's bodies join the physics world only after its own enable hook.
//   HitDamageParticle   a spark on a damageable prop at the height of each hit that deals damage.
//   ImmortalEffect      tints a material back and forth between two colours while a character is immortal.
//   UpdateShadowHandle  gives its renderer a copy of a material and drives the immortal tint on it.
//   LookAtCamera        a billboard turning about the vertical toward the main camera at the physics step.
//   PathIndication      a row of particle arrows tracing the corners of a path.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/PhysicsComponents.h"

struct vDamage;

class FxAddForce : public engine::Behaviour {
public:
    engine::ForceMode forceType = engine::ForceMode::Impulse;
    float forceValue = 0.0f;
    engine::Vector3 forceDir;
    std::vector<engine::Weak<engine::Rigidbody>> rigs;
    bool pushPending = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
};
ENGINE_REFLECT(FxAddForce, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(forceType, forceValue, forceDir));

class HitDamageParticle : public engine::Behaviour {
public:
    std::shared_ptr<const engine::Template> defaultFx;
    engine::Vector3 tempV3;
    engine::Weak<engine::Transform> cacheTrans;

    void Start() override;
    void OnDestroy() override;
    void OnReceiveDamage(vDamage& damage);

private:
    engine::Routine SubscribeAtEndOfFrame();
    bool subscribed_ = false;
};
ENGINE_REFLECT(HitDamageParticle, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(defaultFx));

class ImmortalEffect : public engine::Behaviour {
public:
    std::string surfaceName = "_BaseColor";
    // Seconds of one fade.
    float immortalDuration = 0.5f;
    engine::Color defaultColor = engine::Color::white;
    engine::Color balckColor = engine::Color::black;
    bool immortalAble = false;
    float immortalDt = 0.0f;
    bool fadeIn = true;
    std::shared_ptr<engine::Material> updateMat;
    engine::Color currentColor = engine::Color::white;

    // Drives `mat`: blinking off, the colour at defaultColor.
    void Init(std::shared_ptr<engine::Material> mat);
    // Blinking on or off, restarting from defaultColor.
    void SetImmortal(bool able);

    void LateUpdate() override;

private:
    void Write(const engine::Color& c);
};
ENGINE_REFLECT(ImmortalEffect, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(surfaceName, immortalDuration, defaultColor, balckColor));

class UpdateShadowHandle : public engine::Behaviour {
public:
    std::shared_ptr<const engine::Material> targetMat;
    engine::Weak<engine::Renderer> renderMesh;
    engine::Weak<ImmortalEffect> immortalEff;
    engine::Weak<engine::Transform> cacheTrans;
    std::shared_ptr<engine::Material> updateMat;

    void Start() override;
    void SetImmortal(bool able);
};
ENGINE_REFLECT(UpdateShadowHandle, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(targetMat, renderMesh, immortalEff));

class LookAtCamera : public engine::Behaviour {
public:
    // Kept for the templates; it changes nothing.
    float height = 1.0f;
    bool useSmothRotation = true;
    bool justY = false;
    engine::Weak<engine::Camera> cameraMain;
    engine::Weak<engine::Transform> cacheTrans;
    engine::Weak<engine::Transform> cameraTrans;
    engine::Vector3 cacheV3;
    bool updateAble = false;

    void Start() override;
    void FixedUpdate() override;
};
ENGINE_REFLECT(LookAtCamera, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(height, useSmothRotation, justY));

class PathIndication : public engine::Behaviour {
public:
    int arrowMax = 4;
    std::shared_ptr<const engine::Template> arrowPrefab;
    std::vector<engine::Weak<engine::ParticleSystem>> fxs;

    // Takes arrowMax arrows from the pool.
    void InitPath();
    void ReleasePath();
    // Arrow i traces corner i to corner i + 1 when that segment exists, else it is stopped.
    void UpdatePath(const std::vector<engine::Vector3>& corners);
    // Places the arrow at `start` facing `end`; segments of 0.5 or more play with a lifetime that carries a
    // particle exactly to the end.
    void SetFxParam(engine::ParticleSystem* fx, const engine::Vector3& start, const engine::Vector3& end);
};
ENGINE_REFLECT(PathIndication, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(arrowMax, arrowPrefab), ENGINE_METHODS(InitPath, ReleasePath));
