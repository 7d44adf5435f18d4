/*
 * Loads scenes in stages and swaps them in at the start of a frame. An asynchronous load waits in
 * a queue while Advance moves the front operation one stage per call: ReadFile parses the JSON,
 * Describe turns it into a SceneDescription, and Activate replaces the old objects with the new. A
 * direct load does the reading and describing at once, then joins the front of the queue for
 * activation. Problems in the file stop a load before the current scene is touched, while an
 * object that cannot be built during activation is left out and the rest goes on.
 */
#include "engine/scene/SceneManager.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "engine/base/Debug.h"
#include "engine/base/Error.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/MathCodecs.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/PhysicsComponents.h"

namespace engine {

// Makes the settings readable by field name, which Describe relies on for the "navigation" object.
ENGINE_RECORD(NavMeshBuildSettings, agentRadius, agentHeight, agentSlope, agentClimb, cellSize, cellHeight,
              minRegionArea, layerMask);

using reflect::ContentError;
using reflect::Json;
using reflect::ReadScope;

// A scene read and ready to build.
struct SceneDescription {
    // One root object, held as a template until activation. The shared pointer keeps the template
    // alive between describing and building, which may be many frames apart.
    struct Entry {
        std::shared_ptr<const Template> tpl;
        std::string name;
        bool fromTemplate = false;
        // Root settings over the template's (template entries only).
        std::optional<std::string> tag;
        // Optional, so that "not given" differs from a real value: "layer": 0 moves the root to
        // layer 0, while no key leaves the template's layer.
        std::optional<int> layer;
        std::optional<bool> active;
        std::optional<Vector3> position, rotation, scale;
        // Stays null when the entry has none, which is what Activate tests for.
        Json overrides;
    };
    Scene scene;
    std::string file;
    // Needed only between ReadFile and Describe, which empties it.
    Json json;
    std::vector<Entry> entries;
};

struct SceneManager::State {
    Scene active;
    std::deque<std::shared_ptr<SceneLoadOperation>> queue;
    // Zero means no hook was registered.
    int hook = 0;
};

namespace {

// Progress shown after reading, describing and becoming ready. An operation stays at the last
// value until its scene is activated.
constexpr float kParsed = 0.3f;
constexpr float kDescribed = 0.6f;
constexpr float kReady = 0.9f;

// The loop in ReadEntry checks each key against this set, "template" included, although that one
// is handled earlier. A key added here also needs its own line in that loop, or it is accepted and
// has no effect.
const std::set<std::string>& EntryKeys() {
    static const std::set<std::string> keys{"template", "name",     "tag",   "layer",    "active",
                                            "position", "rotation", "scale", "overrides"};
    return keys;
}

// Fails in two ways: a bad name or an absent or unreadable file returns null with `error` set,
// while malformed content throws ContentError. Callers have to handle both.
std::shared_ptr<SceneDescription> ReadFile(const std::string& name, std::string& error) {
    const std::string path = "Scenes/" + name;
    // The path is checked before FilePath, whose result is dereferenced without a test.
    if (std::string why = Content::CheckPath(path); !why.empty() || name.empty()) {
        error = "Scene '" + name + "' cannot be loaded: " + (why.empty() ? "the name is empty" : why);
        return nullptr;
    }
    auto d = std::make_shared<SceneDescription>();
    d->scene.name = name;
    d->scene.path = path;
    d->file = *Content::FilePath(path, ".scene.json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(d->file, ec)) {
        error = "Scene '" + name + "' does not exist (no " + d->file + ")";
        return nullptr;
    }
    std::ifstream in(d->file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open leaves the stream failed without reaching its end, which is the
    // case caught here.
    if (!in && !in.eof()) {
        error = "Scene '" + name + "' cannot be read from " + d->file;
        return nullptr;
    }
    // Parsing without exceptions gives a discarded value on bad text, so the error raised can name
    // the file and the scene.
    d->json = Json::parse(text, nullptr, false);
    if (d->json.is_discarded()) throw ContentError(d->file, name, "", "the text is not valid JSON");
    if (!d->json.is_object()) throw ContentError(d->file, name, "", "a scene is a JSON object");
    return d;
}

// What a piece of geometry looks like: the unit cube stretched to a box's size, or a mesh's own triangles
// with each vertex's normal the average of its faces' normals.
std::shared_ptr<Mesh> GeometryMesh(const StaticGeometry& g) {
    // The size is worked into the box's vertices; the object's own scale is applied separately
    // through its transform.
    if (g.shape == StaticGeometry::Shape::Box)
        return CombineMeshes({{Mesh::Primitive(PrimitiveType::Cube), 0, Matrix4x4::Scale(g.size)}}, true);
    auto mesh = Mesh::Create(g.name);
    mesh->vertices = g.vertices;
    mesh->submeshes = {g.triangles};
    mesh->normals.assign(g.vertices.size(), Vector3::zero);
    for (std::size_t i = 0; i + 2 < g.triangles.size(); i += 3) {
        const auto a = static_cast<std::size_t>(g.triangles[i]),
                   b = static_cast<std::size_t>(g.triangles[i + 1]),
                   c = static_cast<std::size_t>(g.triangles[i + 2]);
        // The cross product is left unnormalized: its length is twice the triangle's area, so
        // larger faces pull a shared normal harder. For vertices (0,0,0), (0,1,4), (2,0,0) it is
        // (0,8,-2), which becomes about (0, 0.97, -0.24). Swapping two indices would turn it
        // round.
        const Vector3 n = Vector3::Cross(g.vertices[b] - g.vertices[a], g.vertices[c] - g.vertices[a]);
        mesh->normals[a] += n;
        mesh->normals[b] += n;
        mesh->normals[c] += n;
    }
    // A vertex used by no triangle, or only by flat ones, sums to zero and has no direction to
    // normalize, so it gets up.
    for (Vector3& n : mesh->normals) n = n.sqrMagnitude() > 0 ? n.normalized() : Vector3::up;
    return mesh;
}

void ReadGeometry(SceneDescription& d, const Json& list, ReadScope& scope) {
    if (!list.is_array()) scope.Fail("expected a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Marks the place being read for as long as it lives, so a failure inside names the index,
        // and the nested one names the key.
        ReadScope::Enter item(scope, i);
        const Json& g = list[i];
        if (!g.is_object()) scope.Fail("a piece of geometry is a JSON object");
        StaticGeometry out;
        // A piece without a "shape" key is a box.
        std::string shape = "box";
        for (const auto& [key, value] : g.items()) {
            ReadScope::Enter at(scope, key);
            if (key == "name")
                reflect::FieldCodec<std::string>::Read(value, out.name, scope);
            else if (key == "shape")
                reflect::FieldCodec<std::string>::Read(value, shape, scope);
            else if (key == "position")
                reflect::FieldCodec<Vector3>::Read(value, out.position, scope);
            else if (key == "rotation")
                reflect::FieldCodec<Vector3>::Read(value, out.rotation, scope);
            else if (key == "scale")
                reflect::FieldCodec<Vector3>::Read(value, out.scale, scope);
            else if (key == "size")
                reflect::FieldCodec<Vector3>::Read(value, out.size, scope);
            else if (key == "vertices")
                reflect::FieldCodec<std::vector<Vector3>>::Read(value, out.vertices, scope);
            else if (key == "triangles")
                reflect::FieldCodec<std::vector<int>>::Read(value, out.triangles, scope);
            else if (key == "tag")
                reflect::FieldCodec<std::string>::Read(value, out.tag, scope);
            else if (key == "color")
                reflect::FieldCodec<Color>::Read(value, out.color, scope);
            else if (key == "layer") {
                reflect::FieldCodec<int>::Read(value, out.layer, scope);
                if (out.layer < 0 || out.layer > 31) scope.Fail("a layer is 0 to 31");
            } else {
                scope.Fail(
                    "unknown key (geometry has name, shape, position, rotation, scale, size, vertices, "
                    "triangles, layer, tag, color)");
            }
        }
        // The shape is checked after the whole piece is read, since its keys may come in any
        // order: triangles cannot be compared with the vertices until both are in.
        if (shape == "box") {
            out.shape = StaticGeometry::Shape::Box;
            // Zero is accepted, so a box may be flat.
            if (out.size.x < 0 || out.size.y < 0 || out.size.z < 0) {
                ReadScope::Enter at(scope, "size");
                scope.Fail("a box's size is not negative");
            }
        } else if (shape == "mesh") {
            out.shape = StaticGeometry::Shape::Mesh;
            ReadScope::Enter at(scope, "triangles");
            // GeometryMesh indexes the vertices directly and depends on these checks. With 4
            // vertices the valid indices are 0 to 3, and a list of 7 indices is refused because
            // the last triangle would be incomplete.
            if (out.triangles.size() % 3 != 0) scope.Fail("three indices per triangle");
            for (int index : out.triangles)
                if (index < 0 || static_cast<std::size_t>(index) >= out.vertices.size())
                    scope.Fail("index " + std::to_string(index) + " names no vertex");
        } else {
            ReadScope::Enter at(scope, "shape");
            scope.Fail("'" + shape + "' is not a shape (box or mesh)");
        }
        d.scene.geometry.push_back(std::move(out));
    }
}

// Adds one entry in file order. An object with a "template" key refers to a template and may
// change its root; one without it is the whole description itself.
void ReadEntry(SceneDescription& d, const Json& o, std::size_t index) {
    SceneDescription::Entry e;
    if (!o.is_object())
        throw ContentError(d.file, "objects[" + std::to_string(index) + "]", "",
                           "an object is a JSON object");
    auto t = o.find("template");
    if (t == o.end()) {
        // An inline object: read as a template of its own.
        e.tpl = Template::Parse(o, d.file, "");
        // fromTemplate stays false here, so Activate applies no root settings or overrides on top
        // of what the parsed template holds.
        e.name = e.tpl->name();
        d.entries.push_back(std::move(e));
        return;
    }
    e.fromTemplate = true;
    // Until a name is known, errors call the object by its position in the list.
    reflect::ReadContext ctx(d.file, "objects[" + std::to_string(index) + "]");
    ReadScope scope(ctx);
    std::string path;
    {
        ReadScope::Enter at(scope, "template");
        reflect::FieldCodec<std::string>::Read(*t, path, scope);
        // The template is looked up while describing, so a missing or broken one fails the load
        // while the old scene is still in place.
        Resources::Found found = Resources::Find(path, typeid(Template));
        if (found.status != Resources::Status::Loaded) scope.Fail("template '" + path + "': " + found.detail);
        e.tpl = std::static_pointer_cast<Template>(found.asset);
    }
    e.name = e.tpl->name();
    // Read ahead of the other keys so that errors in them can use the object's final name. Without
    // the key the template's name stands.
    if (auto n = o.find("name"); n != o.end()) {
        ReadScope::Enter at(scope, "name");
        reflect::FieldCodec<std::string>::Read(*n, e.name, scope);
    }
    ctx.objectPath = e.name;
    for (const auto& item : o.items()) {
        // Named, not bound: a lambda below refers to the value, which a structured binding cannot give
        // every compiler we build with.
        const std::string& key = item.key();
        const Json& value = item.value();
        ReadScope::Enter at(scope, key);
        if (!EntryKeys().count(key))
            scope.Fail(
                "unknown key (a template entry has template, name, tag, layer, active, position, rotation, "
                "scale, overrides)");
        // The binding is named again for the lambda: clang-tidy's parser cannot capture a structured binding.
        auto read = [&, &value = value](auto& slot) {
            // The optional is filled with a default value first, because the codec writes into an
            // existing object. Its type is taken from the slot, so the same lambda serves strings,
            // numbers, booleans and vectors.
            slot.emplace();
            reflect::FieldCodec<std::remove_reference_t<decltype(*slot)>>::Read(value, *slot, scope);
        };
        if (key == "tag") read(e.tag);
        if (key == "layer") {
            read(e.layer);
            if (*e.layer < 0 || *e.layer > 31) scope.Fail("a layer is 0 to 31");
        }
        if (key == "active") read(e.active);
        if (key == "position") read(e.position);
        if (key == "rotation") read(e.rotation);
        if (key == "scale") read(e.scale);
        if (key == "overrides") {
            if (!value.is_array()) scope.Fail("expected a list");
            // Copied as raw JSON, since it can only be applied to a built object. Apart from being
            // a list, its content is checked during activation, where a mistake costs this one
            // object.
            e.overrides = value;
        }
    }
    d.entries.push_back(std::move(e));
}

void Describe(SceneDescription& d) {
    reflect::ReadContext ctx(d.file, d.scene.name);
    ReadScope scope(ctx);
    for (const auto& [key, value] : d.json.items()) {
        ReadScope::Enter at(scope, key);
        if (key == "objects") {
            if (!value.is_array()) scope.Fail("expected a list");
            for (std::size_t i = 0; i < value.size(); ++i) ReadEntry(d, value[i], i);
        } else if (key == "geometry") {
            ReadGeometry(d, value, scope);
        } else if (key == "navigation") {
            if (!value.is_object()) scope.Fail("expected an object of navigation mesh settings");
            reflect::FieldCodec<NavMeshBuildSettings>::Read(value, d.scene.navigation, scope);
            // The presence of the key decides, so an empty "navigation": {} still bakes, with the
            // default settings.
            d.scene.bakesNavigation = true;
        } else {
            scope.Fail("unknown key (a scene has objects, geometry, navigation)");
        }
    }
    // Frees the parsed tree, which can be large, while the operation waits to be activated. The
    // overrides survive as copies in the entries. A description can therefore be filled only once.
    d.json = Json();
}

// Reads and describes at once; null (and the error) on failure.
std::shared_ptr<SceneDescription> Prepare(const std::string& name, std::string& error) {
    // Brings both kinds of failure, a null result and an exception, to the same null with a
    // message.
    try {
        auto d = ReadFile(name, error);
        if (d) Describe(*d);
        return d;
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace

SceneManager::SceneManager() : state_(std::make_unique<State>()) {
    // The hook is what drives the queue: without a current runtime none is added, and nothing here
    // calls Advance.
    if (Runtime* rt = Runtime::Current())
        state_->hook = rt->AddPhaseHook(FramePhase::FrameStart, [this] { Advance(); });
}

SceneManager::~SceneManager() {
    // The hook's callback holds `this`, so it must not outlive the manager. The runtime may
    // already be gone, in which case there is nothing to remove it from.
    if (Runtime* rt = Runtime::Current(); rt && state_->hook) rt->RemovePhaseHook(state_->hook);
}

SceneManager& SceneManager::Current() {
    Runtime* rt = Runtime::Current();
    if (!rt) throw InvalidOperationError("Scenes are loaded inside a running runtime");
    return rt->Service<SceneManager>();
}

// Refers to the manager's own record, which the next activation overwrites; copy it to keep the
// details of a scene that is being left.
const Scene& SceneManager::GetActiveScene() {
    return Current().state_->active;
}

// Only queues the request. The name is not checked here, so a wrong one shows up later, as a
// failure of the returned operation.
std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName_ = name;
    Current().state_->queue.push_back(op);
    return op;
}

// A true result means the scene was read and described, not that it is active: the switch happens
// in a later Advance, and until then the old scene and its objects remain. On failure nothing is
// queued.
bool SceneManager::LoadScene(const std::string& name) {
    std::string error;
    auto d = Prepare(name, error);
    if (!d) {
        Debug::LogError(error);
        return false;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName_ = name;
    op->description_ = std::move(d);
    // Past the preparing stages in Advance, so this operation goes straight to its activation
    // branch.
    op->stage_ = 3;
    op->SetProgress(kReady);
    // Ahead of any asynchronous load still being prepared.
    Current().state_->queue.push_front(op);
    return true;
}

// Does at most one stage per call, which spreads the cost of a load over several frames. Only the
// front operation moves, so loads are prepared one after another.
void SceneManager::Advance() {
    auto& queue = state_->queue;
    while (!queue.empty() && queue.front()->isDone()) queue.pop_front();
    if (queue.empty()) return;
    // A copy of the pointer, because the queue may hold the last other one and is popped below
    // while the operation is still in use.
    std::shared_ptr<SceneLoadOperation> op = queue.front();
    std::string error;
    try {
        switch (op->stage_) {
            case 0:
                op->description_ = ReadFile(op->sceneName_, error);
                // Leaves the switch, not the function, so that the message from ReadFile reaches
                // the failure handling at the end.
                if (!op->description_) break;
                op->stage_ = 1;
                op->SetProgress(kParsed);
                return;
            case 1:
                Describe(*op->description_);
                op->stage_ = 2;
                op->SetProgress(kDescribed);
                return;
            case 2:
                op->stage_ = 3;
                op->SetProgress(kReady);
                return;
            default:
                // A load whose activation is held back stays at the front and keeps those behind
                // it waiting, until it is allowed.
                if (!op->allowSceneActivation_) return;
                // Removed before activating, because objects waking up in Activate may start a
                // load of their own, which goes to the front of this same queue.
                queue.pop_front();
                Activate(*op);
                return;
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    Debug::LogError(error);
    op->Fail(error);
    queue.pop_front();
}

// The order matters: old objects go, geometry is created, the navigation mesh is baked from it,
// root objects are built asleep, the active scene is recorded, and only then do they wake. Code
// that runs on waking thus finds the level, the other roots and the new scene's details in place.
void SceneManager::Activate(SceneLoadOperation& op) {
    SceneDescription& d = *op.description_;
    Runtime::Current()->DestroySceneObjects();

    for (const StaticGeometry& g : d.scene.geometry) {
        SceneObject* obj = SceneObject::Create(g.name);
        obj->set_layer(g.layer);
        obj->set_tag(g.tag);
        obj->set_isStatic(true);
        obj->transform()->set_localPosition(g.position);
        obj->transform()->set_localEulerAngles(g.rotation);
        obj->transform()->set_localScale(g.scale);
        obj->AddComponent<LevelGeometry>()->geometry = g;
        if (g.shape == StaticGeometry::Shape::Box)
            obj->AddComponent<BoxCollider>()->set_size(g.size);
        else
            obj->AddComponent<MeshCollider>()->SetMesh(g.vertices, g.triangles);
        obj->AddComponent<MeshFilter>()->sharedMesh = GeometryMesh(g);
        auto material = Material::Create(g.name);
        material->set_color(g.color);
        obj->AddComponent<MeshRenderer>()->set_sharedMaterial(std::move(material));
    }
    // A failed bake is logged and the scene still loads, without failing the operation.
    if (d.scene.bakesNavigation && !NavMesh::BuildFromScene(d.scene.navigation))
        Debug::LogError("Scene '" + d.scene.name + "': no navigation mesh could be baked from its geometry");

    std::string firstError;
    std::vector<SceneObject*> toActivate;
    for (const SceneDescription::Entry& e : d.entries) {
        SceneObject* root = nullptr;
        try {
            // BuildInactive receives this flag along with the name, and an entry's own "active"
            // then has the last word.
            bool activate = true;
            root = e.tpl->BuildInactive(nullptr, e.name, activate);
            if (e.fromTemplate) {
                if (e.tag) root->set_tag(*e.tag);
                if (e.layer) root->set_layer(*e.layer);
                if (e.position) root->transform()->set_localPosition(*e.position);
                if (e.rotation) root->transform()->set_localEulerAngles(*e.rotation);
                if (e.scale) root->transform()->set_localScale(*e.scale);
                if (e.active) activate = *e.active;
                // Applied last, onto a root that already has the entry's name, tag, layer and
                // placement.
                if (!e.overrides.is_null()) Template::ApplyOverrides(*root, e.overrides, d.file, e.name);
            }
            if (activate) toActivate.push_back(root);
        } catch (const std::exception& ex) {
            // If building itself threw, root is still null; otherwise a half-configured object
            // exists and must not stay in the scene.
            if (root) Destroy(root);
            Debug::LogError(std::string("Scene '") + d.scene.name + "': object '" + e.name +
                            "' left out: " + ex.what());
            // Each failure is logged, but the operation can carry just one message, so it keeps
            // the first.
            if (firstError.empty()) firstError = ex.what();
        }
    }
    // A copy, since the description is released below.
    state_->active = d.scene;
    state_->active.isLoaded = true;
    for (SceneObject* root : toActivate)
        if (!root->IsDestroyed()) root->SetActive(true);
    // `d` refers into this description and must not be used from here on.
    op.description_.reset();
    // The scene is active either way. With three entries of which the second throws, the other two
    // are kept and the operation reports the second's error as its failure.
    if (firstError.empty())
        op.Succeed();
    else
        op.Fail(firstError);
}

}  // namespace engine
