#pragma once
// One level of the mission carousel: the level number, the open, locked or selected background, the stars
// and crown won, the level-function badge, and the new-star animation of the level just completed.
//
// Its place comes from the carousel's position of it (0 at the view's left edge, 1 at its right edge): the
// animator's "scroll" state is played at that normalised time with the animator standing still, so a
// clip can place, scale and fade the cell; the cell also anchors itself at that share of its parent's
// width and shrinks by sideScale per half view away from the middle, which places it where no clip does.
#include <cstdint>
#include <memory>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "ui/menu/LevelScrollView.h"

class LevelScrollCell : public engine::ScrollCell<LevelScrollItemData, LevelScrollContext> {
public:
    const char* TypeName() const override { return "LevelScrollCell"; }

    engine::Weak<engine::Animator> animator;
    engine::Weak<engine::Text> message;
    engine::Weak<engine::Image> image;
    engine::Weak<engine::Button> button;
    engine::Weak<engine::Image> starLeft;
    engine::Weak<engine::Image> starCenter;
    engine::Weak<engine::Image> starRight;
    engine::Weak<engine::Image> crown;
    engine::Weak<engine::SceneObject> funcObj;
    engine::Weak<engine::Image> funcIcon;
    engine::Weak<engine::Animation> starAnimation;
    engine::Color balckColor = engine::Color::black;
    engine::Color grayColor = engine::Color::gray;
    engine::Color whiteColor = engine::Color::white;
    std::shared_ptr<engine::Sprite> lockSprite;
    std::shared_ptr<engine::Sprite> unlockSprite;
    std::shared_ptr<engine::Sprite> selectSprite;
    float sideScale = 0.3f;
    float currentPosition = 0.0f;

    void Initialize() override;
    void UpdateContent(const LevelScrollItemData& item) override;
    void UpdatePosition(float position) override;
    void OnEnable() override;

private:
    void Place();
};
ENGINE_REFLECT(LevelScrollCell, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(animator, message, image, button, starLeft, starCenter, starRight, crown,
                             funcObj, funcIcon, starAnimation, balckColor, grayColor, whiteColor, lockSprite,
                             unlockSprite, selectSprite, sideScale));
