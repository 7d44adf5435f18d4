/*
 * Turns JSON object trees or builder functions into templates, and builds scene objects from them.
 * ParseNode checks a file's structure once and keeps a Node tree, leaving component field values
 * as JSON to be read anew for every copy. Building a copy goes in passes: CreateObjects makes the
 * objects and components, then the fields are read, then object references are bound, since a
 * reference may point at an object that comes later in the tree. BuildInactive keeps the root
 * inactive meanwhile, and the Instantiate functions switch it on last. Builders and the rectangle
 * factory sit in function-local statics shared by the whole program.
 */
#include "engine/content/Template.h"

#include <map>
#include <set>

#include "engine/base/Error.h"
#include "engine/content/AssetTypes.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateRects.h"
#include "engine/content/internal/AssetReadContext.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/MathCodecs.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

using reflect::ContentError;
using reflect::Json;
using reflect::ReadScope;

// One component entry of a node. The type is looked up at parse time, and the field values stay as
// JSON because they are read into a new component on each build.
struct ComponentDef {
    const reflect::TypeInfo* type = nullptr;
    bool enabled = true;
    Json fields = Json::object();
};

// The parsed form of one object, read again for every copy and not changed by building. The
// defaults here are what an object gets when its JSON leaves a key out.
struct Template::Node {
    std::string name;
    std::string path;  // of the object inside the template, for messages ("Turret/Barrel")
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    bool isStatic = false;
    Vector3 position = Vector3::zero;
    Vector3 euler = Vector3::zero;
    Vector3 scale = Vector3::one;
    // With a "rect" block the object's transform is a RectTransform: its rectangle fields, and the
    // anchored position applied once they are set (it is relative to the anchors and the pivot).
    bool rect = false;
    Json rectFields = Json::object();
    // Stays a null Json when the rect has no such key, which is how ApplyRect knows to skip it.
    Json anchoredPosition;
    std::vector<ComponentDef> components;
    std::vector<Node> children;
};

namespace {

// Keeps templates alive while copies that point at them may exist: for the runtime's whole life.
struct TemplateKeeper {
    // A set, so a template copied many times is held once.
    std::set<std::shared_ptr<const Template>> kept;
};

// Needs a template already owned by a shared_ptr, since shared_from_this throws std::bad_weak_ptr
// otherwise. With no current runtime it does nothing.
void Keep(const Template& t) {
    if (Runtime* rt = Runtime::Current()) rt->Service<TemplateKeeper>().kept.insert(t.shared_from_this());
}

std::map<std::string, Template::Builder, std::less<>>& Builders() {
    // Created on first use, so a registration made during static initialisation in another source
    // file finds a live map. std::less<> allows a lookup by string_view without building a string.
    static std::map<std::string, Template::Builder, std::less<>> builders;
    return builders;
}

// A component as a pointer to its registered type, and that type; null when the type is not registered.
std::pair<void*, const reflect::TypeInfo*> Registered(Component* c) {
    // typeid of the dereferenced pointer gives the dynamic type, and dynamic_cast to void* gives
    // the address of the whole object. The two belong together: the address is only meaningful
    // with that exact type's TypeInfo.
    const reflect::TypeInfo* info = reflect::Registry::Find(typeid(*c));
    return {info ? dynamic_cast<void*>(c) : nullptr, info};
}

// The opposite of Registered: takes a pointer to the registered type and gives the Component base,
// whose address may differ. It tries the same two bases as IsComponentType, so a type accepted
// while parsing can be converted here.
Component* AsComponent(const reflect::TypeInfo& info, void* p) {
    if (auto* c = info.As<Component>(p)) return c;
    if (auto* b = info.As<Behaviour>(p)) return b;
    return nullptr;
}

bool IsComponentType(const reflect::TypeInfo& info) {
    return info.IsA(typeid(Component)) || info.IsA(typeid(Behaviour));
}

// Follows a relative object path from `from`, never above `root`; null when nothing is there.
SceneObject* Follow(SceneObject* from, SceneObject* root, std::string_view path, std::string& why) {
    SceneObject* at = from;
    std::size_t start = 0;
    // The test is <= so that the part after the last slash is handled too. For "Turret/Barrel" (13
    // characters) the first pass takes 0 to 6 and sets start to 7, the second takes 7 to 13 and
    // sets start to 14, which ends the loop. An empty path gives one empty segment and so returns
    // `from`.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view seg = path.substr(start, end - start);
        start = end + 1;
        // Empty parts are skipped, so "A//B" and "A/B/" lead to the same objects as "A/B" and
        // "A/B".
        if (seg.empty() || seg == ".") continue;
        if (seg == "..") {
            // Checked before stepping up, so ".." on the root fails even when the root has a
            // parent in the scene. A copy therefore can't bind to objects around it.
            if (at == root || at->transform()->parent() == nullptr) {
                why = "the path leaves the template";
                return nullptr;
            }
            at = at->transform()->parent()->gameObject();
            continue;
        }
        SceneObject* next = nullptr;
        for (Transform* child : at->transform()->Children()) {
            // With several children of the same name the first one not destroyed wins, so sibling
            // order matters to paths.
            if (!child->gameObject()->IsDestroyed() && child->gameObject()->name() == seg) {
                next = child->gameObject();
                break;
            }
        }
        if (!next) {
            why = "no object '" + std::string(seg) + "' under '" + at->name() + "'";
            return nullptr;
        }
        at = next;
    }
    return at;
}

