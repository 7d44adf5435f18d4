#pragma once
// The physics and navigation components by name, for templates and scenes:
//
//   { "type": "CapsuleCollider", "fields": { "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8 } },
//   { "type": "Rigidbody", "fields": { "isKinematic": true, "constraints": "FreezeRotation" } },
//   { "type": "NavMeshAgent", "fields": { "speed": 3, "stoppingDistance": 0.2 } }
//
// Registration runs in every translation unit that includes this header (as for any registered type), so
// code that loads content holding these components includes it; the scene loader and the content check do.
// Values kept behind setters (collider shapes, body settings) are read through those setters, so a shape
// is rebuilt and clamped exactly as when code sets it. Mesh colliders are level geometry (see Scene.h) and
// are not offered here.
#include "engine/content/Reflect.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange);
ENGINE_ENUM(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
            FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll);

ENGINE_REFLECT(Collider, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_PROPERTY(isTrigger));
ENGINE_REFLECT(BoxCollider, ENGINE_BASE(engine::Collider, engine::Behaviour, engine::Component),
               ENGINE_PROPERTY(center), ENGINE_PROPERTY(size));
ENGINE_REFLECT(SphereCollider, ENGINE_BASE(engine::Collider, engine::Behaviour, engine::Component),
               ENGINE_PROPERTY(center), ENGINE_PROPERTY(radius));
ENGINE_REFLECT(CapsuleCollider, ENGINE_BASE(engine::Collider, engine::Behaviour, engine::Component),
               ENGINE_PROPERTY(center), ENGINE_PROPERTY(radius), ENGINE_PROPERTY(height),
               ENGINE_PROPERTY(direction));
ENGINE_REFLECT(CharacterController, ENGINE_BASE(engine::Collider, engine::Behaviour, engine::Component),
               ENGINE_PROPERTY(center), ENGINE_PROPERTY(radius), ENGINE_PROPERTY(height),
               ENGINE_PROPERTY(stepOffset), ENGINE_PROPERTY(slopeLimit), ENGINE_PROPERTY(skinWidth),
               ENGINE_PROPERTY(minMoveDistance));
ENGINE_REFLECT(Rigidbody, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_PROPERTY(mass),
               ENGINE_PROPERTY(isKinematic), ENGINE_PROPERTY(useGravity), ENGINE_PROPERTY(drag),
               ENGINE_PROPERTY(angularDrag), ENGINE_PROPERTY(constraints));
ENGINE_REFLECT(NavMeshAgent, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(speed, angularSpeed, acceleration, stoppingDistance, autoBraking, radius, height,
                             baseOffset, updatePosition, updateRotation, areaMask));

}  // namespace engine
