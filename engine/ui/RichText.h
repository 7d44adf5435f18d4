#pragma once
// Rich-text markup as interface texts use it: <color=...>…</color>, <b>…</b>, <i>…</i>, <size=n>…</size>.
// A colour value is "#RRGGBB" or "#RRGGBBAA" (either case), optionally quoted ('#37fb78' or "#37fb78"), or
// a colour name (red, green, blue, white, black, yellow, cyan, magenta, grey, gray, orange, purple, brown,
// clear). Tags nest. A tag that is malformed or has no partner (an opening tag never closed, a closing tag
// never opened) is not markup: it shows as written. Parsing never fails and never reads past the text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct RichTextRun {
    std::string text;  // UTF-8
    bool hasColor = false;
    Color color = Color::white;  // the innermost colour tag's, when hasColor
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the text's own size
};

struct RichTextParse {
    std::string plain;              // the visible characters
    std::vector<RichTextRun> runs;  // consecutive pieces of `plain` with their styles
};

RichTextParse ParseRichText(std::string_view text);
// Parses one colour value as a colour tag writes it; false when it is not one.
bool ParseRichTextColor(std::string_view value, Color& out);

}  // namespace engine
