#pragma once
// Interface image and font assets. A sprite may be a plain colour rectangle (no texture): the sample
// content uses those. Loaded through Resources from "<path>.sprite.json" and "<path>.font.json":
//   {"name": "goldIcon", "width": 64, "height": 64, "color": "#FFD700FF", "pivot": [0.5, 0.5],
//    "pixelsPerUnit": 100, "texture": "Textures/Icons", "border": [0, 0, 0, 0]}
//   {"name": "Main", "file": "Fonts/Main.ttf", "size": 24}
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Sprite : public Asset {
public:
    Rect rect;  // pixels
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    Color color = Color::white;  // the fill of a sprite without texture
    std::string texture;         // content path; empty for a plain colour rectangle
    Vector4 border;              // left, bottom, right, top, in pixels (for sliced images)

    static std::shared_ptr<Sprite> Create(std::string name, float width, float height,
                                          Color color = Color::white);
    // Throws reflect::ContentError naming `file`.
    static std::shared_ptr<Sprite> FromJson(const nlohmann::json& j, const std::string& file);
};

class Font : public Asset {
public:
    std::string file;  // the font file's content path
    int fontSize = 14;
    static std::shared_ptr<Font> FromJson(const nlohmann::json& j, const std::string& file);
};

}  // namespace engine
