/*
 * Checks a template-based object pool and a few helper components through their public calls.
 * Templates come from small builder functions; PoolManager spawns copies, hands them out and takes
 * them back, and the tests read slot counts, active flags and parents to see what happened. A
 * Runtime is constructed at the top of each test, before templates or scene objects exist, and the
 * tests of global state count on starting with no pools. Time passes only when a test steps or
 * runs that Runtime, so delays are measured exactly by the durations passed to RunFor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pool/DelayReleaseObj.h"
#include "core/pool/PoolManager.h"
#include "engine/base/Debug.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using engine::Runtime;
using engine::SceneObject;
using engine::Time;

namespace {
// The builder adds nothing, so copies are bare objects and the tests see pool bookkeeping alone.
// Callers keep the returned pointer, because they pass it again to look up the pool.
std::shared_ptr<const engine::Template> Plain(const std::string& name) {
    return engine::Template::FromBuilder(name, [](SceneObject&) {});
}
}  // namespace

TEST(PoolManager, FirstSpawnMakesAPoolOfOneAndReturnsItActiveAtThePose) {
    Runtime rt;
    auto tpl = Plain("Bullet");
    SceneObject* a = PoolManager::SpawnObject(tpl, {1, 2, 3}, engine::Quaternion::Euler(0, 90, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->name(), "Bullet(Clone)");
    EXPECT_EQ(a->transform()->parent(), ObjectPoolRoot::Root());
    EXPECT_NEAR(a->transform()->position().y, 2.0f, 1e-5f);
    // PoolOf gives null until a pool exists, so this dereference relies on the spawn above having
    // made one.
    EXPECT_EQ(PoolManager::PoolOf(tpl)->Count(), 1);
    EXPECT_EQ(ObjectPoolRoot::Root()->gameObject()->name(), "__OBJECTPOOLROOT__");
}

TEST(PoolManager, RingSearchOrderGrowthAndReuse) {
    Runtime rt;
    auto tpl = Plain("Fx");
    PoolManager::WarmPool(tpl, 3);
    // This pointer is kept while the pool grows from 3 to 4 slots, so the pool object itself has
    // to stay at one address.
    const auto* pool = PoolManager::PoolOf(tpl);
    ASSERT_EQ(pool->Count(), 3);
    // Finds the slot by object identity and reads the list afresh on each call, so growth between
    // calls does no harm. An object that is not in the pool gives -1.
    auto slotOf = [&](SceneObject* o) {
        for (int i = 0; i < pool->Count(); ++i)
            if (pool->list()[static_cast<std::size_t>(i)].Item.Get() == o) return i;
        return -1;
    };
    // The search position starts at 0 and moves on before it looks, so three warmed slots are
    // handed out as 1, 2, 0. The last spawn leaves it at 0, which is why a released slot 1 is the
    // next one found.
    SceneObject* first = PoolManager::SpawnObject(tpl);
    SceneObject* second = PoolManager::SpawnObject(tpl);
    SceneObject* third = PoolManager::SpawnObject(tpl);
    EXPECT_EQ(slotOf(first), 1);
    EXPECT_EQ(slotOf(second), 2);
    EXPECT_EQ(slotOf(third), 0);
    PoolManager::ReleaseObject(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(PoolManager::SpawnObject(tpl), first);  // the search starts after slot 0
    // All in use: the pool grows by one, and keeps its size after everything is returned.
    SceneObject* fourth = PoolManager::SpawnObject(tpl);
    EXPECT_EQ(pool->Count(), 4);
    for (SceneObject* o : {first, second, third, fourth}) PoolManager::ReleaseObject(o);
    EXPECT_EQ(pool->Count(), 4);
    EXPECT_EQ(pool->CountUsedItems(), 0);
    // Warming an existing pool leaves it alone; size 0 makes nothing.
    PoolManager::WarmPool(tpl, 10);
    EXPECT_EQ(pool->Count(), 4);
    auto other = Plain("Other");
    PoolManager::WarmPool(other, 0);
    EXPECT_EQ(PoolManager::PoolOf(other), nullptr);
}

TEST(PoolManager, ReleaseOfForeignObjectsAndDoubleRelease) {
    Runtime rt;
    auto tpl = Plain("Fx");
    SceneObject* loose = SceneObject::Create("loose");
    // An object that no pool handed out is still switched off, but releasing it must not create a
    // pool or touch the counts.
    PoolManager::ReleaseObject(loose);
    EXPECT_FALSE(loose->activeSelf());
    EXPECT_EQ(PoolManager::PoolOf(tpl), nullptr);
    SceneObject* a = PoolManager::SpawnObject(tpl);
    PoolManager::ReleaseObject(a);
    // The copy is already back, so the second release must leave the used count at 0.
    PoolManager::ReleaseObject(a);
    EXPECT_EQ(PoolManager::PoolOf(tpl)->CountUsedItems(), 0);
}

TEST(PoolManager, DisposeDestroysEveryCopyAndForgetsThem) {
    Runtime rt;
    auto tpl = Plain("Bot");
    SceneObject* used = PoolManager::SpawnObject(tpl);
    // The weak handle is taken before disposal because the raw pointer cannot be used to ask
    // whether the object still exists.
    engine::Weak<SceneObject> weakUsed(used);
    // Passing false selects disposal. The copy is still handed out at this point, and it is
    // destroyed and dropped from the handed-out record all the same.
    PoolManager::WarmOrDispose(false, tpl, 0);
    EXPECT_FALSE(weakUsed);
    EXPECT_EQ(PoolManager::HandedOutCount(), 0u);
    PoolManager::ReleaseObject(weakUsed.Get());  // null: nothing happens
    rt.StepFrame();
    // A fresh pool on the next spawn.
    SceneObject* again = PoolManager::SpawnObject(tpl);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(PoolManager::PoolOf(tpl)->Count(), 1);
    PoolManager::DisposePool(Plain("never pooled"));  // nothing to dispose
}

TEST(PoolManager, AnIdleCopyDestroyedFromOutsideIsReplaced) {
    Runtime rt;
    auto tpl = Plain("Decal");
    SceneObject* level = SceneObject::Create("level");
    SceneObject* a = PoolManager::SpawnObject(tpl);
    // Moving the copy out from under the pool root ties its life to the level object, while the
    // pool's slot still refers to it.
    a->transform()->SetParent(level->transform());
    PoolManager::ReleaseObject(a);  // parked under a scene object...
    rt.DestroySceneObjects();       // ...which a scene load removes
    SceneObject* b = PoolManager::SpawnObject(tpl);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->IsDestroyed());
    EXPECT_EQ(b->transform()->parent(), ObjectPoolRoot::Root());
    // The dead slot is refilled instead of a second one being added, so the count stays at 1.
    EXPECT_EQ(PoolManager::PoolOf(tpl)->Count(), 1);
}

namespace {
// An empty component that gives ActiveCopy a type to search for; it has no behaviour of its own.
class Marker : public engine::Component {
public:
    const char* TypeName() const override { return "Marker"; }
};
}  // namespace

TEST(PoolManager, TheActiveCopyIsTheHandedOutOneCarryingTheComponent) {
    Runtime rt;
    auto marked = engine::Template::FromBuilder("Marked", [](SceneObject& o) { o.AddComponent<Marker>(); });
    auto plain = Plain("Plain");
    EXPECT_EQ(ObjectPoolRoot::ActiveCopy<Marker>(), nullptr) << "nothing handed out";
    PoolManager::SpawnObject(plain);
    SceneObject* idle = PoolManager::SpawnObject(marked);
    PoolManager::ReleaseObject(idle);
    EXPECT_EQ(ObjectPoolRoot::ActiveCopy<Marker>(), nullptr) << "an idle copy is not open";
    // The pool for this template already exists from the spawn above, so warming leaves it at one
    // copy and the next spawn hands that copy out again.
    PoolManager::WarmPool(marked, 3);
    SceneObject* open = PoolManager::SpawnObject(marked);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(ObjectPoolRoot::ActiveCopy<Marker>(), open->GetComponent<Marker>());
}

TEST(PoolManager, PoolsListsEveryPoolByTemplateNameWithItsCounts) {
    Runtime rt;
    EXPECT_TRUE(PoolManager::Pools().empty());
    auto zed = Plain("Zed");
    auto bullet = Plain("Bullet");
    auto decal = Plain("Decal");
    PoolManager::WarmPool(zed, 2);
    SceneObject* shot = PoolManager::SpawnObject(bullet);
    PoolManager::SpawnObject(decal);
    // The first Decal copy is still in use, so this spawn grows the pool from 1 to 2, and both
    // count as used below.
    PoolManager::SpawnObject(decal);
    PoolManager::ReleaseObject(shot);
    const std::vector<PoolManager::PoolView> pools = PoolManager::Pools();
    ASSERT_EQ(pools.size(), 3u);
    std::vector<std::string> names;
    for (const auto& p : pools) names.push_back(p.prefab->name());
    // The pools were made in the order Zed, Bullet, Decal, so this result shows sorting by name
    // and not by creation. The index checks below depend on it.
    EXPECT_EQ(names, (std::vector<std::string>{"Bullet", "Decal", "Zed"}));
    EXPECT_EQ(pools[0].pool, PoolManager::PoolOf(bullet));
    EXPECT_EQ(pools[0].pool->CountUsedItems(), 0);
    EXPECT_EQ(pools[1].pool->Count(), 2);
    EXPECT_EQ(pools[1].pool->CountUsedItems(), 2);
    EXPECT_EQ(pools[2].pool->Count(), 2);
    EXPECT_EQ(pools[2].pool->CountUsedItems(), 0);
    // A disposed pool leaves the listing.
    PoolManager::DisposePool(decal);
    // Pools is called again because the earlier vector is a snapshot that still holds an entry for
    // the disposed pool. With Decal gone, Zed moves from index 2 to 1.
    ASSERT_EQ(PoolManager::Pools().size(), 2u);
    EXPECT_EQ(PoolManager::Pools()[1].prefab, zed);
}

TEST(PoolManager, NullTemplateIsRefusedWithALoggedMessage) {
    Runtime rt;
    std::vector<std::string> errors;
    const int token =
        engine::Debug::Subscribe([&](const std::string& m, const std::string&, engine::LogType t) {
            // Only errors are collected, so messages of other kinds cannot upset the count of two,
            // one for each spawn overload.
            if (t == engine::LogType::Error) errors.push_back(m);
        });
    EXPECT_EQ(PoolManager::SpawnObject(nullptr), nullptr);
    EXPECT_EQ(PoolManager::SpawnObject(nullptr, engine::Vector3(1, 2, 3), engine::Quaternion::identity),
              nullptr);
    // The callback writes to a local vector by reference, so it is removed before the ASSERT,
    // which can leave the function early.
    engine::Debug::Unsubscribe(token);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("no template"), std::string::npos) << errors[0];
    EXPECT_EQ(PoolManager::HandedOutCount(), 0u);
    EXPECT_EQ(PoolManager::PoolOf(nullptr), nullptr);
}

namespace {
std::shared_ptr<const engine::Template> Delayed(float delay) {
    // The delay is captured by value because the builder can run after this function has returned.
    return engine::Template::FromBuilder(
        "Shell", [delay](SceneObject& root) { root.AddComponent<DelayReleaseObj>()->delay = delay; });
}
}  // namespace

TEST(DelayReleaseObj, ChoosesItsClockOnceAtTheStart) {
    Runtime rt;
    auto tpl = Delayed(2.0f);
    // Started while paused: real time.
    Time::set_timeScale(0);
    SceneObject* a = PoolManager::SpawnObject(tpl);
    // The choice of clock is made here, while the time scale is 0. Real time then counts 1.9 of
    // the 2 seconds with the copy still active, and 2.1 is past the end.
    a->GetComponent<DelayReleaseObj>()->DelayRelease(false);
    rt.RunFor(1.9f);
    EXPECT_TRUE(a->activeSelf());
    rt.RunFor(0.2f);
    EXPECT_FALSE(a->activeSelf());
    // Started before a pause: waits for the game clock.
    Time::set_timeScale(1);
    // The pool's single copy is free again, so this is the same object, and its component must
    // choose a clock anew instead of keeping the real-time one.
    SceneObject* b = PoolManager::SpawnObject(tpl);
    b->GetComponent<DelayReleaseObj>()->DelayRelease(false);
    rt.RunFor(1.0f);
    Time::set_timeScale(0);
    // Game time stands still at 1.0 during these 5 seconds. The later 1.1 brings it to 2.1, past
    // the delay of 2.
    rt.RunFor(5.0f);
    EXPECT_TRUE(b->activeSelf());
    Time::set_timeScale(1);
    rt.RunFor(1.1f);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(PoolManager::PoolOf(tpl)->CountUsedItems(), 0);
}

TEST(DelayReleaseObj, ReleaseWithResetMovesUnderThePoolRoot) {
    Runtime rt;
    auto tpl = Delayed(1.0f);
    SceneObject* level = SceneObject::Create("level");
    SceneObject* a = PoolManager::SpawnObject(tpl, {5, 0, 0}, engine::Quaternion::identity);
    a->transform()->SetParent(level->transform());
    // Passing true also moves the copy back under the pool root on release. Its x position of 5
    // must survive the change of parent.
    a->GetComponent<DelayReleaseObj>()->DelayRelease(true);
    rt.RunFor(1.1f);
    EXPECT_EQ(a->transform()->parent(), ObjectPoolRoot::Root());
    EXPECT_NEAR(a->transform()->position().x, 5.0f, 1e-5f);
    EXPECT_FALSE(a->activeSelf());
}

TEST(DelayHideObj, HidesAfterItsTimeAndAnEarlyHideCancels) {
    Runtime rt;
    SceneObject* o = SceneObject::Create("tip");
    auto* hide = o->AddComponent<DelayHideObj>();
    rt.RunFor(0.5f);
    // Hiding must drop the running countdown. Otherwise the 0.5 already spent plus the next 0.7
    // would make 1.2 and hide the object too soon; counted from the second showing, 0.7 is too
    // little and 1.1 is enough.
    o->SetActive(false);  // hidden early by other code
    o->SetActive(true);   // shown again: a new full second
    rt.RunFor(0.7f);
    EXPECT_TRUE(o->activeSelf());
    rt.RunFor(0.4f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FALSE(hide->isActive);
}

#include "engine/physics/Rigidbody.h"

TEST(ResetObjHandle, RestoresTheRecordedLocalPosesOfActiveBodies) {
    Runtime rt;
    SceneObject* root = SceneObject::Create("ragdoll");
    root->SetActive(false);  // built inactive, like a pooled copy, so Awake sees the finished hierarchy
    SceneObject* arm = SceneObject::Create("arm", root);
    arm->transform()->set_localPosition({1, 0, 0});
    arm->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    SceneObject* hidden = SceneObject::Create("hidden", root);
    hidden->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    hidden->SetActive(false);
    auto* handle = root->AddComponent<ResetObjHandle>();
    // Activation triggers the recording, so the arm's pose, both bodies and the hidden child's
    // inactive state have to be set before this line.
    root->SetActive(true);
    ASSERT_EQ(handle->objs.size(), 1u);  // the inactive child's body is not recorded
    // Both position and rotation are disturbed, so the reset has to restore each from the recorded
    // local pose: x returns from 4 to 1 and the 45 degree turn to none.
    arm->transform()->set_localPosition({4, 4, 4});
    arm->transform()->set_localRotation(engine::Quaternion::Euler(0, 45, 0));
    handle->ResetObj();
    EXPECT_NEAR(arm->transform()->localPosition().x, 1.0f, 1e-6f);
    EXPECT_NEAR(engine::Quaternion::Angle(arm->transform()->localRotation(), engine::Quaternion::identity),
                0.0f, 1e-3f);
}
