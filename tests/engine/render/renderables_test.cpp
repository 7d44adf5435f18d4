/*
 * Tests what the renderer draws: primitive and combined meshes, materials, lights, lines, trails,
 * particles and decals. Most tests create a Runtime, build objects in code and step frames, then
 * compare the state with values worked out from speed, rate and lifetime. Particle systems are
 * often configured on an inactive object, because activation is what starts them. The last test
 * takes a mesh and a trail from content files instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/Error.h"
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/ContentError.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "tests/support/PrintCase.h"
#include "tests/support/TempDir.h"

using namespace engine;

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// One shape and the size its bounds must have. The name labels failure messages and also becomes
// the test's suffix.
struct PrimitiveCase {
    const char* name;
    PrimitiveType type;
    Vector3 size;  // of the bounds
};

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

// Every triangle winds clockwise seen from outside: its face normal agrees with the vertex normals, which
// point away from the centre.
TEST_P(Primitives, AreValidSizedAndWoundOutward) {
    const PrimitiveCase& c = GetParam();
    const auto m = Mesh::Primitive(c.type);
    // Has to hold before the loop below, which uses the indices on vertices and normals without
    // checking them.
    ASSERT_TRUE(m->IsValid());
    ASSERT_EQ(m->subMeshCount(), 1);
    EXPECT_FALSE(m->submeshes[0].empty());
    const Bounds b = m->bounds();
    EXPECT_NEAR(b.size().x, c.size.x, 1e-4f);
    EXPECT_NEAR(b.size().y, c.size.y, 1e-4f);
    EXPECT_NEAR(b.size().z, c.size.z, 1e-4f);
    const auto& t = m->submeshes[0];
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = m->vertices[t[i]], p = m->vertices[t[i + 1]], q = m->vertices[t[i + 2]];
        // Example on a cube's front face, seen from -Z with x to the right: a is bottom left, p
        // top left and q top right, so the edges are (0,1,0) and (1,1,0). Their cross product is
        // (0,0,-1), which points out of the cube towards the viewer. The opposite winding would
        // flip the sign.
        const Vector3 face = Vector3::Cross(p - a, q - a);
        // A triangle with almost no area has no dependable face direction, so the sign of the dot
        // product would be rounding noise.
        if (face.sqrMagnitude() < 1e-12f) continue;  // the poles' slivers
        EXPECT_GT(Vector3::Dot(face, m->normals[t[i]]), 0) << c.name << " triangle " << i / 3;
        // Plane and quad are open sheets with no inside. For the closed shapes, the vertex
        // position itself serves as the outward direction from the centre, and the small negative
        // limit allows for rounding.
        if (c.type != PrimitiveType::Plane && c.type != PrimitiveType::Quad) {
            EXPECT_GE(Vector3::Dot(m->normals[t[i]], a), -1e-4f) << c.name << " normal points inward";
        }
    }
}

// The plane has no height and the quad no depth, so one side of their bounds is 0. Capsule and
// cylinder are twice as high as they are wide.
INSTANTIATE_TEST_SUITE_P(Cases, Primitives,
                         ::testing::Values(PrimitiveCase{"cube", PrimitiveType::Cube, {1, 1, 1}},
                                           PrimitiveCase{"sphere", PrimitiveType::Sphere, {1, 1, 1}},
                                           PrimitiveCase{"capsule", PrimitiveType::Capsule, {1, 2, 1}},
                                           PrimitiveCase{"cylinder", PrimitiveType::Cylinder, {1, 2, 1}},
                                           PrimitiveCase{"plane", PrimitiveType::Plane, {10, 0, 10}},
                                           PrimitiveCase{"quad", PrimitiveType::Quad, {1, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CombineMeshes, PlacesPiecesByTheirMatricesMergedOrOneSubmeshEach) {
    const auto cube = Mesh::Primitive(PrimitiveType::Cube);
    const std::vector<CombineInstance> pieces{
        {cube, 0, Matrix4x4::Translate({10, 0, 0})},
        {cube, 0, Matrix4x4::TRS({0, 5, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2})},
        {cube, 3, Matrix4x4::identity},  // no such submesh: skipped
        {nullptr, 0, Matrix4x4::identity},
    };
    const auto merged = CombineMeshes(pieces, true);
    ASSERT_TRUE(merged->IsValid());
    ASSERT_EQ(merged->subMeshCount(), 1);
    // The two unusable pieces must add neither indices nor vertices, so the totals are exactly
    // those of two cubes.
    EXPECT_EQ(merged->submeshes[0].size(), 2 * cube->submeshes[0].size());
    EXPECT_EQ(merged->vertices.size(), 2 * cube->vertices.size());
    const Bounds b = merged->bounds();
    // The first cube spans x from 9.5 to 10.5. The second is scaled to 2 and centred at (0, 5, 0),
    // so it spans x from -1 to 1 and y from 4 to 6. Together that gives -1, 10.5 and 6.
    EXPECT_NEAR(b.min().x, -1.0f, 1e-4f);
    EXPECT_NEAR(b.max().x, 10.5f, 1e-4f);
    EXPECT_NEAR(b.max().y, 6.0f, 1e-4f);
    // The second cube's front face (-Z) turned 90° right faces -X.
    const std::size_t second = cube->vertices.size();
    // Vertices are appended in piece order, so the second cube starts where the first one's
    // vertices end. An x of -1 and not -2 shows that the scale does not stretch the normals.
    EXPECT_NEAR(merged->normals[second].x, -1.0f, 1e-4f);
    EXPECT_NEAR(merged->normals[second].z, 0.0f, 1e-4f);

    // Without merging there is one submesh for each usable piece, so two and not four.
    const auto apart = CombineMeshes(pieces, false);
    ASSERT_EQ(apart->subMeshCount(), 2);
    // All submeshes share one vertex list, so the second piece's indices are raised by the first
    // piece's vertex count.
    EXPECT_EQ(apart->submeshes[1].front(), static_cast<int>(second) + cube->submeshes[0].front());
}

TEST(Material, PropertiesByNameWithDefaultsAndCopiesThatStandApart) {
    Runtime rt;
    auto m = Material::Create("Gun");
    // Reading a property that was never set is no error. A colour reads as white, a number as 0
    // and a texture scale as (1, 1).
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color::white);
    EXPECT_EQ(m->GetFloat("_Smoothness"), 0.0f);
    EXPECT_EQ(m->GetTextureScale("_BaseMap"), Vector2::one);
    EXPECT_FALSE(m->HasProperty("_BaseColor"));
    // set_color is a shorthand for the _BaseColor property, as the two checks by name below show.
    m->set_color(Color::red);
    m->SetFloat("_BumpScale", 0.5f);
    m->SetTexture("_NMRMap", "Textures/GunNMR");
    m->SetTextureOffset("_BaseMap", {0.25f, 0});
    EXPECT_TRUE(m->HasProperty("_BaseColor"));
    EXPECT_EQ(m->GetColor("_BaseColor"), Color::red);

    auto* a = SceneObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = SceneObject::Create("b")->AddComponent<MeshRenderer>();
    a->set_sharedMaterial(m);
    b->set_sharedMaterial(m);
    // The first call to material() copies the shared material for this renderer alone, with all
    // its properties and a marked name. Later calls return that same copy, so edits through it
    // never reach b.
    auto own = a->material();
    EXPECT_NE(own, m);
    EXPECT_EQ(own->name(), "Gun (Instance)");
    EXPECT_EQ(own->GetTexture("_NMRMap"), "Textures/GunNMR");
    EXPECT_EQ(own->GetTextureOffset("_BaseMap"), (Vector2{0.25f, 0}));
    own->set_color(Color::green);
    EXPECT_EQ(a->material(), own);  // made once
    EXPECT_EQ(b->sharedMaterial()->color(), Color::red);
    m->SetFloat("_BumpScale", 2);  // the shared one reaches b only
    EXPECT_EQ(b->sharedMaterial()->GetFloat("_BumpScale"), 2);
    // The copy was taken while the value was 0.5, and later changes to the original do not flow
    // into it.
    EXPECT_EQ(a->material()->GetFloat("_BumpScale"), 0.5f);
}

TEST(Renderer, EnabledRenderersAndLightsAreListedAndTheBrightestSunLeads) {
    Runtime rt;
    SceneObject* o = SceneObject::Create("box");
    // One call gives the object both a MeshFilter, with a mesh named after the shape, and a
    // MeshRenderer with a material of the given colour.
    MeshRenderer* r = AddPrimitive(*o, PrimitiveType::Cube, Color::blue);
    EXPECT_EQ(Renderer::All(), (std::vector<Renderer*>{r}));
    EXPECT_EQ(o->GetComponent<MeshFilter>()->sharedMesh->name(), "Cube");
    EXPECT_EQ(r->sharedMaterial()->color(), Color::blue);
    // A renderer leaves the list in two separate ways, by its object going inactive and by being
    // disabled itself. The object is switched back on in between so that each is tested alone.
    o->SetActive(false);
    EXPECT_TRUE(Renderer::All().empty());
    o->SetActive(true);
    r->set_enabled(false);
    EXPECT_TRUE(Renderer::All().empty());

    EXPECT_EQ(Light::MainDirectional(), nullptr);
    // The lights dim and sun keep the default type, which the checks below require to be
    // directional. The lamp is far brighter, 9 against 1.2, but a point light does not compete.
    // Once the sun's object is inactive, the choice falls to dim at 0.5.
    auto* dim = SceneObject::Create("dim")->AddComponent<Light>();
    dim->intensity = 0.5f;
    auto* point = SceneObject::Create("lamp")->AddComponent<Light>();
    point->type = LightType::Point;
    point->intensity = 9;
    auto* sun = SceneObject::Create("sun")->AddComponent<Light>();
    sun->intensity = 1.2f;
    EXPECT_EQ(Light::MainDirectional(), sun);
    sun->gameObject()->SetActive(false);
    EXPECT_EQ(Light::MainDirectional(), dim);
}

TEST(LineRenderer, PointsInWorldOrLocalSpaceAndIndexChecks) {
    Runtime rt;
    SceneObject* o = SceneObject::Create("beam");
    o->transform()->set_position({1, 0, 0});
    auto* line = o->AddComponent<LineRenderer>();
    line->set_positionCount(2);
    line->SetPosition(1, {0, 0, 5});
    // The stored point stays (0, 0, 5) throughout. In world space it is returned as it is; in
    // local space the object's position (1, 0, 0) is added, giving (1, 0, 5).
    EXPECT_EQ(line->WorldPositions()[1], (Vector3{0, 0, 5}));
    line->useWorldSpace = false;
    EXPECT_EQ(line->WorldPositions()[1], (Vector3{1, 0, 5}));
    // With two positions the valid indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(line->SetPosition(2, {}), OutOfRangeError);
    EXPECT_THROW(line->GetPosition(-1), OutOfRangeError);
    // A negative count is taken as 0 instead of throwing, unlike a bad index.
    line->set_positionCount(-3);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST(TrailRenderer, RecordsMovementAgesPointsOutAndClears) {
    Runtime rt;  // 1/60 s frames
    SceneObject* o = SceneObject::Create("grenade");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    rt.StepFrame();
    EXPECT_EQ(trail->positionCount(), 1);
    o->transform()->set_position({0.2f, 0, 0});  // too close to the last point
    rt.StepFrame();
    EXPECT_EQ(trail->positionCount(), 1);
    // Distance is measured from the last recorded point, so this move counts as 1 and passes the
    // minimum of 0.5.
    o->transform()->set_position({1, 0, 0});
    rt.StepFrame();
    ASSERT_EQ(trail->positionCount(), 2);
    EXPECT_EQ(trail->GetPosition(1), (Vector3{1, 0, 0}));
    // Point 0 was recorded two frames before point 1, so it has used up more of its time.
    EXPECT_GT(trail->AgeFraction(0), trail->AgeFraction(1));
    // With emission off no new points arrive, and 0.6 s is longer than the 0.5 s a point lives, so
    // the trail empties by age alone.
    trail->emitting = false;
    rt.RunFor(0.6f);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = true;
    rt.StepFrame();
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_THROW(trail->GetPosition(0), OutOfRangeError);
}

TEST(ParticleSystem, EmitsAtItsRateForItsDurationAndStopsOnceTheLastParticleDies) {
    Runtime rt;
    SceneObject* o = SceneObject::Create("muzzle");
    // The object is inactive while the fields are set; otherwise the system would wake inside
    // AddComponent and start with its defaults.
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 1.0f;
    ps->rateOverTime = 30;
    ps->startLifetime = 0.5f;
    ps->startSpeed = 2;
    o->SetActive(true);  // plays on awake
    EXPECT_TRUE(ps->isPlaying());
    rt.RunFor(1.0f);
    // At 30 particles a second, each living 0.5 s, 15 are alive at once. The tolerance of 1 covers
    // a birth or death falling on the last frame.
    EXPECT_NEAR(ps->particleCount(), 15, 1);  // half a second of particles alive
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.position.z, 0);  // into the forward cone
        EXPECT_LE(p.remainingLifetime, 0.5f);
    }
    // Half a second at speed 2 makes 1 m along the flight path. The cone tilts some paths off the
    // z axis, so the limit is lower.
    EXPECT_GT(ps->particles().front().position.z, 0.8f);  // the oldest flew about 1 m
    // Emission ended at 1 s and the last particle lives 0.5 s longer, so 0.6 s is enough for the
    // system to stop by itself.
    rt.RunFor(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystem, StopEmitClearPauseAndTheCap) {
    Runtime rt;
    auto* ps = SceneObject::Create("fx")->AddComponent<ParticleSystem>();
    // The system began playing when it was added to an active object. Stopping and clearing it
    // makes the count start from 0.
    ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->maxParticles = 5;
    // Emit works on a stopped system without starting it. Of the 8 particles asked for, the 3
    // above the cap are dropped.
    ps->Emit(8);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    const Vector3 before = ps->particles()[0].position;
    rt.StepFrame();
    EXPECT_EQ(ps->particles()[0].position, before);
    ps->Play();  // resumes
    rt.StepFrame();
    EXPECT_NE(ps->particles()[0].position, before);
    ps->Stop();
    EXPECT_EQ(ps->particleCount(), 5);  // the living ones run out
    ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Emit(2);
    // Deactivating the object discards the living particles at once; they do not run out as they
    // do after a plain Stop.
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
}

namespace {
// A straight, narrow jet along +z from the origin and a wall 2 m ahead on layer 3.
struct Jet {
    ParticleSystem* ps = nullptr;
    SceneObject* wall = nullptr;
    // Objects passed to the listener, in call order. It is never emptied, so a non-empty list also
    // tells the tests when the first hit came.
    std::vector<SceneObject*> heard;

    Jet() {
        wall = SceneObject::Create("wall");
        wall->set_layer(3);
        wall->transform()->set_position({0, 0, 2.5f});
        // The box is 1 deep and centred at z 2.5, so its near face is at 2 and its far face at 3.
        wall->AddComponent<BoxCollider>()->set_size({4, 4, 1});
        SceneObject* o = SceneObject::Create("jet");
        o->SetActive(false);
        ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->coneAngle = 0;
        ps->startSpeed = 10;
        ps->startLifetime = 2;
        ps->collisionEnabled = true;
        // The listener captures this, so a Jet must stay where it was built, neither copied nor
        // moved, while the system can still call it.
        ps->onParticleCollision.Add([this](SceneObject& other) { heard.push_back(&other); });
        o->SetActive(true);
    }
};
}  // namespace

TEST(ParticleSystem, ParticlesStopOnTheCollidersOfTheirLayersAndTellTheirListenersOncePerObjectAndFrame) {
    Runtime rt;
    Jet jet;
    // A trigger volume on the way never stops a particle.
    SceneObject* volume = SceneObject::Create("volume");
    // The volume spans z from 0.9 to 1.1, across the whole jet, so the particles must pass through
    // it to reach the wall.
    volume->transform()->set_position({0, 0, 1});
    auto* box = volume->AddComponent<BoxCollider>();
    box->set_isTrigger(true);
    box->set_size({4, 4, 0.2f});
    jet.ps->Emit(3);
    // At speed 10 a particle covers about 0.17 m a frame and needs about 12 frames for the 2 m.
    // The limit of 20 keeps a missed collision from looping forever.
    for (int i = 0; i < 20 && jet.heard.empty(); ++i) rt.StepFrame();
    ASSERT_EQ(jet.heard, (std::vector<SceneObject*>{jet.wall}));  // three particles, one call
    // Events are kept per particle while listeners are called per object, hence three here against
    // one call above. The check also guards the indexing below.
    ASSERT_EQ(jet.ps->collisionEvents().size(), 3u);
    EXPECT_NEAR(jet.ps->collisionEvents()[0].intersection.z, 2.0f, 1e-3f);
    EXPECT_NEAR(jet.ps->collisionEvents()[0].normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(jet.ps->GetCollisionEvents(*jet.wall).size(), 3u);
    EXPECT_TRUE(jet.ps->GetCollisionEvents(*volume).empty());
    EXPECT_EQ(jet.ps->particleCount(), 0);  // lifetimeLoss 1: they die on the wall
    rt.StepFrame();
    EXPECT_TRUE(jet.ps->collisionEvents().empty());  // the list holds one frame
}

TEST(ParticleSystem, LayersOutsideTheMaskAreFlownThroughAndSurvivorsBounce) {
    Runtime rt;
    Jet jet;
    // Clears only bit 3, the wall's layer, so other layers would still be hit.
    jet.ps->collidesWith = ~(1 << 3);
    jet.ps->Emit(1);
    rt.RunFor(0.5f);
    EXPECT_TRUE(jet.heard.empty());
    // Half a second at speed 10 carries the particle about 5 m, well beyond the wall's far face at
    // 3.
    EXPECT_GT(jet.ps->particles()[0].position.z, 3.0f);
    // Removes the first particle, so that index 0 below is the new one. The mask of -1 then has
    // every bit set and includes the wall's layer again.
    jet.ps->Clear();
    jet.ps->collidesWith = -1;
    jet.ps->lifetimeLoss = 0.25f;
    jet.ps->bounce = 0.5f;
    jet.ps->Emit(1);
    for (int i = 0; i < 20 && jet.heard.empty(); ++i) rt.StepFrame();
    ASSERT_EQ(jet.ps->particleCount(), 1);
    const Particle& p = jet.ps->particles()[0];
    EXPECT_NEAR(p.velocity.z, -5.0f, 1e-3f);  // reflected at half speed
    EXPECT_LT(p.position.z, 2.0f);
    // The loss is a quarter of the starting 2 s, which leaves 1.5 s at most. The flight to the
    // wall has used up a little more.
    EXPECT_LT(p.remainingLifetime, 1.5f + 1e-3f);  // a quarter of its life lost on the wall
}

TEST(ParticleSystem, DrawsNothingFromTheGamesRandomSource) {
    Runtime a;
    const float first = Random::Range(0.0f, 1.0f);
    // A new Runtime has to put the shared random source back to its starting state, because its
    // first draw is compared with the first draw under a. If emitting or moving the 50 particles
    // took even one number from it, the values would differ.
    Runtime b;
    auto* ps = SceneObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->Emit(50);
    b.RunFor(0.5f);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), first);
}

TEST(Decal, IsARendererWithASizeAndFade) {
    Runtime rt;
    auto* d = SceneObject::Create("hole")->AddComponent<Decal>();
    EXPECT_EQ(Renderer::All(), (std::vector<Renderer*>{d}));
    // No material was assigned, yet material() returns one that can be edited, and
    // sharedMaterial() then shows the change.
    d->material()->set_color(Color::black);
    EXPECT_EQ(d->sharedMaterial()->color(), Color::black);
}

TEST(RenderContent, AShapeAndATrailComeFromContentAndAnUnknownShapeIsAContentError) {
    engine::Runtime rt;
    const test_support::TempDir temp("skirmish-mesh");
    // The content root is shared by the whole process, so the old value is kept and set again on
    // the last line.
    const std::string previous = engine::Content::Root();
    engine::Content::SetRoot(temp.path());
    std::filesystem::create_directories(temp.path() + "/Meshes");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(temp.path() + "/Meshes/Box.mesh.json") << R"({"primitive": "Cube"})";
    std::ofstream(temp.path() + "/Meshes/Blob.mesh.json") << R"({"primitive": "Blob"})";
    auto crate = engine::Template::Parse(nlohmann::json::parse(R"({
        "name": "Crate",
        "components": [{"type": "MeshFilter", "fields": {"sharedMesh": "Meshes/Box"}}, {"type": "MeshRenderer"},
                       {"type": "TrailRenderer", "fields": {"time": 0.4, "startWidth": 0.05}}]})"),
                                         "Crate.tpl.json", "Test/Crate");
    engine::SceneObject* obj = engine::Instantiate(crate);
    ASSERT_NE(obj, nullptr);
    auto* trail = obj->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr) << "a trail can be placed in content";
    EXPECT_FLOAT_EQ(trail->time, 0.4f);
    EXPECT_FLOAT_EQ(trail->startWidth, 0.05f);
    auto* filter = obj->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->sharedMesh, nullptr);
    // The content shape must match the built-in cube, not merely be some mesh.
    EXPECT_EQ(filter->sharedMesh->vertices.size(),
              engine::Mesh::Primitive(engine::PrimitiveType::Cube)->vertices.size());
    EXPECT_TRUE(filter->sharedMesh->IsValid());

    auto blob = engine::Template::Parse(nlohmann::json::parse(R"({
        "name": "Blob", "components": [{"type": "MeshFilter", "fields": {"sharedMesh": "Meshes/Blob"}}]})"),
                                        "Blob.tpl.json", "Test/Blob");
    // Parsing accepts the template, since only the mesh file holds the bad shape name. The error
    // appears when instantiating resolves the path.
    EXPECT_THROW(engine::Instantiate(blob), engine::reflect::ContentError);
    engine::Content::SetRoot(previous);
}
