/*
 * Follows engine::Template from a file or builder to live objects: Load gives a shared template,
 * Instantiate builds a copy, resolves its references and then lets its hooks run. A copy remembers
 * its template, and cloning a live copy goes back to that template rather than to the copy's
 * current state. Malformed files fail in two stages, some on load and others only on Instantiate,
 * with a ContentError naming file, object and field in both. Hooks are recorded in a shared Events
 * list, which the fixture clears before each test.
 */
#include "engine/content/Template.h"

#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/ContentError.h"
#include "tests/engine/content/TestTypes.h"
#include "tests/support/TempDir.h"

using engine::Content;
using engine::Resources;
using engine::SceneObject;
using engine::Template;
using engine::Vector3;
using testtypes::TestAim;
using testtypes::TestTurret;

namespace {

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Content::SetRoot(testtypes::SourceContent());
        testtypes::Events().clear();
    }
    std::shared_ptr<Template> Turret() { return Resources::Load<Template>("Templates/Test/Turret"); }
    engine::Runtime rt;
};

TEST_F(TemplateTest, CopiesResolveInternalAndAssetReferencesBeforeAwake) {
    auto tpl = Turret();
    ASSERT_NE(tpl, nullptr);
    SceneObject* copy = engine::Instantiate(tpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Turret(Clone)");
    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(copy->layer(), 8);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->sourceTemplate(), tpl.get());

    auto* turret = copy->GetComponent<TestTurret>();
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->damage, 12);
    engine::Transform* barrel = copy->transform()->Find("Barrel");
    ASSERT_NE(barrel, nullptr);
    // References within the template must land on this copy's own parts, so they are compared with
    // what is found below copy. The bullet and stats fields differ: they name assets, and bullet
    // is the very template the cache returns.
    EXPECT_EQ(turret->muzzle, copy->transform()->Find("Barrel/Muzzle"));
    EXPECT_EQ(turret->barrel.Get(), barrel->gameObject());
    EXPECT_EQ(turret->aim, barrel->gameObject()->GetComponent<TestAim>());
    EXPECT_EQ(turret->aim->owner.Get(), copy);
    EXPECT_EQ(turret->aim->speed, 2.5f);
    EXPECT_EQ(turret->bullet, Resources::Load<Template>("Templates/Test/Bullet"));
    ASSERT_NE(turret->stats, nullptr);
    EXPECT_EQ(turret->stats->range, 30.0f);
    // By now Awake has already run, so the pointers checked above cannot show when they were set;
    // this flag covers the order.
    EXPECT_TRUE(turret->awakeSawReferences);

    EXPECT_FALSE(copy->transform()->Find("Light")->gameObject()->activeSelf());
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
    // The angle is given a tolerance, while the positions are expected to come back exactly.
    EXPECT_NEAR(copy->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(turret->muzzle->localPosition(), Vector3(0, 0, 1));
}

TEST_F(TemplateTest, EachCopyIsIndependentAndFieldsOnDisabledComponentsStillRead) {
    auto bulletTpl = Resources::Load<Template>("Templates/Test/Bullet");
    SceneObject* a = engine::Instantiate(bulletTpl);
    SceneObject* b = engine::Instantiate(bulletTpl);
    a->GetComponent<TestAim>()->speed = 1;
    // The value 40 is the template's; the write to a must reach neither the template's data nor b.
    EXPECT_EQ(b->GetComponent<TestAim>()->speed, 40.0f);
    EXPECT_FALSE(b->GetComponent<TestAim>()->enabled());
    EXPECT_EQ(b->transform()->localScale(), Vector3(0.1f, 0.1f, 0.1f));
}

TEST_F(TemplateTest, InstantiateUnderAParentKeepsTheTemplatesLocalPose) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform()->set_position({10, 0, 0});
    SceneObject* copy = engine::Instantiate(Turret(), parent);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
    // The parent is only moved, so the world position is the sum: (10, 0, 0) + (1, 2, 3) = (11, 2,
    // 3).
    EXPECT_EQ(copy->transform()->position(), Vector3(11, 2, 3));
}

TEST_F(TemplateTest, InstantiateAtAPoseSetsTheWorldPoseBeforeAwake) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform()->set_position({0, 5, 0});
    SceneObject* copy = engine::Instantiate(Turret(), {4, 5, 6}, engine::Quaternion::identity, parent);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->position(), Vector3(4, 5, 6));
    // The pose given is in world space and replaces the template's (1, 2, 3); the local position
    // follows from it as (4, 5, 6) - (0, 5, 0) = (4, 0, 6).
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(4, 0, 6));
}