// Reads component fields and binds object references once every object of the copy exists.
class TemplateReadContext : public AssetReadContext {
public:
    // The object path starts empty because ReadComponent sets it for each component.
    TemplateReadContext(std::string file, SceneObject* root)
        : AssetReadContext(std::move(file), ""), root_(root) {}

    // The object whose component is being read. ResolveObject stores it as the starting point of
    // relative paths, so it must be set before any field is read.
    SceneObject* current = nullptr;

    // Only records the reference; the target may not have been read or, for the field's owner,
    // known yet. The bind callback runs later in BindAll, so the component it writes to must stay
    // alive until then.
    bool ResolveObject(const reflect::Reference& ref, std::function<void(void*)> bind) override {
        deferred_.push_back(Deferred{ref, current, std::move(bind)});
        return true;
    }

    // Sets the context's position first and then reads. Errors raised inside are reported under
    // the type name at `where`, and references found inside start from `obj`.
    void ReadComponent(SceneObject& obj, const std::string& where, void* component,
                       const reflect::TypeInfo& type, const Json& fields) {
        current = &obj;
        objectPath = where;
        ReadScope scope(*this);
        ReadScope::Enter at(scope, type.name());
        type.Read(component, fields, scope);
    }

    // Resolves the references in the order they were read. Each failure is reported with the file,
    // object and field saved in the reference, because the context has moved on to other
    // components by now. Call it once after the last ReadComponent.
    void BindAll() {
        for (auto& d : deferred_) {
            std::string why;
            SceneObject* target = Follow(d.from, root_, d.ref.path, why);
            if (!target)
                throw ContentError(d.ref.file, d.ref.objectPath, d.ref.field,
                                   "object reference '" + d.ref.path + "': " + why);
            void* bound = Pick(*target, d.ref.target);
            if (!bound)
                throw ContentError(d.ref.file, d.ref.objectPath, d.ref.field,
                                   "object reference '" + d.ref.path + "': '" + target->name() + "' has no " +
                                       Resources::TypeName(d.ref.target));
            d.bind(bound);
        }
        deferred_.clear();
    }

private:
    // Finds what a reference field of type `want` should point at. The object itself and its
    // transform are answered directly; otherwise components are tried in order, and the first that
    // is of that type or casts to it wins.
    static void* Pick(SceneObject& obj, std::type_index want) {
        if (want == typeid(SceneObject)) return &obj;
        if (want == typeid(Transform)) return obj.transform();
        for (const auto& c : obj.Components()) {
            if (c->IsDestroyed()) continue;
            const Component& component = *c;
            // An exact match needs no registry entry. Types that match through a base go through
            // CastTo below, which adjusts the pointer to that base.
            if (std::type_index(typeid(component)) == want) return dynamic_cast<void*>(c.get());
            auto [p, info] = Registered(c.get());
            if (info)
                if (void* v = info->CastTo(p, want)) return v;
        }
        return nullptr;
    }

