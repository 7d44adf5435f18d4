#pragma once
// A full-screen fade: the image's displayed alpha jumps to one end and cross-fades to the other over real
// time, so a fade also runs while the game is paused. The image's own colour is left as it is.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

class FadeInOutUI : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FadeInOutUI"; }

    engine::Weak<engine::Image> fadeImage;

    // Shown at once, then faded out over `duration` seconds. `start` is not used.
    void FadeIn(float duration, float start);
    // Hidden at once, then faded in over `duration` seconds. `start` is not used.
    void FadeOut(float duration, float start);
    // The alpha of the image's colour.
    float GetImgAProgress() const;

private:
    void Fade(float fromAlpha, float toAlpha, float duration);
};
ENGINE_REFLECT(FadeInOutUI, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(fadeImage));
