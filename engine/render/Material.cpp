#include "engine/render/Material.h"

namespace engine {

namespace {
template <class M, class V>
V Get(const M& map, const std::string& name, V fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

std::shared_ptr<Material> Material::Create(std::string name) {
    auto m = std::make_shared<Material>();
    m->set_name(std::move(name));
    return m;
}

std::shared_ptr<Material> Material::Copy(const Material& from) {
    auto m = std::make_shared<Material>(from);
    m->set_name(from.name() + " (Instance)");
    return m;
}

bool Material::HasProperty(const std::string& n) const {
    return colors_.contains(n) || floats_.contains(n) || textures_.contains(n);
}
void Material::SetColor(const std::string& n, const Color& c) {
    colors_[n] = c;
}
Color Material::GetColor(const std::string& n) const {
    return Get(colors_, n, Color::white);
}
void Material::SetFloat(const std::string& n, float v) {
    floats_[n] = v;
}
float Material::GetFloat(const std::string& n) const {
    return Get(floats_, n, 0.0f);
}
void Material::SetTexture(const std::string& n, std::string t) {
    textures_[n] = std::move(t);
}
std::string Material::GetTexture(const std::string& n) const {
    return Get(textures_, n, std::string());
}
void Material::SetTextureOffset(const std::string& n, const Vector2& o) {
    offsets_[n] = o;
}
Vector2 Material::GetTextureOffset(const std::string& n) const {
    return Get(offsets_, n, Vector2::zero);
}
void Material::SetTextureScale(const std::string& n, const Vector2& s) {
    scales_[n] = s;
}
Vector2 Material::GetTextureScale(const std::string& n) const {
    return Get(scales_, n, Vector2::one);
}

}  // namespace engine
