#pragma once
// Static obstacles of one merge group drawn as one mesh. TirggerMerge combines every mesh filter below the
// merge object (its own included) into one mesh in the merge object's space, drawn by the merge object with
// the material of the last renderer found; then either hides every other mesh renderer below it (the
// obstacles and their colliders stay, so shots still hit them) or destroys its children. A group's
// obstacles must therefore share one material. The window renderer casts no shadows and uses no reflection
// probes, so the merged renderer has none to switch off.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "flow/level/LevelKit.h"

ENGINE_ENUM(MergeChildType, Destroy, HideMeshRender);

class MergeChildrenMesh : public engine::Behaviour, public IMergeChildrenMesh {
public:
    // Kept for templates: merging waits for the level builder's call.
    bool autoMerge = true;

    void TirggerMerge() override;
};
ENGINE_REFLECT(MergeChildrenMesh, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(autoMerge, mergeType), ENGINE_METHODS(TirggerMerge));
