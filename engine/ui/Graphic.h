#pragma once
// Drawable widgets: Graphic (colour, raycast target, cross-fades), Image and Text. They are state the
// renderer draws and tests read.
//
// The colour is what game code sets; the cross-fades change a separate displayed tint (alpha and colour)
// over a duration on scaled or, with ignoreTimeScale, real time, so colour.a keeps the value that was set.
// The displayed colour is colour × tint, with the alpha of the opacity groups above. A fade started on an
// inactive widget lands at once; deactivating a widget stops its fade where it is.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RichText.h"

namespace engine {

namespace reflect {
class TypeInfo;
}
class RectTransform;
class Sprite;
class Font;

class Graphic : public Behaviour {
public:
    const char* TypeName() const override { return "Graphic"; }

    Color color = Color::white;
    // Whether this widget takes pointer events (and blocks what is below it).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    // The cross-fade tint (starts white, opaque).
    float canvasRendererAlpha() const { return tint_.a; }
    void SetCanvasRendererAlpha(float a);
    Color canvasRendererColor() const { return tint_; }
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    // colour × tint × the opacity groups' alpha.
    Color displayedColor() const;

protected:
    void OnDisable() override;

private:
    Routine Fade(Color from, Color to, float duration, bool ignoreTimeScale, bool rgb, bool alpha);
    void StartFade(Color target, float duration, bool ignoreTimeScale, bool rgb, bool alpha);

    Color tint_ = Color::white;
    RoutineHandle fade_;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    const char* TypeName() const override { return "Image"; }

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void set_fillAmount(float v);

    // Sizes the rectangle to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();
    Vector2 preferredSize() const;

private:
    friend const reflect::TypeInfo& EngineReflectType(Image*);
    float fillAmount_ = 1.0f;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    const char* TypeName() const override { return "Text"; }

    std::shared_ptr<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool supportRichText = true;

    const std::string& text() const { return text_; }
    void set_text(std::string t);

    // The visible characters: the text without its markup when rich text is on, else the text as is.
    const std::string& plainText() const;
    // Styled pieces of plainText() (one unstyled run when rich text is off).
    const std::vector<RichTextRun>& runs() const;

    // A layout estimate (the renderer measures exactly): half the font size per character, lines at
    // fontSize × lineSpacing.
    Vector2 preferredSize() const;

private:
    friend const reflect::TypeInfo& EngineReflectType(Text*);
    void Parse() const;
    std::string text_;
    mutable RichTextParse parsed_;
    mutable std::string parsedFrom_;
    mutable bool parsedRich_ = false;
    mutable bool parsedValid_ = false;
};

// Counts the UTF-16 code units of a UTF-8 text (what the interface calls characters).
int Utf16Length(std::string_view utf8);
// The longest prefix of at most `units` UTF-16 code units that does not cut a character.
std::string Utf16Prefix(std::string_view utf8, int units);

}  // namespace engine