    struct Deferred {
        reflect::Reference ref;
        SceneObject* from;
        std::function<void(void*)> bind;
    };
    SceneObject* root_;
    std::vector<Deferred> deferred_;
};

const std::set<std::string>& NodeKeys() {
    static const std::set<std::string> keys{"name",     "tag",   "layer", "active",     "static",  "position",
                                            "rotation", "scale", "rect",  "components", "children"};
    return keys;
}

// Null until SetFactory is called, and callers treat null as rectangle transforms being
// unavailable.
TemplateRects::Factory& RectFactory() {
    static TemplateRects::Factory factory = nullptr;
    return factory;
}

// The interface module installs the rectangle transform; a template may name one only when that module is
// part of the program.
const reflect::TypeInfo& RectTransformType(ReadScope& scope) {
    const reflect::TypeInfo* info = reflect::Registry::Find("RectTransform");
    if (!info || !RectFactory())
        scope.Fail(
            "rectangle transforms are not available in this program (the interface module is not linked)");
    // This dereference relies on Fail throwing rather than returning.
    return *info;
}

// Checks each value by decoding it into a throwaway Vector2, so a bad rectangle fails when the
// file loads. The JSON itself is kept, and ApplyRect reads it into the real transform on each
// build.
void ParseRect(const Json& value, Template::Node& node, ReadScope& scope) {
    if (!value.is_object())
        scope.Fail(std::string("expected an object, got ") + reflect::JsonKindName(value));
    RectTransformType(scope);
    node.rect = true;
    for (const auto& [key, v] : value.items()) {
        ReadScope::Enter at(scope, key);
        if (key != "anchorMin" && key != "anchorMax" && key != "pivot" && key != "sizeDelta" &&
            key != "anchoredPosition")
            scope.Fail("unknown key (a rect has anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition)");
        Vector2 check;
        reflect::FieldCodec<Vector2>::Read(v, check, scope);
        if (key == "anchoredPosition") {
            node.anchoredPosition = v;
        } else {
            node.rectFields[key] = v;
        }
    }
}

// An object whose transform is a rectangle transform, as a root or under `parent`.
SceneObject* CreateRectObject(const std::string& name, SceneObject* parent) {
    if (!RectFactory()) throw ContentError("", name, "rect", "rectangle transforms are not available");
    return RectFactory()(name, parent);
}

// Reads in two passes so that the anchors, pivot and size are in place before the anchored
// position. The transform must really be a RectTransform, since its whole-object address is passed
// to that type's reader; objects made by CreateRectObject are meant for this.
void ApplyRect(const Template::Node& node, Transform& t) {
    const reflect::TypeInfo* info = reflect::Registry::Find("RectTransform");
    void* self = dynamic_cast<void*>(&t);
    reflect::ReadContext ctx("", node.path);
    ReadScope scope(ctx);
    ReadScope::Enter at(scope, "rect");
    info->Read(self, node.rectFields, scope);
    if (!node.anchoredPosition.is_null())
        info->Read(self, Json{{"anchoredPosition", node.anchoredPosition}}, scope);
}

