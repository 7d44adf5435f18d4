/*
 * Builds one combined mesh from the mesh filters under an object and puts it on that object. All
 * reading of the source meshes comes first, then the result is attached, and the sources are
 * hidden or destroyed last. Merge a group once: in hide mode the children keep their filters, so a
 * second call would add them to the already merged mesh.
 */
#include "bots/level/MergeChildrenMesh.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

void MergeChildrenMesh::TirggerMerge() {
    const std::vector<engine::MeshFilter*> filters = GetComponentsInChildren<engine::MeshFilter>();
    if (filters.empty()) return;
    // May be null when the last filter has no renderer; the object's tag and material then stay as
    // they are.
    engine::MeshRenderer* reference = filters.back()->GetComponent<engine::MeshRenderer>();
    const engine::Matrix4x4 worldToLocal = engine::LocalToWorldMatrix(*transform()).inverse();
    std::vector<engine::CombineInstance> pieces;
    pieces.reserve(filters.size());
    for (engine::MeshFilter* f : filters) {
        engine::CombineInstance piece;
        piece.mesh = f->sharedMesh;
        // Takes a vertex from the piece's space to world and then into this object's space, so the
        // merged mesh stays in place when drawn here.
        piece.transform = worldToLocal * engine::LocalToWorldMatrix(*f->transform());
        pieces.push_back(piece);
    }
    std::shared_ptr<engine::Mesh> merged = engine::CombineMeshes(pieces, true);
    merged->set_name(gameObject()->name());
    engine::SceneObject* self = gameObject();
    auto* filter = self->GetComponent<engine::MeshFilter>();
    if (filter == nullptr) filter = self->AddComponent<engine::MeshFilter>();
    auto* renderer = self->GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) renderer = self->AddComponent<engine::MeshRenderer>();
    if (reference != nullptr) {
        self->set_tag(reference->gameObject()->tag());
        renderer->set_sharedMaterial(reference->sharedMaterial());
    }
    filter->sharedMesh = merged;
    if (mergeType == MergeChildType::HideMeshRender) {
        for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(true))
            if (r != renderer) r->set_enabled(false);
    } else {
        const std::vector<engine::Transform*> children = transform()->Children();
        for (engine::Transform* child : children) engine::Destroy(child->gameObject());
    }
}
