/*
 * Writes a sprite file, builds a panel from inline JSON and reads the components back, checking
 * plain fields, enum names, asset paths and values that depend on another component. The content
 * root is shared state, so the test points it at a temporary directory and puts the earlier root
 * back at the end.
 */
#include "engine/content/Content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "tests/support/TempDir.h"

using namespace engine;

TEST(UiContent, WidgetsAndSpritesComeFromContent) {
    Runtime rt;
    const test_support::TempDir temp("skirmish-ui");
    const std::string& dir = temp.path();
    // Copied before SetRoot replaces it, so that it can be restored.
    const std::string previous = Content::Root();
    Content::SetRoot(dir);
    std::filesystem::create_directories(dir + "/Sprites");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the load below reads it.
    std::ofstream(dir + "/Sprites/Gold.sprite.json")
        << R"({"width": 48, "height": 24, "color": [1, 0.8, 0, 1]})";

    auto sprite = Resources::Load<Sprite>("Sprites/Gold");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect.size(), Vector2(48, 24));
    EXPECT_EQ(sprite->path(), "Sprites/Gold");

    auto tpl = Template::Parse(nlohmann::json::parse(R"({
        "name": "Panel",
        "components": [{"type": "Canvas", "fields": {"sortingOrder": 7, "overrideSorting": true}},
                       {"type": "CanvasGroup", "fields": {"alpha": 0.5, "interactable": false}}],
        "children": [
          {"name": "Icon", "components": [{"type": "Image", "fields": {"sprite": "Sprites/Gold", "fillAmount": 0.25,
                                                                        "type": "Filled", "color": [1, 0, 0, 1]}}]},
          {"name": "Label", "components": [{"type": "Text", "fields": {"text": "<color='#37fb78'>Go</color>", "fontSize": 20}}]},
          {"name": "Ok", "components": [{"type": "Button", "fields": {"interactable": false}}]},
          {"name": "Volume", "components": [{"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 40}}]},
          {"name": "Viewport", "components": [{"type": "RectMask2D"}]}
        ]})"),
                               "Panel.tpl.json", "UI/Panel");
    SceneObject* panel = Instantiate(tpl);
    ASSERT_NE(panel, nullptr);
    auto* canvas = panel->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), 7);
    EXPECT_TRUE(canvas->overrideSorting());
    auto* icon = panel->transform()->Find("Icon")->gameObject()->GetComponent<Image>();
    // Compares pointers, not contents: the path in the template must resolve to the same sprite
    // object that was loaded directly above.
    EXPECT_EQ(icon->sprite, sprite);
    EXPECT_FLOAT_EQ(icon->fillAmount(), 0.25f);
    EXPECT_EQ(icon->type, ImageType::Filled);
    // The image's own alpha is 1 and the CanvasGroup on the panel has 0.5, so the displayed alpha
    // is 1 × 0.5.
    EXPECT_FLOAT_EQ(icon->displayedColor().a, 0.5f);
    auto* label = panel->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->plainText(), "Go");
    EXPECT_EQ(label->fontSize, 20);
    EXPECT_FALSE(panel->transform()->Find("Ok")->gameObject()->GetComponent<Button>()->interactable());
    // The template asks for 40, beyond maxValue, so the slider holds it at 10.
    EXPECT_FLOAT_EQ(panel->transform()->Find("Volume")->gameObject()->GetComponent<Slider>()->value(), 10.0f);
    EXPECT_NE(panel->transform()->Find("Viewport")->gameObject()->GetComponent<RectMask2D>(), nullptr)
        << "a scroll view's viewport clips its cells";

    Content::SetRoot(previous);
}
