/*
 * Loads font faces with FreeType and packs their rendered glyphs into one coverage image. LoadFace
 * gives the id that the metric, kerning and glyph calls take; those set the face's pixel size
 * before they read from it. Glyphs are placed left to right on shelves and remembered by face,
 * size and character, until a full image is cleared and filled afresh. The file also finds a
 * default font on disk and decodes UTF-8 into the code points that glyph lookups use.
 */
#include "engine/text/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>

#include "engine/base/Debug.h"

namespace engine {

// faces and sizeSet are parallel and indexed by face id, so they must grow together.
struct FontAtlas::Impl {
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
    std::map<std::string, int> byFile;
    std::vector<int> sizeSet;  // the pixel size each face is set to

    void SetSize(int face, int px) {
        // A FreeType face holds one active size, shared by all calls on it; skipping an unchanged
        // size saves rescaling the face for each character.
        if (sizeSet[static_cast<std::size_t>(face)] == px) return;
        FT_Set_Pixel_Sizes(faces[static_cast<std::size_t>(face)], 0, static_cast<FT_UInt>(px));
        sizeSet[static_cast<std::size_t>(face)] = px;
    }
};

FontAtlas::FontAtlas()
    : impl_(std::make_unique<Impl>()), pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        impl_->library = nullptr;
        Debug::LogError("The font library could not be started");
    }
    // A solid texel at (0, 0) for untextured shapes drawn with the same texture.
    pixels_[0] = 255;
}

FontAtlas::~FontAtlas() {
    // Faces go before the library that made them, because FT_Done_FreeType also releases its
    // remaining faces.
    for (FT_Face f : impl_->faces) FT_Done_Face(f);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

int FontAtlas::LoadFace(const std::string& file) {
    if (impl_->library == nullptr || file.empty()) return -1;
    auto it = impl_->byFile.find(file);
    if (it != impl_->byFile.end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(impl_->library, file.c_str(), 0, &face) != 0) {
        Debug::LogError("Not a readable font: " + file);
        // The failure is remembered too, so a bad file is opened and logged once per atlas, and
        // later calls return -1 from the map.
        impl_->byFile[file] = -1;
        return -1;
    }
    const int id = static_cast<int>(impl_->faces.size());
    impl_->faces.push_back(face);
    impl_->sizeSet.push_back(0);
    impl_->byFile[file] = id;
    return id;
}

FontMetrics FontAtlas::Metrics(int face, int px) {
    if (face < 0 || face >= static_cast<int>(impl_->faces.size())) return {};
    impl_->SetSize(face, px);
    // FreeType gives these in 26.6 fixed point, 64 units to the pixel, so 1216 means 19 pixels.
    const FT_Size_Metrics& m = impl_->faces[static_cast<std::size_t>(face)]->size->metrics;
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

float FontAtlas::Kerning(int face, int px, char32_t left, char32_t right) {
    if (face < 0 || face >= static_cast<int>(impl_->faces.size())) return 0;
    FT_Face f = impl_->faces[static_cast<std::size_t>(face)];
    if (!FT_HAS_KERNING(f)) return 0;
    impl_->SetSize(face, px);
    FT_Vector k{};
    // Kerning is looked up by glyph index, not by character, and depends on the size set above; a
    // k.x of -64 moves the pair one pixel closer.
    FT_Get_Kerning(f, FT_Get_Char_Index(f, left), FT_Get_Char_Index(f, right), FT_KERNING_DEFAULT, &k);
    return static_cast<float>(k.x) / 64.0f;
}

// The reference points into the glyph map: adding glyphs leaves it valid, but the clearing of a
// full atlas ends it.
const Glyph& FontAtlas::GetGlyph(int face, int px, char32_t cp) {
    static const Glyph kNone{};
    if (face < 0 || face >= static_cast<int>(impl_->faces.size()) || px <= 0) return kNone;
    const auto key = std::make_tuple(face, px, cp);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    FT_Face f = impl_->faces[static_cast<std::size_t>(face)];
    impl_->SetSize(face, px);
    Glyph g;
    const FT_UInt index = FT_Get_Char_Index(f, cp);
    // Index 0 is the face's missing-glyph box, which is still rendered and given room below.
    g.found = index != 0;
    if (FT_Load_Glyph(f, index, FT_LOAD_RENDER) != 0) return glyphs_[key] = g;
    const FT_Bitmap& bm = f->glyph->bitmap;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.bearingX = f->glyph->bitmap_left;
    g.bearingY = f->glyph->bitmap_top;
    g.advance = static_cast<float>(f->glyph->advance.x) / 64.0f;
    if (g.width > 0 && g.height > 0) {
        // A glyph too large even for an empty atlas is stored as an empty one. Without this test
        // the clear-and-retry below would recurse without end.
        if (g.width + 2 > kSize || g.height + 2 > kSize) return glyphs_[key] = Glyph{};
        // No room on this shelf: open the next one below its tallest glyph. With shelfX_ 1010 and
        // width 14 the sum is 1025, over 1024; a shelf at 1 of height 20 puts the next at 22.
        if (shelfX_ + g.width + 1 > kSize) {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + g.height + 1 > kSize) {
            // Full: start again; glyphs already handed out stay valid only until the next layout.
            glyphs_.clear();
            // Starts at the second texel to keep the solid one at (0, 0).
            std::fill(pixels_.begin() + 1, pixels_.end(), 0);
            shelfX_ = shelfY_ = 1;
            shelfHeight_ = 0;
            ++generation_;
            return GetGlyph(face, px, cp);
        }
        g.atlasX = shelfX_;
        g.atlasY = shelfY_;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                pixels_[static_cast<std::size_t>(g.atlasY + y) * kSize + g.atlasX + x] =
                    bm.buffer[y * bm.pitch + x];
        // The extra texel keeps an empty gap, so filtered sampling does not pick up the
        // neighbouring glyph.
        shelfX_ += g.width + 1;
        shelfHeight_ = std::max(shelfHeight_, g.height);
        ++revision_;
    }
    return glyphs_[key] = g;
}

std::string DefaultFontFile(bool bold) {
    namespace fs = std::filesystem;
    // With an error code, exists reports failure as false instead of throwing.
    std::error_code ec;
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/"}) {
        const fs::path p = fs::path(dir) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        if (fs::exists(p, ec)) return p.string();
    }
    return {};
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte announces, -1 for a byte that cannot
        // lead. E2 82 AC has n = 2 and starts from 2; the loop then makes 0x82 and 0x20AC.
        int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t cp = n == 0 ? b : n == 1 ? (b & 0x1F) : n == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = n >= 0 && i + static_cast<std::size_t>(n) < s.size() + (n == 0 ? 1 : 0);
        // A sequence cut off by the end of the text is malformed, so the loop below never reads
        // past it.
        if (ok && i + static_cast<std::size_t>(n) >= s.size()) ok = n == 0;
        for (int k = 1; ok && k <= n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c >> 6) != 2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character right after a broken lead byte is
            // kept.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(n) + 1;
    }
    return out;
}

}  // namespace engine
