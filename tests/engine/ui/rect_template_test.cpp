// Templates that describe interface widgets: objects with a "rect" block get a RectTransform with those
// values, placed relative to the rectangle they are built in; other objects keep a plain transform.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ContentError.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

using engine::RectTransform;
using engine::SceneObject;
using engine::Template;
using engine::Vector2;

namespace {

// The names passed here are what the error tests expect back: the file as "Screen.tpl.json", and a
// root without a name of its own as "Screen".
std::shared_ptr<Template> Parse(const char* text) {
    return Template::Parse(nlohmann::json::parse(text), "Screen.tpl.json", "UI/Screen");
}

// Returns null for a null object and for a plain transform alike, so tests can use it to ask which
// kind of transform an object got.
RectTransform* RectOf(SceneObject* o) {
    return o ? dynamic_cast<RectTransform*>(o->transform()) : nullptr;
}

// Searches direct children only and returns the first match, or null when there is none; `o`
// itself must not be null.
SceneObject* Child(SceneObject* o, const char* name) {
    for (engine::Transform* c : o->transform()->Children())
        if (c->gameObject()->name() == name) return c->gameObject();
    return nullptr;
}

void ExpectNear(const Vector2& got, const Vector2& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

class RectTemplateTest : public ::testing::Test {
protected:
    // A member of the fixture, so each test gets a fresh runtime that exists before its first
    // object is created.
    engine::Runtime rt;
};

const char* kScreen = R"({
  "rect": {"sizeDelta": [400, 200]},
  "components": [{"type": "Slider", "fields": {"fillRect": "Bar/Fill", "value": 0.5}}],
  "children": [
    {"name": "Corner", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                "sizeDelta": [50, 20], "anchoredPosition": [10, -10]}},
    {"name": "Bar", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "sizeDelta": [-20, 30],
                             "anchoredPosition": [0, 25]},
     "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}}]},
    {"name": "Plain", "position": [1, 2, 3]}
  ]})";

TEST_F(RectTemplateTest, RectObjectsArePlacedInTheRectangleTheyAreBuiltIn) {
    SceneObject* root = engine::Instantiate(Parse(kScreen));
    RectTransform* r = RectOf(root);
    ASSERT_NE(r, nullptr) << "the root names a rect";
    ExpectNear(r->sizeDelta(), {400, 200});

    RectTransform* corner = RectOf(Child(root, "Corner"));
    ASSERT_NE(corner, nullptr);
    ExpectNear(corner->anchoredPosition(), {10, -10});
    // The parent's top-left corner is (-200, 100) in its own space; the pivot sits 10 right and 10 down.
    EXPECT_NEAR(corner->localPosition().x, -190.0f, 1e-4f);
    EXPECT_NEAR(corner->localPosition().y, 90.0f, 1e-4f);
    ExpectNear(corner->size(), {50, 20});

    RectTransform* bar = RectOf(Child(root, "Bar"));
    ASSERT_NE(bar, nullptr);
    // The bar's anchors span the parent's full width, so sizeDelta is added to it: 400 - 20 = 380.
    // Vertically both anchors are 0, so the height is sizeDelta alone, 30.
    ExpectNear(bar->size(), {380, 30});
    ExpectNear(bar->anchoredPosition(), {0, 25});
    RectTransform* fill = RectOf(Child(Child(root, "Bar"), "Fill"));
    ASSERT_NE(fill, nullptr);
    // Half of the bar's 380 is 190, and the full height is 30; sizeDelta adds nothing. This
    // depends on the bar having been sized correctly first.
    ExpectNear(fill->size(), {190, 30});

    SceneObject* plain = Child(root, "Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(RectOf(plain), nullptr) << "an object without a rect keeps a plain transform";
    EXPECT_EQ(plain->transform()->localPosition(), engine::Vector3(1, 2, 3));

    // References to a widget's rectangle bind to the RectTransform.
    auto* slider = root->GetComponent<engine::Slider>();
    ASSERT_NE(slider, nullptr);
    // The template names the target by its path, "Bar/Fill", relative to the slider's object, and
    // the reference must resolve to that child in this copy.
    EXPECT_EQ(slider->fillRect.Get(), fill);
}

TEST_F(RectTemplateTest, ARootIsPlacedInTheParentItIsInstantiatedUnderAndClonesKeepTheirRects) {
    SceneObject* canvas = SceneObject::CreateWith<RectTransform>("Canvas");
    RectOf(canvas)->set_sizeDelta({1000, 500});
    auto tpl = Parse(R"({"rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                  "sizeDelta": [100, 100], "anchoredPosition": [-5, 5]}})");
    SceneObject* copy = engine::Instantiate(tpl, canvas);
    RectTransform* r = RectOf(copy);
    ASSERT_NE(r, nullptr);
    ExpectNear(r->anchoredPosition(), {-5, 5});
    // The canvas's bottom-right corner is (500, -250) in its own space, and the offset (-5, 5)
    // moves the pivot to (495, -245).
    EXPECT_NEAR(r->localPosition().x, 495.0f, 1e-4f);
    EXPECT_NEAR(r->localPosition().y, -245.0f, 1e-4f);

    // This copies the live object instead of the template, so the rect values must survive cloning
    // as well as parsing.
    SceneObject* again = engine::Instantiate(copy, canvas);
    ASSERT_NE(RectOf(again), nullptr);
    ExpectNear(RectOf(again)->anchoredPosition(), {-5, 5});
    ExpectNear(RectOf(again)->size(), {100, 100});
}

TEST_F(RectTemplateTest, MalformedRectsFailAtLoadNamingTheObjectAndKey) {
    // `object` is the slash-separated path from the root and `field` the dotted key inside that
    // object, so a bad pivot on child A is reported as "Screen/A" and "rect.pivot".
    struct Case {
        const char* what;
        const char* json;
        const char* object;
        const char* field;
    };
    const Case cases[] = {
        {"not an object", R"({"rect": [0, 0]})", "Screen", "rect"},
        {"unknown key", R"({"rect": {"anchor": [0, 0]}})", "Screen", "rect.anchor"},
        {"not a 2-vector", R"({"children": [{"name": "A", "rect": {"pivot": [0, 0, 1]}}]})", "Screen/A",
         "rect.pivot"},
        {"not numbers", R"({"rect": {"sizeDelta": "big"}})", "Screen", "rect.sizeDelta"},
    };
    for (const Case& c : cases) {
        // Adds the case's description to any failure in this pass, since all cases share the same
        // checks.
        SCOPED_TRACE(c.what);
        try {
            Parse(c.json);
            // Reached only when Parse returns normally, which means the malformed rect was
            // accepted.
            ADD_FAILURE() << "parsed";
        } catch (const engine::reflect::ContentError& e) {
            EXPECT_EQ(e.file(), "Screen.tpl.json") << e.what();
            EXPECT_EQ(e.objectPath(), c.object) << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

}  // namespace
