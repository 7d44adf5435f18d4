/*
 * Stores material properties in one map per kind and loads materials from JSON. The getters share
 * one lookup that falls back to a default without adding an entry. The loader starts from a
 * default material and applies the file's keys through the same setters that callers use, and the
 * first bad value aborts the load with a ContentError naming the file and field.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/content/AssetTypes.h"
#include "engine/content/Content.h"
#include "engine/reflect/ContentError.h"

namespace engine {

namespace {
// V is deduced from the fallback, so callers pass a value of the map's exact value type, such as
// std::string() rather than a literal.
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

// The copy constructor brings the properties, shader and render queue along, and the name is set
// afterwards. Copying a copy stacks the suffix: "Gun (Instance) (Instance)".
std::shared_ptr<Material> Material::Copy(const Material& from) {
    auto m = std::make_shared<Material>(from);
    m->set_name(from.name() + " (Instance)");
    return m;
}

// Offsets and scales do not count: a name with only a texture offset set is reported as absent.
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

namespace {

using Json = nlohmann::json;

// Being noreturn, it lets the checks below use the value straight after the test, with no else
// branch.
[[noreturn]] void Fail(const AssetFile& f, const std::string& field, const std::string& why) {
    throw reflect::ContentError(f.file, "material", field, why);
}

float Number(const AssetFile& f, const std::string& field, const Json& j) {
    if (!j.is_number()) Fail(f, field, "expected a number");
    return j.get<float>();
}

// Errors in either element are reported under the name of the whole pair.
Vector2 Pair(const AssetFile& f, const std::string& field, const Json& j) {
    if (!j.is_array() || j.size() != 2) Fail(f, field, "expected [x, y]");
    return Vector2(Number(f, field, j[0]), Number(f, field, j[1]));
}

// Keys that are absent keep the defaults of a new Material, so "{}" is a valid file and gives a
// "Lit" material with queue 2000.
std::shared_ptr<Material> ReadMaterial(const AssetFile& f) {
    Json j;
    try {
        j = Json::parse(f.text());
    } catch (const Json::exception& e) {
        Fail(f, "", std::string("malformed JSON: ") + e.what());
    }
    if (!j.is_object()) Fail(f, "", "expected an object");
    // The name comes from the content path unless a "name" key replaces it below.
    auto m = Material::Create(Content::LeafName(f.path));
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "name") {
            if (!v.is_string()) Fail(f, key, "expected a text");
            m->set_name(v.get<std::string>());
        } else if (key == "shader") {
            if (!v.is_string()) Fail(f, key, "expected a text");
            m->shader = v.get<std::string>();
        } else if (key == "renderQueue") {
            // A value written as 2000.0 is refused, since the parser stores it as a floating-point
            // number.
            if (!v.is_number_integer()) Fail(f, key, "expected a whole number");
            m->renderQueue = v.get<int>();
        } else if (key == "colors" || key == "floats" || key == "textures" || key == "offsets" ||
                   key == "scales") {
            if (!v.is_object()) Fail(f, key, "expected an object of properties by name");
            for (auto p = v.begin(); p != v.end(); ++p) {
                // Gives errors a precise location, for example "colors._BaseColor".
                const std::string field = key + "." + p.key();
                const Json& pv = p.value();
                if (key == "colors") {
                    // Alpha may be left out: [1, 0, 0] reads as opaque red, with alpha 1.
                    if (!pv.is_array() || (pv.size() != 3 && pv.size() != 4))
                        Fail(f, field, "expected [r, g, b, a]");
                    Color c(Number(f, field, pv[0]), Number(f, field, pv[1]), Number(f, field, pv[2]),
                            pv.size() == 4 ? Number(f, field, pv[3]) : 1.0f);
                    m->SetColor(p.key(), c);
                } else if (key == "floats") {
                    m->SetFloat(p.key(), Number(f, field, pv));
                } else if (key == "textures") {
                    // Only the type is checked here; the path is stored as text and no texture is
                    // loaded.
                    if (!pv.is_string()) Fail(f, field, "expected a content path (text)");
                    m->SetTexture(p.key(), pv.get<std::string>());
                } else if (key == "offsets") {
                    m->SetTextureOffset(p.key(), Pair(f, field, pv));
                } else {
                    // Only "scales" can reach this branch, because the outer condition admits just
                    // five kinds. A new kind needs its own branch before this one.
                    m->SetTextureScale(p.key(), Pair(f, field, pv));
                }
            }
        } else {
            // Refusing unknown keys makes a misspelt one fail the load instead of silently leaving
            // a default in place.
            Fail(f, key, "unknown key");
        }
    }
    return m;
}

// "<path>.mat.json":
//   { "shader": "Lit", "renderQueue": 2000, "colors": { "_BaseColor": [1, 1, 1, 1] },
//     "floats": { "_Smoothness": 0.5 }, "textures": { "_BaseMap": "Textures/Gun" },
//     "offsets": { "_BaseMap": [0, 0] }, "scales": { "_BaseMap": [1, 1] } }
const AssetLoaderRegistration kMaterials(AssetLoader::For<Material>(".mat.json", ReadMaterial));

}  // namespace

}  // namespace engine
