/*
 * Builds small UI scenes in code, changes a property or feeds in input, and checks the geometry,
 * text or notifications that result. The tests create their own Runtime before any scene object,
 * and where layout or touches are involved they call StepFrame so that the widgets can act.
 * Geometry set directly on a RectTransform can be read back at once, while touches and keys queued
 * through InputDriver are checked after the next frame. World rectangles are in screen pixels of a
 * 1280 by 720 screen with y growing upwards, so a widget centred on the canvas sits at (640, 360).
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/reflect/ContentError.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestRig.h"

using namespace engine;
using namespace uitest;

TEST(RectTransform, AnchorsPivotAndSizeGiveTheRectangle) {
    Runtime rt;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    rt.StepFrame();
    EXPECT_EQ(RT(canvas)->rect().size(), Vector2(1280, 720));

    SceneObject* box = SceneObject::CreateWith<RectTransform>("Box", canvas);
    RectTransform* r = RT(box);
    r->set_anchorMin({0, 0});
    r->set_anchorMax({0, 0});
    r->set_pivot({0, 0});
    r->set_sizeDelta({100, 50});
    r->set_anchoredPosition({10, 20});
    // The local rectangle is measured from the pivot, so a bottom-left pivot puts its origin at
    // (0, 0) whatever the anchored position is. The offset (10, 20) shows up only in position()
    // and the corners.
    EXPECT_EQ(r->rect(), Rect(0, 0, 100, 50));
    EXPECT_EQ(r->position(), Vector3(10, 20, 0));  // screen pixels
    const auto corners = r->GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(10, 20, 0));
    EXPECT_EQ(corners[2], Vector3(110, 70, 0));
    // The right and top edges count as inside: x = 10 + 100 = 110 still hits, and one pixel
    // further misses.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*r, {110, 70}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*r, {111, 70}));

    // Stretched across the parent with insets.
    r->set_anchorMin({0, 0});
    r->set_anchorMax({1, 1});
    r->set_offsetMin({10, 20});
    r->set_offsetMax({-30, -40});
    // With the anchors on opposite corners the size comes from the parent less the insets: 1280 -
    // 10 - 30 = 1240 and 720 - 20 - 40 = 660.
    EXPECT_EQ(r->rect().size(), Vector2(1240, 660));
    EXPECT_EQ(r->worldRect(), Rect(10, 20, 1240, 660));
    EXPECT_EQ(r->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(r->offsetMax(), Vector2(-30, -40));

    // A child keeps its anchored position when the parent's size changes.
    SceneObject* child = SceneObject::CreateWith<RectTransform>("Child", box);
    RT(child)->set_anchorMin({1, 1});
    RT(child)->set_anchorMax({1, 1});
    RT(child)->set_anchoredPosition({-5, -5});
    // The child hangs from the box's top-right corner. Pulling that corner in by another 100
    // pixels moves it to (1150, 680), so the child lands at (1145, 675) though its own offset is
    // untouched.
    r->set_offsetMax({-130, -40});
    EXPECT_EQ(RT(child)->anchoredPosition(), Vector2(-5, -5));
    EXPECT_EQ(RT(child)->position(), Vector3(1280 - 130 - 5, 720 - 40 - 5, 0));

    // Moving the pivot keeps the rectangle in place.
    const Rect before = r->worldRect();
    // With stretched anchors the offsets describe the edges, not the pivot, so the setter has to
    // adjust the anchored position for the new pivot or the box would shift.
    r->set_pivot({1, 1});
    EXPECT_EQ(r->worldRect(), before);
}

TEST(RectTransform, ACanvasScaleFactorConvertsUnitsToPixels) {
    Runtime rt;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    canvas->GetComponent<Canvas>()->set_scaleFactor(2.0f);
    rt.StepFrame();
    EXPECT_EQ(RT(canvas)->rect().size(), Vector2(640, 360));
    SceneObject* w = MakeWidget("W", canvas, {100, 100});
    // 100 units at scale 2 cover 200 pixels, and centring leaves (1280 - 200) / 2 = 540 on the
    // left and (720 - 200) / 2 = 260 below.
    EXPECT_EQ(RT(w)->worldRect(), Rect(540, 260, 200, 200));
}

TEST(Layout, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    Runtime rt;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    SceneObject* list = SceneObject::CreateWith<RectTransform>("List", canvas);
    RT(list)->set_sizeDelta({300, 500});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom; the expected 10 at the left and 20 at the top below
    // depend on it.
    group->padding = {10, 10, 20, 0};
    group->spacing = 5;
    // The list is 500 tall but its content needs only 180. With expansion on, the spare space
    // would be shared among the children and the fixed offsets below would no longer hold.
    group->childForceExpandHeight = false;
    group->childForceExpandWidth = false;
    std::vector<SceneObject*> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(MakeWidget("Item" + std::to_string(i), list, {100, 40 + 10.0f * i}));
    // An inactive child must take neither room nor spacing. Counted in, it would add 40 + 5 and
    // raise the preferred height from 180 to 225.
    SceneObject* hidden = MakeWidget("Hidden", list, {100, 40});
    hidden->SetActive(false);
    rt.StepFrame();
    const Rect l = RT(list)->worldRect();
    const float top = l.yMax();
    // Top edges at 20, 20+40+5, 20+40+5+50+5 below the list's top; left edges at the padding.
    const float expectedTop[] = {20, 65, 120};
    for (int i = 0; i < 3; ++i) {
        const Rect w = RT(items[static_cast<std::size_t>(i)])->worldRect();
        EXPECT_FLOAT_EQ(top - w.yMax(), expectedTop[i]) << i;
        EXPECT_FLOAT_EQ(w.xMin() - l.xMin(), 10) << i;
        EXPECT_FLOAT_EQ(w.height, 40 + 10.0f * i);
    }
    // The width is the widest child plus both side paddings, 100 + 10 + 10, while the height sums
    // the children, two gaps and the top padding.
    EXPECT_EQ(group->PreferredSize(), Vector2(120, 20 + 40 + 50 + 60 + 10));

    // A fitter sizes the list to its content; centred alignment places the children in the middle.
    auto* fitter = list->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    group->childAlignment = TextAnchor::UpperCenter;
    // Rebuilds at once, so the new height and alignment can be read without stepping a frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(RT(list));
    // The fitter replaces the 500 set by hand with the preferred height worked out above.
    EXPECT_FLOAT_EQ(RT(list)->rect().height, 180);
    EXPECT_FLOAT_EQ(RT(items[0])->worldRect().center().x, RT(list)->worldRect().center().x);
}

TEST(Layout, HorizontalGroupControllingSizesSharesTheWidth) {
    Runtime rt;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    SceneObject* row = SceneObject::CreateWith<RectTransform>("Row", canvas);
    RT(row)->set_sizeDelta({400, 80});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    // Controlling the sizes lets the group overwrite the children's own width and height. The
    // force-expand flags keep their defaults here, which is why the spare width is handed out at
    // all.
    group->childControlWidth = true;
    group->childControlHeight = true;
    SceneObject* a = MakeWidget("A", row, {50, 10});
    SceneObject* b = MakeWidget("B", row, {50, 10});
    // The layout element overrides the 50 the widget would count for, so the preferred widths add
    // up to 50 + 150 = 200.
    b->AddComponent<LayoutElement>()->preferredWidth = 150;
    rt.StepFrame();
    // 400 - 10 spacing - 200 preferred = 190 extra, shared evenly.
    EXPECT_FLOAT_EQ(RT(a)->rect().width, 50 + 95);
    EXPECT_FLOAT_EQ(RT(b)->rect().width, 150 + 95);
    EXPECT_FLOAT_EQ(RT(a)->rect().height, 80);
    EXPECT_FLOAT_EQ(RT(b)->worldRect().xMin() - RT(a)->worldRect().xMax(), 10);
    // The shares use up the row exactly: 145 + 10 + 245 = 400, so the last child ends at the row's
    // right edge.
    EXPECT_FLOAT_EQ(RT(b)->worldRect().xMax(), RT(row)->worldRect().xMax());
}

TEST(Layout, GridPlacesCellsRowByRow) {
    struct Case {
        GridLayoutGroup::Constraint constraint;
        GridLayoutGroup::Corner corner;
        int count;
        int index;
        float x, y;  // expected top-left of the cell, from the grid's top-left
    };
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    // A cell and its gap step by 55, so index 4 in two columns is row 2, column 0, at y = 110.
    // Flexible fits four columns because 4 * 50 + 3 * 5 = 215 is within 230 and a fifth would need
    // 270. From the upper right, the first cell takes the second column at x = 55: the columns are
    // mirrored within the 105-wide block, not pushed to the grid's right edge.
    const Case cases[] = {
        {C::FixedColumnCount, K::UpperLeft, 5, 0, 0, 0},
        {C::FixedColumnCount, K::UpperLeft, 5, 2, 0,
         55},  // two columns: the third cell starts the second row
        {C::FixedColumnCount, K::UpperLeft, 5, 4, 0, 110},
        {C::Flexible, K::UpperLeft, 5, 3, 165, 0},  // 230 wide fits 4 columns of 50 with 5 gaps
        {C::Flexible, K::UpperLeft, 5, 4, 0, 55},
        {C::FixedColumnCount, K::UpperRight, 5, 0, 55, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Runtime rt;
        SceneObject* canvas = MakeCanvas("Canvas", 0);
        SceneObject* grid = SceneObject::CreateWith<RectTransform>("Grid", canvas);
        RT(grid)->set_sizeDelta({230, 300});
        auto* g = grid->AddComponent<GridLayoutGroup>();
        g->cellSize = {50, 50};
        g->spacing = {5, 5};
        g->constraint = c.constraint;
        // Set for the flexible cases too, where four columns still come out, so the count binds
        // only under a fixed constraint.
        g->constraintCount = 2;
        g->startCorner = c.corner;
        std::vector<SceneObject*> cells;
        // The widgets start at 10 by 10 so that the final 50 by 50 can only come from the grid's
        // cell size.
        for (int i = 0; i < c.count; ++i) cells.push_back(MakeWidget("Cell", grid, {10, 10}));
        rt.StepFrame();
        const Rect gr = RT(grid)->worldRect();
        const Rect cell = RT(cells[static_cast<std::size_t>(c.index)])->worldRect();
        EXPECT_FLOAT_EQ(cell.xMin() - gr.xMin(), c.x);
        EXPECT_FLOAT_EQ(gr.yMax() - cell.yMax(), c.y);
        EXPECT_EQ(cell.size(), Vector2(50, 50));
    }
}

TEST(RichText, ParsesBothColourTagFormsAndLeavesUnmatchedTagsAsText) {
    struct Case {
        const char* text;
        const char* plain;
        std::vector<std::pair<std::string, std::string>> runs;  // text, colour as #RRGGBBAA or "" for none
    };
    // Six hex digits get full alpha, and closing a nested colour returns to the outer one. Bold
    // and size tags vanish from the text and split the runs but carry no colour. A tag that is
    // unclosed, stray, unknown or has a bad colour value stays in the text literally and does not
    // split the run.
    const Case cases[] = {
        {"a<color=#FF0000FF>bc</color>d", "abcd", {{"a", ""}, {"bc", "FF0000FF"}, {"d", ""}}},
        {"<color='#37fb78'>+25</color>", "+25", {{"+25", "37FB78FF"}}},
        {"<color=\"#00FF0080\">x</color>", "x", {{"x", "00FF0080"}}},
        {"<color=red>r<color=#0000FFFF>b</color>r</color>",
         "rbr",
         {{"r", "FF0000FF"}, {"b", "0000FFFF"}, {"r", "FF0000FF"}}},
        {"<b>bold</b> and <size=20>big</size>", "bold and big", {{"bold", ""}, {" and ", ""}, {"big", ""}}},
        {"<color=#FF0000FF>never closed",
         "<color=#FF0000FF>never closed",
         {{"<color=#FF0000FF>never closed", ""}}},
        {"stray </color> end", "stray </color> end", {{"stray </color> end", ""}}},
        {"<color=#GG0000>bad</color>", "<color=#GG0000>bad</color>", {{"<color=#GG0000>bad</color>", ""}}},
        {"<color=#FF00>short</color>", "<color=#FF00>short</color>", {{"<color=#FF00>short</color>", ""}}},
        {"1 < 2 and <unknown>x</unknown> <",
         "1 < 2 and <unknown>x</unknown> <",
         {{"1 < 2 and <unknown>x</unknown> <", ""}}},
        {"", "", {}},
    };
    auto hex = [](const Color& c) {
        char buf[16];
        // Rounding, not truncating, undoes the division by 255: 0x80 is stored as about 0.50196,
        // and a float product just under 128 would otherwise print as 7F.
        auto b = [](float v) { return static_cast<int>(std::lround(v * 255)); };
        std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
        return std::string(buf);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RichTextParse p = ParseRichText(c.text);
        EXPECT_EQ(p.plain, c.plain);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the
        // expected count.
        ASSERT_EQ(p.runs.size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(p.runs[i].text, c.runs[i].first);
            EXPECT_EQ(p.runs[i].hasColor ? hex(p.runs[i].color) : "", c.runs[i].second);
        }
    }
    Runtime rt;
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Label");
    auto* text = o->AddComponent<Text>();
    text->set_text("<color=#FF0000FF>7</color> kills");
    EXPECT_EQ(text->plainText(), "7 kills");
    // Switching the flag changes how the same stored text is read; the tags are not stripped when
    // the text is set.
    text->supportRichText = false;
    EXPECT_EQ(text->plainText(), "<color=#FF0000FF>7</color> kills");
}

TEST(Image, CrossFadeChangesTheDisplayedAlphaApartFromTheColour) {
    Runtime rt;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    auto* img = MakeWidget("Fade", canvas)->GetComponent<Image>();
    img->color = Color(1, 1, 1, 0.8f);
    // Stopping scaled time separates the two clocks: a fade that ignores the time scale goes on,
    // and one that follows it stays where it is.
    Time::set_timeScale(0.0f);

    img->CrossFadeAlpha(0.0f, 1.0f, true);  // real time: runs while the game is paused
    rt.RunFor(0.5f);
    // Halfway through a one-second fade from 1 to 0. The tolerance allows for time advancing in
    // whole frames.
    EXPECT_NEAR(img->canvasRendererAlpha(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(img->color.a, 0.8f);
    // The fade multiplies the image's own alpha and does not overwrite it: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(img->displayedColor().a, 0.4f, 0.02f);
    rt.RunFor(0.6f);
    EXPECT_FLOAT_EQ(img->canvasRendererAlpha(), 0.0f);

    img->CrossFadeAlpha(1.0f, 1.0f, false);  // scaled time: stands still at time scale 0
    rt.RunFor(0.5f);
    EXPECT_FLOAT_EQ(img->canvasRendererAlpha(), 0.0f);
    Time::set_timeScale(1.0f);
    // The fade left waiting at 0 now runs its full second, with 0.1 seconds to spare.
    rt.RunFor(1.1f);
    EXPECT_FLOAT_EQ(img->canvasRendererAlpha(), 1.0f);

    // Groups multiply the displayed alpha; an instant fade lands at once.
    canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
    img->CrossFadeAlpha(0.5f, 0.0f, true);
    // Colour, group and fade multiply to 0.2, read without stepping a frame after the zero-length
    // fade.
    EXPECT_FLOAT_EQ(img->displayedColor().a, 0.8f * 0.5f * 0.5f);
}

TEST(Image, FillAmountAndNativeSize) {
    Runtime rt;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    SceneObject* o = MakeWidget("Icon", canvas, {10, 10});
    auto* img = o->GetComponent<Image>();
    // Values outside 0 to 1 are clamped to the nearer end. NaN needs its own handling because its
    // comparisons are all false, so an ordinary clamp would let it through.
    for (auto [in, out] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {NAN, 0.0f}}) {
        img->set_fillAmount(in);
        EXPECT_FLOAT_EQ(img->fillAmount(), out);
    }
    img->sprite = Sprite::FromJson(
        nlohmann::json::parse(R"({"name": "gold", "width": 64, "height": 32, "color": "#FFD700FF"})"),
        "gold");
    img->SetNativeSize();
    EXPECT_EQ(RT(o)->rect().size(), Vector2(64, 32));
    // The green byte D7 is 215, stored as a fraction of 255.
    EXPECT_NEAR(img->sprite->color.g, 215 / 255.0f, 1e-5f);
    // A negative width and a malformed colour are rejected as content errors, not replaced by
    // defaults.
    EXPECT_THROW(Sprite::FromJson(nlohmann::json::parse(R"({"width": -1})"), "bad"), reflect::ContentError);
    EXPECT_THROW(Sprite::FromJson(nlohmann::json::parse(R"({"color": "#12"})"), "bad"),
                 reflect::ContentError);
}

TEST(Slider, ValueIsClampedToItsRangeAndNotifiesOnChange) {
    Runtime rt;
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Slider");
    auto* s = o->AddComponent<Slider>();
    std::vector<float> seen;
    s->onValueChanged.Add([&](float v) { seen.push_back(v); });
    // Widening the range leaves the value alone, so nothing is reported here; the first entry in
    // the list is the 10 from the next call.
    s->set_maxValue(10);
    s->set_value(12);
    EXPECT_FLOAT_EQ(s->value(), 10);
    // The comparison is made after clamping: 12 becomes 10 again, which equals the current value.
    s->set_value(12);  // no change: no notice
    s->set_minValue(2);
    s->set_value(-3);
    EXPECT_FLOAT_EQ(s->value(), 2);
    s->set_wholeNumbers(true);
    s->set_value(4.6f);
    EXPECT_FLOAT_EQ(s->value(), 5);
    // Measured from the minimum, not from zero: (5 - 2) / (10 - 2).
    EXPECT_FLOAT_EQ(s->normalizedValue(), 3.0f / 8.0f);
    s->set_maxValue(4);  // the value follows the range
    EXPECT_FLOAT_EQ(s->value(), 4);
    // Changes the value silently, so 3 is missing from the list checked below.
    s->SetValueWithoutNotify(3);
    EXPECT_EQ(seen, (std::vector<float>{10, 2, 5, 4}));
}

TEST(Toggle, GroupKeepsOneOnAndClicksFlip) {
    Runtime rt;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    auto* group = canvas->AddComponent<ToggleGroup>();
    // The offsets put the toggles' centres 200 pixels to either side of the screen centre, A at
    // (440, 360) and B at (840, 360).
    auto* a = MakeWidget("A", canvas, {100, 100}, {-200, 0})->AddComponent<Toggle>();
    auto* b = MakeWidget("B", canvas, {100, 100}, {200, 0})->AddComponent<Toggle>();
    a->set_group(group);
    b->set_group(group);
    std::vector<std::string> log;
    a->onValueChanged.Add([&](bool on) { log.push_back(std::string("a") + (on ? "1" : "0")); });
    b->onValueChanged.Add([&](bool on) { log.push_back(std::string("b") + (on ? "1" : "0")); });
    a->set_isOn(true);
    // Turning B on makes the group turn A off first, which is why the log reads a0 before b1.
    b->set_isOn(true);
    EXPECT_FALSE(a->isOn());
    // The group refuses to be left with none on, and a refused change sends no notification.
    b->set_isOn(false);  // the last one on stays on
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a0", "b1"}));

    rt.StepFrame();
    // Presses the centre of A. The press and the release each get a frame of their own, and
    // together they count as one click.
    InputDriver::BeginTouch(0, {440, 360});
    rt.StepFrame();
    InputDriver::EndTouch(0);
    rt.StepFrame();
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
}

TEST(InputField, TypedTextIsCutAtTheLimitInUtf16UnitsAndEndEditReportsIt) {
    Runtime rt;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    SceneObject* o = MakeWidget("Name", canvas);
    auto* field = o->AddComponent<InputField>();
    auto* label = SceneObject::CreateWith<RectTransform>("Text", o)->AddComponent<Text>();
    field->textComponent = label;
    field->set_characterLimit(5);
    std::vector<std::string> ends;
    field->onEndEdit.Add([&](const std::string& s) { ends.push_back(s); });

    // The limit of 5 is used up by a, b, two units for the surrogate pair, and c, so "def" is
    // dropped.
    field->set_text(
        "ab\xF0\x9F\x98\x80"
        "cdef");  // a character outside the basic plane counts two
    EXPECT_EQ(field->text(),
              "ab\xF0\x9F\x98\x80"
              "c");
    // The pair would take the count from 4 to 6. It is dropped whole, leaving the text one unit
    // short of the limit.
    field->set_text("abcd\xF0\x9F\x98\x80");  // never cut inside a character
    EXPECT_EQ(field->text(), "abcd");

    rt.StepFrame();
    InputDriver::BeginTouch(0, {640, 360});
    rt.StepFrame();
    InputDriver::EndTouch(0);
    rt.StepFrame();
    ASSERT_TRUE(field->isFocused());
    // Both arrive in the same frame, and the deletion is applied first: "abcd" becomes "abc", then
    // x and y fit and z is over the limit. In the other order the result would be "abcd".
    InputDriver::PressKey(KeyCode::Backspace);
    InputDriver::TypeText("xyz");
    rt.StepFrame();
    EXPECT_EQ(field->text(), "abcxy");
    EXPECT_EQ(label->text(), "abcxy");
    InputDriver::ReleaseKey(KeyCode::Backspace);
    InputDriver::PressKey(KeyCode::Return);
    rt.StepFrame();
    EXPECT_FALSE(field->isFocused());
    // One entry shows that neither setting the text from code nor typing reports an end; only the
    // Return key did.
    EXPECT_EQ(ends, std::vector<std::string>{"abcxy"});

    // A press elsewhere also ends the edit.
    field->ActivateInputField();
    // A second touch far from the centred field takes the focus away.
    InputDriver::BeginTouch(1, {5, 5});
    rt.StepFrame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.size(), 2u);
}

TEST(ScrollRect, DraggingMovesTheContentWithinItsBounds) {
    Runtime rt;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    SceneObject* view = MakeWidget("View", canvas, {200, 200});
    auto* scroll = view->AddComponent<ScrollRect>();
    SceneObject* content = SceneObject::CreateWith<RectTransform>("Content", view);
    // Anchored along the view's top edge with the pivot at the top, the content's anchored y
    // equals the distance scrolled. It runs from 0 to 600 - 200 = 400.
    RT(content)->set_anchorMin({0, 1});
    RT(content)->set_anchorMax({1, 1});
    RT(content)->set_pivot({0.5f, 1});
    RT(content)->set_sizeDelta({0, 600});
    RT(content)->set_anchoredPosition({0, 0});
    scroll->content = RT(content);
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    std::vector<Vector2> changes;
    scroll->onValueChanged.Add([&](Vector2 p) { changes.push_back(p); });
    rt.StepFrame();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // at the top
    // The first layout places the content without reporting a scroll.
    EXPECT_TRUE(changes.empty());

    InputDriver::BeginTouch(0, {640, 360});
    rt.StepFrame();
    for (int i = 1; i <= 10; ++i) {
        InputDriver::MoveTouch(0, {640, 360 + 20.0f * i});
        rt.StepFrame();
    }
    EXPECT_TRUE(scroll->isDragging());
    // The frame that passes the drag threshold already moves the content by its delta.
    EXPECT_FLOAT_EQ(RT(content)->anchoredPosition().y, 200);
    // The position counts down from 1 at the top: 1 - 200 / 400.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_FALSE(changes.empty());
    // Ends 800 pixels above the starting point, past both the content's range and the top of the
    // screen, so the drag has to go on outside the view and stop at 400.
    for (int i = 11; i <= 40; ++i) {
        InputDriver::MoveTouch(0, {640, 360 + 20.0f * i});
        rt.StepFrame();
    }
    EXPECT_FLOAT_EQ(RT(content)->anchoredPosition().y, 400);  // clamped at the bottom end
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    InputDriver::EndTouch(0);
    rt.StepFrame();
    EXPECT_FALSE(scroll->isDragging());

    scroll->set_verticalNormalizedPosition(0.5f);
    // The inverse of the reading above: (1 - 0.5) * 400.
    EXPECT_FLOAT_EQ(RT(content)->anchoredPosition().y, 200);
}
