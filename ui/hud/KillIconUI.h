#pragma once
// The multi-kill badges of the player's own kills of enemy soldiers: up to three badges that step through
// three clip stages, a "*N" counter of the series, a red badge for a head shot, and a queue for kills that
// come faster than the badges can show them. A badge hides `delayTime` after it showed; the series ends
// when the last badge hides. The stage clips call OnAni1End, OnAni2End and OnAni3End at their ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

struct vDamage;

class KillIconUIItem : public engine::Behaviour {
public:
    static constexpr const char* kAni1 = "KillIconAni1";
    static constexpr const char* kAni2 = "KillIconAni2";
    static constexpr const char* kAni3 = "KillIconAni3";

    engine::Weak<engine::CanvasGroup> canvasGroup;
    engine::Weak<engine::RectTransform> rectTransform;
    engine::Weak<engine::Image> iconImage;
    engine::Weak<engine::Animation> iconAniamtion;
    std::shared_ptr<engine::Sprite> normalKillIcon;
    std::shared_ptr<engine::Sprite> headShotKillIcon;

    std::function<void()> onPlayEnd;
    std::function<void()> onHide;
    float delayTime = 2.0f;
    float updateDt = 0.0f;
    bool updateAble = false;
    std::int32_t currentIndex = 0;
    bool isPlayAni2 = false;
    bool isPlayAni3 = false;
    bool isSetIcon = false;

    void Show(bool show);
    // Keeps the sprite of the kill that first showed the badge until it is reset.
    void SetIcon(bool isHeadShot);
    // Advances to stage `target` (1 to 3), or marks it to follow the running clip.
    void AddKillInfo(std::int32_t target);
    void OnAni1End();
    void OnAni2End();
    void OnAni3End();
    void ResetData();

    void Update() override;

private:
    bool ClipPlaying() const;
    void PlayStage(std::int32_t stage, const char* clip);
};

class KillIconUI : public engine::Behaviour {
public:
    engine::Weak<engine::Text> killLevel;
    float delayTime = 2.0f;
    std::vector<engine::Weak<KillIconUIItem>> killIconUIItems;

    std::int32_t currentActiveCount = 0;
    std::int32_t killCount = 0;
    std::int64_t lastKillTime = 0;
    // Head-shot flags of kills waiting to be shown, last in first out.
    std::vector<bool> intervalTimes;

    void AddKillInfo(bool isTDead, const vDamage& d, bool isHeadshot);
    void PlayAni(bool isHeadShot);
    void OnAniEnd();
    void OnKillIconHide();
    void ResetData();
    void OnClose();

    void Awake() override;
};

ENGINE_REFLECT(KillIconUIItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(canvasGroup, rectTransform, iconImage, iconAniamtion, normalKillIcon,
                             headShotKillIcon),
               ENGINE_METHODS(OnAni1End, OnAni2End, OnAni3End));
ENGINE_REFLECT(KillIconUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(killLevel, delayTime, killIconUIItems));
