/*
 * Both fades hand their two end alphas to one helper, which does nothing without an image.
 */
#include "core/tween/FadeInOutUI.h"

void FadeInOutUI::Fade(float fromAlpha, float toAlpha, float duration) {
    engine::Image* image = fadeImage.Get();
    if (image == nullptr) return;
    image->set_enabled(true);
    // Must come before the cross-fade, which starts from whatever alpha the canvas renderer has at
    // that moment.
    image->SetCanvasRendererAlpha(fromAlpha);
    image->CrossFadeAlpha(toAlpha, duration, true);
}

void FadeInOutUI::FadeIn(float duration, float) {
    Fade(1.0f, 0.0f, duration);
}

void FadeInOutUI::FadeOut(float duration, float) {
    Fade(0.0f, 1.0f, duration);
}

float FadeInOutUI::GetImgAProgress() const {
    const engine::Image* image = fadeImage.Get();
    return image != nullptr ? image->color.a : 0.0f;
}
