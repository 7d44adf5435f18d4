#pragma once
// A mark laid on a surface (a bullet hole, a scorch): a quad of `size` in the object's XY plane, facing
// back along its forward axis (place it on the surface with forward into the surface), drawn over the
// surface with its material's colour and texture, faded by fadeFactor.
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

class Decal : public Renderer {
public:
    const char* TypeName() const override { return "Decal"; }
    Vector2 size{0.2f, 0.2f};
    float fadeFactor = 1.0f;  // 0 invisible .. 1 full
};

}  // namespace engine
