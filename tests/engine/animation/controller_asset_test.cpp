/*
 * Checks that an animator controller written as JSON loads with its clips and behaviours joined
 * up, and that it then plays. The first test writes a clip and a controller into a temporary
 * content root, loads the controller by path, and runs it on an object whose receiver collects the
 * clip's events. The second loads broken controllers and expects the error at load time, before an
 * animator is involved.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/Animator.h"
#include "engine/base/Debug.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/Log.h"
#include "tests/support/TempDir.h"

namespace assettest {

class Tagged : public engine::StateMachineBehaviour {
public:
    std::vector<std::string> names;
    int entered = 0;
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) override { ++entered; }
};
// Content names the class as plain "Tagged", without its namespace. Only names is listed as a
// field; entered changes through the callback alone.
ENGINE_REFLECT(Tagged, ENGINE_BASE(engine::StateMachineBehaviour), ENGINE_FIELDS(names));

class Receiver : public engine::Behaviour {
public:
    std::vector<float> got;
    void OnStep(float v) { got.push_back(v); }
};
// OnStep is registered by name because the clip's event names its function as a string.
ENGINE_REFLECT(Receiver, ENGINE_BASE(engine::Behaviour), ENGINE_METHODS(OnStep));

}  // namespace assettest

using namespace engine;

namespace {

// A content root of its own for the test's life.
class TempRoot : public test_support::TempDir {
public:
    TempRoot() : TempDir("skirmish-anim"), previous_(Content::Root()) { Content::SetRoot(path()); }
    // Runs before the base class is destroyed, so the root is put back while the temporary
    // directory still exists.
    ~TempRoot() { Content::SetRoot(previous_); }

private:
    std::string previous_;
};

}  // namespace

TEST(ControllerAsset, LoadsThroughResourcesWithClipsByPathAndBehaviourFields) {
    Runtime rt;
    TempRoot content;
    content.Write(
        "Anim/Step.anim.json",
        R"({"length": 0.5, "wrapMode": "Loop", "events": [{"time": 0.25, "function": "OnStep", "float": 1.5}]})");
    content.Write("Anim/Walker.controller.json",
                  R"({"parameters": [{"name": "Speed", "type": "Float", "default": 1}],
        "layers": [{"states": [{"name": "Walk", "clip": "Anim/Step", "speedParameter": "Speed",
                                "behaviours": [{"type": "Tagged", "fields": {"names": ["a", "b"]}}]}]}]})");
    auto ctrl = Resources::Load<AnimatorController>("Anim/Walker");
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->name, "Walker");
    EXPECT_EQ(Resources::Load<AnimatorController>("Anim/Walker"), ctrl);  // cached per runtime
    ASSERT_NE(ctrl->layers[0].states[0].clip, nullptr);
    EXPECT_TRUE(ctrl->layers[0].states[0].loop);

    SceneObject* o = SceneObject::Create("Walker");
    auto* receiver = o->AddComponent<assettest::Receiver>();
    auto* anim = o->AddComponent<Animator>();
    anim->set_runtimeAnimatorController(ctrl);
    ASSERT_EQ(anim->GetBehaviours<assettest::Tagged>().size(), 1u);
    EXPECT_EQ(anim->GetBehaviours<assettest::Tagged>()[0]->names, (std::vector<std::string>{"a", "b"}));
    // Speed defaults to 1, so the 0.5 s clip plays twice in this second and its event at 0.25 s
    // fires at about 0.25 and 0.75 s. Looping does not enter the state again, so entered stays at
    // 1.
    rt.RunFor(1.0f);
    EXPECT_EQ(receiver->got, (std::vector<float>{1.5f, 1.5f}));
    EXPECT_EQ(anim->GetBehaviours<assettest::Tagged>()[0]->entered, 1);
}

TEST(ControllerAsset, FaultsAreReportedWhenTheControllerLoads) {
    Runtime rt;
    TempRoot content;
    content.Write("Anim/NoClip.controller.json",
                  R"({"layers": [{"states": [{"name": "A", "clip": "Anim/Missing"}]}]})");
    content.Write(
        "Anim/BadField.controller.json",
        R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "Tagged", "fields": {"nope": 1}}]}]}]})");
    EXPECT_THROW(Resources::Load<AnimatorController>("Anim/NoClip"), reflect::ContentError);
    EXPECT_THROW(Resources::Load<AnimatorController>("Anim/BadField"), reflect::ContentError);
    test_support::QuietLog quiet;
    // A controller with no file gives null, while one that exists but has a bad reference throws.
    EXPECT_EQ(Resources::Load<AnimatorController>("Anim/Absent"), nullptr);
}
