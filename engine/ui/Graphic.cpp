/*
 * Holds the behaviour behind drawable widgets: tint fades, image fill and size, text parsing and
 * measuring. Both cross-fade calls go through StartFade, which stops the running fade and either
 * sets the tint at once or starts Fade, a routine that writes tint_ frame by frame. Text parses
 * its markup on read and caches the result. Utf16Length and Utf16Prefix step through UTF-8 with
 * one shared helper, so their counts agree.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {

ENGINE_ENUM(ImageType, Simple, Sliced, Tiled, Filled);
ENGINE_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);
ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight);
ENGINE_REFLECT(Image, ENGINE_BASE(engine::Graphic, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(color, raycastTarget, sprite, type, fillMethod, fillOrigin, fillClockwise,
                             preserveAspect),
               engine_reflect_builder.Field("fillAmount", &Image::fillAmount_));
ENGINE_REFLECT(Text, ENGINE_BASE(engine::Graphic, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(color, raycastTarget, font, fontSize, alignment, lineSpacing, supportRichText),
               engine_reflect_builder.Field("text", &Text::text_));

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void Graphic::SetCanvasRendererAlpha(float a) {
    // A fade still running would overwrite the new alpha on its next frame.
    StopRoutine(fade_);
    tint_.a = a;
}

Color Graphic::displayedColor() const {
    Color c(color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a);
    c.a *= CanvasGroup::CombinedAlpha(*this);
    return c;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = tint_;
    target.a = alpha;
    StartFade(target, duration, ignoreTimeScale, false, true);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    StartFade(target, duration, ignoreTimeScale, true, useAlpha);
}

void Graphic::StartFade(Color target, float duration, bool ignoreTimeScale, bool rgb, bool alpha) {
    StopRoutine(fade_);
    fade_ = RoutineHandle{};
    // Channels that are not selected keep their present tint as the goal.
    Color to = tint_;
    if (rgb) {
        to.r = target.r;
        to.g = target.g;
        to.b = target.b;
    }
    if (alpha) to.a = target.a;
    // Written as a negation so that a NaN duration also lands at once; Fade divides by duration
    // and needs it positive.
    if (!(duration > 0.0f) || !gameObject()->activeInHierarchy()) {
        tint_ = to;
        return;
    }
    fade_ = StartRoutine(Fade(tint_, to, duration, ignoreTimeScale, rgb, alpha));
}

Routine Graphic::Fade(Color from, Color to, float duration, bool ignoreTimeScale, bool rgb, bool alpha) {
    float elapsed = 0.0f;
    while (true) {
        // Waits before the first step, so the tint does not move in the frame that starts the
        // fade. With a duration of 0.5 and frames of 0.2, p goes 0.4, 0.8, then 1 by the clamp,
        // which ends exactly on the target.
        co_await NextFrame{};
        elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        const float p = std::clamp(elapsed / duration, 0.0f, 1.0f);
        const Color c = Color::Lerp(from, to, p);
        // Unselected channels are left alone, so a value set on them during the fade survives.
        if (rgb) {
            tint_.r = c.r;
            tint_.g = c.g;
            tint_.b = c.b;
        }
        if (alpha) tint_.a = c.a;
        if (p >= 1.0f) co_return;
    }
}

void Graphic::OnDisable() {
    StopRoutine(fade_);
    fade_ = RoutineHandle{};
}

void Image::set_fillAmount(float v) {
    // std::clamp would let NaN through, since its comparisons with NaN are false.
    fillAmount_ = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
}

Vector2 Image::preferredSize() const {
    if (!sprite) return Vector2::zero;
    return sprite->rect.size();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || rt == nullptr) return;
    // Moving the maximum anchor onto the minimum leaves no stretch between them, so sizeDelta
    // alone gives the size.
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta(sprite->rect.size());
}

void Text::set_text(std::string t) {
    text_ = std::move(t);
}

void Text::Parse() const {
    // Comparing with the text last parsed, instead of having set_text mark the cache stale, also
    // catches writes to text_ through its reflected field.
    if (parsedValid_ && parsedFrom_ == text_ && parsedRich_ == supportRichText) return;
    if (supportRichText) {
        parsed_ = ParseRichText(text_);
    } else {
        parsed_ = RichTextParse{};
        parsed_.plain = text_;
        if (!text_.empty()) parsed_.runs.push_back(RichTextRun{text_});
    }
    parsedFrom_ = text_;
    parsedRich_ = supportRichText;
    parsedValid_ = true;
}

const std::string& Text::plainText() const {
    Parse();
    return parsed_.plain;
}

const std::vector<RichTextRun>& Text::runs() const {
    Parse();
    return parsed_.runs;
}

// Counts characters, not bytes, on the longest line. Lines of 3 and 6 characters at font size 14
// and spacing 1 give 6 * 14 * 0.5 = 42 wide and 2 * 14 = 28 high. Empty text gives zero, and a
// trailing newline adds a line.
Vector2 Text::preferredSize() const {
    const std::string& p = plainText();
    int longest = 0, current = 0, lines = p.empty() ? 0 : 1;
    for (std::size_t i = 0; i < p.size();) {
        if (p[i] == '\n') {
            longest = std::max(longest, current);
            current = 0;
            ++lines;
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(p[i]);
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        current += 1;
        i += len;
    }
    longest = std::max(longest, current);
    return {static_cast<float>(longest) * fontSize * 0.5f,
            static_cast<float>(lines) * fontSize * lineSpacing};
}

namespace {
// Bytes of the UTF-8 sequence starting with c, and its UTF-16 units; a stray byte counts as one of each.
void Sequence(std::string_view s, std::size_t i, std::size_t& bytes, int& units) {
    const auto c = static_cast<unsigned char>(s[i]);
    bytes = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text, or lacking a continuation byte, is taken as one
    // stray byte, so callers always advance and never read past the end.
    if (i + bytes > s.size()) bytes = 1;
    for (std::size_t k = 1; k < bytes; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
            bytes = 1;
            break;
        }
    // Four-byte sequences hold code points above U+FFFF, which take a surrogate pair in UTF-16.
    units = bytes == 4 ? 2 : 1;
}
}  // namespace

int Utf16Length(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t b;
        int u;
        Sequence(s, i, b, u);
        n += u;
        i += b;
    }
    return n;
}

std::string Utf16Prefix(std::string_view s, int units) {
    int n = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t b;
        int u;
        Sequence(s, i, b, u);
        // Stops before a character that does not fit whole: a letter followed by an emoji is 1 + 2
        // units, so a limit of 2 keeps only the letter. A limit of zero or less gives an empty
        // string.
        if (n + u > units) break;
        n += u;
        i += b;
    }
    return std::string(s.substr(0, i));
}

}  // namespace engine
