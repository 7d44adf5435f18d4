/*
 * Checks how a camera maps between world and screen, how it orders its overlay cameras, and how
 * content fills that order. Each test constructs a Runtime before it creates scene objects, then
 * reaches cameras through the objects that carry them. The projection test depends on the screen
 * size it sets itself. The stack tests compare camera pointers, so both identity and order matter.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/system/Screen.h"

using engine::Camera;
using engine::SceneObject;
using engine::Vector3;

TEST(Camera, ProjectionRoundTripsAndCentre) {
    engine::Runtime rt;
    engine::Screen::SetSize(1280, 720);
    auto* o = SceneObject::Create("cam");
    o->set_tag("MainCamera");
    o->transform()->set_position({0, 1, -10});
    o->transform()->set_rotation(engine::Quaternion::Euler(0, 30, 0));
    auto* cam = o->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    // The point lies on the view axis, so it must land in the middle of the 1280 by 720 screen, at
    // (640, 360), whatever the 30 degree turn. The screen point's z is the distance ahead in world
    // units, here 5.
    const Vector3 ahead = o->transform()->position() + o->transform()->forward() * 5.0f;
    const Vector3 s = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(s.x, 640.0f, 1e-2f);
    EXPECT_NEAR(s.y, 360.0f, 1e-2f);
    EXPECT_NEAR(s.z, 5.0f, 1e-4f);
    // All three points lie in front of the camera, about 13.6, 23.5 and 10.9 units deep, so the
    // projection can be undone. The way back needs the z that WorldToScreenPoint returned.
    for (const Vector3 p : {Vector3{3, 2, 4}, Vector3{-5, 0, 20}, Vector3{1, -3, 2}}) {
        const Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1e-3f);
    }
    const engine::Ray ray = cam->ScreenPointToRay({640, 360, 0});
    EXPECT_NEAR(Vector3::Dot(ray.direction, o->transform()->forward()), 1.0f, 1e-5f);
    o->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, OverlayStackAppendInsertRemoveAndDestroyedEntries) {
    engine::Runtime rt;
    auto* base = SceneObject::Create("base")->AddComponent<Camera>();
    auto* a = SceneObject::Create("a")->AddComponent<Camera>();
    auto* b = SceneObject::Create("b")->AddComponent<Camera>();
    auto* c = SceneObject::Create("c")->AddComponent<Camera>();
    base->StackAppend(a);
    base->StackAppend(b);
    base->StackInsert(0, c);
    EXPECT_EQ(base->overlayStack(), (std::vector<Camera*>{c, a, b}));
    EXPECT_TRUE(base->StackRemove(a));
    EXPECT_FALSE(base->StackRemove(a));
    // Nobody calls StackRemove for c: destroying its object is enough for overlayStack() to stop
    // listing it.
    engine::Destroy(c->gameObject());
    EXPECT_EQ(base->overlayStack(), (std::vector<Camera*>{b}));
    EXPECT_FALSE(base->StackContains(nullptr));
}

TEST(Camera, ABaseCameraTakesItsOverlayStackFromContent) {
    engine::Runtime rt;
    auto tpl = engine::Template::Parse(nlohmann::json::parse(R"({
        "name": "View",
        "components": [{"type": "Camera", "fields": {"cameraStack": ["Arms", "Scope"]}}],
        "children": [
          {"name": "Arms", "components": [{"type": "Camera", "fields": {"renderType": "Overlay"}}]},
          {"name": "Scope", "components": [{"type": "Camera", "fields": {"renderType": "Overlay"}}]}
        ]})"),
                                       "View.tpl.json", "Test/View");
    SceneObject* view = engine::Instantiate(tpl);
    ASSERT_NE(view, nullptr);
    auto* arms = view->transform()->Find("Arms")->gameObject()->GetComponent<Camera>();
    auto* scope = view->transform()->Find("Scope")->gameObject()->GetComponent<Camera>();
    auto* base = view->GetComponent<Camera>();
    // The template gives cameraStack as child names, and each must resolve to the camera on that
    // child of this instance.
    EXPECT_EQ(base->overlayStack(), (std::vector<Camera*>{arms, scope}))
        << "the copy's own cameras, in order";
    EXPECT_TRUE(base->StackRemove(arms));
    EXPECT_EQ(base->overlayStack(), (std::vector<Camera*>{scope}));
}
