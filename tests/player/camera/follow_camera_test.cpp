// The spectator's orbit camera: a new target sets the orbit, the camera settles on the orbit point and looks
// at the target, a wall pulls it in front of the wall, the pad's drag is held to the distance limits, the
// yaw wraps; the spectator pad that drives it and asks for the next team-mate; and the overlay
// registration of camera templates; the desktop mouse follow camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "player/camera/AutoSetCamera.h"
#include "player/camera/CameraFollow.h"
#include "player/camera/CameraFollowTouchPad.h"
#include "player/camera/CameraFollowWithCollision.h"
#include "tests/player/PlayerWorld.h"
#include "tests/support/Log.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// A fresh runtime per test, with a target yawed 30 degrees and an orbit camera that has no target
// yet; each test calls SetTarget itself.
class Orbit : public ::testing::Test {
protected:
    void SetUp() override {
        // The axes are static and outlive the fixture, so they are zeroed here and again in
        // TearDown; a value left by another test would turn the orbit or change its distance.
        CameraFollowWithCollision::HorizontalAxis = 0.0f;
        CameraFollowWithCollision::VerticalAxis = 0.0f;
        target = engine::SceneObject::Create("Ragdoll")->transform();
        target->set_position({2, 0, 3});
        target->set_rotation(Quaternion::Euler(0, 30, 0));
        engine::SceneObject* cam = engine::SceneObject::Create("TPSFollowController");
        cam->AddComponent<engine::Camera>();
        follow = cam->AddComponent<CameraFollowWithCollision>();
    }
    void TearDown() override {
        CameraFollowWithCollision::HorizontalAxis = 0.0f;
        CameraFollowWithCollision::VerticalAxis = 0.0f;
    }
    // Where the orbit puts the camera with nothing in the way.
    Vector3 OrbitPoint() const {
        // Recomputed from the camera's current fields on each call, so it follows a wrapped yaw or
        // a changed distance. The rotated vector (1, 1, 1) is not of unit length: the camera
        // stands about 1.73 times DistanceFromPlayerDelta from the raised target point.
        const Vector3 around =
            Quaternion::Euler(follow->cameraHeight, follow->cameraRoationDelta, follow->cameraPan) *
            Vector3(1, 1, 1);
        return target->position() + Vector3::up * follow->CameraHeightByPlayer -
               around * follow->DistanceFromPlayerDelta;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.StepFrame();
    }

    engine::Runtime rt;
    engine::Transform* target = nullptr;
    CameraFollowWithCollision* follow = nullptr;
};

TEST_F(Orbit, ANewTargetIsWatchedFromTheFarthestDistanceAtItsYawLess45AndTheCameraSettlesOnTheOrbit) {
    // Any value other than the maximum will do; it makes the reset by SetTarget visible.
    follow->DistanceFromPlayerDelta = 1.3f;
    follow->SetTarget(target);
    EXPECT_TRUE(follow->updateActive);
    EXPECT_FLOAT_EQ(follow->DistanceFromPlayerDelta, follow->maxDistanceFromPlayer);
    // The target's yaw of 30 less 45 gives -15. SetTarget stores it unwrapped; the frames below
    // bring it to -15 + 360 = 345.
    EXPECT_NEAR(follow->cameraRoationDelta, -15.0f, 1e-3f);
    Frames(400);
    EXPECT_NEAR(follow->cameraRoationDelta, 345.0f, 1e-3f);  // wrapped, the same direction
    const Vector3 at = follow->transform()->position();
    EXPECT_LT((at - OrbitPoint()).magnitude(), 1e-3f);
    const Vector3 toTarget = (target->position() - at).normalized();
    // A dot product above 0.9999 allows an error of about 0.8 degrees. The direction is taken to
    // the target's own position, not to the raised point that the orbit is built around.
    EXPECT_GT(Vector3::Dot(follow->transform()->forward(), toTarget), 0.9999f);

    // Without a target it stays where it is.
    follow->SetTarget(nullptr);
    EXPECT_FALSE(follow->updateActive);
    target->set_position({20, 0, 20});
    Frames(30);
    EXPECT_LT((follow->transform()->position() - at).magnitude(), 1e-5f);
}

