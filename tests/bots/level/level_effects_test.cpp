// Level effects: the debris push of a pooled effect, the hit spark of a prop, the immortal tint, billboards
// and the arrows of a path.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "battle/records/vDamage.h"
#include "bots/framework/vHealthController.h"
#include "bots/level/LevelEffects.h"
#include "core/pool/DelayReleaseObj.h"
#include "core/pool/PoolManager.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "tests/bots/framework/BotTestWorld.h"

namespace leveltest {

// Remembers the last spark made.
class SparkProbe : public engine::Behaviour {
public:
    // Static, since the test never gets the spark object handed to it. It is set when a spark is
    // first built and keeps its value between tests, so a test that uses it clears it first.
    static inline SparkProbe* last = nullptr;
    void Awake() override { last = this; }
};
ENGINE_REFLECT(SparkProbe, ENGINE_BASE(engine::Behaviour, engine::Component));

}  // namespace leveltest

namespace {

using engine::SceneObject;
using engine::Vector3;

class Effects : public bottest::BotWorld {
protected:
    void Advance(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0f)); ++i) rt.StepFrame();
    }
};

TEST_F(Effects, DebrisIsPushedEachTimeThePooledEffectIsShownAndStoppedWhenItIsHidden) {
    const auto tpl = engine::Template::FromBuilder("Debris", [](SceneObject& root) {
        for (const char* name : {"a", "b"}) {
            SceneObject* piece = SceneObject::Create(name, &root);
            piece->AddComponent<engine::SphereCollider>()->set_radius(0.1f);
            auto* body = piece->AddComponent<engine::Rigidbody>();
            // With gravity off, the velocity read later is the push alone.
            body->set_useGravity(false);
            body->set_mass(2.0f);
        }
        // Comes after both pieces have been made. The test never fills rigs; the component gathers
        // the two bodies itself.
        auto* push = root.AddComponent<FxAddForce>();
        push->forceDir = {0, 1, 0};
        push->forceValue = 6.0f;
        push->forceType = engine::ForceMode::Impulse;
    });
    SceneObject* fx = PoolManager::SpawnObject(tpl, {0, 5, 0}, engine::Quaternion::identity);
    auto* push = fx->GetComponent<FxAddForce>();
    ASSERT_EQ(push->rigs.size(), 2u);
    Advance(0.05f);
    for (const auto& body : push->rigs) EXPECT_NEAR(body->velocity().y, 3.0f, 0.05f) << "6 / 2 kg";

    // Hiding stops and sleeps the pieces (here only the component goes, so they stay in the world).
    push->set_enabled(false);
    for (const auto& body : push->rigs) {
        EXPECT_EQ(body->velocity(), Vector3::zero);
        EXPECT_TRUE(body->IsSleeping());
    }
    // Showing it again pushes from rest, so the speed is 3 once more and not 6, as it would be if
    // the old motion had been kept.
    push->set_enabled(true);
    Advance(0.05f);
    for (const auto& body : push->rigs) EXPECT_NEAR(body->velocity().y, 3.0f, 0.05f);

    PoolManager::ReleaseObject(fx);
    SceneObject* again = PoolManager::SpawnObject(tpl, {0, 5, 0}, engine::Quaternion::identity);
    // The pool must hand back the same object; that also keeps the push pointer from above valid
    // for the last check.
    ASSERT_EQ(again, fx);
    Advance(0.05f);
    for (const auto& body : push->rigs) EXPECT_NEAR(body->velocity().y, 3.0f, 0.05f) << "pushed anew, once";
}