// Fills `node` from one JSON object and recurses into its children. Throws on the first problem,
// so a template is never made from a partly parsed tree.
void ParseNode(const Json& j, Template::Node& node, const std::string& file, const std::string& parentPath,
               const std::string& defaultName) {
    const std::string here = parentPath.empty() ? defaultName : parentPath + "/?";
    if (!j.is_object())
        throw ContentError(file, here, "",
                           std::string("an object is a JSON object, got ") + reflect::JsonKindName(j));
    reflect::ReadContext ctx(file, here);
    ReadScope scope(ctx);
    node.name = defaultName;
    // Read ahead of the loop because the messages and the children's paths are built from it,
    // wherever "name" stands among the keys.
    if (auto it = j.find("name"); it != j.end()) {
        ReadScope::Enter at(scope, "name");
        reflect::FieldCodec<std::string>::Read(*it, node.name, scope);
    }
    node.path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    ctx.objectPath = node.path;
    for (const auto& [key, value] : j.items()) {
        ReadScope::Enter at(scope, key);
        // Tested before the handlers below, which silently pass over keys they don't handle. A new
        // key must be added both to NodeKeys and as a handler; "name" has no handler here as it
        // was read above.
        if (!NodeKeys().count(key))
            scope.Fail(
                "unknown key (an object has name, tag, layer, active, static, position, rotation, scale, "
                "rect, "
                "components, children)");
        if (key == "tag") reflect::FieldCodec<std::string>::Read(value, node.tag, scope);
        if (key == "layer") {
            reflect::FieldCodec<int>::Read(value, node.layer, scope);
            if (node.layer < 0 || node.layer > 31) scope.Fail("a layer is 0 to 31");
        }
        if (key == "active") reflect::FieldCodec<bool>::Read(value, node.active, scope);
        if (key == "static") reflect::FieldCodec<bool>::Read(value, node.isStatic, scope);
        if (key == "position") reflect::FieldCodec<Vector3>::Read(value, node.position, scope);
        if (key == "rotation") reflect::FieldCodec<Vector3>::Read(value, node.euler, scope);
        if (key == "scale") reflect::FieldCodec<Vector3>::Read(value, node.scale, scope);
        if (key == "rect") ParseRect(value, node, scope);
        if (key == "components") {
            if (!value.is_array())
                scope.Fail(std::string("expected a list, got ") + reflect::JsonKindName(value));
            for (std::size_t i = 0; i < value.size(); ++i) {
                ReadScope::Enter item(scope, i);
                const Json& c = value[i];
                if (!c.is_object())
                    scope.Fail(std::string("a component is a JSON object, got ") + reflect::JsonKindName(c));
                ComponentDef def;
                std::string typeName;
                for (const auto& [ck, cv] : c.items()) {
                    ReadScope::Enter sub(scope, ck);
                    if (ck == "type") {
                        reflect::FieldCodec<std::string>::Read(cv, typeName, scope);
                    } else if (ck == "enabled") {
                        reflect::FieldCodec<bool>::Read(cv, def.enabled, scope);
                    } else if (ck == "fields") {
                        if (!cv.is_object())
                            scope.Fail(std::string("expected an object, got ") + reflect::JsonKindName(cv));
                        def.fields = cv;
                    } else {
                        scope.Fail("unknown key (a component has type, enabled, fields)");
                    }
                }
                // Done after the loop since the keys may come in any order. An empty string is
                // treated like a missing type.
                if (typeName.empty()) scope.Fail("a component needs a \"type\"");
                def.type = reflect::Registry::Find(typeName);
                if (!def.type) {
                    ReadScope::Enter sub(scope, "type");
                    scope.Fail("no component type is registered as '" + typeName + "'");
                }
                if (!IsComponentType(*def.type) || !def.type->creatable()) {
                    ReadScope::Enter sub(scope, "type");
                    scope.Fail("'" + typeName + "' is not a component type that can be added");
                }
                // Field names are checked now, so a misspelt one fails on load. Their values are
                // first read when a copy is built.
                for (const auto& [fk, fv] : def.fields.items()) {
                    if (!def.type->FindField(fk))
                        throw ContentError(file, node.path, typeName + "." + fk,
                                           "type '" + typeName + "' has no field '" + fk + "'");
                }
                node.components.push_back(std::move(def));
            }
        }
        if (key == "children") {
            if (!value.is_array())
                scope.Fail(std::string("expected a list, got ") + reflect::JsonKindName(value));
            for (std::size_t i = 0; i < value.size(); ++i) {
                Template::Node child;
                // Each child starts from a fresh Node and takes the name "GameObject" if it has
                // none, giving a path such as "Turret/GameObject".
                ParseNode(value[i], child, file, node.path, "GameObject");
                node.children.push_back(std::move(child));
            }
        }
    }
}

