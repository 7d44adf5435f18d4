#pragma once
// The reward flight: a burst of pooled icon copies (coins, stars) springs out from a start marker, slows
// down, then homes in on an end marker; each arrival returns its icon to the pool, plays the arrival sound
// and calls ItemCall, and the last one ends the flight (Stop), which calls Complete once. Bursts started
// while a flight runs add to it. Positions are local to `Container`, and the markers are read in the same
// space. Motion is per frame, not per second: speeds are interface units per frame.
//
// The caller sets ItemCall and Complete before Play. A Play with no icons (Count 0 or less) and nothing in
// flight ends at once, so Complete is still called.
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

struct FlyIconData {
    engine::Weak<engine::SceneObject> ImgPrefab;  // the icon's pooled copy
    float endX = 0.0f, endY = 0.0f;
    float speed = 0.0f;   // homing speed
    float ySpeed = 0.0f;  // burst speed
    float xDir = 0.0f, yDir = 0.0f;
};

class FlyIconAni : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FlyIconAni"; }

    // The boot's render camera, which a set `renderCanvas` renders with. The boot installs it; without it
    // the canvas keeps its own camera.
    static inline std::function<engine::Camera*()> BootRenderCamera;

    engine::Weak<engine::SceneObject> Container;
    engine::Weak<engine::Transform> LocalPosStart;
    engine::Weak<engine::Transform> GoldPosEnd;
    std::shared_ptr<engine::AudioClip> clip;
    engine::Weak<engine::Canvas> renderCanvas;

    float Rotate = 0.0f;  // radians: direction of the next burst; 0 means not yet chosen
    float BaseRotate = 0.0f;
    float Count = 10.0f;
    float SpeedUp = 1.0f;
    float SpeedDown = 7.0f;
    float SpeedMax = 60.0f;
    float CheckMax = 40.0f;
    bool IsUpdate = false;
    std::vector<FlyIconData> DataList;
    FlyIconData TempItem;
    engine::Vector3 TempVec3;
    std::function<void()> ItemCall;
    std::function<void()> Complete;
    // Return this component's own object to its pool when the flight ends.
    bool playEndRlease = true;

    void Play(const std::shared_ptr<const engine::Template>& flyItem);
    void Stop();
    void SetLocalPosStart(const engine::Transform* trans);
    void SetLocalPosEnd(const engine::Transform* trans);

    void Awake() override;
    void Update() override;
};
ENGINE_REFLECT(FlyIconAni, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(Container, LocalPosStart, GoldPosEnd, clip, renderCanvas, Rotate, Count, SpeedUp,
                             SpeedDown, SpeedMax, CheckMax, playEndRlease));