TEST_F(Orbit, AWallBetweenTargetAndCameraPullsItHalfAUnitInFrontOfTheWallAtTheOrbitsHeight) {
    follow->SetTarget(target);
    Frames(1);
    const Vector3 free = OrbitPoint();
    const Vector3 from = target->position();
    // A wall across the x axis halfway along the sight line, facing the target.
    const float side = free.x > from.x ? 1.0f : -1.0f;
    const float wallX = (from.x + free.x) * 0.5f;
    engine::SceneObject* wall = engine::SceneObject::Create("Wall");
    // The box is 0.1 thick, so moving its centre 0.05 away from the target puts the near face
    // exactly at wallX. At 40 units high and wide it leaves no way round for the sight line.
    wall->transform()->set_position({wallX + side * 0.05f, 0, from.z});
    wall->AddComponent<engine::BoxCollider>()->set_size({0.1f, 40, 40});
    Frames(400);
    const Vector3 at = follow->transform()->position();
    // The sight line meets the near face halfway, and the camera backs off 0.5 along x only. That
    // is why z stays at the midpoint, while y is the height of the unobstructed orbit point rather
    // than that of the hit.
    EXPECT_NEAR(at.x, wallX - side * 0.5f, 1e-3f);
    EXPECT_NEAR(at.y, free.y, 1e-3f);
    EXPECT_NEAR(at.z, (from.z + free.z) * 0.5f, 1e-3f);
}

TEST_F(Orbit, ThePadsDragIsHeldToTheDistanceLimitsAndTurnsTheOrbit) {
    follow->SetTarget(target);
    // SetTarget has already put the distance at its maximum, and a negative axis must not carry it
    // further.
    CameraFollowWithCollision::VerticalAxis = -50.0f;  // down: nearer than allowed
    Frames(1);
    EXPECT_FLOAT_EQ(follow->DistanceFromPlayerDelta, follow->maxDistanceFromPlayer);
    // A positive axis shortens the distance; 50 in a single frame overshoots the minimum and is
    // held there.
    CameraFollowWithCollision::VerticalAxis = 50.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(follow->DistanceFromPlayerDelta, follow->minDistanceFromPlayer);
    CameraFollowWithCollision::VerticalAxis = 0.0f;
    // Read after frames have run, so the starting yaw of -15 has already wrapped to 345 and the
    // difference below holds only the one frame's turn, not a jump of 360.
    const float yaw = follow->cameraRoationDelta;
    CameraFollowWithCollision::HorizontalAxis = 1.0f;
    Frames(1);
    EXPECT_NEAR(follow->cameraRoationDelta - yaw, follow->camRotateSpeed * engine::Time::deltaTime(), 1e-3f);
}

struct WrapCase {
    float yaw;
    float wrapped;
};

class OrbitWrap : public Orbit, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(OrbitWrap, TheYawWrapsIntoOneTurn) {
    // SetTarget writes the yaw itself, so the case's value has to be assigned after it.
    follow->SetTarget(target);
    follow->cameraRoationDelta = GetParam().yaw;
    Frames(1);
    EXPECT_FLOAT_EQ(follow->cameraRoationDelta, GetParam().wrapped);
}

// The two ends differ: below zero a full turn is added (-10 becomes 350), while above 360 the yaw
// restarts at 0 and the excess is dropped (361 becomes 0, not 1). Exactly 360 is left alone.
INSTANTIATE_TEST_SUITE_P(Yaws, OrbitWrap,
                         ::testing::Values(WrapCase{361.0f, 0.0f}, WrapCase{-10.0f, 350.0f},
                                           WrapCase{360.0f, 360.0f}, WrapCase{120.0f, 120.0f}));

// The spectator screen built from its template inside the player world, with no orbit camera: the
// tests read the static axes that the pad writes.
class SpectatorPad : public playertest::PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        auto tpl = engine::Resources::Load<engine::Template>("Templates/UI/CameraFollowUIPrefab");
        ASSERT_TRUE(tpl);
        screen = engine::Instantiate(tpl);
        pad = screen->GetComponentInChildren<CameraFollowTouchPad>(true);
        ASSERT_NE(pad, nullptr);
        Frames(1);
    }
    void TearDown() override {
        CameraFollowWithCollision::HorizontalAxis = 0.0f;
        CameraFollowWithCollision::VerticalAxis = 0.0f;
    }
    engine::SceneObject* screen = nullptr;
    CameraFollowTouchPad* pad = nullptr;
};