TEST_F(TemplateTest, AnInactiveTemplateGivesAnInactiveCopyWhoseHooksWaitForActivation) {
    SceneObject* copy = engine::Instantiate(Resources::Load<Template>("Templates/Test/Dormant"));
    EXPECT_FALSE(copy->activeSelf());
    // Not even Awake runs for an inactive copy; the first activation then runs Awake before
    // OnEnable.
    EXPECT_TRUE(testtypes::Events().empty());
    copy->SetActive(true);
    EXPECT_EQ(testtypes::Events(),
              (std::vector<std::string>{"Dormant(Clone).TestAim.Awake", "Dormant(Clone).TestAim.OnEnable"}));
}

TEST_F(TemplateTest, LiveCopiesCloneThroughTheirTemplateAndPlainObjectsAreRefused) {
    SceneObject* copy = engine::Instantiate(Turret());
    copy->GetComponent<TestTurret>()->damage = 99;
    SceneObject* clone = engine::Instantiate(copy);
    // The suffix is added to the name of the live object passed in, not to the template's name,
    // hence two of them.
    EXPECT_EQ(clone->name(), "Turret(Clone)(Clone)");
    EXPECT_EQ(clone->sourceTemplate(), copy->sourceTemplate());
    // The 99 written to the live copy is not carried over, since the clone is built from the
    // template.
    EXPECT_EQ(clone->GetComponent<TestTurret>()->damage, 12);
    EXPECT_EQ(clone->GetComponent<TestTurret>()->muzzle, clone->transform()->Find("Barrel/Muzzle"));

    SceneObject* placed = engine::Instantiate(copy, {0, 1, 0}, engine::Quaternion::identity);
    EXPECT_EQ(placed->transform()->position(), Vector3(0, 1, 0));

    SceneObject* plain = SceneObject::Create("Plain");
    // An object made by hand has no template to build from, which is an invalid operation, while a
    // null argument has an error type of its own.
    EXPECT_THROW(engine::Instantiate(plain), engine::InvalidOperationError);
    EXPECT_THROW(engine::Instantiate(std::shared_ptr<const Template>()), engine::ArgumentNullError);
    EXPECT_THROW(engine::Instantiate(static_cast<const SceneObject*>(nullptr)), engine::ArgumentNullError);
    engine::Destroy(copy);
    // A destroyed object counts as null at once, without a frame in between, although the pointer
    // itself still holds its old value.
    EXPECT_THROW(engine::Instantiate(copy), engine::ArgumentNullError);
}

TEST_F(TemplateTest, TemplatesStayAliveWhileTheirCopiesDo) {
    SceneObject* copy = nullptr;
    {
        auto made = Template::FromBuilder("Built", [](SceneObject& root) {
            SceneObject::Create("Child", &root)->AddComponent<TestAim>()->speed = 7;
        });
        // Once made goes out of scope the test holds no reference to the template. The copy alone
        // must keep it through the unload, or the clone below would have nothing to build from.
        copy = engine::Instantiate(made);
    }
    Resources::UnloadUnusedAssets();
    SceneObject* clone = engine::Instantiate(copy);
    EXPECT_EQ(clone->name(), "Built(Clone)(Clone)");
    EXPECT_EQ(clone->transform()->Find("Child")->gameObject()->GetComponent<TestAim>()->speed, 7.0f);
}

