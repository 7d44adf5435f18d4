// Helicopter set pieces: the insertion cut-scene driven by its clips' end events down to the fade-over and
// its own removal, the slide stopping on the ground, and the route helicopter's legs.
#include "bots/level/Helicopter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/pool/PoolManager.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// A clip of `length` seconds whose end calls `function` (none when empty).
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length,
                                            const std::string& function) {
    nlohmann::json j = {{"name", name}, {"length", length}};
    // The braces build an array with one object in it, because nlohmann reads a list of string-led
    // pairs as an object. Putting the event at the clip's full length makes it fire as the clip
    // ends.
    if (!function.empty()) j["events"] = {{{"time", length}, {"function", function}}};
    return engine::AnimationClip::FromJson(j, name);
}

// The states lead one way, Idle to Slide to Land, so the current name shows how far the character
// has got. These clips carry no events, which is why the tests call the character's steps by hand.
const char* kCharacter = R"({
  "name": "Character",
  "parameters": [{"name": "TriggerJump", "type": "Trigger"}, {"name": "TriggerGround", "type": "Trigger"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "length": 1, "loop": true,
     "transitions": [{"to": "Slide", "conditions": [{"parameter": "TriggerJump", "mode": "If"}]}]},
    {"name": "Slide", "length": 1, "loop": true,
     "transitions": [{"to": "Land", "conditions": [{"parameter": "TriggerGround", "mode": "If"}]}]},
    {"name": "Land", "length": 1, "loop": true}
  ]}]
})";

class CutScene : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* root = SceneObject::Create("ApacheRoot");
        ani = root->AddComponent<ApacheAni>();
        // Makes a child with its clips and, if asked, a forwarder. Events arrive on the object
        // that plays the clip, while the controller sits on the root, so without the forwarder the
        // chain would stop at the first clip.
        auto part = [&](const char* name, std::vector<std::shared_ptr<engine::AnimationClip>> clips,
                        bool forward) {
            SceneObject* o = SceneObject::Create(name, root);
            auto* a = o->AddComponent<engine::Animation>();
            // A clip that is found playing must have been started by the controller.
            a->playAutomatically = false;
            for (auto& c : clips) a->AddClip(c);
            if (forward) o->AddComponent<ApacheAniEvent>()->aniRoot = ani;
            return a;
        };
        ani->apacheAni = part(
            "Apache", {Clip("ApacheAni", 1, "PlayApacheAniEnd"), Clip("ApacheExitAni", 1, "PlayEnterAniEnd")},
            true);
        ani->doorAni = part("Door",
                            {Clip("ApacheDoorOpenAni", 0.5f, "PlayDoorAniEnd"),
                             Clip("ApacheDoorCloseAni", 0.5f, "PlayDoorCloseAniEnd")},
                            true);
        ani->ropeAni = part(
            "Rope",
            {Clip("RopeAni", 0.5f, "PlayRopeAniEnd"), Clip("RopeCollAni", 0.5f, "PlayCollectRopeAniEnd")},
            true);
        // The camera's clips have no end event and drive nothing further, so this part needs no
        // forwarder.
        engine::Animation* camAni = part("Camera",
                                         {Clip("ApacheCameraStartAni", 1, ""), Clip("ApacheCameraAni", 1, ""),
                                          Clip("ApacheCameraExitAni", 1, "")},
                                         false);
        ani->cameraAni = camAni;
        ani->apacheCamera = camAni->gameObject()->AddComponent<engine::Camera>();

        SceneObject* character = SceneObject::Create("Character", root);
        animator = character->AddComponent<engine::Animator>();
        animator->set_runtimeAnimatorController(std::shared_ptr<const engine::AnimatorController>(
            engine::AnimatorController::FromJson(nlohmann::json::parse(kCharacter), "Character")));
        ani->playerAnimator = animator;
        ani->playerTrans = character->transform();
        SceneObject* slider = SceneObject::Create("Slider", root);
        // Ten units up at 5 units a second fixes the times used in the slide tests.
        slider->transform()->set_position({0, 10, 0});
        ani->sliderRoot = slider->transform();
        ani->sliderSpeed = 5.0f;
        // Stands outside the cut-scene's root, so a character moved under it is not removed
        // together with the scene.
        ground = SceneObject::Create("GroundRoot");
        ani->playerGroundRoot = ground->transform();

        // Also outside the root, since the fade has to finish, and be checked, after the scene has
        // been removed.
        fade = SceneObject::Create("Fade");
        fade->AddComponent<engine::Image>();
        auto* f = fade->AddComponent<FadeInOutUI>();
        f->fadeImage = fade->GetComponent<engine::Image>();
        // Hidden at first, so that seeing it active after InitApache proves the start of the scene
        // showed it.
        fade->SetActive(false);
        ani->fadeInOutUI = f;
        ani->onPlayerReady = [this] { ++ready; };
        rootObj = root;
    }
    void Floor() {
        SceneObject* floor = SceneObject::Create("Floor");
        floor->AddComponent<engine::BoxCollider>()->set_size({20, 1, 20});
        // The box is 1 high, so a centre at -0.5 puts its top face at y = 0.
        floor->transform()->set_position({0, -0.5f, 0});
    }
    void Advance(float seconds) {
        // Counts 60 frames to the second. Rounding keeps a product that falls just under a whole
        // number from losing a frame: 0.6 s is 36 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0f)); ++i) rt.StepFrame();
    }
    bool Playing(const engine::Weak<engine::Animation>& a, const char* clip) { return a->IsPlaying(clip); }

    engine::Runtime rt;
    ApacheAni* ani = nullptr;
    engine::Animator* animator = nullptr;
    SceneObject* rootObj = nullptr;
    SceneObject* ground = nullptr;
    SceneObject* fade = nullptr;
    int ready = 0;
};

