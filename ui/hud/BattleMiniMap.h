#pragma once
// The radar of the battle HUD: a circle of dots for the enemies around the player that turns with the
// player's body (up is the player's facing), and on the main view a blinking marker over every enemy in
// front of the camera (3 s shown, 3 s hidden, in turn). Dots and markers come from the radar's own small
// pools of copies of its templates; their places are refreshed every second frame, the turn every frame.
// Outside the zombie arena the dots track the live enemy soldiers; in it, the living humans for a zombie
// player and the live zombies for a human one. Every dot is an enemy dot and goes back to the enemy pool.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

class FPSAIControl;

class BattleMiniMap : public engine::Behaviour {
public:
    using Rect = engine::Weak<engine::RectTransform>;

    engine::Weak<engine::Transform> container;
    engine::Weak<engine::Transform> mapTrans;
    engine::Weak<engine::Transform> VisibleContainer;
    std::shared_ptr<engine::Template> tPoint;
    std::shared_ptr<engine::Template> tVisibleObj;
    std::shared_ptr<engine::Template> ctPoint;
    std::int32_t warmTCount = 5;
    std::int32_t warmCTCount = 1;
    std::int32_t warmRectObjCount = 3;

    float mapRadius = 100.0f;
    float sceneRadius = 30.0f;
    std::int32_t updateFrameRate = 1;
    float mapScale = 0.0f;

    std::vector<Rect> tListPool;
    std::vector<Rect> tList;
    std::vector<Rect> ctList;
    std::vector<Rect> ctListPool;
    std::vector<Rect> tListvisiblePool;
    std::vector<Rect> tListvisible;
    std::vector<engine::SceneObject*> Tobjs;
    std::vector<std::pair<Rect, engine::RoutineHandle>> delayReleaseCors;

    FPSAIControl* levelCtrl = nullptr;
    engine::Weak<engine::Transform> playerTrans;
    engine::Weak<engine::Transform> playerCameraTrans;
    engine::Weak<engine::Camera> playerCamera;

    bool isActive = false;
    bool isLevelActive = false;
    std::int32_t updateRate = 0;

    void SetTargetData();
    void ReleaseAll();
    void ResetData();
    void SetActive(bool able);
    void UpdateMiniMap(float rotateY);

    void Awake() override;

private:
    Rect MakeCopy(const std::shared_ptr<engine::Template>& tpl, engine::Transform* under);
    static void Return(std::vector<Rect>& from, std::vector<Rect>& pool);
    void UpdateObjs(const std::vector<engine::Weak<engine::SceneObject>>& objs, std::vector<Rect>& dots);
    void UpdateRedRectObjs(const std::vector<engine::Weak<engine::SceneObject>>& objs);
    void StartBlink(const Rect& marker);
    void StopBlink(const Rect& marker);
    engine::Routine Blink(Rect marker);
};

ENGINE_REFLECT(BattleMiniMap, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(container, mapTrans, VisibleContainer, tPoint, tVisibleObj, ctPoint, warmTCount,
                             warmCTCount, warmRectObjCount));
