#pragma once
// Object templates: a description of an object hierarchy with its components and their field values, from
// which live copies are made.
//
// A template comes from a content file "<path>.tpl.json" (Resources::Load<Template>(path)), from a C++
// builder registered under a content path (it takes precedence over a file at the same path), or from a
// builder made in code (Template::FromBuilder). File format, one object per JSON object:
//
//   { "name": "Turret", "tag": "Enemy", "layer": 8, "active": true, "static": false,
//     "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],      (local; rotation in Euler
//     degrees) "components": [ { "type": "Gun", "enabled": true,
//                       "fields": { "muzzle": "Barrel/Muzzle", "shot": "Sound/Shot", "damage": 12 } } ],
//     "children": [ { "name": "Barrel", "children": [ { "name": "Muzzle" } ] } ] }
//
// Every key is optional; the root's name defaults to the file's name. Component types are found by their
// registered name and must list engine::Component or engine::Behaviour among their bases. Object references
// are paths relative to the object whose component is being read ("." itself, ".." its parent, never above
// the copy's root); asset references are content paths (see engine/content/Reflect.h).
//
// Instantiate builds the whole copy inactive, reads every field, binds every reference, and only then
// activates it (when the template's root is active), so Awake and OnEnable see a complete copy. Copies are
// named "<name>(Clone)" and remember their template; cloning a live copy clones through its template (the
// copy's run-time changes are not carried over). An object made in code and never from a template cannot
// be cloned: Instantiate refuses it with InvalidOperationError. Malformed content throws
// reflect::ContentError naming the file, the object and the field, on load for the structure, type names
// and field names, on Instantiate for field values and references; a copy that fails is destroyed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ReadContext.h"

namespace engine {

class SceneObject;

namespace reflect {
class TypeInfo;
}

class Template : public Asset, public std::enable_shared_from_this<Template> {
public:
    // Fills the root of a fresh copy (inactive while it runs): adds children and components, sets fields.
    using Builder = std::function<void(SceneObject& root)>;

    // Reads a template from its JSON; `file` and `path` are for messages and the default name.
    static std::shared_ptr<Template> Parse(const reflect::Json& json, const std::string& file,
                                           const std::string& path);
    static std::shared_ptr<Template> FromBuilder(std::string name, Builder builder);

    // Registers a builder under a content path (at static initialisation or in a test).
    static void RegisterBuilder(std::string path, Builder builder);
    static void UnregisterBuilder(const std::string& path);
    // A template for the builder registered under `path`; null when there is none.
    static std::shared_ptr<Template> FromRegisteredBuilder(std::string_view path);

    ~Template() override;

    const std::string& file() const { return file_; }
    bool rootActive() const;

    // The copy's root, active when the template's root is; `name` replaces the root's name when given.
    SceneObject* Instantiate(SceneObject* parent, const std::string* name = nullptr) const;

    // For scene building: the copy, complete but left inactive, and whether it should become active.
    SceneObject* BuildInactive(SceneObject* parent, const std::string& name, bool& activate) const;
    // Reads field values over components of a built copy:
    //   [ { "path": "Barrel", "component": "Gun", "fields": { "damage": 20 } } ]   ("path" defaults to ".")
    static void ApplyOverrides(SceneObject& root, const reflect::Json& overrides, const std::string& file,
                               const std::string& objectPath);

    struct Node;

private:
    Template();
    void Build(SceneObject& root) const;

    std::string file_;
    std::unique_ptr<Node> root_;
    Builder builder_;
};

struct TemplateBuilderRegistration {
    TemplateBuilderRegistration(std::string path, Template::Builder builder) {
        Template::RegisterBuilder(std::move(path), std::move(builder));
    }
};

// Live copies. A null template or original is refused with ArgumentNullError("original").
SceneObject* Instantiate(const std::shared_ptr<const Template>& original, SceneObject* parent = nullptr);
SceneObject* Instantiate(const std::shared_ptr<const Template>& original, const Vector3& position,
                         const Quaternion& rotation, SceneObject* parent = nullptr);
SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr);
SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent = nullptr);

}  // namespace engine
