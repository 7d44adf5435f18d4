/*
 * Runs scene loading from start to finish: a test writes scene JSON into a temporary content root,
 * asks SceneManager to load it, steps the Runtime until the operation ends, then inspects the
 * result. Frames must be stepped between the request and the checks, because a load does not
 * complete inside the call that starts it. The checks cover object creation and replacement,
 * static geometry as seen by physics, navigation baking, routines that span a load, and failures.
 * The fixture supplies the folder, the runtime and a common scene, while the closing test loads
 * the battle maps from the source content instead.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/content/TestTypes.h"
#include "tests/support/TempDir.h"

using engine::SceneLoadOperation;
using engine::SceneManager;
using engine::SceneObject;
using engine::Weak;
using testtypes::Events;
using testtypes::TestAim;

namespace {

// Adds nothing to Behaviour; it exists so that a test has a component to start routines on.
struct Host : engine::Behaviour {};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scenes below name templates such as Templates/Test/Bullet, so these must exist under
        // the same root. The recursive option is needed because the templates sit in subfolders,
        // which a plain directory copy would leave out.
        std::filesystem::copy(testtypes::SourceContent() + "/Templates", dir.path() + "/Templates",
                              std::filesystem::copy_options::recursive);
        // The objects cover separate cases: a template with a field override, an object written
        // inline with a child and a reference to it, a template switched off, and a template
        // switched on. The navigation section is left out on purpose, as GeometryIsSolidForQueries
        // relies on its absence.
        dir.Write("Scenes/Arena.scene.json", R"({
            "objects": [
                {"template": "Templates/Test/Bullet", "name": "First", "position": [0, 1, 0],
                 "overrides": [{"component": "TestAim", "fields": {"speed": 3}}]},
                {"name": "Second", "tag": "Respawn", "components": [{"type": "TestAim", "fields": {"owner": "Child"}}],
                 "children": [{"name": "Child"}]},
                {"template": "Templates/Test/Turret", "active": false},
                {"template": "Templates/Test/Dormant", "name": "Third", "active": true,
                 "overrides": [{"path": ".", "component": "TestAim", "fields": {"speed": 9}}]}
            ],
            "geometry": [
                {"name": "Floor", "shape": "box", "position": [0, -0.5, 0], "size": [50, 1, 50], "layer": 9},
                {"name": "Ramp", "shape": "mesh", "vertices": [[0, 0, 0], [0, 1, 4], [2, 0, 0]], "triangles": [0, 1, 2]}
            ]})");
        dir.Write("Scenes/Empty.scene.json", R"({"objects": []})");
        engine::Content::SetRoot(dir.path());
        // The event list is shared between tests, and one of them compares it in full, so entries
        // from earlier tests must go.
        Events().clear();
    }

    // Frames until the operation is done; returns how many ran.
    int Finish(const std::shared_ptr<SceneLoadOperation>& op) {
        // The limit of 100 frames keeps a load that never ends from hanging the run. Reaching it
        // is not reported here, so callers check the operation or the scene afterwards. An
        // operation that is already done gives 0.
        int frames = 0;
        while (!op->isDone() && frames < 100) {
            rt.StepFrame();
            ++frames;
        }
        return frames;
    }

    // Declared before the runtime, so it is destroyed after it and the content folder outlives
    // everything the runtime holds.
    test_support::TempDir dir;
    engine::Runtime rt;
};

TEST_F(SceneTest, ProgressRisesOverSeveralFramesAndHoldsAtNineTenthsUntilActivationIsAllowed) {
    SceneObject* old = SceneObject::Create("Old");
    auto op = SceneManager::LoadSceneAsync("Arena");
    // Must come before the first frame, or the load could run through to activation while the
    // samples are being taken.
    op->set_allowSceneActivation(false);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);
    std::vector<float> seen;
    for (int i = 0; i < 10; ++i) {
        rt.StepFrame();
        seen.push_back(op->progress());
        EXPECT_FALSE(op->isDone());
        EXPECT_TRUE(op->keepWaiting());
    }
    // Only values strictly between 0 and 0.9 count, so a load that jumped straight from 0 to the
    // hold value would fail here.
    EXPECT_GE(std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 0.9f; }), 2)
        << "rises over frames";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // The exact comparison matters: LoadAndCount below loops while progress is under 0.9f, and
    // would never leave the loop if the hold value were slightly smaller.
    EXPECT_EQ(seen.back(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "");
    EXPECT_FALSE(old->IsDestroyed()) << "nothing changes before activation";

    op->set_allowSceneActivation(true);
    // The loading work was finished during the hold, so a single frame is enough to activate.
    EXPECT_EQ(Finish(op), 1);
    EXPECT_FALSE(op->failed()) << op->error();
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Arena");
    EXPECT_TRUE(SceneManager::GetActiveScene().isLoaded);
}

TEST_F(SceneTest, ActivationReplacesNonPersistentObjectsAndBuildsTheSceneInFileOrder) {
    SceneObject* keeper = SceneObject::Create("Keeper");
    SceneObject* kept = SceneObject::Create("KeptChild", keeper);
    // Only the root is marked. KeptChild has to survive through its parent.
    engine::DontDestroyOnLoad(keeper);
    SceneObject* doomedParent = SceneObject::Create("Level");
    // Held weakly because the load destroys these objects; the handles then test as false, where
    // raw pointers could not be examined.
    Weak<SceneObject> doomed = SceneObject::Create("PooledCopy", doomedParent);
    Weak<SceneObject> doomedRoot = doomedParent;

    auto op = SceneManager::LoadSceneAsync("Arena");
    Finish(op);
    ASSERT_FALSE(op->failed()) << op->error();
    EXPECT_FALSE(doomed);
    EXPECT_FALSE(doomedRoot);
    EXPECT_FALSE(keeper->IsDestroyed());
    EXPECT_FALSE(kept->IsDestroyed());

    // First's TestAim is disabled in its template: it wakes but is not enabled.
    EXPECT_EQ(Events(), (std::vector<std::string>{"First.TestAim.Awake", "Second.TestAim.Awake",
                                                  "Second.TestAim.OnEnable", "Third.TestAim.Awake",
                                                  "Third.TestAim.OnEnable"}));
    std::vector<std::string> roots;
    for (SceneObject* o : rt.world().RootObjects()) roots.push_back(o->name());
    // Keeper stays at the front, and geometry precedes the objects even though the file lists
    // objects first. Turret appears here despite being inactive, whereas Find skips it below.
    EXPECT_EQ(roots,
              (std::vector<std::string>{"Keeper", "Floor", "Ramp", "First", "Second", "Turret", "Third"}));

    SceneObject* first = SceneObject::Find("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponent<TestAim>()->speed, 3.0f);
    EXPECT_EQ(first->transform()->position(), engine::Vector3(0, 1, 0));
    // The scene file gives no scale for First, so this value comes from the Bullet template and
    // shows that placing the object leaves it intact.
    EXPECT_EQ(first->transform()->localScale(), engine::Vector3(0.1f, 0.1f, 0.1f));
    SceneObject* second = SceneObject::Find("Second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->tag(), "Respawn");
    // The file holds only the text "Child"; the load turns it into a reference to the child of
    // that name under Second.
    EXPECT_EQ(second->GetComponent<TestAim>()->owner.Get(), second->transform()->Find("Child")->gameObject());
    EXPECT_EQ(SceneObject::Find("Third")->GetComponent<TestAim>()->speed, 9.0f);
    EXPECT_EQ(SceneObject::Find("Turret"), nullptr) << "inactive";

    // A scene-placed object can be cloned like a template copy.
    SceneObject* clone = engine::Instantiate(second);
    EXPECT_EQ(clone->name(), "Second(Clone)");
    // The reference must follow the copy: the clone points at its own Child, not at the one under
    // Second.
    EXPECT_EQ(clone->GetComponent<TestAim>()->owner.Get(), clone->transform()->Find("Child")->gameObject());
}

TEST_F(SceneTest, StaticGeometryIsKeptOnTheSceneAndMarkedOnItsObjects) {
    Finish(SceneManager::LoadSceneAsync("Arena"));
    // The same geometry is reachable in two ways: as a list on the scene, in file order, and
    // through a LevelGeometry component on each object made from it.
    const auto& geometry = SceneManager::GetActiveScene().geometry;
    ASSERT_EQ(geometry.size(), 2u);
    EXPECT_EQ(geometry[0].shape, engine::StaticGeometry::Shape::Box);
    EXPECT_EQ(geometry[0].size, engine::Vector3(50, 1, 50));
    EXPECT_EQ(geometry[1].shape, engine::StaticGeometry::Shape::Mesh);
    EXPECT_EQ(geometry[1].triangles, (std::vector<int>{0, 1, 2}));
    SceneObject* floor = SceneObject::Find("Floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->layer(), 9);
    ASSERT_NE(floor->GetComponent<engine::LevelGeometry>(), nullptr);
    EXPECT_EQ(floor->GetComponent<engine::LevelGeometry>()->geometry.position, engine::Vector3(0, -0.5f, 0));
}

TEST_F(SceneTest, GeometryIsSolidForQueries) {
    Finish(SceneManager::LoadSceneAsync("Arena"));
    engine::RaycastHit hit;
    // Floor is centred at y -0.5 and is 1 high, so its top lies at -0.5 + 0.5 = 0, three units
    // below the ray's start. The point x 5, z 5 is inside Floor's 25 unit half width and clear of
    // Ramp, which reaches only x 2 and z 4.
    ASSERT_TRUE(engine::Physics::Raycast({5, 3, 5}, {0, -1, 0}, hit, 10.0f));
    EXPECT_EQ(hit.gameObject, SceneObject::Find("Floor"));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    // The inverted mask accepts every layer except 9, the one Floor is on, so the same ray now
    // meets nothing.
    EXPECT_FALSE(engine::Physics::Raycast({5, 3, 5}, {0, -1, 0}, 10.0f, ~(1 << 9))) << "on its own layer";
    auto* box = SceneObject::Find("Floor")->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger());
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    ASSERT_NE(SceneObject::Find("Ramp")->GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_FALSE(engine::NavMesh::HasMesh()) << "a scene without navigation settings bakes nothing";
}

TEST_F(SceneTest, NavigationIsBakedFromTheGeometryBeforeObjectsWake) {
    // The mask value 1 selects layer 0 alone. Floor names no layer and is still baked, so 0 is the
    // default. It spans -6 to 6 on x and z, which holds both the Walker's start at x -4 and its
    // later target at x 4.
    dir.Write("Scenes/Walk.scene.json", R"({
        "navigation": {"agentRadius": 0.3, "layerMask": 1},
        "objects": [{"name": "Walker", "position": [-4, 0, 0],
                     "components": [{"type": "NavMeshAgent", "fields": {"speed": 6, "stoppingDistance": 0.25}},
                                    {"type": "CapsuleCollider", "fields": {"center": {"y": 0.9}, "height": 1.8,
                                                                           "radius": 0.3, "isTrigger": true}},
                                    {"type": "Rigidbody", "fields": {"isKinematic": true, "constraints": "FreezeRotation"}}]}],
        "geometry": [
            {"name": "Floor", "position": [0, -0.5, 0], "size": [12, 1, 12]},
            {"name": "Decor", "position": [0, -0.5, 30], "size": [12, 1, 12], "layer": 4}
        ]})");
    Finish(SceneManager::LoadSceneAsync("Walk"));
    ASSERT_TRUE(engine::NavMesh::HasMesh());
    engine::NavMeshHit hit;
    EXPECT_TRUE(engine::NavMesh::SamplePosition({3, 0, 3}, hit, 0.5f, engine::NavMesh::AllAreas));
    // Decor covers z 24 to 36 with its top at y 0, so this point lies right on its surface and
    // only the mask can explain the miss.
    EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, 30}, hit, 0.5f, engine::NavMesh::AllAreas))
        << "layer 4 is outside the bake's mask";

    SceneObject* walker = SceneObject::Find("Walker");
    ASSERT_NE(walker, nullptr);
    auto* agent = walker->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed, 6.0f);
    EXPECT_EQ(agent->stoppingDistance, 0.25f);
    EXPECT_TRUE(agent->isOnNavMesh()) << "the mesh existed when the agent woke";
    auto* capsule = walker->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    // The file sets just y of the center; the components it leaves out read as 0.
    EXPECT_EQ(capsule->center(), engine::Vector3(0, 0.9f, 0));
    EXPECT_EQ(capsule->height(), 1.8f);
    EXPECT_TRUE(capsule->isTrigger());
    auto* body = walker->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeRotation);

    ASSERT_TRUE(agent->SetDestination({4, 0, 0}));
    rt.RunFor(3.0f);
    // The agent stops 0.25 short of x 4, hence 3.75. The way is 7.75 units, about 1.3 seconds at
    // speed 6, so 3 seconds leave room for speeding up. The tolerance ends at 3.95, so walking all
    // the way to 4 would fail.
    EXPECT_NEAR(walker->transform()->position().x, 3.75f, 0.2f);
}

TEST_F(SceneTest, BadNavigationSettingsFailTheLoad) {
    // The radius is text where a number belongs, and the error has to name the field so that a
    // scene author can find it.
    dir.Write("Scenes/Bad.scene.json", R"({"navigation": {"agentRadius": "wide"}, "geometry": []})");
    auto op = SceneManager::LoadSceneAsync("Bad");
    Finish(op);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->error().empty());
    EXPECT_NE(op->error().find("agentRadius"), std::string::npos) << op->error();
}

// The scene name is taken by value so the coroutine keeps its own copy after the call returns. The
// other arguments are references written to in later frames, so the caller's variables must
// outlive the routine.
engine::Routine LoadAndCount(std::string scene, int& frames, bool& done, std::string& activeAfter) {
    auto op = SceneManager::LoadSceneAsync(scene);
    op->set_allowSceneActivation(false);
    while (op->progress() < 0.9f) {
        co_await engine::NextFrame{};
        ++frames;
    }
    op->set_allowSceneActivation(true);
    // Resumes once the operation is done, by which time the new scene is active and its name can
    // be read.
    co_await op;
    activeAfter = SceneManager::GetActiveScene().name;
    // One more frame after the switch shows that the routine is still being scheduled, not just
    // resumed once by the load.
    co_await engine::NextFrame{};
    ++frames;
    done = true;
}

TEST_F(SceneTest, ARoutineOnAPersistentHostKeepsRunningAcrossTheLoad) {
    SceneObject* game = SceneObject::Create("Game");
    engine::DontDestroyOnLoad(game);
    auto* host = game->AddComponent<Host>();
    // Not marked persistent, so activating the new scene destroys this object along with the
    // routine running on it.
    auto* doomedHost = SceneObject::Create("SceneHost")->AddComponent<Host>();
    int frames = 0, doomedFrames = 0;
    bool done = false, doomedDone = false;
    std::string activeAfter, unused;
    host->StartRoutine(LoadAndCount("Empty", frames, done, activeAfter));
    // The counters are passed as parameters, not captured. The lambda object is a temporary that
    // dies at the end of this statement, so captures would dangle when the coroutine resumes in a
    // later frame.
    doomedHost->StartRoutine([](int& f, bool& d) -> engine::Routine {
        for (;;) {
            co_await engine::NextFrame{};
            ++f;
        }
        d = true;
    }(doomedFrames, doomedDone));
    for (int i = 0; i < 20 && !done; ++i) rt.StepFrame();
    EXPECT_TRUE(done);
    EXPECT_EQ(activeAfter, "Empty");
    // Three means at least two waits before the hold plus the one after activation.
    EXPECT_GE(frames, 3);
    // The old host is gone by now, so one further frame must leave its counter where it is.
    const int before = doomedFrames;
    rt.StepFrame();
    EXPECT_EQ(doomedFrames, before) << "the scene host's routine ended with it";
    EXPECT_FALSE(doomedDone);
}

TEST_F(SceneTest, AMissingOrMalformedSceneFailsClearlyAndLeavesTheCurrentSceneAlone) {
    Finish(SceneManager::LoadSceneAsync("Empty"));
    // Created after Empty became active; made earlier, it would have been replaced by that load.
    SceneObject* survivor = SceneObject::Create("Survivor");
    dir.Write(
        "Scenes/BadField.scene.json",
        R"({"objects": [{"template": "Templates/Test/Bullet", "overrides": [{"component": "TestAim", "fields": {"sped": 1}}]}]})");
    dir.Write("Scenes/BadTemplate.scene.json", R"({"objects": [{"template": "Templates/Nope"}]})");
    dir.Write("Scenes/BadShape.scene.json", R"({"geometry": [{"shape": "cone"}]})");
    dir.Write("Scenes/NotJson.scene.json", R"({"objects": [)");
    struct Case {
        const char* scene;
        const char* mentions;
    };
    // Each case pairs a scene name with text its error must contain. They cover an absent file, a
    // name that climbs out of the scene folder, an unknown template, an unknown shape and JSON
    // that breaks off.
    for (const Case& c : {Case{"Nowhere", "Nowhere"}, Case{"../Templates/Test/Turret", ".."},
                          Case{"BadTemplate", "Templates/Nope"}, Case{"BadShape", "cone"},
                          Case{"NotJson", "NotJson.scene.json"}}) {
        // A new capture for each case, so the count below shows that one failure logs exactly one
        // entry.
        testtypes::LogCapture log;
        auto op = SceneManager::LoadSceneAsync(c.scene);
        EXPECT_FALSE(op->isDone()) << "fails on a later frame, like any outcome";
        Finish(op);
        EXPECT_TRUE(op->isDone());
        EXPECT_TRUE(op->failed()) << c.scene;
        EXPECT_NE(op->error().find(c.mentions), std::string::npos) << op->error();
        EXPECT_EQ(log.entries().size(), 1u) << c.scene;
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Empty");
        EXPECT_FALSE(survivor->IsDestroyed());
    }
    // A field value that fails only while building leaves that object out and reports it.
    testtypes::LogCapture log;
    // The override says "sped" while the field of TestAim is "speed". This case stays out of the
    // loop because the error appears during building, so nothing is asserted here about the
    // previous scene surviving.
    auto op = SceneManager::LoadSceneAsync("BadField");
    Finish(op);
    EXPECT_TRUE(op->failed());
    EXPECT_NE(op->error().find("TestAim.sped"), std::string::npos) << op->error();
}

TEST_F(SceneTest, LoadSceneActivatesAtTheStartOfTheNextFrame) {
    testtypes::LogCapture log;
    // Unlike the asynchronous call, a missing scene is reported at once through the return value
    // and the log, with no frame in between.
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(log.entries().size(), 1u);
    SceneObject* old = SceneObject::Create("Old");
    EXPECT_TRUE(SceneManager::LoadScene("Arena"));
    // A true result means the load was accepted, not carried out; the old object remains until the
    // frame below.
    EXPECT_FALSE(old->IsDestroyed());
    rt.StepFrame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Arena");
    EXPECT_NE(SceneObject::Find("First"), nullptr);
}

// Splash and GameMain hold the game's boot and menu components, so the game's tests load them; the engine
// alone loads the battle maps, which are static geometry with navigation.
TEST(SampleScenes, BattleMapsLoad) {
    // Uses its own runtime and the source content directly instead of the fixture's temporary
    // copy. The maps load one after another in the same runtime, so each also replaces the one
    // before it.
    engine::Runtime rt;
    engine::Content::SetRoot(testtypes::SourceContent());
    for (const char* name : {"Blood", "Vell2", "IceWrold"}) {
        auto op = SceneManager::LoadSceneAsync(name);
        for (int i = 0; i < 10 && !op->isDone(); ++i) rt.StepFrame();
        EXPECT_TRUE(op->isDone()) << name;
        EXPECT_FALSE(op->failed()) << op->error();
        EXPECT_EQ(SceneManager::GetActiveScene().name, name);
    }
}

}  // namespace
