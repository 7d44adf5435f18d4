/*
 * Splits marked-up text into its visible characters and a sequence of styled runs. A first pass
 * collects well-formed tags, a second pairs each closing tag with the nearest open one of its
 * kind, and a third walks the paired tags, cutting the text between them into pieces styled by the
 * tags then active. Tags without a partner are never cut out, so they reach the output as ordinary
 * characters.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <optional>

namespace engine {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters because std::tolower is undefined for negative values, which bytes outside
    // ASCII can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

enum class TagKind { Color, Bold, Italic, Size };

struct Token {
    std::size_t begin, end;  // the tag's bytes in the source
    TagKind kind;
    bool closing;
    Color color;
    int size = 0;
    // Index of the matching tag in the token list, or -1 while unpaired; only paired tokens act as
    // markup.
    int partner = -1;
};

// Reads a tag starting at text[pos] == '<'; nullopt when it is not a recognised, well-formed tag.
std::optional<Token> ReadTag(std::string_view text, std::size_t pos) {
    const std::size_t close = text.find('>', pos + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(pos + 1, close - pos - 1);
    // Bold is only a placeholder until the name has been recognised.
    Token t{pos, close + 1, TagKind::Bold, false, Color::white};
    if (!body.empty() && body.front() == '/') {
        t.closing = true;
        body.remove_prefix(1);
    }
    const std::size_t eq = body.find('=');
    // Without '=' the position is npos and substr takes the whole body. Names are compared in
    // lower case, so "<B>" works like "<b>".
    const std::string name = Lower(body.substr(0, eq));
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
    if (name == "color") {
        t.kind = TagKind::Color;
        // A closing tag with a value, such as "</color=red>", is refused.
        if (t.closing) return eq == std::string_view::npos ? std::optional<Token>(t) : std::nullopt;
        if (!ParseRichTextColor(value, t.color)) return std::nullopt;
        return t;
    }
    if (name == "size") {
        t.kind = TagKind::Size;
        if (t.closing) return eq == std::string_view::npos ? std::optional<Token>(t) : std::nullopt;
        // At most four digits keeps the number at 9999 or below, so the sum cannot overflow.
        if (value.empty() || value.size() > 4) return std::nullopt;
        int n = 0;
        for (char c : value) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        t.size = n;
        return t;
    }
    if ((name == "b" || name == "i") && eq == std::string_view::npos) {
        t.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return t;
    }
    return std::nullopt;
}

}  // namespace

// Writes `out` only on success, so a caller's colour survives a failed parse. Quotes are removed
// only as a matching pair; a lone one stays and makes the value fail.
bool ParseRichTextColor(std::string_view v, Color& out) {
    if (v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return false;
        // Alpha starts opaque and is overwritten only when eight digits are given.
        int bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < v.size() / 2; ++i) {
            const int hi = Hex(v[2 * i]);
            const int lo = Hex(v[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            // "37" becomes 3 * 16 + 7 = 55, stored below as 55 / 255, about 0.216.
            bytes[i] = hi * 16 + lo;
        }
        out = Color(bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f);
        return true;
    }
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"red", Color(1, 0, 0)},
        {"green", Color(0, 128 / 255.0f, 0)},
        {"blue", Color(0, 0, 1)},
        {"white", Color(1, 1, 1)},
        {"black", Color(0, 0, 0)},
        {"yellow", Color(1, 1, 0)},
        {"cyan", Color(0, 1, 1)},
        {"magenta", Color(1, 0, 1)},
        {"grey", Color(0.5f, 0.5f, 0.5f)},
        {"gray", Color(0.5f, 0.5f, 0.5f)},
        {"orange", Color(1, 165 / 255.0f, 0)},
        {"purple", Color(128 / 255.0f, 0, 128 / 255.0f)},
        {"brown", Color(165 / 255.0f, 42 / 255.0f, 42 / 255.0f)},
        {"clear", Color(0, 0, 0, 0)},
    };
    const std::string name = Lower(v);
    for (const Named& n : kNames)
        if (name == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

// For "<b>a<i>b</b>c" the closing tag passes over the italic one and pairs with the bold one. The
// result is a bold run "a<i>b" followed by a plain run "c".
RichTextParse ParseRichText(std::string_view text) {
    // Tokenise, pair opening and closing tags of the same kind (innermost first), then keep only paired tags
    // as markup.
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        if (auto t = ReadTag(text, i)) {
            tokens.push_back(*t);
            // The loop's increment then lands just after '>'. When no tag is read, scanning
            // resumes at the next character, so in "<<b>" the second '<' still starts a tag.
            i = t->end - 1;
        }
    }
    // A stack of indices of opening tags that still wait for a partner.
    std::vector<int> open;
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        Token& t = tokens[static_cast<std::size_t>(i)];
        if (!t.closing) {
            open.push_back(i);
            continue;
        }
        for (int k = static_cast<int>(open.size()) - 1; k >= 0; --k) {
            Token& o = tokens[static_cast<std::size_t>(open[static_cast<std::size_t>(k)])];
            if (o.kind != t.kind) continue;
            o.partner = i;
            t.partner = open[static_cast<std::size_t>(k)];
            // Dropping everything from the match upwards also guarantees that pairs nest and never
            // cross.
            open.erase(open.begin() + k, open.end());  // tags opened inside and never closed stay literal
            break;
        }
    }

    RichTextParse out;
    // Pointers into `tokens` stay valid because the vector no longer grows.
    std::vector<const Token*> active;
    auto style = [&] {
        RichTextRun r;
        // Runs from outermost to innermost, so for colour and size the last tag applied wins.
        for (const Token* t : active) {
            switch (t->kind) {
                case TagKind::Color:
                    r.hasColor = true;
                    r.color = t->color;
                    break;
                case TagKind::Bold:
                    r.bold = true;
                    break;
                case TagKind::Italic:
                    r.italic = true;
                    break;
                case TagKind::Size:
                    r.size = t->size;
                    break;
            }
        }
        return r;
    };
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        out.plain.append(piece);
        RichTextRun r = style();
        if (!out.runs.empty()) {
            RichTextRun& last = out.runs.back();
            // Neighbouring pieces of equal style share one run: "<b>a</b><b>b</b>" gives a single
            // bold "ab".
            if (last.hasColor == r.hasColor && last.color == r.color && last.bold == r.bold &&
                last.italic == r.italic && last.size == r.size) {
                last.text.append(piece);
                return;
            }
        }
        r.text = std::string(piece);
        out.runs.push_back(std::move(r));
    };
    std::size_t at = 0;
    for (const Token& t : tokens) {
        // `at` is not advanced here, so the literal tag becomes part of the next piece.
        if (t.partner < 0) continue;
        append(text.substr(at, t.begin - at));
        at = t.end;
        if (!t.closing) {
            active.push_back(&t);
        } else {
            for (auto it = active.rbegin(); it != active.rend(); ++it)
                if (*it == &tokens[static_cast<std::size_t>(t.partner)]) {
                    // A reverse iterator's base() points one element further on, so it is advanced
                    // first to erase the element found.
                    active.erase(std::next(it).base());
                    break;
                }
        }
    }
    // Takes what follows the last paired tag, or the whole text when there is none; empty input
    // yields no runs.
    append(text.substr(at));
    return out;
}

}  // namespace engine
