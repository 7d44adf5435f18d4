#pragma once
// Glyphs rasterised with FreeType into one 8-bit coverage atlas that a renderer uploads as a texture.
// Faces are font files (TrueType or OpenType); the shipped interface font is found by DefaultFontFile. A
// glyph is rasterised once per face and pixel size and kept; when the atlas is full it is cleared and the
// glyphs of later calls are rasterised again (`generation` changes, so cached quads must be laid out anew).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

struct Glyph {
    int width = 0, height = 0;   // bitmap pixels
    int bearingX = 0;            // from the pen to the bitmap's left edge
    int bearingY = 0;            // from the baseline up to the bitmap's top edge
    float advance = 0;           // pen movement in pixels
    int atlasX = 0, atlasY = 0;  // top-left corner in the atlas
    bool found = false;          // the face has the character (else it is the face's missing-glyph box)
};

struct FontMetrics {
    float ascender = 0, descender = 0, lineHeight = 0;  // pixels; descender is negative
};

class FontAtlas {
public:
    static constexpr int kSize = 1024;

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // A face id for the file (the same id for the same file), or -1 when it cannot be read as a font.
    int LoadFace(const std::string& file);
    const Glyph& GetGlyph(int face, int pixelSize, char32_t codepoint);
    FontMetrics Metrics(int face, int pixelSize);
    float Kerning(int face, int pixelSize, char32_t left, char32_t right);

    // Coverage, kSize × kSize, rows from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Changes whenever pixels change.
    unsigned revision() const { return revision_; }
    unsigned generation() const { return generation_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::uint8_t> pixels_;
    std::map<std::tuple<int, int, char32_t>, Glyph> glyphs_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    unsigned revision_ = 1, generation_ = 1;
};

// The shipped interface font: the file the content names when it exists, else the system's DejaVu Sans
// (bold: DejaVu Sans Bold). Empty when none is installed.
std::string DefaultFontFile(bool bold = false);

// Decodes UTF-8; a malformed sequence gives U+FFFD for its first byte and decoding goes on.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