TEST_F(Effects, APropSparksAtTheHeightOfEachDamagingHitAndTheSparkGoesBackToItsPool) {
    const auto spark = engine::Template::FromBuilder("Spark", [](SceneObject& root) {
        root.AddComponent<DelayReleaseObj>()->delay = 0.5f;
        root.AddComponent<leveltest::SparkProbe>();
    });
    // Clears what an earlier run may have left, so that a non-null value below belongs to this
    // test's spark.
    leveltest::SparkProbe::last = nullptr;
    SceneObject* prop = SceneObject::Create("Crate");
    prop->transform()->set_position({1, 0, 1});
    auto* health = prop->AddComponent<vHealthController>();
    health->maxHealth = 1000;
    health->ResetHealth();
    prop->AddComponent<HitDamageParticle>()->defaultFx = spark;
    rt.StepFrame();  // subscribes at the end of its first frame

    vDamage none(0);
    // Same place as the later hit, so the amount of damage is the one difference between the two.
    none.hitPosition = {3, 1.2f, 1};
    health->TakeDamage(&none);
    // The spark's pool comes into being with the first spawn, so no pool means that no spark was
    // made.
    EXPECT_EQ(PoolManager::PoolOf(spark), nullptr) << "no spark for a hit without damage";

    vDamage hit(5);
    hit.hitPosition = {3, 1.2f, 1};
    health->TakeDamage(&hit);
    const auto* pool = PoolManager::PoolOf(spark);
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(leveltest::SparkProbe::last, nullptr);
    SceneObject* shown = leveltest::SparkProbe::last->gameObject();
    // The spark takes x and z from the prop and the height from the hit: (1, 0, 1) and (3, 1.2, 1)
    // give (1, 1.2, 1). From there the hit lies 2 units along +x, hence the forward direction.
    EXPECT_EQ(shown->transform()->position(), Vector3(1, 1.2f, 1));
    EXPECT_NEAR(shown->transform()->forward().x, 1.0f, 1e-4f) << "faces the hit horizontally";
    // Longer than the spark's release delay of 0.5 s, so it is back in its pool and inactive.
    Advance(0.6f);
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(Effects, TheImmortalTintSwingsBetweenItsColoursAndStopsAtTheDefaultAtOnce) {
    auto mat = engine::Material::Create("Skin");
    SceneObject* o = SceneObject::Create("Soldier");
    auto* e = o->AddComponent<ImmortalEffect>();
    e->defaultColor = engine::Color(1, 1, 1, 1);
    e->balckColor = engine::Color(0, 0, 0, 1);
    e->Init(mat);
    EXPECT_EQ(mat->GetColor("_BaseColor"), e->defaultColor);
    e->SetImmortal(true);
    // Halfway through a fade of 0.5 s from white to black, so red is near 0.5.
    Advance(0.25f);
    EXPECT_NEAR(mat->GetColor("_BaseColor").r, 0.5f, 0.05f);
    // 0.6 s in all puts the tint 0.1 s into its way back, with red near 0.2, under the limit of
    // 0.3.
    Advance(0.35f);  // past one fade: now back toward the default
    EXPECT_FALSE(e->fadeIn);
    EXPECT_LT(mat->GetColor("_BaseColor").r, 0.3f);
    // No frame is stepped before the colour is checked: switching off writes the default at once.
    // The wait after it shows that no leftover fade step paints over it.
    e->SetImmortal(false);
    EXPECT_EQ(mat->GetColor("_BaseColor"), e->defaultColor);
    Advance(0.2f);
    EXPECT_EQ(mat->GetColor("_BaseColor"), e->defaultColor);
}

TEST_F(Effects, TheShadowHandleTintsItsOwnMaterialCopy) {
    auto shared = engine::Material::Create("Shared");
    SceneObject* o = SceneObject::Create("Soldier");
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    auto* e = o->AddComponent<ImmortalEffect>();
    e->defaultColor = engine::Color(0.8f, 0.8f, 0.8f, 1);
    auto* h = o->AddComponent<UpdateShadowHandle>();
    h->targetMat = shared;
    h->renderMesh = renderer;
    h->immortalEff = e;
    // The copy of the material is made and put on the renderer by the time the first frame has
    // run.
    rt.StepFrame();
    ASSERT_NE(h->updateMat, nullptr);
    EXPECT_NE(h->updateMat, shared);
    EXPECT_EQ(renderer->sharedMaterial(), h->updateMat);
    h->SetImmortal(true);
    // Long enough for the tint to leave the default of 0.8, which shows that the effect works on
    // the copy.
    Advance(0.2f);
    EXPECT_NE(h->updateMat->GetColor("_BaseColor"), e->defaultColor);
    EXPECT_EQ(shared->GetColor("_BaseColor"), engine::Color::white) << "the template material is untouched";
}

TEST_F(Effects, ABillboardTurnsAboutTheVerticalTowardTheMainCamera) {
    SceneObject* cam = SceneObject::Create("Main");
    // The tag is what makes this the main camera that the billboards look for.
    cam->set_tag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->set_position({10, 5, 0});
    SceneObject* board = SceneObject::Create("Board");
    auto* look = board->AddComponent<LookAtCamera>();
    look->useSmothRotation = false;
    // The camera is 5 units up, so without this setting the board would tilt; the zero x angle
    // below depends on it.
    look->justY = true;
    Advance(0.05f);
    EXPECT_NEAR(board->transform()->eulerAngles().y, 90.0f, 0.01f);
    EXPECT_EQ(board->transform()->eulerAngles().x, 0.0f);

    SceneObject* slow = SceneObject::Create("Slow");
    // Left at its defaults, which smooth the turn: after 3 frames it is under way but less than
    // half of the 90 degrees, and 3 s later it has practically arrived.
    slow->AddComponent<LookAtCamera>();
    Advance(0.05f);
    const float first = slow->transform()->eulerAngles().y;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 45.0f) << "smoothing turns part of the way each step";
    Advance(3.0f);
    EXPECT_NEAR(slow->transform()->eulerAngles().y, 90.0f, 1.0f);

    SceneObject* blind = SceneObject::Create("Blind");
    engine::Destroy(cam);
    // The frame lets the camera's destruction take effect before the next billboard looks for one;
    // adding the component first would let it find the old camera.
    rt.StepFrame();
    blind->AddComponent<LookAtCamera>();
    Advance(0.05f);
    EXPECT_FALSE(blind->GetComponent<LookAtCamera>()->updateAble) << "inert without a main camera";
}