// A component made in the first pass and waiting for its fields. It points into the template's
// Node tree, which must stay unchanged while the build runs.
struct PendingComponent {
    SceneObject* obj;
    const Template::Node* node;
    void* component;
    const ComponentDef* def;
};

// Walks the tree from parent to child, making objects and components and queueing every component
// in `pending`. The name and active state of the object passed in are left to the caller; children
// get theirs here.
void CreateObjects(const Template::Node& node, SceneObject& obj, std::vector<PendingComponent>& pending) {
    obj.set_tag(node.tag);
    obj.set_layer(node.layer);
    obj.set_isStatic(node.isStatic);
    Transform* t = obj.transform();
    t->set_localPosition(node.position);
    t->set_localEulerAngles(node.euler);
    t->set_localScale(node.scale);
    // Comes after the plain position, rotation and scale, so the rectangle values have the last
    // word where both affect the same thing.
    if (node.rect) ApplyRect(node, *t);
    for (const ComponentDef& def : node.components) {
        void* made = def.type->Create(&obj);
        // `made` points at the registered type and is what the field reader needs; `c` is its
        // Component base, used for the checks.
        Component* c = made ? AsComponent(*def.type, made) : nullptr;
        if (!c) throw ContentError("", node.path, def.type->name(), "the component could not be added");
        if (c->gameObject() != &obj) {
            // Made free-standing: the type was registered without the object model's factory.
            def.type->Destroy(made);
            throw ContentError("", node.path, def.type->name(),
                               "the type is registered without engine/content/Reflect.h, so it cannot be "
                               "added to an object");
        }
        // "enabled" applies to a Behaviour. For any other component the flag has no effect.
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !def.enabled) b->set_enabled(false);
        pending.push_back({&obj, &node, made, &def});
    }
    for (const Template::Node& childNode : node.children) {
        SceneObject* child = childNode.rect ? CreateRectObject(childNode.name, &obj)
                                            : SceneObject::Create(childNode.name, &obj);
        child->SetActive(childNode.active);
        CreateObjects(childNode, *child, pending);
    }
}

AssetLoaderRegistration kTemplates(AssetLoader::For<Template>(".tpl.json", [](const AssetFile& f) {
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value and can
    // be reported as a ContentError naming the file.
    Json json = Json::parse(f.bytes.begin(), f.bytes.end(), nullptr, false);
    if (json.is_discarded())
        throw ContentError(f.file, Content::LeafName(f.path), "", "the text is not valid JSON");
    return Template::Parse(json, f.file, f.path);
}));

}  // namespace

// Defined here, not in the header, because destroying root_ needs the full definition of Node.
Template::Template() = default;
Template::~Template() = default;

// A template made from a builder has no Node tree and counts as active.
bool Template::rootActive() const {
    return root_ ? root_->active : true;
}

std::shared_ptr<Template> Template::Parse(const Json& json, const std::string& file,
                                          const std::string& path) {
    std::shared_ptr<Template> t(new Template());
    t->file_ = file;
    t->set_path(path);
    t->root_ = std::make_unique<Node>();
    // The root's default name is the last part of the path, or "GameObject" without a path. A
    // "name" key in the file overrides it.
    ParseNode(json, *t->root_, file, "", path.empty() ? std::string("GameObject") : Content::LeafName(path));
    t->set_name(t->root_->name);
    return t;
}

// Leaves root_ and file_ empty. The other methods tell the two kinds of template apart by builder_
// or root_.
std::shared_ptr<Template> Template::FromBuilder(std::string name, Builder builder) {
    if (!builder) throw ArgumentNullError("builder");
    std::shared_ptr<Template> t(new Template());
    t->set_name(std::move(name));
    t->builder_ = std::move(builder);
    return t;
}

void TemplateRects::SetFactory(Factory factory) {
    RectFactory() = factory;
}

TemplateRects::Factory TemplateRects::GetFactory() {
    return RectFactory();
}

// Registering a path again replaces its builder. Templates already made keep the copy they were
// given.
void Template::RegisterBuilder(std::string path, Builder builder) {
    if (std::string why = Content::CheckPath(path); !why.empty())
        throw ArgumentError("Template builder path '" + path + "': " + why);
    if (!builder) throw ArgumentNullError("builder");
    Builders()[std::move(path)] = std::move(builder);
}

