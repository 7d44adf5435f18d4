/*
 * Checks how level obstacles take their settings from a LevelObstacleData record and how they act
 * afterwards: doors that move, barrels that explode, trap wrappers, and the merging of child
 * meshes. The fixture builds the objects first and calls ObstacleHandle::Init last, because Init
 * has to reach the door, bomb or trap wrapper that is already there. Doors are then driven by
 * Trigger with a round number, and barrels by damage to their health controller. Victims copy the
 * damage they receive into the shared list `taken`, which the blast tests read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "bots/framework/vHealthController.h"
#include "bots/level/MergeChildrenMesh.h"
#include "bots/level/ObstacleBomb.h"
#include "bots/level/ObstacleDoor.h"
#include "bots/level/ObstacleHandle.h"
#include "bots/level/ObstacleTraps.h"
#include "core/pool/DelayReleaseObj.h"
#include "core/pool/PoolManager.h"
#include "engine/content/Template.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "tests/bots/framework/BotTestWorld.h"

namespace {

void Advance(engine::Runtime& rt, float seconds, float step = 0.02f) {
    // Rounds instead of truncating: a float quotient such as 1.0 / 0.02 may land just under 50,
    // and a cast alone would then lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / step));
    for (int i = 0; i < frames; ++i) rt.StepFrame(step, step);
}

class Obstacles : public bottest::BotWorld {
protected:
    // A door obstacle of one rotating leaf, built as its template would be, then set up from `data`.
    ObstacleHandle* MakeDoor(LevelObstacleData data) {
        auto* root = engine::SceneObject::Create("MuMen(Clone)");
        handle = root->AddComponent<ObstacleHandle>();
        auto* leaf = engine::SceneObject::Create("leaf", root);
        // The handle is never told about this door. Init has to find it on the child, so the leaf
        // must be complete before Init runs.
        door = leaf->AddComponent<ObstacleDoor>();
        // `data` is a copy, so setting its type here leaves the caller's record as it was.
        data.type = ObstacleType::Animator;
        handle->Init(data);
        return handle;
    }
    // A barrel of the default radii 1..5 with a health controller, set up from `data`.
    ObstacleBomb* MakeBarrel(LevelObstacleData data) {
        auto* o = engine::SceneObject::Create("Youqitong01(Clone)");
        o->set_tag("Obstacle");
        o->AddComponent<engine::CapsuleCollider>();
        auto* h = o->AddComponent<vHealthController>();
        auto* bomb = o->AddComponent<ObstacleBomb>();
        bomb->applyDamageTags = {"Player", "Enemy"};
        bomb->minExplosionRadius = 1;
        bomb->maxExplosionRadius = 5;
        // The barrel's health has to come from `data`, so the controller must not fill itself when
        // it starts.
        EXPECT_FALSE(h->fillHealthOnStart);
        data.type = ObstacleType::Bomb;
        o->AddComponent<ObstacleHandle>()->Init(data);
        return bomb;
    }
    // A shootable figure standing with its nearest bounds point `d` metres from the origin along +x.
    engine::SceneObject* Victim(const char* name, float d, const char* tag = "Player") {
        auto* o = engine::SceneObject::Create(name);
        o->set_tag(tag);
        // The box reaches half a metre from its centre, so its near face lies at `d`. For d = 3
        // the centre is at 3.5 and the blast test expects the hit at x = 3.
        o->transform()->set_position({d + 0.5f, 0, 0});
        o->AddComponent<engine::BoxCollider>();
        auto* h = o->AddComponent<vHealthController>();
        // Far above the blast's 80, so no victim dies of it.
        h->maxHealth = 1000;
        // The damage is stored by value, so it can be examined after the event is over.
        h->onReceiveDamage().Add([this, o](vDamage& dmg) { taken.push_back({o, dmg}); });
        return o;
    }

    ObstacleHandle* handle = nullptr;
    ObstacleDoor* door = nullptr;
    // One entry for each damage event received, so an object hit twice would show up as an extra
    // entry.
    std::vector<std::pair<engine::SceneObject*, vDamage>> taken;
};

TEST_F(Obstacles, InitPlacesTheObstacleAndDropsTheCloneMark) {
    LevelObstacleData data;
    data.position = {1, 2, 3};
    data.rotate = {0, 90, 0};
    data.scale = {2, 2, 2};
    data.round = 3;
    data.mergeGroup = 4;
    data.progress = 0.25f;
    MakeDoor(data);
    EXPECT_EQ(handle->gameObject()->name(), "MuMen");
    EXPECT_EQ(handle->transform()->position(), (engine::Vector3{1, 2, 3}));
    EXPECT_NEAR(handle->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(handle->transform()->localScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(handle->round, 3);
    EXPECT_EQ(handle->mergeGroup, 4);
    // Init hands the progress to the door as its target, and GetData below must return the same
    // number, so a record survives the round trip.
    EXPECT_EQ(door->targetData, 0.25f);
    const LevelObstacleData back = handle->GetData();
    EXPECT_EQ(back.progress, 0.25f);
    EXPECT_EQ(back.round, 3);
    EXPECT_EQ(back.type, ObstacleType::Animator);
}

TEST_F(Obstacles, ADoorOpensWhenItsRoundIsClearedAndOnlyThen) {
    struct Case {
        float progress;
        float angle;  // about +y, degrees in (-180, 180]
    };
    // The angle is progress times 180 degrees: 0.5 gives 90 and -0.5 gives -90. A progress of 2
    // ends at 180, as 1 would, so the value is limited. At -1 the turn is -180, which faces the
    // same way as 180.
    for (const Case c : {Case{0.5f, 90}, Case{-1, 180}, Case{2, 180}, Case{-0.5f, -90}}) {
        LevelObstacleData data;
        data.round = 2;
        data.progress = c.progress;
        MakeDoor(data);
        // Neither -1 nor 1 equals the door's round 2, so the door has to stay still.
        handle->Trigger(-1);
        handle->Trigger(1);
        EXPECT_FALSE(door->IsMoving());
        handle->Trigger(2);
        EXPECT_TRUE(door->IsMoving());
        int frames = 0;
        // The cap of 100 keeps a door that never settles from hanging the test; the frame count
        // below then fails instead.
        while (door->IsMoving() && frames < 100) {
            rt.StepFrame();
            ++frames;
        }
        // After 33 frames the door is at 0.99 of its way, and the 34th takes it past 1 and ends
        // the move.
        EXPECT_EQ(frames, 34) << c.progress;  // 0.03 of the way per frame
        // Directions are compared instead of angles, because 180 and -180 are different numbers
        // for one and the same facing.
        const engine::Vector3 facing = door->transform()->localRotation() * engine::Vector3::forward;
        const engine::Vector3 expected = engine::Quaternion::Euler(0, c.angle, 0) * engine::Vector3::forward;
        EXPECT_NEAR((facing - expected).magnitude(), 0.0f, 1e-3f) << c.progress;
        engine::Destroy(handle->gameObject());
    }
}

TEST_F(Obstacles, ADoorSlidesAlongItsAxisAndOtherObstaclesIgnoreTheRound) {
    LevelObstacleData data;
    data.round = 0;
    data.progress = 0.5f;
    auto* root = engine::SceneObject::Create("Juanlianmen01");
    handle = root->AddComponent<ObstacleHandle>();
    auto* leaf = engine::SceneObject::Create("leaf", root);
    // The sideways offset shows that the slide is added to the leaf's own start: y has to rise to
    // 1 while x stays at 1.
    leaf->transform()->set_localPosition({1, 0, 0});
    door = leaf->AddComponent<ObstacleDoor>();
    door->type = DoorAnimType::Movement;
    data.type = ObstacleType::Animator;
    handle->Init(data);
    handle->Trigger(0);
    // One second is 50 frames, more than the 34 that a whole move takes.
    Advance(rt, 1.0f);
    EXPECT_NEAR(leaf->transform()->localPosition().y, 1.0f, 1e-4f);  // 2 m × 0.5 up
    EXPECT_NEAR(leaf->transform()->localPosition().x, 1.0f, 1e-4f);
    // The round still matches, so only the changed type can keep the door from starting again.
    handle->type = ObstacleType::Normal;
    handle->Trigger(0);
    EXPECT_FALSE(door->IsMoving());
}

TEST_F(Obstacles, ABarrelBlastFallsOffWithDistanceAndHitsEachObjectOnce) {
    LevelObstacleData data;
    data.explodDamage = 80;
    data.health = 10;
    ObstacleBomb* bomb = MakeBarrel(data);
    engine::SceneObject* close = Victim("close", 0.5f);
    engine::SceneObject* half = Victim("half", 3.0f, "Enemy");
    engine::SceneObject* edge = Victim("edge", 5.0f);
    // Two colliders of one object inside the blast: one hit.
    auto* twin = engine::SceneObject::Create("twin", close);
    twin->AddComponent<engine::BoxCollider>();
    // This one is within reach and would be recorded, but "Zombie" is not among the barrel's
    // damage tags. That is why three hits are expected and not four.
    Victim("untagged", 2.0f, "Zombie");
    auto* crate = engine::SceneObject::Create("crate");
    crate->transform()->set_position({0, 0, 2});
    crate->AddComponent<engine::BoxCollider>();
    auto* body = crate->AddComponent<engine::Rigidbody>();
    // Without gravity, any velocity the crate gains must come from the blast.
    body->set_useGravity(false);
    bomb->explosionForce = 500;

    // The barrel has 10 health. The first shot takes 4 and nothing happens; the second takes the
    // remaining 6 and sets it off.
    vDamage shot(4);
    bomb->GetComponent<vHealthController>()->TakeDamage(&shot);
    EXPECT_TRUE(taken.empty());
    vDamage kill(6);
    bomb->GetComponent<vHealthController>()->TakeDamage(&kill);
    ASSERT_EQ(taken.size(), 3u);
    // Keyed by object, so the checks don't depend on the order in which the blast reached its
    // victims.
    std::map<engine::SceneObject*, vDamage> by;
    for (auto& [o, d] : taken) by[o] = d;
    // Damage is full up to the minimum radius 1 and falls evenly to nothing at the maximum radius
    // 5. At 3 m the share is (5 - 3) / (5 - 1) = 0.5, so 80 becomes 40; at 0.5 m it stays 80.
    EXPECT_EQ(by[close].damageValue, 80);
    EXPECT_EQ(by[half].damageValue, 40);
    EXPECT_EQ(by[edge].damageValue, 0);  // sent, with 0
    EXPECT_EQ(by[half].killWeapon, KillWeaponType::Oil);
    EXPECT_EQ(by[half].damageType, "Player");
    EXPECT_TRUE(by[half].dealtByPlayer);
    EXPECT_EQ(by[half].sender.Get(), bomb->transform());
    EXPECT_NEAR(by[half].hitPosition.x, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(bomb->GetPercentageForce(3.0f, 80), 40.0f);
    EXPECT_FLOAT_EQ(bomb->GetPercentageForce(0.2f, 80), 80.0f);

    bomb->Explode();  // once only
    EXPECT_EQ(taken.size(), 3u);
    // A weak handle, because the barrel is about to be destroyed and a plain pointer could not
    // show that.
    engine::Weak<engine::SceneObject> barrel = bomb->gameObject();
    // Damage lands at once but the push comes later: 0.05 s after the blast the crate is still at
    // rest and the barrel still exists, and by 0.15 s the crate moves and the barrel is gone.
    rt.StepFrame(0.05f, 0.05f);
    EXPECT_NE(barrel.Get(), nullptr);
    EXPECT_EQ(body->velocity(), engine::Vector3::zero);
    Advance(rt, 0.1f);
    EXPECT_EQ(barrel.Get(), nullptr);  // removed after the push
    EXPECT_GT(body->velocity().z, 0.0f);
}

TEST_F(Obstacles, ABarrelWithoutHealthNeverExplodesAndOneWithoutDamageStillGoes) {
    LevelObstacleData data;
    // Zero health makes the barrel indestructible, not ready to burst: even 500 damage must not
    // set it off.
    data.health = 0;
    ObstacleBomb* sturdy = MakeBarrel(data);
    Victim("near", 1.0f);
    vDamage shot(500);
    sturdy->GetComponent<vHealthController>()->TakeDamage(&shot);
    EXPECT_FALSE(sturdy->isTriggerExplod);

    data.health = 5;
    // With zero damage the blast sends no hit at all, although a victim stands 1 m away. This
    // differs from a victim at the edge of a real blast, who does receive a hit of 0.
    data.explodDamage = 0;
    ObstacleBomb* dud = MakeBarrel(data);
    dud->bombFx = engine::Template::FromBuilder(
        "Blast", [](engine::SceneObject& root) { root.AddComponent<DelayReleaseObj>()->delay = 0.5f; });
    engine::Weak<engine::SceneObject> dudObj = dud->gameObject();
    dud->GetComponent<vHealthController>()->TakeDamage(&shot);
    EXPECT_TRUE(dud->isTriggerExplod);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(PoolManager::HandedOutCount(), 1u) << "the blast effect shows";
    // The barrel goes first, within 0.2 s, while the effect lasts its own 0.5 s. The next wait
    // brings the total to 0.6 s, so the effect has to outlive the barrel and still return to its
    // pool.
    Advance(rt, 0.2f);
    EXPECT_EQ(dudObj.Get(), nullptr);
    EXPECT_NE(sturdy->gameObject(), nullptr);
    Advance(rt, 0.4f);
    EXPECT_EQ(PoolManager::HandedOutCount(), 0u) << "and goes back to its pool by itself";
}

TEST_F(Obstacles, TrapWrappersTakeTheLevelsValuesAndKeepTheirMotionWhenTheCountsDiffer) {
    auto* root = engine::SceneObject::Create("TrapSawbladeSingle");
    // The root stays inactive while the parts are linked, so the components wake with their
    // references already set.
    root->SetActive(false);
    auto* trap = root->AddComponent<Trap>();
    auto* blade = engine::SceneObject::Create("blade", root);
    auto* anim = blade->AddComponent<TrapAnimator>();
    auto* source = blade->AddComponent<DamageSource>();
    auto* wrapper = root->AddComponent<ObstacleTrapSawblade>();
    wrapper->trap = trap;
    wrapper->damageSrouce = source;
    wrapper->animators = {anim};
    wrapper->transforms = {blade->transform()};
    // The trap starts with a delay of 0 for its animator, so the 1.5 found there later can only
    // come from Init.
    trap->Mechanisms = {{anim, 0.0f}};
    auto* handle = root->AddComponent<ObstacleHandle>();
    root->SetActive(true);

    LevelObstacleData data;
    data.type = ObstacleType::TrapSawtooth;
    data.explodDamage = 33;
    data.cooldownDamage = 0.5f;
    data.sync = false;
    data.delay = 1.5f;
    TrapAnimatorData motion;
    motion.mode = AnimatorMode::Rotate;
    motion.loopMode = LoopMode::Repeat;
    motion.duration = 3;
    motion.targetAngle = {0, 0, 360};
    data.animators = {motion};
    data.transforms = {{{0, 1, 0}, {0, 0, 0}, {1, 1, 1}}};
    handle->Init(data);
    EXPECT_EQ(source->damage.damageValue, 33);
    EXPECT_EQ(source->tickCooldown, 0.5f);
    EXPECT_FALSE(trap->Sync);
    EXPECT_EQ(trap->Mechanisms[0].Delay, 1.5f);
    EXPECT_EQ(anim->mode, AnimatorMode::Rotate);
    EXPECT_EQ(anim->loopMode, LoopMode::Repeat);
    EXPECT_EQ(anim->duration, 3.0f);
    // The delay reaches two places, the trap's own entry for the mechanism and the animator's next
    // start.
    EXPECT_EQ(anim->nextActivate, 1.5f);
    EXPECT_EQ(blade->transform()->localPosition(), (engine::Vector3{0, 1, 0}));
    const LevelObstacleData back = handle->GetData();
    EXPECT_EQ(back.explodDamage, 33);
    EXPECT_EQ(back.delay, 1.5f);
    ASSERT_EQ(back.animators.size(), 1u);
    EXPECT_EQ(back.animators[0].duration, 3.0f);

    // With two records for one animator, none of them is applied, not even the first: the duration
    // stays 3 instead of becoming 9. The damage doesn't depend on the counts and still changes to
    // 44.
    data.animators.push_back(motion);  // two records for one animator
    data.animators[0].duration = 9;
    data.explodDamage = 44;
    handle->Init(data);
    EXPECT_EQ(anim->duration, 3.0f);
    EXPECT_EQ(source->damage.damageValue, 44);
}

TEST_F(Obstacles, MergingCombinesTheGroupsMeshesInTheRootsSpaceAndHidesTheParts) {
    auto* root = engine::SceneObject::Create("MergeRoot");
    // The root is moved off the origin so that vertices left in world space would show: the bounds
    // would then start near 9.5 instead of -0.5.
    root->transform()->set_position({10, 0, 0});
    auto* merge = root->AddComponent<MergeChildrenMesh>();
    merge->mergeType = MergeChildType::HideMeshRender;
    std::vector<engine::MeshRenderer*> parts;
    for (int i = 0; i < 2; ++i) {
        auto* wall = engine::SceneObject::Create("wall" + std::to_string(i), root);
        wall->set_tag("Wall");
        wall->transform()->set_position({10.0f + 2.0f * static_cast<float>(i), 0, 0});
        parts.push_back(engine::AddPrimitive(*wall, engine::PrimitiveType::Cube));
        wall->AddComponent<engine::BoxCollider>();
    }
    merge->TirggerMerge();
    auto* filter = root->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    const auto& mesh = *filter->sharedMesh;
    EXPECT_EQ(mesh.name(), "MergeRoot");
    ASSERT_EQ(mesh.subMeshCount(), 1);
    const auto cube = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
    // Vertices and indices both double, and they end up in one submesh drawn with the parts'
    // material.
    ASSERT_EQ(mesh.vertices.size(), 2 * cube->vertices.size());
    EXPECT_EQ(mesh.submeshes[0].size(), 2 * cube->submeshes[0].size());
    const engine::Bounds b = mesh.bounds();
    EXPECT_NEAR(b.min().x, -0.5f, 1e-4f);  // in the root's space: the first cube at 0, the second at 2
    EXPECT_NEAR(b.max().x, 2.5f, 1e-4f);
    // The root was never tagged here, so it took the tag from the parts it merged.
    EXPECT_EQ(root->tag(), "Wall");
    auto* renderer = root->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), parts.back()->sharedMaterial());
    for (auto* p : parts) EXPECT_FALSE(p->enabled());
    engine::RaycastHit hit;
    // The ray drops from above x = 12, where the second wall stands. Hiding has to switch off the
    // renderers only.
    EXPECT_TRUE(engine::Physics::Raycast({12, 5, 0}, {0, -1, 0}, hit));  // the parts' colliders remain
    EXPECT_EQ(hit.gameObject->name(), "wall1");

    merge->mergeType = MergeChildType::Destroy;
    merge->TirggerMerge();
    // Destroyed children leave at the end of a frame, so one must pass before they are counted.
    // The pointers in `parts` must not be used after this.
    rt.StepFrame();
    EXPECT_EQ(root->transform()->childCount(), 0);

    // With nothing to merge, the call must return without adding a mesh filter.
    auto* empty = engine::SceneObject::Create("empty")->AddComponent<MergeChildrenMesh>();
    empty->TirggerMerge();
    EXPECT_EQ(empty->GetComponent<engine::MeshFilter>(), nullptr);
}

}  // namespace