TEST_F(Effects, PathArrowsTraceSegmentsOfHalfAUnitOrMoreAndOnlyAsManyAsThereAreArrows) {
    const auto arrow = engine::Template::FromBuilder("Arrow", [](SceneObject& root) {
        auto* ps = root.AddComponent<engine::ParticleSystem>();
        ps->playOnAwake = false;
        // The speed sets how long a particle must live to cross a segment: 2 units at 4 units a
        // second gives the lifetime of 0.5 s checked below.
        ps->startSpeed = 4.0f;
    });
    auto* path = SceneObject::Create("Path")->AddComponent<PathIndication>();
    path->arrowPrefab = arrow;
    // Takes the arrows from the pool, four with the default setting, so the prefab must be set
    // before this call.
    path->InitPath();
    ASSERT_EQ(path->fxs.size(), 4u);

    path->UpdatePath({{0, 0, 0}, {0, 0, 2}});
    EXPECT_TRUE(path->fxs[0]->isPlaying());
    EXPECT_FLOAT_EQ(path->fxs[0]->startLifetime, 0.5f);
    EXPECT_EQ(path->fxs[0]->transform()->position(), Vector3::zero);
    EXPECT_NEAR(path->fxs[0]->transform()->forward().z, 1.0f, 1e-4f);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(path->fxs[static_cast<std::size_t>(i)]->isPlaying());

    // Arrows go by segment index: the first segment, 0.4 long, leaves arrow 0 idle, and the
    // second, 2.6 long, still uses arrow 1 and does not move up.
    path->UpdatePath({{0, 0, 0}, {0, 0, 0.4f}, {0, 0, 3}});
    EXPECT_FALSE(path->fxs[0]->isPlaying()) << "0.4 is too short to show";
    EXPECT_TRUE(path->fxs[1]->isPlaying());

    std::vector<Vector3> many;
    // Eight points make seven segments for four arrows, so the last three are left without one and
    // must not cause an access past the end of the list.
    for (int i = 0; i < 8; ++i) many.push_back({0, 0, 2.0f * static_cast<float>(i)});
    path->UpdatePath(many);
    for (const auto& fx : path->fxs) EXPECT_TRUE(fx->isPlaying());
    // Gives every arrow back and empties the list, so the pool counts none as handed out.
    path->ReleasePath();
    EXPECT_TRUE(path->fxs.empty());
    EXPECT_EQ(PoolManager::HandedOutCount(), 0u);
}

}  // namespace
