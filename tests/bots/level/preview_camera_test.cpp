// The level preview camera: placing a shot, the swings of its view or position, the request for the next
// shot, and a new shot or a stop ending the old one's timers.
#include <gtest/gtest.h>

#include <cmath>

#include "bots/level/PreviewCamera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

using engine::Vector3;

class Preview : public ::testing::Test {
protected:
    void SetUp() override {
        cam = engine::SceneObject::Create("PreviewCamera")->AddComponent<PreviewCamera>();
        // Counts the requests for the next shot. The camera only asks here; it is the test that
        // supplies a new shot.
        cam->switchNext = [this] { ++asked; };
    }
    // Counts 60 default frames as one second.
    void Advance(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0f)); ++i) rt.StepFrame();
    }
    // Both kinds start at (0, 2, 0) looking along +z. A rotate shot's end lies at the same height
    // along +x, so its swing is a level quarter turn; a movement shot's end lies 10 units straight
    // ahead.
    static LevelCameraData Shot(PreviewCameraType type, float speed, float next) {
        LevelCameraData d;
        d.animType = type;
        d.forward = {0, 0, 1};
        d.animStart = {0, 2, 0};
        d.animEnd = type == PreviewCameraType::Rotate ? Vector3(10, 2, 0) : Vector3(0, 2, 10);
        d.animSpeed = speed;
        d.switchNextDelay = next;
        return d;
    }
    Vector3 Forward() const { return cam->transform()->forward(); }

    engine::Runtime rt;
    PreviewCamera* cam = nullptr;
    int asked = 0;
};

TEST_F(Preview, ARotateShotSwingsTheViewToItsPointAndBackAtTheShotsSpeed) {
    cam->ResetCamera(Shot(PreviewCameraType::Rotate, 0.5f, 0));
    EXPECT_EQ(cam->transform()->position(), Vector3(0, 2, 0));
    EXPECT_NEAR(Forward().z, 1.0f, 1e-4f);
    // Speed is swings per second, so 0.5 gives a swing of 2 s. The limits are wide because only
    // being between the two ends matters here.
    Advance(1.0f);  // the delay of 0 ends at the next frame, then half a swing
    EXPECT_GT(Forward().z, 0.05f) << "mid-swing";
    EXPECT_LT(Forward().z, 0.9f);
    Advance(1.1f);  // a swing takes 2 s
    EXPECT_NEAR(Forward().x, 1.0f, 0.02f) << "at the look-at point";
    // This adds up to 3.95 s, just short of the 4 s that the way there and back takes.
    Advance(1.85f);
    EXPECT_NEAR(Forward().z, 1.0f, 0.02f) << "and back to the first direction";
    EXPECT_EQ(asked, 0) << "a switch delay of 0 never asks for the next shot";
}

TEST_F(Preview, AMovementShotGlidesBackAndForthFacingAlongItsPath) {
    LevelCameraData d = Shot(PreviewCameraType::Movement, 0.1f, 0);
    d.animDelay = 1.0f;
    cam->ResetCamera(d);
    Advance(0.9f);
    EXPECT_EQ(cam->transform()->position(), Vector3(0, 2, 0)) << "waits out the delay";
    // 6.1 s have passed, and 1 s of that was the delay. About 5.1 s of a 10 s swing over 10 units
    // puts the camera near z = 5.
    Advance(5.2f);
    EXPECT_NEAR(cam->transform()->position().z, 5.0f, 0.2f) << "10 s per swing";
    EXPECT_NEAR(Forward().z, 1.0f, 1e-4f);
    Advance(5.0f);
    EXPECT_NEAR(cam->transform()->position().z, 10.0f, 0.2f);
    Advance(5.0f);
    EXPECT_NEAR(cam->transform()->position().z, 5.0f, 0.2f) << "on the way back";
}

TEST_F(Preview, ASpeedOfZeroLeavesTheCameraWhereItWasPlacedAndAZeroForwardKeepsTheView) {
    // Turned to +x beforehand, so a camera that kept its view can be told from one that took the
    // default +z.
    cam->transform()->set_rotation(engine::Quaternion::LookRotation({1, 0, 0}));
    LevelCameraData d = Shot(PreviewCameraType::Rotate, 0.0f, 0.5f);
    d.forward = Vector3::zero;
    cam->ResetCamera(d);
    EXPECT_NEAR(Forward().x, 1.0f, 1e-4f);
    Advance(0.6f);
    EXPECT_NEAR(Forward().x, 1.0f, 1e-4f);
    EXPECT_EQ(cam->transform()->position(), Vector3(0, 2, 0));
    // The request has its own timer of 0.5 s and arrives although the camera never moves.
    EXPECT_EQ(asked, 1);
}

TEST_F(Preview, ANewShotOrAStopEndsThePreviousShotsTimers) {
    cam->ResetCamera(Shot(PreviewCameraType::Movement, 0.5f, 1.0f));
    Advance(0.5f);
    // Replaces the first shot halfway to its request, which was due at 1 s. The new request is due
    // 2 s from here, so 1.5 s later nothing may have been asked, and at 2.1 s exactly one.
    cam->ResetCamera(Shot(PreviewCameraType::Rotate, 0.0f, 2.0f));
    const Vector3 placed = cam->transform()->position();
    Advance(1.5f);
    EXPECT_EQ(asked, 0) << "the first shot's request is gone";
    EXPECT_EQ(cam->transform()->position(), placed) << "and so is its motion";
    Advance(0.6f);
    EXPECT_EQ(asked, 1);

    cam->ResetCamera(Shot(PreviewCameraType::Movement, 0.5f, 1.0f));
    cam->SetActive(true);
    Advance(0.1f);
    // The stop comes 0.1 s into a shot whose request is due at 1 s. Waiting another 1.5 s would
    // show a timer or a motion that had survived it.
    cam->SetActive(false);
    const Vector3 stopped = cam->transform()->position();
    Advance(1.5f);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(cam->transform()->position(), stopped);
}

TEST_F(Preview, AMarkerTakesItsShotsValues) {
    auto* root = engine::SceneObject::Create(PreviewCameraPoint::PreviewCameraRoot);
    auto* marker = engine::SceneObject::Create("Point", root);
    // The target is a child of the marker, so moving the marker carries it along. Init has to
    // leave both at their world positions, whichever way it places them.
    auto* target = engine::SceneObject::Create("Target", marker);
    auto* p = marker->AddComponent<PreviewCameraPoint>();
    p->targetPoint = target->transform();
    LevelCameraData d = Shot(PreviewCameraType::Movement, 0.25f, 3);
    d.priority = 2;
    d.animDelay = 1.5f;
    p->Init(d);
    EXPECT_EQ(marker->transform()->position(), d.animStart);
    EXPECT_EQ(target->transform()->position(), d.animEnd);
    EXPECT_EQ(p->animType, PreviewCameraType::Movement);
    EXPECT_EQ(p->priority, 2);
    EXPECT_FLOAT_EQ(p->switchDelay, 3.0f);
    EXPECT_FLOAT_EQ(p->animSpeed, 0.25f);
    EXPECT_FLOAT_EQ(p->animDelay, 1.5f);
}

}  // namespace
