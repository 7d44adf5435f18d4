/*
 * Checks how a list of configured calls finds its receiver when the method is SetActive, which a
 * scene object offers itself and a component may also register. The first test loads the lists
 * from a template, so the names travel from JSON through reflection to the call. The second builds
 * a call by hand and expects a logged message instead of an effect.
 */
#include "core/tween/ActionList.h"

#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/Log.h"
#include "tests/support/TempDir.h"

namespace {

class ActionListSwitcher : public engine::Behaviour {
public:
    const char* TypeName() const override { return "ActionListSwitcher"; }
    ActionList<> onShow;
    ActionList<> onHide;
    // Carries a truth value, which goes to calls that have no argument of their own.
    ActionList<bool> onToggle;
};

// A component that registers its own SetActive: a call that names no component reaches it first.
class ActionListOwnSetActive : public engine::Behaviour {
public:
    const char* TypeName() const override { return "ActionListOwnSetActive"; }
    // Tells the two receivers apart: a call that reaches the component raises this and leaves the
    // object active.
    int calls = 0;
    void SetActive(bool /*on*/) { ++calls; }
};

// Template loading matches the JSON field names against the names registered here, so the two must
// agree.
ENGINE_REFLECT(ActionListSwitcher, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(onShow, onHide, onToggle));
ENGINE_REFLECT(ActionListOwnSetActive, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(),
               ENGINE_METHODS(SetActive));

using Switcher = ActionListSwitcher;
using OwnSetActive = ActionListOwnSetActive;

TEST(ActionListObjectOperations, SetActiveShowsAndHidesTheTargetObject) {
    engine::Runtime rt;
    test_support::TempDir dir{"skirmish-content"};
    // Has to come before the load below, which looks for the template under this root by a path
    // without the file extension.
    engine::Content::SetRoot(dir.path());
    dir.Write("Templates/Switch.tpl.json", R"({
        "name": "Switch",
        "components": [ { "type": "ActionListSwitcher", "fields": {
            "onShow": [ { "target": "Model", "method": "SetActive", "argument": true } ],
            "onHide": [ { "target": "Model", "component": "GameObject", "method": "SetActive", "argument": false },
                        { "target": "Own", "component": "GameObject", "method": "SetActive", "argument": false },
                        { "target": "Own", "method": "SetActive", "argument": false } ],
            "onToggle": [ { "target": "Model", "method": "SetActive" } ] } } ],
        "children": [ { "name": "Model", "active": false },
                      { "name": "Own", "components": [ { "type": "ActionListOwnSetActive" } ] } ] })");
    engine::SceneObject* copy =
        engine::Instantiate(engine::Resources::Load<engine::Template>("Templates/Switch"));
    ASSERT_NE(copy, nullptr);
    auto* sw = copy->GetComponent<Switcher>();
    engine::SceneObject* model = copy->transform()->Find("Model")->gameObject();
    engine::SceneObject* own = copy->transform()->Find("Own")->gameObject();
    auto* ownSetActive = own->GetComponent<OwnSetActive>();

    sw->onShow.Invoke();
    // The template starts Model inactive, so being active now proves that the call arrived.
    EXPECT_TRUE(model->activeSelf());

    // "GameObject" names the object's own operation, even where a component registers the same name;
    // without it the component's method is called.
    sw->onHide.Invoke();
    EXPECT_FALSE(model->activeSelf());
    EXPECT_FALSE(own->activeSelf());
    // Own was the target twice: the entry naming "GameObject" hid the object, the one without a
    // component raised the count.
    EXPECT_EQ(ownSetActive->calls, 1);

    // Without a fixed argument the list's own truth value is passed.
    sw->onToggle.Invoke(true);
    EXPECT_TRUE(model->activeSelf());
    sw->onToggle.Invoke(false);
    EXPECT_FALSE(model->activeSelf());
}

TEST(ActionListObjectOperations, SetActiveWithoutATruthValueIsNotAnOperation) {
    engine::Runtime rt;
    engine::SceneObject* host = engine::SceneObject::Create("Host");
    engine::SceneObject* target = engine::SceneObject::Create("Target");
    ActionList<> list;
    // No component, no fixed argument, and a list type that passes nothing: SetActive has no truth
    // value to work with.
    list.calls.push_back({target, "", "SetActive", {}});
    test_support::LogCapture log;
    list.Invoke();
    // The target keeps its state and the failed lookup is reported exactly once, without an
    // exception.
    EXPECT_TRUE(target->activeSelf());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].message.find("finds no receiver"), std::string::npos);
    (void)host;
}

}  // namespace