TEST_F(CutScene, EachClipsEndStartsTheNextStepUntilTheSceneRemovesItself) {
    Floor();
    // A weak handle reads as null once the object is destroyed, whereas the plain pointer would be
    // left dangling at the final check.
    engine::Weak<SceneObject> root = rootObj;
    ani->InitApache();
    EXPECT_TRUE(Playing(ani->apacheAni, "ApacheAni"));
    EXPECT_TRUE(Playing(ani->cameraAni, "ApacheCameraStartAni"));
    EXPECT_TRUE(fade->activeSelf());
    // Each wait is the clip's length plus 0.1 s, here 1 s and then twice 0.5 s, so the end event
    // has fired and the next clip is still running.
    Advance(1.1f);
    EXPECT_TRUE(Playing(ani->doorAni, "ApacheDoorOpenAni"));
    Advance(0.6f);
    EXPECT_TRUE(Playing(ani->ropeAni, "RopeAni"));
    Advance(0.6f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Slide")) << "the character jumps";

    ani->PlaySlide();  // the character's clip event
    EXPECT_TRUE(Playing(ani->cameraAni, "ApacheCameraAni"));
    // The probe reaches the floor when the slider is at y = 1, after 9 units or 1.8 s, so 2.5 s
    // leaves room. The tolerance allows for where a frame happens to catch the ground.
    Advance(2.5f);  // 5 units a second from 10 units up, probing 1 unit down
    EXPECT_FALSE(ani->checkGroundAble);
    EXPECT_NEAR(ani->sliderRoot->position().y, 1.0f, 0.6f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Land"));

    ani->PlayToGroundEnd();  // the character's clip event
    EXPECT_TRUE(Playing(ani->ropeAni, "RopeCollAni"));
    Advance(0.6f);
    EXPECT_TRUE(Playing(ani->doorAni, "ApacheDoorCloseAni"));
    // By the time the rope is in, the character hangs under the ground root and is out of reach of
    // the scene's removal.
    EXPECT_EQ(ani->playerTrans->parent(), ground->transform());
    Advance(0.6f);
    EXPECT_TRUE(Playing(ani->apacheAni, "ApacheExitAni"));
    EXPECT_TRUE(Playing(ani->cameraAni, "ApacheCameraExitAni"));
    // Fetched while the controller still exists, so the later check does not have to go through
    // it.
    SceneObject* character = ani->playerTrans->gameObject();
    // Counted from PlayToGroundEnd, the rope, door and exit clips end near 0.5, 1.0 and 2.0 s.
    // This wait ends at 2.3 s, with the fade only about 0.3 s old, so the player is not ready yet;
    // 0.8 s later the callback has come.
    Advance(1.1f);  // the exit clip ends; the fade to black runs
    EXPECT_EQ(ready, 0);
    Advance(0.8f);
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(character->activeSelf());
    // Leaves time for the picture to come back; the ready count must still be one after it.
    Advance(1.1f);
    EXPECT_FALSE(fade->activeSelf());
    EXPECT_EQ(root.Get(), nullptr) << "the cut-scene is gone";
    EXPECT_EQ(ready, 1);
}

TEST_F(CutScene, WithoutGroundTheCharacterKeepsSliding) {
    ani->InitApache();
    ani->PlaySlide();
    // Three seconds at 5 units a second cover 15 units, from 10 down to about -5; the limit of -4
    // leaves a margin. Nothing ends the probing, so the rope is never collected.
    Advance(3.0f);
    EXPECT_TRUE(ani->checkGroundAble);
    EXPECT_LT(ani->sliderRoot->position().y, -4.0f);
    EXPECT_FALSE(Playing(ani->ropeAni, "RopeCollAni"));
}

TEST_F(CutScene, AimingPutsTheWeaponInTheHand) {
    SceneObject* hand = SceneObject::Create("Hand");
    hand->transform()->set_position({1, 2, 3});
    SceneObject* gun = SceneObject::Create("Gun");
    // Starts away from the hand, so taking the hand as parent while keeping the world position
    // would fail the second check.
    gun->transform()->set_position({5, 5, 5});
    ani->weaponObj = gun;
    ani->weaponHandle = hand->transform();
    ani->PlayAimingStart();
    EXPECT_EQ(gun->transform()->parent(), hand->transform());
    EXPECT_EQ(gun->transform()->position(), Vector3(1, 2, 3));
}

// Spawns one route helicopter from the pool and records the position of each waypoint it reports
// as reached, so a test can tell a finished leg from one cut short.
class Route : public ::testing::Test {
protected:
    void SetUp() override {
        tpl = engine::Template::FromBuilder("Apache", [](SceneObject& root) {
            auto* c = root.AddComponent<ApacheBattleCtrl>();
            SceneObject* container = SceneObject::Create("Container", &root);
            SceneObject* seat = SceneObject::Create("Seat", &root);
            // The seat is off the helicopter's centre, so the player's position depends on the
            // heading as well as on the place.
            seat->transform()->set_localPosition({0, -1, 0.5f});
            c->playerContainer = container->transform();
            c->playerPoint = seat->transform();
            // The speed is a share of the leg per second and not a distance: 0.5 makes any leg
            // last 1 / 0.5 = 2 s, however long it is. Turning at 1.0 takes 1 s in the same way.
            c->moveSpeed = 0.5f;
            c->rotateSpeed = 1.0f;
        });
        heli = PoolManager::SpawnObject(tpl)->GetComponent<ApacheBattleCtrl>();
        heli->onMoveEnd = [this](const CustomWaypointData& d) { reached.push_back(d.position); };
    }
    void Advance(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0f)); ++i) rt.StepFrame();
    }
    static CustomWaypointData Point(Vector3 at, float yaw) {
        CustomWaypointData d;
        d.position = at;
        d.eulerAngle = {0, yaw, 0};
        return d;
    }

    engine::Runtime rt;
    std::shared_ptr<engine::Template> tpl;
    ApacheBattleCtrl* heli = nullptr;
    std::vector<Vector3> reached;
};

