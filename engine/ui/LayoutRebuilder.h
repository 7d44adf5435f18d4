#pragma once
// Applies the layouts: fitters bottom-up, then groups top-down (see LayoutGroup.h).

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Applies the fitters and groups at and below `root` now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Every active root in the world (the per-frame pass).
    static void RebuildAll();
};

}  // namespace engine