TEST_F(TemplateTest, BuildersRegisteredUnderAPathLoadLikeFilesAndComeFirst) {
    // The source content has a template at this path too; the builder's version has no TestTurret,
    // and the checks at the end use that to tell which of the two was loaded.
    Template::RegisterBuilder("Templates/Test/Turret",
                              [](SceneObject& root) { root.AddComponent<TestAim>(); });
    Template::RegisterBuilder("UI/Screen", [](SceneObject& root) { SceneObject::Create("Panel", &root); });
    auto screen = Resources::Load<Template>("UI/Screen");
    auto turret = Resources::Load<Template>("Templates/Test/Turret");
    // Both builders are removed before the first ASSERT, so an early exit leaves none registered.
    // It also means that the later load of UI/Screen has to be answered from the cache.
    Template::UnregisterBuilder("Templates/Test/Turret");
    Template::UnregisterBuilder("UI/Screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen, Resources::Load<Template>("UI/Screen"));  // cached
    SceneObject* copy = engine::Instantiate(screen);
    EXPECT_EQ(copy->name(), "Screen(Clone)");
    EXPECT_NE(copy->transform()->Find("Panel"), nullptr);
    // The turret template holds a TestAim, yet loading it records no hook, and the Screen copy has
    // no component that would record one.
    EXPECT_EQ(testtypes::Events(), (std::vector<std::string>{}));
    SceneObject* t = engine::Instantiate(turret);
    EXPECT_EQ(t->GetComponent<TestTurret>(), nullptr);
    EXPECT_NE(t->GetComponent<TestAim>(), nullptr);
}

// One broken template and the error it must give. When atLoad is false, Load has to succeed and
// the error must come from Instantiate.
struct BadCase {
    const char* what;
    const char* json;
    const char* object;  // expected object path
    const char* field;   // expected field path
    bool atLoad;         // fails on load (else on Instantiate)
};

TEST_F(TemplateTest, MalformedTemplatesFailNamingFileObjectAndField) {
    // The expected field depends on how far reading got: a component type that cannot be used is
    // named by its place, as in components[0].type, and a field of a known type by type and field,
    // as in TestTurret.damage. The object path starts at Bad, the file's name, and adds child
    // names, as in Bad/Arm.
    const BadCase cases[] = {
        {"unknown field", R"({"components": [{"type": "TestTurret", "fields": {"dammage": 1}}]})", "Bad",
         "TestTurret.dammage", true},
        {"unknown type", R"({"components": [{"type": "Nope"}]})", "Bad", "components[0].type", true},
        {"record, not a component", R"({"components": [{"type": "TurretStats"}]})", "Bad",
         "components[0].type", true},
        {"bad child key", R"({"children": [{"name": "Arm", "postion": [0, 0, 0]}]})", "Bad/Arm", "postion",
         true},
        {"bad position", R"({"position": [1, 2]})", "Bad", "position", true},
        {"bad layer", R"({"layer": 40})", "Bad", "layer", true},
        {"not JSON", R"({"name": )", "Bad", "", true},
        {"wrong value kind", R"({"components": [{"type": "TestTurret", "fields": {"damage": "lots"}}]})",
         "Bad", "TestTurret.damage", false},
        {"dangling object", R"({"components": [{"type": "TestTurret", "fields": {"muzzle": "Nope"}}]})",
         "Bad", "TestTurret.muzzle", false},
        {"no such component there",
         R"({"children": [{"name": "Arm"}], "components": [{"type": "TestTurret", "fields": {"aim": "Arm"}}]})",
         "Bad", "TestTurret.aim", false},
        {"leaves the template", R"({"components": [{"type": "TestTurret", "fields": {"barrel": ".."}}]})",
         "Bad", "TestTurret.barrel", false},
        {"missing asset",
         R"({"components": [{"type": "TestTurret", "fields": {"bullet": "Templates/Nope"}}]})", "Bad",
         "TestTurret.bullet", false},
        {"escaping asset", R"({"components": [{"type": "TestTurret", "fields": {"stats": "../x"}}]})", "Bad",
         "TestTurret.stats", false},
        {"asset of another type",
         R"({"components": [{"type": "TestTurret", "fields": {"stats": "Templates/Test/Bullet"}}]})", "Bad",
         "TestTurret.stats", false},
        {"child field",
         R"({"children": [{"name": "Arm", "components": [{"type": "TestAim", "fields": {"speed": true}}]}]})",
         "Bad/Arm", "TestAim.speed", false},
    };
    test_support::TempDir dir;
    // An empty but valid template, so that the case asking for it as stats fails over its type and
    // not because the file is absent.
    dir.Write("Templates/Test/Bullet.tpl.json", "{}");
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case overwrites the same file, so a template cached by the case before would hide
        // the new text.
        dir.Write("Templates/Bad.tpl.json", c.json);
        Content::SetRoot(dir.path());
        engine::Runtime fresh;  // a fresh cache for each case
        Content::SetRoot(dir.path());
        try {
            auto tpl = Resources::Load<Template>("Templates/Bad");
            EXPECT_FALSE(c.atLoad) << "loaded";
            ASSERT_NE(tpl, nullptr);
            const std::size_t before = fresh.world().ObjectCount();
            // The inner try takes the errors of Instantiate, so one that reaches the outer catch
            // came from loading and must belong to a case with atLoad set.
            try {
                engine::Instantiate(tpl);
                ADD_FAILURE() << "instantiated";
            } catch (const engine::reflect::ContentError& e) {
                EXPECT_EQ(e.file(), dir.path() + "/Templates/Bad.tpl.json") << e.what();
                EXPECT_EQ(e.objectPath(), c.object) << e.what();
                EXPECT_EQ(e.field(), c.field) << e.what();
            }
            // The count is compared only after a frame step, which gives the half-built copy the
            // chance to be removed.
            fresh.StepFrame();
            EXPECT_EQ(fresh.world().ObjectCount(), before) << "the failed copy is gone";
        } catch (const engine::reflect::ContentError& e) {
            EXPECT_TRUE(c.atLoad) << e.what();
            EXPECT_EQ(e.file(), dir.path() + "/Templates/Bad.tpl.json") << e.what();
            EXPECT_EQ(e.objectPath(), c.object) << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

}  // namespace