TEST_F(Route, ALegTakesOneOverItsSpeedAndEndsOnceWithThePlayerAboard) {
    SceneObject* player = SceneObject::Create("Player");
    // Init places the helicopter at once, seats the player under the container at 20 - 1 = 19
    // high, and reports the first point without any frame being stepped.
    heli->Init(Point({0, 20, 0}, 0), player->transform());
    EXPECT_EQ(player->transform()->parent(), heli->playerContainer.Get());
    EXPECT_EQ(player->transform()->position(), Vector3(0, 19, 0.5f));
    EXPECT_EQ(reached, (std::vector<Vector3>{{0, 20, 0}}));

    heli->MoveTo(Point({10, 20, 0}, 90));
    // Half of the 2 s leg: x is half of 10, while the faster turn is already complete.
    Advance(1.0f);
    EXPECT_NEAR(heli->transform()->position().x, 5.0f, 0.1f);
    EXPECT_NEAR(heli->transform()->eulerAngles().y, 90.0f, 1.0f) << "turned in 1 s";
    EXPECT_EQ(reached.size(), 1u);
    Advance(1.1f);
    EXPECT_EQ(heli->transform()->position(), Vector3(10, 20, 0));
    // Compared with the seat's world position, because the 90 degree turn has swung the seat's
    // offset round.
    EXPECT_LT((player->transform()->position() - heli->playerPoint->position()).magnitude(), 1e-3f)
        << "the player rides along in the seat";
    // Another second after arrival shows that the end of the leg is reported once and not on every
    // frame.
    Advance(1.0f);
    EXPECT_EQ(reached, (std::vector<Vector3>{{0, 20, 0}, {10, 20, 0}}));
}

TEST_F(Route, ANewLegRestartsFromTheCurrentPoseAndUnloadGoesBackToThePool) {
    // A route without a player is allowed; the seating is then left out.
    heli->Init(Point({0, 20, 0}, 0), nullptr);
    heli->MoveTo(Point({10, 20, 0}, 0));
    Advance(1.0f);
    heli->MoveTo(Point({5, 20, 10}, 0));
    // Read before the next frame, so this is the pose from which the new leg starts, about x = 5.
    const Vector3 from = heli->transform()->position();
    Advance(1.0f);
    // After 1 s of the new 2 s leg the helicopter is midway between that pose and the new point,
    // so z is half of 10.
    EXPECT_NEAR(heli->transform()->position().x, (from.x + 5.0f) / 2.0f, 0.1f);
    EXPECT_NEAR(heli->transform()->position().z, 5.0f, 0.1f);
    heli->Unload();
    EXPECT_FALSE(heli->gameObject()->activeSelf());
    EXPECT_FALSE(static_cast<bool>(heli->onMoveEnd));
    // The one entry is the report from Init. The first leg was replaced halfway, and the second
    // was unloaded after 1 of its 2 s.
    EXPECT_EQ(reached.size(), 1u) << "the cut-short leg never reported";
}

}  // namespace
