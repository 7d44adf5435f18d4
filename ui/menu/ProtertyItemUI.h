#pragma once
// One attribute bar of the weapon screen (damage, ammunition, move speed, fire rate, health, range): the
// bar's width is its fill, and a new value animates it at animationSpeed bar widths per second (a full bar
// in 0.5 s at the default) or sets it at once. The full width is the bar's width when the component is
// created. The icon and the name come from the icon catalogue of the kind.
#include <cstdint>
#include <string>

#include "data/assets/DataAssetEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class ProtertyItemUI : public engine::Behaviour {
public:
    const char* TypeName() const override { return "ProtertyItemUI"; }

    ProtertyType type = ProtertyType::Damage;
    float animationSpeed = 2.0f;
    engine::Weak<engine::RectTransform> image;
    engine::Weak<engine::Text> protertyValue;
    engine::Weak<engine::Text> descValue;
    engine::Weak<engine::Image> icon;

    engine::Vector2 tempV2;
    float defaultWidth = 0.0f;
    float currProgress = 0.0f;
    float targetProgress = 0.0f;
    bool animationToRight = false;

    void UpdateUI(ProtertyType kind, float progress, const std::string& value, bool anim);
    // Sets the fill at once.
    void UpdateProgress(float progress);
    bool isAnimating() const { return progressCor_.IsRunning(); }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Animate();
    engine::RoutineHandle progressCor_;
};
ENGINE_REFLECT(ProtertyItemUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(type, animationSpeed, image, protertyValue, descValue, icon));
