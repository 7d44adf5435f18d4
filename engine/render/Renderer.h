#pragma once
// What makes an object visible. A renderer draws while it is enabled and its object active; the window
// back end draws every such renderer each frame for each camera whose culling mask holds the object's
// layer. Renderers hold shared materials: `material()` gives a renderer its own copy on first use, so
// changing it leaves the others alone, while `sharedMaterial` changes every holder.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Sprite;
class Transform;

class Renderer : public Behaviour {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    int sortingOrder = 0;

    std::shared_ptr<Material> sharedMaterial() const;
    void set_sharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of its first material (made from the shared one, or fresh).
    std::shared_ptr<Material> material();
    bool isVisible() const { return isActiveAndEnabled(); }

    // Every enabled renderer of the current runtime, in the order they were enabled.
    static const std::vector<Renderer*>& All();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool ownMaterial_ = false;
};

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    const char* TypeName() const override { return "MeshFilter"; }
    std::shared_ptr<Mesh> sharedMesh;
};

class MeshRenderer : public Renderer {
public:
    const char* TypeName() const override { return "MeshRenderer"; }
};

// A sprite drawn as a quad in the world, its size the sprite's pixels / pixelsPerUnit, about its pivot.
class SpriteRenderer : public Renderer {
public:
    const char* TypeName() const override { return "SpriteRenderer"; }
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;
};

// The object's local-to-world matrix (translate, rotate, scale down the hierarchy).
Matrix4x4 LocalToWorldMatrix(const Transform& t);

// Adds a primitive to an object: a MeshFilter with the mesh and a MeshRenderer with a fresh "Lit"
// material of the colour.
MeshRenderer* AddPrimitive(SceneObject& obj, PrimitiveType type, const Color& color = Color::white);

}  // namespace engine
