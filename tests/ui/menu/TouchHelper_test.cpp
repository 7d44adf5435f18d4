// The preview model's turning: on its own, under a drag and drifting back after it.
#include "ui/menu/TouchHelper.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDriver.h"

namespace {

struct TurnRig {
    engine::Runtime rt;
    TouchHelper* helper = nullptr;
    TurnRig() {
        engine::SceneObject* model = engine::SceneObject::Create("Model");
        helper = model->AddComponent<TouchHelper>();
        rt.StepFrame();
    }
    // The model's heading about the up axis, in degrees.
    float Yaw() const { return helper->transform()->eulerAngles().y; }
};

TEST(TouchHelper, AModelLeftAloneTurnsAtEightDegreesASecond) {
    TurnRig rig;
    const float start = rig.Yaw();
    for (int i = 0; i < 50; ++i) rig.rt.StepFrame(0.02f, 0.02f);
    // -(8 degrees per second) for one second: the heading goes down by 8.
    float turned = start - rig.Yaw();
    if (turned < 0) turned += 360.0f;
    EXPECT_NEAR(turned, 8.0f, 0.5f);
    EXPECT_FLOAT_EQ(rig.helper->tempSpeed, 8.0f);
}

TEST(TouchHelper, ADragSpeedsUpToTheCapThenDriftsBackByOneAStep) {
    TurnRig rig;
    engine::Vector2 at{100, 100};
    engine::InputDriver::BeginTouch(0, at);
    rig.rt.StepFrame(0.02f, 0.02f);
    for (int i = 0; i < 20; ++i) {
        at.x += 10;
        engine::InputDriver::MoveTouch(0, at);
        rig.rt.StepFrame(0.02f, 0.02f);
    }
    EXPECT_FLOAT_EQ(rig.helper->tempSpeed, 130.0f) << "10 more per step, no more than the cap";
    EXPECT_FLOAT_EQ(rig.helper->touchDiversion, -1.0f);
    engine::InputDriver::EndTouch(0, at);
    rig.rt.StepFrame(0.02f, 0.02f);
    rig.rt.StepFrame(0.02f, 0.02f);
    const float drifting = rig.helper->tempSpeed;
    EXPECT_LT(drifting, 130.0f);
    rig.rt.StepFrame(0.02f, 0.02f);
    EXPECT_FLOAT_EQ(rig.helper->tempSpeed, drifting - 1.0f) << "one less per physics step";
    for (int i = 0; i < 200; ++i) rig.rt.StepFrame(0.02f, 0.02f);
    EXPECT_FLOAT_EQ(rig.helper->tempSpeed, 8.0f) << "back to the slow turn in the drag's direction";

    // A drag to the left ends at the slow turn the other way.
    engine::InputDriver::BeginTouch(1, at);
    rig.rt.StepFrame(0.02f, 0.02f);
    at.x -= 10;
    engine::InputDriver::MoveTouch(1, at);
    rig.rt.StepFrame(0.02f, 0.02f);
    engine::InputDriver::EndTouch(1, at);
    for (int i = 0; i < 200; ++i) rig.rt.StepFrame(0.02f, 0.02f);
    EXPECT_FLOAT_EQ(rig.helper->touchDiversion, 1.0f);
    EXPECT_FLOAT_EQ(rig.helper->tempSpeed, -8.0f);
}

}  // namespace
