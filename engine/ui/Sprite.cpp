/*
 * Turns JSON content into Sprite and Font assets. Two loaders, registered during static
 * initialisation, parse the text, pass it to the matching FromJson and then set the asset's path.
 * Malformed JSON is rethrown as a ContentError naming the file. For sprites, missing fields take
 * defaults, while a field of the wrong type stops the load with an error naming that field.
 */
#include "engine/ui/Sprite.h"

#include "engine/content/AssetTypes.h"
#include "engine/reflect/ContentError.h"
#include "engine/ui/RichText.h"

namespace engine {

namespace {

// Being noreturn, it lets ReadColor end on a call to it without returning a value.
[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& detail) {
    throw reflect::ContentError(file, "sprite", field, detail);
}

// Only an absent key yields the fallback; a key that is present but null is not a number and
// fails.
float Num(const nlohmann::json& j, const char* key, float fallback, const std::string& file) {
    if (!j.contains(key)) return fallback;
    if (!j.at(key).is_number()) Fail(file, key, "expected a number");
    return j.at(key).get<float>();
}

std::string Str(const nlohmann::json& j, const char* key, const std::string& file) {
    if (!j.contains(key)) return {};
    if (!j.at(key).is_string()) Fail(file, key, "expected text");
    return j.at(key).get<std::string>();
}

Color ReadColor(const nlohmann::json& v, const std::string& file) {
    if (v.is_string()) {
        Color c;
        if (!ParseRichTextColor(v.get<std::string>(), c))
            Fail(file, "color", "not a colour: '" + v.get<std::string>() + "'");
        return c;
    }
    // Three components mean an opaque colour, with alpha 1. Any other array length falls through
    // to the error at the end.
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (const auto& x : v)
            if (!x.is_number()) Fail(file, "color", "expected numbers");
        return Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                     v.size() == 4 ? v[3].get<float>() : 1.0f);
    }
    Fail(file, "color", "expected \"#RRGGBB[AA]\" or [r, g, b(, a)]");
}

Vector2 ReadPair(const nlohmann::json& v, const std::string& file, const char* field) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(file, field, "expected [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

const AssetLoaderRegistration kSprites(AssetLoader::For<Sprite>(".sprite.json", [](const AssetFile& f) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(f.text());
    } catch (const nlohmann::json::exception& e) {
        throw reflect::ContentError(f.file, "", "", std::string("malformed JSON: ") + e.what());
    }
    auto s = Sprite::FromJson(j, f.file);
    // FromJson knows the file only for its error messages, so the content path is added here, once
    // the sprite is built.
    s->set_path(f.path);
    return s;
}));

const AssetLoaderRegistration kFonts(AssetLoader::For<Font>(".font.json", [](const AssetFile& f) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(f.text());
    } catch (const nlohmann::json::exception& e) {
        throw reflect::ContentError(f.file, "", "", std::string("malformed JSON: ") + e.what());
    }
    auto font = Font::FromJson(j, f.file);
    font->set_path(f.path);
    return font;
}));

}  // namespace

// Builds a sprite in code, leaving texture, pivot, pixelsPerUnit and border at their defaults.
std::shared_ptr<Sprite> Sprite::Create(std::string name, float width, float height, Color color) {
    auto s = std::make_shared<Sprite>();
    s->set_name(std::move(name));
    s->rect = Rect(0, 0, width, height);
    s->color = color;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromJson(const nlohmann::json& j, const std::string& file) {
    if (!j.is_object()) Fail(file, "", "expected an object");
    auto s = std::make_shared<Sprite>();
    s->set_name(Str(j, "name", file));
    const float w = Num(j, "width", 0.0f, file);
    const float h = Num(j, "height", 0.0f, file);
    // The negated comparison also rejects NaN, which a test for w < 0 would let pass. Zero is
    // allowed.
    if (!(w >= 0.0f) || !(h >= 0.0f)) Fail(file, "width", "a sprite's size is not negative");
    s->rect = Rect(0, 0, w, h);
    if (j.contains("color")) s->color = ReadColor(j.at("color"), file);
    if (j.contains("pivot")) s->pivot = ReadPair(j.at("pivot"), file, "pivot");
    s->pixelsPerUnit = Num(j, "pixelsPerUnit", 100.0f, file);
    // Zero is refused here, unlike for the size, and a missing key gives 100.
    if (!(s->pixelsPerUnit > 0.0f)) Fail(file, "pixelsPerUnit", "must be above 0");
    s->texture = Str(j, "texture", file);
    if (j.contains("border")) {
        const auto& b = j.at("border");
        // The order is left, bottom, right, top, and all four must be given; without the key the
        // border keeps its default.
        if (!b.is_array() || b.size() != 4) Fail(file, "border", "expected [left, bottom, right, top]");
        for (const auto& x : b)
            if (!x.is_number()) Fail(file, "border", "expected numbers");
        s->border = Vector4(b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>());
    }
    return s;
}

std::shared_ptr<Font> Font::FromJson(const nlohmann::json& j, const std::string& file) {
    if (!j.is_object()) throw reflect::ContentError(file, "font", "", "expected an object");
    auto f = std::make_shared<Font>();
    f->set_name(j.value("name", std::string()));
    f->file = j.value("file", std::string());
    if (j.contains("size")) {
        // Tests the JSON type and not the value: 24 passes, but 24.0 is stored as a floating-point
        // number and fails. Without the key the size stays 14.
        if (!j.at("size").is_number_integer())
            throw reflect::ContentError(file, "font", "size", "expected a whole number");
        f->fontSize = j.at("size").get<int>();
    }
    return f;
}

}  // namespace engine