// Affects later lookups by path only, and does nothing for an unknown path.
void Template::UnregisterBuilder(const std::string& path) {
    Builders().erase(path);
}

// Makes a new Template on each call, or returns null when no builder has the path. This function
// does no caching.
std::shared_ptr<Template> Template::FromRegisteredBuilder(std::string_view path) {
    auto it = Builders().find(path);
    if (it == Builders().end()) return nullptr;
    auto t = FromBuilder(Content::LeafName(path), it->second);
    t->set_path(std::string(path));
    return t;
}

// Fills an existing root object. Errors from the first pass carry an empty file name, which
// BuildInactive fills in. On a throw the root is left partly built, so the caller has to destroy
// it.
void Template::Build(SceneObject& root) const {
    if (builder_) {
        builder_(root);
        return;
    }
    std::vector<PendingComponent> pending;
    CreateObjects(*root_, root, pending);
    TemplateReadContext ctx(file_, &root);
    for (const PendingComponent& p : pending) {
        // Components without fields keep the values they were created with.
        if (p.def->fields.empty()) continue;
        ctx.ReadComponent(*p.obj, p.node->path, p.component, *p.def->type, p.def->fields);
    }
    ctx.BindAll();
}

// Shared first half of every Instantiate. Returns a finished but inactive root and tells through
// `activate` whether the template wants it switched on, so the caller can still place it first.
// `activate` is written on success only.
SceneObject* Template::BuildInactive(SceneObject* parent, const std::string& name, bool& activate) const {
    // A builder template has no root_, so its root gets a plain transform.
    SceneObject* root =
        root_ && root_->rect ? CreateRectObject(name, parent) : SceneObject::Create(name, parent);
    // Must come before Build, so that the components are added under an inactive root and aren't
    // live while their fields and references are still unset.
    root->SetActive(false);
    try {
        Build(*root);
    } catch (ContentError& e) {
        Destroy(root);
        // Names the place for errors raised without a file: the template's file, or its name when
        // there is none, as with a builder. Errors that already name a file are rethrown
        // unchanged.
        if (e.file().empty())
            throw ContentError(file_.empty() ? this->name() : file_, e.objectPath(), e.field(), e.detail());
        throw;
    } catch (...) {
        Destroy(root);
        throw;
    }
    // The copy keeps a plain pointer to this template, which TemplateOf uses later for cloning.
    // The Keep call on the next line stops that pointer from dangling while the runtime lives.
    root->SetSourceTemplate(this);
    Keep(*this);
    activate = rootActive();
    return root;
}

// A null `name` gives the template's name plus "(Clone)", such as "Turret(Clone)"; otherwise the
// given name is used as it is.
SceneObject* Template::Instantiate(SceneObject* parent, const std::string* name) const {
    bool activate = true;
    SceneObject* root = BuildInactive(parent, name ? *name : this->name() + "(Clone)", activate);
    if (activate) root->SetActive(true);
    return root;
}

