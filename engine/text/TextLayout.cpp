/*
 * Turns styled text runs into positioned glyph quads in two passes. The first decodes each run,
 * advances a pen with kerning and breaks lines at newlines or at the area's width, recording
 * positions relative to the line's start. The second knows the line count and line widths, so it
 * can align the block within the area and emit a quad with atlas coordinates for each glyph that
 * has a bitmap. Both passes fetch glyphs from the atlas, which may rasterise them. Vertical
 * positions grow upwards.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphic.h"

namespace engine {

namespace {
struct Placed {
    char32_t cp;
    int face, size;
    float x, advance;
    Color color;
};
}  // namespace

TextLayoutResult LayoutText(FontAtlas& atlas, const std::vector<RichTextRun>& runs, const TextStyle& style,
                            const Rect& area, TextAnchor alignment) {
    TextLayoutResult out;
    if (style.regularFace < 0) return out;
    // Starting with one line keeps lines.back() valid and makes empty text one line high.
    std::vector<std::vector<Placed>> lines(1);
    float pen = 0;
    for (const RichTextRun& run : runs) {
        const int face = run.bold && style.boldFace >= 0 ? style.boldFace : style.regularFace;
        const int size = std::max(1, run.size > 0 ? run.size : style.fontSize);
        Color color = run.hasColor ? run.color : style.color;
        // The style's alpha also scales a run's own colour, so fading the style fades all of the
        // text.
        if (run.hasColor) color.a *= style.color.a;
        // 0 stands for "no left neighbour"; kerning is therefore not applied across runs or
        // newlines.
        char32_t previous = 0;
        for (char32_t cp : DecodeUtf8(run.text)) {
            if (cp == U'\n') {
                lines.emplace_back();
                pen = 0;
                previous = 0;
                continue;
            }
            const Glyph& g = atlas.GetGlyph(face, size, cp);
            if (!g.found && cp != U' ') ++out.missing;
            if (previous != 0) pen += atlas.Kerning(face, size, previous, cp);
            previous = cp;
            std::vector<Placed>& line = lines.back();
            // A width of 0 or less turns wrapping off. A character wider than the area is still
            // placed when its line is empty, and a space may hang over the edge rather than start
            // a line.
            if (area.width > 0 && pen + g.advance > area.width && !line.empty() && cp != U' ') {
                // Break at the last space of the line, else before this character.
                std::size_t cut = line.size();
                for (std::size_t i = line.size(); i-- > 0;)
                    if (line[i].cp == U' ') {
                        cut = i;
                        break;
                    }
                std::vector<Placed> carried;
                // The space at the cut is dropped and the word after it moves down. With a width
                // of 50 and advances of 10, "ab cdef" overflows at "e": "c" and "d" move from 30
                // and 40 to 0 and 10, and the pen resumes at 20.
                if (cut < line.size()) {
                    carried.assign(line.begin() + static_cast<long>(cut) + 1, line.end());
                    line.resize(cut);
                }
                const float shift = carried.empty() ? 0 : carried.front().x;
                for (Placed& p : carried) p.x -= shift;
                pen = carried.empty() ? 0 : carried.back().x + carried.back().advance;
                lines.push_back(std::move(carried));
            }
            // Goes through lines.back() again because the push above may have moved the lines and
            // left the earlier reference dangling.
            lines.back().push_back({cp, face, size, pen, g.advance, color});
            pen += g.advance;
        }
    }
    // Line spacing comes from the regular face at the style's size, so a run with a larger size
    // does not spread the lines.
    const FontMetrics m = atlas.Metrics(style.regularFace, std::max(1, style.fontSize));
    const float lineHeight = m.lineHeight * style.lineSpacing;
    out.lines = static_cast<int>(lines.size());
    // The spacing counts only between lines: three lines with spacing 20, ascender 15 and
    // descender -4 give 40 + 19 = 59.
    out.height = lineHeight * static_cast<float>(lines.size() - 1) + (m.ascender - m.descender);
    // Relies on the anchors being numbered row by row, three to a row: 5 gives column 2 and row 1,
    // the right edge at middle height.
    const int a = static_cast<int>(alignment);
    const int column = a % 3, row = a / 3;  // UpperLeft .. LowerRight
    const float top = area.y + area.height;
    // In an area from 0 to 100 with the height of 59 above, the first baseline is at 85, 64.5 or
    // 44 for top, middle and bottom.
    const float firstBaseline = row == 0   ? top - m.ascender
                                : row == 1 ? top - (area.height - out.height) * 0.5f - m.ascender
                                           : area.y + out.height - m.ascender;
    const auto k = static_cast<float>(FontAtlas::kSize);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        float width = 0;
        for (const Placed& p : line) width = std::max(width, p.x + p.advance);
        // Trailing spaces take no room when placing the line.
        for (std::size_t i = line.size(); i-- > 0 && line[i].cp == U' ';) width = line[i].x;
        out.width = std::max(out.width, width);
        const float left = column == 0   ? area.x
                           : column == 1 ? area.x + (area.width - width) * 0.5f
                                         : area.x + area.width - width;
        const float baseline = firstBaseline - lineHeight * static_cast<float>(li);
        for (const Placed& p : line) {
            // Looked up again instead of kept from the first pass, because a clearing of the atlas
            // in between would have invalidated the reference.
            const Glyph& g = atlas.GetGlyph(p.face, p.size, p.cp);
            if (g.width == 0 || g.height == 0) continue;
            GlyphQuad q;
            // The pen is rounded before the whole-pixel bearing is added, so bitmaps land on whole
            // units and stay sharp even when centring gives a fraction.
            const float x0 = std::round(left + p.x) + static_cast<float>(g.bearingX);
            const float y1 = std::round(baseline) + static_cast<float>(g.bearingY);
            q.rect = Rect(x0, y1 - static_cast<float>(g.height), static_cast<float>(g.width),
                          static_cast<float>(g.height));
            q.u0 = static_cast<float>(g.atlasX) / k;
            // Atlas rows run downwards, so v0 belongs to the quad's top edge while rect's y is its
            // bottom.
            q.v0 = static_cast<float>(g.atlasY) / k;
            q.u1 = static_cast<float>(g.atlasX + g.width) / k;
            q.v1 = static_cast<float>(g.atlasY + g.height) / k;
            q.color = p.color;
            out.quads.push_back(q);
        }
    }
    return out;
}

}  // namespace engine
