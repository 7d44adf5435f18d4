#pragma once
// Lays styled text out in a rectangle: lines break at line feeds and, when the rectangle is too narrow, at
// the last space (or inside a word that is wider than the rectangle); lines are `lineSpacing` × the font's
// line height apart and placed by the alignment. Coordinates are pixels with y up, as screen-space widgets
// use them.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/text/FontAtlas.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor;

struct GlyphQuad {
    Rect rect;             // on screen
    float u0, v0, u1, v1;  // in the atlas (v from its top row)
    Color color;
};

struct TextStyle {
    int regularFace = -1;
    int boldFace = -1;  // -1: bold runs use the regular face
    int fontSize = 14;
    float lineSpacing = 1.0f;
    Color color = Color::white;  // of runs without a colour tag; a tag's colour keeps this alpha too
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    int lines = 0;
    float width = 0;   // of the widest line
    float height = 0;  // of all lines
    int missing = 0;   // characters the face has no glyph for
};

TextLayoutResult LayoutText(FontAtlas& atlas, const std::vector<RichTextRun>& runs, const TextStyle& style,
                            const Rect& area, TextAnchor alignment);

}  // namespace engine
