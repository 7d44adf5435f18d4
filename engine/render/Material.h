#pragma once
// A material: a shader name and properties by name (colours, floats, textures with their offset and
// scale). Renderers share a material until one asks for its own copy (Renderer::material()). The main
// colour is "_BaseColor" and the main texture "_BaseMap"; `color` and `mainTexture` read and write them.
// Reading a property that was never set gives the default (white, 0, no texture, offset 0, scale 1).
// Content files "<path>.mat.json" hold the shader, the render queue and the properties by kind (see
// Material.cpp); a loaded material is shared, so holders that change one take a Copy first.
#include <map>
#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Material : public Asset {
public:
    std::string shader = "Lit";  // "Lit" (directional light) or "Unlit"
    int renderQueue = 2000;      // 3000 and above draw after opaque geometry, blended

    static std::shared_ptr<Material> Create(std::string name = "Material");
    // A copy with every property, named "<name> (Instance)".
    static std::shared_ptr<Material> Copy(const Material& from);

    bool HasProperty(const std::string& name) const;
    void SetColor(const std::string& name, const Color& c);
    Color GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    // A texture is a content path (empty: none).
    void SetTexture(const std::string& name, std::string texture);
    std::string GetTexture(const std::string& name) const;
    void SetTextureOffset(const std::string& name, const Vector2& offset);
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureScale(const std::string& name, const Vector2& scale);
    Vector2 GetTextureScale(const std::string& name) const;

    Color color() const { return GetColor("_BaseColor"); }
    void set_color(const Color& c) { SetColor("_BaseColor", c); }
    std::string mainTexture() const { return GetTexture("_BaseMap"); }
    void set_mainTexture(std::string t) { SetTexture("_BaseMap", std::move(t)); }

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> textures_;
    std::map<std::string, Vector2, std::less<>> offsets_;
    std::map<std::string, Vector2, std::less<>> scales_;
};

}  // namespace engine