// Applies a list of field changes to an object that is already built. Two contexts are used:
// `scope` reports mistakes in the override entries themselves, while `ctx` reads the field values.
// Entries run in order, and a throw part way leaves the earlier ones applied.
void Template::ApplyOverrides(SceneObject& root, const Json& overrides, const std::string& file,
                              const std::string& objectPath) {
    reflect::ReadContext where(file, objectPath);
    ReadScope scope(where);
    ReadScope::Enter at(scope, "overrides");
    if (!overrides.is_array())
        scope.Fail(std::string("expected a list, got ") + reflect::JsonKindName(overrides));
    TemplateReadContext ctx(file, &root);
    for (std::size_t i = 0; i < overrides.size(); ++i) {
        ReadScope::Enter item(scope, i);
        const Json& o = overrides[i];
        if (!o.is_object())
            scope.Fail(std::string("an override is a JSON object, got ") + reflect::JsonKindName(o));
        // Without a "path" the entry is about the root itself.
        std::string path = ".", typeName;
        Json fields = Json::object();
        for (const auto& [k, v] : o.items()) {
            ReadScope::Enter sub(scope, k);
            if (k == "path") {
                reflect::FieldCodec<std::string>::Read(v, path, scope);
            } else if (k == "component") {
                reflect::FieldCodec<std::string>::Read(v, typeName, scope);
            } else if (k == "fields") {
                if (!v.is_object())
                    scope.Fail(std::string("expected an object, got ") + reflect::JsonKindName(v));
                fields = v;
            } else {
                scope.Fail("unknown key (an override has path, component, fields)");
            }
        }
        std::string why;
        SceneObject* target = Follow(&root, &root, path, why);
        if (!target) {
            ReadScope::Enter sub(scope, "path");
            scope.Fail(why);
        }
        const reflect::TypeInfo* type = reflect::Registry::Find(typeName);
        if (!type) {
            ReadScope::Enter sub(scope, "component");
            scope.Fail("no component type is registered as '" + typeName + "'");
        }
        void* component = nullptr;
        for (const auto& c : target->Components()) {
            if (c->IsDestroyed()) continue;
            auto [p, info] = Registered(c.get());
            // CastTo lets an entry name a registered base of the component. The first match in
            // component order is taken, so a second component of the same type can't be reached
            // this way.
            if (info && (component = info->CastTo(p, type->type())) != nullptr) break;
        }
        if (!component) {
            ReadScope::Enter sub(scope, "component");
            scope.Fail("'" + target->name() + "' has no " + typeName);
        }
        std::string targetPath = objectPath;
        // For messages: with objectPath "Level/Turret" and path "Barrel" the place is
        // "Level/Turret/Barrel".
        if (target != &root) targetPath += "/" + path;
        ctx.ReadComponent(*target, targetPath, component, *type, fields);
    }
    // Runs after all entries, so references are resolved against the root once every override has
    // been read.
    ctx.BindAll();
}

namespace {

void CheckOriginal(const void* p) {
    if (p == nullptr) throw ArgumentNullError("original");
}

}  // namespace

SceneObject* Instantiate(const std::shared_ptr<const Template>& original, SceneObject* parent) {
    CheckOriginal(original.get());
    return original->Instantiate(parent);
}

SceneObject* Instantiate(const std::shared_ptr<const Template>& original, const Vector3& position,
                         const Quaternion& rotation, SceneObject* parent) {
    CheckOriginal(original.get());
    bool activate = true;
    SceneObject* root = original->BuildInactive(parent, original->name() + "(Clone)", activate);
    // Replaces the position and rotation the template gave the root, while it is still inactive.
    // Whatever runs on activation then sees the final placement.
    root->transform()->SetPositionAndRotation(position, rotation);
    if (activate) root->SetActive(true);
    return root;
}

namespace {

// Finds the template a scene object was built from. Cloning goes through it, so a clone is built
// afresh from the template and doesn't pick up changes made to the original since. A destroyed
// original is treated like a null one.
const Template& TemplateOf(const SceneObject* original) {
    if (original == nullptr || original->IsDestroyed()) throw ArgumentNullError("original");
    const Template* t = original->sourceTemplate();
    if (!t)
        throw InvalidOperationError(
            "Cannot clone '" + original->name() +
            "': it was not built from a template (build it from one, or make one with "
            "Template::FromBuilder)");
    return *t;
}

}  // namespace

SceneObject* Instantiate(const SceneObject* original, SceneObject* parent) {
    const Template& t = TemplateOf(original);
    // Uses the original's current name, so cloning "Turret(Clone)" gives "Turret(Clone)(Clone)".
    const std::string name = original->name() + "(Clone)";
    return t.Instantiate(parent, &name);
}

SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent) {
    const Template& t = TemplateOf(original);
    bool activate = true;
    SceneObject* root = t.BuildInactive(parent, original->name() + "(Clone)", activate);
    root->transform()->SetPositionAndRotation(position, rotation);
    // Follows the template's active flag, not whether the original is active now.
    if (activate) root->SetActive(true);
    return root;
}

}  // namespace engine