TEST_F(SpectatorPad, AFingerDraggedOnThePadOrbitsTheCameraOnlyWhileItMoves) {
    engine::InputDriver::BeginTouch(1, {600, 300});
    Frames(1);
    EXPECT_TRUE(pad->isDragging);
    // The axes hold the movement since the previous frame, in pixels: 630 - 600 = 30 across, and
    // 300 - 290 = 10 with the vertical sign turned round. Each driver call gets its own frame so
    // that press, move and hold are seen separately.
    engine::InputDriver::MoveTouch(1, {630, 290});
    Frames(1);
    EXPECT_FLOAT_EQ(CameraFollowWithCollision::HorizontalAxis, 30.0f);
    EXPECT_FLOAT_EQ(CameraFollowWithCollision::VerticalAxis, 10.0f);  // down on the screen: nearer
    Frames(1);                                                        // held still
    EXPECT_FLOAT_EQ(CameraFollowWithCollision::HorizontalAxis, 0.0f);
    // Measured from the last position, not from where the finger went down: 620 - 630 = -10, where
    // the press point would give 20.
    engine::InputDriver::MoveTouch(1, {620, 300});
    Frames(1);
    EXPECT_FLOAT_EQ(CameraFollowWithCollision::HorizontalAxis, -10.0f);
    engine::InputDriver::EndTouch(1);
    Frames(1);
    EXPECT_FALSE(pad->isDragging);
    EXPECT_EQ(CameraFollowWithCollision::HorizontalAxis, 0.0f);
    EXPECT_EQ(CameraFollowWithCollision::VerticalAxis, 0.0f);
}

TEST_F(SpectatorPad, TheNextButtonAsksForTheNextTeamMateWhileTheScreenIsOpen) {
    playertest::BusRecorder<> next(EventData::INPUT_WatcherSwitchNext);
    // Taken from the screen size, so the press lands 120 pixels from the right edge at mid height
    // whatever the resolution.
    const engine::Vector2 button{static_cast<float>(engine::Screen::width()) - 120.0f,
                                 static_cast<float>(engine::Screen::height()) * 0.5f};
    engine::InputDriver::BeginTouch(2, button);
    Frames(1);
    engine::InputDriver::EndTouch(2);
    Frames(1);
    EXPECT_EQ(next.calls.size(), 1u);
    EXPECT_FALSE(pad->isDragging);  // the button, not the pad, took the press
    // Closed, the button no longer asks.
    screen->SetActive(false);
    // Calling onClick directly goes past the touch hit test, so the unchanged count shows that the
    // click itself no longer raises the event, not just that a hidden button cannot be pressed.
    pad->switchNextBtn->onClick();
    EXPECT_EQ(next.calls.size(), 1u);
}

class MouseFollow : public ::testing::Test {
protected:
    engine::Runtime rt;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.StepFrame();
    }
};

