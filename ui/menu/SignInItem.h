#pragma once
// One day cell of the seven-day sign-in: its day number, its amount (the weapon days keep the template's
// text), the claimed overlay, and the look and looping clip of today's cell. Shows only; saves nothing.
#include <memory>

#include "data/config/ConfigSchema.h"
#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

class SignInItem : public engine::Behaviour {
public:
    static constexpr const char* kClip = "SignInItemAni";

    engine::Weak<engine::Text> dayTxt;
    engine::Weak<engine::Text> countTxt;
    engine::Color selectColor = engine::Color::white;
    engine::Color unSelectColor = engine::Color::white;
    engine::Weak<engine::SceneObject> lockRoot;
    engine::Weak<engine::Image> bgImg;
    std::shared_ptr<engine::Sprite> unSelectSpr;
    std::shared_ptr<engine::Sprite> SelectSpr;
    engine::Weak<engine::Animation> ani;

    // isLock: the day is claimed already.
    void UpdateUI(const SignInRewardsDefine& row, bool isLock);
    void PlayAni();
    void StopAni();

    void OnDisable() override { StopAni(); }
};

ENGINE_REFLECT(SignInItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(dayTxt, countTxt, selectColor, unSelectColor, lockRoot, bgImg, unSelectSpr,
                             SelectSpr, ani));
