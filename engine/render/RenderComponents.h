#pragma once
// The render components by name, for templates and scenes:
//
//   { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/UI/Dot", "color": [1, 0, 0, 1] } },
//   { "type": "MeshFilter", "fields": { "sharedMesh": "Meshes/Cube" } },   (a ".mesh.json" primitive)
//   { "type": "MeshRenderer", "fields": { "sharedMaterials": ["Materials/Gun"] } },
//   { "type": "ParticleSystem", "fields": { "playOnAwake": false, "startLifetime": 0.1 } },
//   { "type": "TrailRenderer", "fields": { "time": 0.4, "startWidth": 0.05 } },
//   { "type": "Light", "fields": { "color": [1, 1, 1, 1], "intensity": 1.2 } }   (a directional light)
//
// Registration runs in every translation unit that includes this header; the engine's renderer includes
// it, so every program that draws can load content naming them. Sprites and materials are content paths.
#include "engine/content/Reflect.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

ENGINE_REFLECT(Renderer, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(sharedMaterials, sortingOrder));
ENGINE_REFLECT(MeshRenderer, ENGINE_BASE(engine::Renderer, engine::Behaviour, engine::Component));
ENGINE_REFLECT(MeshFilter, ENGINE_BASE(engine::Component), ENGINE_FIELDS(sharedMesh));
ENGINE_REFLECT(SpriteRenderer, ENGINE_BASE(engine::Renderer, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(sprite, color, flipX, flipY));
ENGINE_REFLECT(TrailRenderer, ENGINE_BASE(engine::Renderer, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(time, minVertexDistance, startWidth, endWidth, startColor, endColor, emitting));
ENGINE_REFLECT(Light, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(color, intensity, range, spotAngle));
ENGINE_REFLECT(ParticleSystem, ENGINE_BASE(engine::Renderer, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(duration, loop, playOnAwake, startLifetime, startSpeed, startSize, startColor,
                             gravityModifier, rateOverTime, coneAngle, maxParticles, randomSeed));

}  // namespace engine
