/*
 * Keeps the list of enabled renderers, manages their first material, composes world matrices and
 * sets up primitive objects. OnEnable and OnDisable maintain one list, which All hands out by
 * reference. Both material accessors work on the first slot of sharedMaterials, and ownMaterial_
 * records whether material() has already put a private copy there.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/base/StaticReset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderComponents.h"

namespace engine {

namespace {
std::vector<Renderer*>& Enabled() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
StaticReset gReset([] { Enabled().clear(); });
}  // namespace

// This is the live list: enabling or disabling a renderer while iterating over it invalidates the
// iterators.
const std::vector<Renderer*>& Renderer::All() {
    return Enabled();
}

void Renderer::OnEnable() {
    Enabled().push_back(this);
}

void Renderer::OnDisable() {
    std::erase(Enabled(), this);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials[0];
}

void Renderer::set_sharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials[0] = std::move(m);
    // The slot may now hold a material others use, so the next material() call copies again.
    ownMaterial_ = false;
}

std::shared_ptr<Material> Renderer::material() {
    if (!ownMaterial_) {
        auto copy = sharedMaterial() ? Material::Copy(*sharedMaterial()) : Material::Create("Default");
        if (sharedMaterials.empty())
            sharedMaterials.push_back(copy);
        else
            sharedMaterials[0] = copy;
        ownMaterial_ = true;
    }
    return sharedMaterials[0];
}

Matrix4x4 LocalToWorldMatrix(const Transform& t) {
    Matrix4x4 m = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    // Each ancestor multiplies on the left, so the object's own transform applies first and the
    // root's last.
    for (const Transform* p = t.parent(); p != nullptr; p = p->parent())
        m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
}

MeshRenderer* AddPrimitive(SceneObject& obj, PrimitiveType type, const Color& color) {
    obj.AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(type);
    auto* r = obj.AddComponent<MeshRenderer>();
    auto m = Material::Create("Default");
    m->set_color(color);
    r->set_sharedMaterial(m);
    return r;
}

}  // namespace engine
