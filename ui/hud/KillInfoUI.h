#pragma once
// The kill feed: every death of the battle as killer, weapon icon and victim, coloured by side, and the
// radio call-outs as coloured lines of sender and message; at most `maxKillInfoCount` lines, newest at the
// bottom. A kill line leaves after `releaseTime`; a radio line only when the line limit pushes it out or
// the feed is switched. Lines are pooled copies of the catalogue's line template.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/config/ConfigEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"

class KillInfoItem : public engine::Behaviour {
public:
    engine::Weak<engine::SceneObject> killItemRoot;
    engine::Weak<engine::SceneObject> messageItemRoot;
    engine::Weak<engine::Text> killerTxt;
    engine::Weak<engine::Text> killedTxt;
    engine::Weak<engine::Image> weaponIcon;
    engine::Weak<engine::Image> headshotIcon;
    engine::Weak<engine::Text> message;
    engine::Color blueColor = engine::Color::blue;
    engine::Color redColor = engine::Color::red;
    engine::Vector3 zombieScale = engine::Vector3::one;
    engine::Vector3 otherScale = engine::Vector3::one;
    float releaseTime = 2.0f;

    engine::Vector2 weaponOriginPos;
    engine::RoutineHandle releaseCor;
    std::function<void(engine::SceneObject*)> onRelease;

    void ShowKillItem(bool isTDead, const std::string& killer, const std::string& killed, bool headShot,
                      KillWeaponType killType);
    void ShowPlayerMessage(const std::string& senderName, const std::string& info);
    void ReleaseNow();

    void Awake() override;

private:
    engine::Routine ReleaseAfterWait();
};

class KillInfoUI : public engine::Behaviour {
public:
    std::int32_t maxKillInfoCount = 4;

    engine::Weak<engine::Transform> killItemContainer;
    // Oldest first.
    std::vector<engine::Weak<engine::SceneObject>> activeItems;
    std::int32_t activeCount = 0;
    bool isActive = false;

    void SetActive(bool able);
    void ShowKillInfo(bool isTDead, const std::string& killer, const std::string& killed, bool headShot,
                      KillWeaponType killType);
    void ShowMessage(const std::string& senderName, const std::string& info);
    void OnItemRelease(engine::SceneObject* obj);

    void Awake() override;

private:
    KillInfoItem* SpawnItem();
};

ENGINE_REFLECT(KillInfoItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(killItemRoot, messageItemRoot, killerTxt, killedTxt, weaponIcon, headshotIcon,
                             message, blueColor, redColor, zombieScale, otherScale, releaseTime));
ENGINE_REFLECT(KillInfoUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(maxKillInfoCount));