TEST_F(MouseFollow, TrailsThePlayerAtItsOwnHeightTurnsWithTheRightButtonAndEasesBack) {
    engine::SceneObject* player = engine::SceneObject::Create("Player");
    // The player is tagged and placed before the camera component is added, because target and
    // yOffset are checked straight after AddComponent, before a frame has run.
    player->set_tag("Player");
    player->transform()->set_position({10, 0, 0});
    engine::SceneObject* cam = engine::SceneObject::Create("Camera");
    cam->transform()->set_position({0, 2, 0});
    auto* follow = cam->AddComponent<CameraFollow>();
    // Lets the camera turn back to its starting rotation once the button is released, which the
    // last check relies on.
    follow->forceStartRotation = true;
    follow->forceStartRotationSpeed = 5.0f;
    EXPECT_EQ(follow->target.Get(), player->transform());
    EXPECT_FLOAT_EQ(follow->yOffset, 2.0f);
    Frames(1200);
    EXPECT_LT((cam->transform()->position() - Vector3(10, 2, 0)).magnitude(), 0.05f);

    // One frame at a known position before the press, so the drag that follows is 100 pixels to
    // the right and nothing vertically; the pitch must therefore stay at 0.
    engine::InputDriver::SetMousePosition({600, 300});
    Frames(1);
    engine::InputDriver::PressMouseButton(1);
    engine::InputDriver::SetMousePosition({700, 300});
    Frames(1);
    const Vector3 turned = cam->transform()->localEulerAngles();
    EXPECT_GT(follow->lookAngle, 0.0f);  // to the right
    EXPECT_NEAR(turned.y, follow->lookAngle, 1e-2f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-3f);
    engine::InputDriver::ReleaseMouseButton(1);
    Frames(300);
    // The camera started unrotated, so identity is its starting rotation; this bound allows about
    // half a degree.
    EXPECT_GT(Quaternion::Dot(cam->transform()->localRotation(), Quaternion::identity), 0.99999f);
}

TEST_F(MouseFollow, WithoutATargetItSaysSoEveryPhysicsStep) {
    engine::SceneObject* cam = engine::SceneObject::Create("Camera");
    cam->AddComponent<CameraFollow>();
    // Capture begins after the component is added, so the error has to come from the frames run
    // below.
    test_support::LogCapture log;
    Frames(3);
    EXPECT_TRUE(log.Mentions("ameraFollow:  NO TARGET FOUND", engine::LogType::Error));
}

class Spectating : public playertest::PlayerWorld {};

TEST_F(Spectating, ThePlayersDeathInAModeThatGoesOnWatchesFromTheOrbitCameraUntilTheWatchEnds) {
    SpawnPlayer({FPSShooterWeaponType::AK47});
    FPSPlayerControl* control = FPSPlayerControl::Instance();
    // Called directly, without killing the player, so only the switch to watching is under test.
    control->BecomeWatcher();
    CameraFollowWithCollision* orbit = control->followCamera.Get();
    ASSERT_NE(orbit, nullptr);
    EXPECT_FALSE(control->playerObj->activeSelf());
    EXPECT_EQ(control->playerCameraTrans.Get(), orbit->transform());
    engine::SceneObject* ragdoll = control->player3rdObj.Get();
    // There may be no third-person body at this point; the orbit camera must then have no target
    // either.
    EXPECT_EQ(orbit->target.Get(), ragdoll ? ragdoll->transform() : nullptr);
    // The control drops its reference to the camera here, so the raw pointer taken earlier is what
    // still reaches it to check that following has stopped.
    control->DisposeWatcher();
    EXPECT_EQ(control->followCamera.Get(), nullptr);
    EXPECT_FALSE(orbit->updateActive);
    EXPECT_EQ(control->playerCameraTrans.Get(), body->cameraTrans);
}

class Overlay : public playertest::PlayerWorld {};

TEST_F(Overlay, ACameraEnabledTwiceIsInTheStackOnceAndLeavesItWhenDisabled) {
    engine::SceneObject* base = engine::SceneObject::Create("RenderCamera");
    auto* render = base->AddComponent<engine::Camera>();
    // Must be set before the overlay component is added: that component registers as soon as it is
    // enabled, and the stack is checked right after AddComponent.
    Global::instance()->cameraConfig = render;
    engine::SceneObject* o = engine::SceneObject::Create("ArmCamera");
    o->AddComponent<engine::Camera>();
    auto* overlay = o->AddComponent<AutoSetCamera>();
    EXPECT_EQ(render->StackCount(), 1);
    overlay->set_enabled(false);
    EXPECT_EQ(render->StackCount(), 0);
    overlay->set_enabled(true);
    // Called by hand without a disable in between; registration has to notice that the camera is
    // already in the stack.
    overlay->OnEnable();  // a second registration
    EXPECT_EQ(render->StackCount(), 1);
    // Deactivating the object must work like disabling the component, and one removal must be
    // enough after two registrations.
    o->SetActive(false);
    EXPECT_EQ(render->StackCount(), 0);
}

}  // namespace
