#pragma once
// The dynamic crosshair: four arms that spread while the player moves, jumps or fires and close again at
// rest, turn red while the aim ray rests on a valid target, and a five-piece head-shot marker shown for
// headShotAimTime after a head shot ("BATTLE_PlayerHeadShot"). It publishes the aim accuracy
// (PlayerData::AimAccuracy, 1 = fully accurate). The weapon manager owns it, shows or hides it (`root`,
// `isActive`) and re-tunes it at every equip. It runs after the body in the late phase, so it reads the
// body's ground state of the same frame.
#include <memory>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"

class FPSWeaponSight : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = 20;
    const char* TypeName() const override { return "FPSWeaponSight"; }

    engine::Weak<engine::SceneObject> root;
    engine::Weak<engine::Transform> left;
    engine::Weak<engine::Transform> right;
    engine::Weak<engine::Transform> top;
    engine::Weak<engine::Transform> bottom;
    engine::Weak<engine::SceneObject> leftTop;
    engine::Weak<engine::SceneObject> rightTop;
    engine::Weak<engine::SceneObject> leftDown;
    engine::Weak<engine::SceneObject> rightDown;
    engine::Weak<engine::SceneObject> centerPoint;
    engine::Weak<engine::SpriteRenderer> leftRender;
    engine::Weak<engine::SpriteRenderer> rightRender;
    engine::Weak<engine::SpriteRenderer> topRender;
    engine::Weak<engine::SpriteRenderer> bottomRender;
    std::shared_ptr<engine::Sprite> greenIcon;
    std::shared_ptr<engine::Sprite> redIcon;

    float accuracy = 1.0f;
    engine::Vector3 tempV3;
    float distanceMin = 0.15f;
    float distanceMax = 0.6f;
    float leftMin = 0.0f, rightMin = 0.0f, topMin = 0.0f, bottomMin = 0.0f;
    float leftMax = 0.0f, rightMax = 0.0f, topMax = 0.0f, bottomMax = 0.0f;
    bool isActive = false;
    // Spread, 0 to 1.
    float currentProgress = 0.0f;
    // Inaccuracy, 0 to 1.
    float currentAccuracy = 0.0f;
    bool sightIsAim = false;
    bool isHeadShot = false;
    float moveShakeFac = 0.5f;
    float crouchShakeFac = 0.2f;
    float headShotAimTime = 0.2f;
    float currentHeadShotTime = 0.0f;
    float restoreSpeed = 2.0f;
    float moveShakeSpeed = 10.0f;
    float jumpShakeSpeed = 20.0f;
    float weaponShakeSpeed = 30.0f;

    // Re-tunes (arm offsets at rest and fully spread, spread and restore speeds) and starts closed.
    void ResetData(float min, float max, float speed, float restore);
    void UpdateParam(float min, float max, float speed, float restore);
    void UpdateAimAccuracy(float value);
    void SetActive(bool able);
    void UpdateSprite(float progress);
    void UpdateRender(bool aiming);
    void UpdateHeadShot();
    void SetHeadShotState(bool state);

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void SetMarkerShown(bool shown);
    bool MarkerShown() const;
};
ENGINE_REFLECT(FPSWeaponSight, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(root, left, right, top, bottom, leftTop, rightTop, leftDown, rightDown,
                             centerPoint, leftRender, rightRender, topRender, bottomRender, greenIcon,
                             redIcon, moveShakeFac, crouchShakeFac, headShotAimTime, moveShakeSpeed,
                             jumpShakeSpeed));
