/*
 * Checks when the engine calls behaviour hooks and when objects appear, leave and are freed. Most
 * tests build a small hierarchy, attach probes that write to a log, change something, step frames
 * and compare the whole log, so an extra call fails as surely as a missing one. Where only the
 * effect of one change matters, the log is cleared just before it. The log is declared ahead of
 * the runtime because probes still write to it while the runtime is torn down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/Log.h"

using engine::Runtime;
using engine::SceneObject;
using probe::Log;
using probe::Probe;

namespace {
using Quiet = test_support::QuietLog;
}  // namespace

TEST(Lifecycle, CreationOnActiveObjectAwakesAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
    Log log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto* o = SceneObject::Create("a");
    o->AddComponent<Probe>(log, "a");
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
    rt.StepFrame();
    // 1/60 s frame with a 0.02 s fixed step: no fixed step in the first frame.
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    rt.StepFrame();
    EXPECT_EQ(log.back(), "a.LateUpdate");
    EXPECT_EQ(probe::Only(log, "Start").size(), 1u);
    EXPECT_EQ(probe::Only(log, "FixedUpdate").size(), 1u);  // 2/60 s > 0.02 s
}

TEST(Lifecycle, CreationOnInactiveObjectWaitsForFirstActivation) {
    Log log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto* o = SceneObject::Create("a");
    o->SetActive(false);
    o->AddComponent<Probe>(log, "a");
    rt.StepFrame();
    EXPECT_TRUE(log.empty());
    o->SetActive(true);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
    o->SetActive(false);
    // The second activation brings OnEnable but no second Awake. Start is absent throughout,
    // because no frame is stepped after the first activation.
    o->SetActive(true);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable(inactive)", "a.OnEnable"}));
}

TEST(Lifecycle, DeactivationIsParentFirstWithHierarchyStateAlreadyUpdated) {
    Log log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto* parent = SceneObject::Create("p");
    auto* child = SceneObject::Create("c", parent);
    auto* grandchild = SceneObject::Create("g", child);
    parent->AddComponent<Probe>(log, "p");
    child->AddComponent<Probe>(log, "c");
    grandchild->AddComponent<Probe>(log, "g");
    // Drops the Awake and OnEnable entries from setup, so the next comparison holds the
    // deactivation alone.
    log.clear();
    parent->SetActive(false);
    EXPECT_EQ(log, (Log{"p.OnDisable(inactive)", "c.OnDisable(inactive)", "g.OnDisable(inactive)"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(grandchild->activeSelf());
    log.clear();
    child->SetActive(false);  // under an inactive parent: nothing changes in the hierarchy
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    // The child's own flag was switched off above, so neither it nor the grandchild below it comes
    // back with the parent.
    EXPECT_EQ(log, (Log{"p.OnEnable"}));
}

TEST(Lifecycle, SetActiveFalseInsideOnDisableIsANoOp) {
    Log log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto* o = SceneObject::Create("a");
    auto* p = o->AddComponent<Probe>(log, "a");
    // The hook repeats the very call that triggered it. The object already counts as inactive by
    // then, so the inner call finds nothing to change; otherwise the hook would run again from
    // inside itself.
    p->onDisable = [o] { o->SetActive(false); };
    log.clear();
    o->SetActive(false);
    EXPECT_EQ(log, (Log{"a.OnDisable(inactive)"}));
}

TEST(Lifecycle, DisablingABehaviourOnlyTogglesItsOwnHooks) {
    Log log;
    // With a fixed step of 10 s, three frames of 1/60 s never reach one, which keeps FixedUpdate
    // out of the exact comparison below.
    Runtime rt({.fixedDeltaTime = 10.0f});
    auto* o = SceneObject::Create("a");
    auto* p = o->AddComponent<Probe>(log, "a");
    rt.StepFrame();
    log.clear();
    p->set_enabled(false);
    rt.StepFrame();
    // The suffix is "(active)" because just the behaviour was switched off, not its object. No
    // Update or LateUpdate follows in the frame stepped after it.
    EXPECT_EQ(log, (Log{"a.OnDisable(active)"}));
    p->set_enabled(true);
    rt.StepFrame();
    // The filter leaves out the OnEnable entry but lets LateUpdate through, since that name
    // contains "Update".
    EXPECT_EQ(probe::Only(log, "Update"), (Log{"a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, PhaseOrderWithinAFrame) {
    Log log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    SceneObject::Create("a")->AddComponent<Probe>(log, "a");
    // A frame of 0.02 s is as long as the fixed step, so each frame holds one FixedUpdate. This
    // first frame also takes Start out of the way before the log is cleared.
    rt.StepFrame(0.02f, 0.02f);
    log.clear();
    rt.StepFrame(0.02f, 0.02f);
    EXPECT_EQ(log, (Log{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, ExecutionOrderThenCreationOrder) {
    Log log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto* o = SceneObject::Create("a");
    // Attached in an order that differs from the expected one: -5 runs first and 10 last. The two
    // behaviours of order 0 sit on different objects, so their tie is settled by creation order
    // across the world.
    o->AddComponent<probe::Ordered<0>>(log, "zero-1");
    o->AddComponent<probe::Ordered<10>>(log, "ten");
    o->AddComponent<probe::Ordered<-5>>(log, "minus5");
    SceneObject::Create("b")->AddComponent<probe::Ordered<0>>(log, "zero-2");
    rt.StepFrame();
    EXPECT_EQ(log, (Log{"minus5", "zero-1", "zero-2", "ten"}));
}

TEST(Lifecycle, DestroyMarksAtOnceAndFreesAtEndOfFrame) {
    Log log;
    Runtime rt({.fixedDeltaTime = 10.0f});
    auto* parent = SceneObject::Create("p");
    auto* child = SceneObject::Create("c", parent);
    parent->AddComponent<Probe>(log, "p");
    auto* cp = child->AddComponent<Probe>(log, "c");
    engine::Weak<Probe> weakChild(cp);
    // Uses up Start, so that the cleared log shows just the frame in which the destruction
    // happens.
    rt.StepFrame();
    log.clear();
    // The call comes from the child's own Update, so parent and child must both stay valid until
    // that hook has returned.
    cp->onUpdate = [parent] { engine::Destroy(parent); };
    rt.StepFrame();
    EXPECT_TRUE(weakChild == nullptr);
    EXPECT_TRUE(weakChild.WasDestroyed());
    // The child destroyed its parent during its Update; the parent's LateUpdate no longer runs.
    EXPECT_EQ(log, (Log{"p.Update", "c.Update", "p.OnDisable(active)", "p.OnDestroy", "c.OnDisable(active)",
                        "c.OnDestroy"}));
    EXPECT_EQ(rt.world().ObjectCount(), 0u);
}

TEST(Lifecycle, DestroyingAComponentAloneKeepsItsObject) {
    Log log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto* o = SceneObject::Create("a");
    auto* p = o->AddComponent<Probe>(log, "a");
    engine::Destroy(p);
    // The lookup stops finding the component right after Destroy, before a frame has passed.
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    rt.StepFrame();
    EXPECT_EQ(probe::Only(log, "OnDestroy"), (Log{"a.OnDestroy"}));
    EXPECT_EQ(rt.world().ObjectCount(), 1u);
    EXPECT_TRUE(o->Components().size() == 1u);  // the transform
}

TEST(Lifecycle, DelayedDestroyUsesScaledTime) {
    Runtime rt;
    auto* o = SceneObject::Create("a");
    engine::Weak<SceneObject> w(o);
    engine::Destroy(o, 0.5f);
    // 0.4 s is short of the 0.5 s delay; the further 0.2 s brings the total to 0.6 s and passes
    // it.
    rt.RunFor(0.4f);
    EXPECT_TRUE(w);
    rt.RunFor(0.2f);
    EXPECT_FALSE(w);
}

TEST(Lifecycle, AnExceptionInOneHookDoesNotStopTheOthers) {
    Quiet quiet;
    Log log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    test_support::LogCapture errorsLog;
    auto* a = SceneObject::Create("thrower")->AddComponent<Probe>(log, "a");
    SceneObject::Create("b")->AddComponent<Probe>(log, "b");
    // The probe logs "a.Update" before it calls this, so the throwing hook still appears in the
    // log.
    a->onUpdate = [] { throw std::runtime_error("boom"); };
    rt.StepFrame();
    const std::vector<std::string> errors = errorsLog.Messages(engine::LogType::Exception);
    // The thrower itself also gets its LateUpdate in the same frame: an exception ends one hook
    // call, not the behaviour's turn in later phases.
    EXPECT_EQ(probe::Only(log, "Update"), (Log{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    // Stops the test here on failure, since the next lines index the first message.
    ASSERT_EQ(errors.size(), 1u);
    // The message must name the scene object, "thrower", which is why it differs from the probe's
    // id, "a".
    EXPECT_NE(errors[0].find("thrower"), std::string::npos);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    Log log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto* hidden = SceneObject::Create("hidden");
    hidden->SetActive(false);
    auto* o = SceneObject::Create("a");
    o->AddComponent<Probe>(log, "a");
    log.clear();
    // The object's own active flag is untouched; it goes inactive through its new parent, and
    // OnDisable runs within the call.
    o->transform()->SetParent(hidden->transform());
    EXPECT_EQ(log, (Log{"a.OnDisable(inactive)"}));
}

TEST(Lifecycle, SceneChangeKeepsPersistentRootsWithTheirChildren) {
    Runtime rt;
    auto* keep = SceneObject::Create("keep");
    auto* keepChild = SceneObject::Create("keepChild", keep);
    auto* drop = SceneObject::Create("drop");
    // Marks the root alone. The child is never marked itself and must survive through its root.
    engine::DontDestroyOnLoad(keep);
    engine::Weak<SceneObject> wk(keep), wkc(keepChild), wd(drop);
    rt.DestroySceneObjects();
    EXPECT_TRUE(wk);
    EXPECT_TRUE(wkc);
    EXPECT_FALSE(wd);
    EXPECT_EQ(rt.world().ObjectCount(), 2u);
}

TEST(Lifecycle, ComponentLookupsByTypeAndInterface) {
    // A plain interface, not a component type, so the lookup has to find it through the concrete
    // behaviour that implements it.
    struct IMarker {
        virtual ~IMarker() = default;
    };
    struct Marked : engine::Behaviour, IMarker {};
    Runtime rt;
    auto* root = SceneObject::Create("root");
    auto* mid = SceneObject::Create("mid", root);
    auto* leaf = SceneObject::Create("leaf", mid);
    auto* m = leaf->AddComponent<Marked>();
    EXPECT_EQ(root->GetComponentInChildren<IMarker>(), static_cast<IMarker*>(m));
    // The search upwards begins at the object itself: the result is the leaf's own transform, not
    // that of "mid".
    EXPECT_EQ(leaf->GetComponentInParent<engine::Transform>(), leaf->transform());
    EXPECT_EQ(m->GetComponentInParent<Marked>(), m);
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marked>(), nullptr);
    // Passing true includes inactive objects. The leaf's own flag is still on, but the inactive
    // "mid" above it hides it from the default search.
    EXPECT_EQ(root->GetComponentInChildren<Marked>(true), m);
    EXPECT_EQ(root->GetComponentsInChildren<engine::Transform>(true).size(), 3u);
    // The path is made of child names below the starting transform, and it resolves even though
    // "mid" is inactive.
    EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
    EXPECT_EQ(root->transform()->Find("mid/none"), nullptr);
    EXPECT_TRUE(leaf->transform()->IsChildOf(root->transform()));
}

// Every way a behaviour leaves the per-frame lists takes out that behaviour alone: the others keep being
// called, in order, frame after frame, and one that comes back takes its place by creation order again.
TEST(Lifecycle, TakingBehavioursOutLeavesTheOthersInOrder) {
    using Ordered = probe::Ordered<0>;
    // The pointers are plain ones and dangle once their target is freed, so the cases that destroy
    // something have no undo that would touch them.
    struct World6 {
        std::vector<SceneObject*> objects;
        std::vector<Ordered*> behaviours;
    };
    struct Case {
        const char* name;
        std::function<void(World6&, Log&)> act;   // between two frames
        Log next;                                 // the Updates of the frame after
        std::function<void(World6&, Log&)> undo;  // then, if any
        Log after;                                // the Updates of the frame after that
    };
    const Log all{"b0", "b1", "b2", "b3", "b4", "b5"};
    const Log without2{"b0", "b1", "b3", "b4", "b5"};
    const std::vector<Case> cases = {
        {"disabled", [](World6& w, Log&) { w.behaviours[2]->set_enabled(false); }, without2,
         [](World6& w, Log&) { w.behaviours[2]->set_enabled(true); }, all},
        {"its object deactivated", [](World6& w, Log&) { w.objects[2]->SetActive(false); }, without2,
         [](World6& w, Log&) { w.objects[2]->SetActive(true); }, all},
        {"destroyed alone", [](World6& w, Log&) { engine::Destroy(w.behaviours[2]); }, without2, nullptr,
         without2},
        {"its object destroyed", [](World6& w, Log&) { engine::Destroy(w.objects[2]); }, without2, nullptr,
         without2},
        {"two destroyed, one made",
         [](World6& w, Log& log) {
             // Removes b2 with its object and b4 as a behaviour alone, so two gaps open in one go
             // while b6 joins at the end.
             engine::Destroy(w.objects[2]);
             engine::Destroy(w.behaviours[4]);
             SceneObject::Create("b6")->AddComponent<Ordered>(log, "b6");
         },
         {"b0", "b1", "b3", "b5", "b6"},
         nullptr,
         {"b0", "b1", "b3", "b5", "b6"}},
        {"made and destroyed before its first frame",
         [](World6&, Log& log) {
             // Never reaches a frame, so "b6" must not show up in either comparison.
             auto* o = SceneObject::Create("b6");
             o->AddComponent<Ordered>(log, "b6");
             engine::Destroy(o);
         },
         all, nullptr, all},
        {"disabled and enabled again before the next frame",
         [](World6& w, Log&) {
             // b2 goes off and on between two frames and must be called once, in its old place. b0
             // leaves at the same time, so a removal and a return are handled together; its undo
             // then checks a return to the very front.
             w.behaviours[2]->set_enabled(false);
             w.behaviours[2]->set_enabled(true);
             w.behaviours[0]->set_enabled(false);
         },
         {"b1", "b2", "b3", "b4", "b5"},
         [](World6& w, Log&) { w.behaviours[0]->set_enabled(true); },
         all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        // A new runtime for each case keeps one case's removals from affecting the next.
        Runtime rt;
        World6 w;
        for (int i = 0; i < 6; ++i) {
            const std::string id = "b" + std::to_string(i);
            w.objects.push_back(SceneObject::Create(id));
            w.behaviours.push_back(w.objects.back()->AddComponent<Ordered>(log, id));
        }
        rt.StepFrame();
        // Without this starting order the later comparisons would mean nothing, so a failure here
        // ends the test.
        ASSERT_EQ(log, all);
        log.clear();
        c.act(w, log);
        rt.StepFrame();
        EXPECT_EQ(log, c.next);
        log.clear();
        // A case whose undo is nullptr holds an empty function, which must not be called; its
        // second frame then shows that the removal lasts.
        if (c.undo) c.undo(w, log);
        rt.StepFrame();
        EXPECT_EQ(log, c.after);
    }
}

// The world's objects stay in creation order however they go, and each goes with its whole subtree.
TEST(Lifecycle, ObjectsStayInCreationOrderAsTheyGo) {
    Runtime rt;
    auto names = [](const std::vector<SceneObject*>& objects) {
        std::vector<std::string> out;
        for (SceneObject* o : objects) out.push_back(o->name());
        return out;
    };
    auto* a = SceneObject::Create("a");
    auto* b = SceneObject::Create("b");
    auto* c = SceneObject::Create("c", b);
    SceneObject::Create("d", b);
    // The tree is now a, b with children c and d, e under c, and f. Destroying c must therefore
    // take e along but leave d.
    SceneObject::Create("e", c);
    SceneObject::Create("f");
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(rt.world().Objects()), (Names{"a", "b", "c", "d", "e", "f"}));
    engine::Destroy(c);
    EXPECT_EQ(names(rt.world().Objects()), (Names{"a", "b", "d", "f"})) << "destroyed objects leave at once";
    EXPECT_EQ(rt.world().ObjectCount(), 6u) << "and are freed at the end of the frame";
    rt.StepFrame();
    EXPECT_EQ(rt.world().ObjectCount(), 4u);
    ASSERT_EQ(b->transform()->childCount(), 1);
    EXPECT_EQ(b->transform()->GetChild(0)->gameObject()->name(), "d");
    engine::Destroy(a);
    // Takes d along as b's remaining child. Since g is made before the frame ends, it joins the
    // world while the destroyed objects are still waiting to be freed.
    engine::Destroy(b);
    SceneObject::Create("g");
    rt.StepFrame();
    EXPECT_EQ(names(rt.world().Objects()), (Names{"f", "g"}));
    EXPECT_EQ(names(rt.world().RootObjects()), (Names{"f", "g"}));
    EXPECT_EQ(rt.world().ObjectCount(), 2u);
    // The fill-in form replaces what the list held and keeps its storage.
    std::vector<SceneObject*> kept{a, b, c, a, b, c};
    const SceneObject* const* storage = kept.data();
    rt.world().RootObjects(kept);
    EXPECT_EQ(names(kept), (Names{"f", "g"}));
    EXPECT_EQ(kept.data(), storage) << "no new storage for a list that fits";
}
