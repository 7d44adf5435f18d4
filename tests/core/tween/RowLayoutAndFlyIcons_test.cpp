/*
 * Checks two interface helpers on a live runtime: a layout that places items in a row or column,
 * and an effect that throws icons outwards and brings them to a target. The layout tests build a
 * rectangle of fixed size and compare the item positions after changes to fields, visibility or
 * list order. The icon tests start bursts, run frames until completion is reported, and check that
 * the pooled icons, the callbacks and the rotation are back in their resting state. In both
 * fixtures the host object stays inactive until its fields are set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio/AudioManager.h"
#include "core/pool/PoolManager.h"
#include "core/tween/DynamicAlignmentUI.h"
#include "core/tween/FlyIconAni.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/PrintCase.h"

using engine::SceneObject;
using engine::Vector2;
using Positions = std::vector<float>;

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// ---- row layout -----------------------------------------------------------------------------------------

class RowLayout : public ::testing::Test {
protected:
    // A 500 x 300 rectangle with `count` items, built inactive so that the fields are set before it wakes.
    DynamicAlignmentUI* Make(int count, DynamicAlignType align, PivotType pivot) {
        SceneObject* root = SceneObject::CreateWith<engine::RectTransform>("Tabs");
        root->SetActive(false);
        static_cast<engine::RectTransform*>(root->transform())->set_sizeDelta({500.0f, 300.0f});
        auto* layout = root->AddComponent<DynamicAlignmentUI>();
        layout->alignType = align;
        layout->pivotType = pivot;
        for (int i = 0; i < count; ++i) {
            // The item is parented to the still inactive root, so it does not wake until the whole
            // list is in place.
            SceneObject* child =
                SceneObject::CreateWith<engine::RectTransform>("Tab" + std::to_string(i), root);
            items.push_back(child);
            layout->list.emplace_back(child->AddComponent<DynamicAlignItem>());
        }
        root->SetActive(true);
        rt.StepFrame();  // Start marks the items and lays them out
        return layout;
    }
    // Reads the positions along the layout axis in creation order, skipping hidden items, and
    // checks on the way that the other axis stays at 0.
    Positions Along(bool column) const {
        Positions out;
        for (SceneObject* o : items) {
            // A hidden item keeps its old position, which would otherwise show up as a wrong
            // entry.
            if (!o->activeSelf()) continue;
            const Vector2 p = static_cast<engine::RectTransform*>(o->transform())->anchoredPosition();
            EXPECT_EQ(column ? p.x : p.y, 0.0f);
            out.push_back(column ? p.y : p.x);
        }
        return out;
    }
    // A new runtime per test, since gtest builds a new fixture object for each one.
    engine::Runtime rt;
    std::vector<SceneObject*> items;
};

struct LayoutCase {
    const char* name;
    DynamicAlignType align;
    PivotType pivot;
    int count;
    float padding;
    bool fullRect;
    // Centres along the axis, measured from the middle of the rectangle, in the order the items
    // were created.
    Positions expected;
};

class RowLayoutCases : public RowLayout, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RowLayoutCases, PlacesTheActiveItems) {
    const LayoutCase& c = GetParam();
    DynamicAlignmentUI* layout = Make(c.count, c.align, c.pivot);
    layout->padding = c.padding;
    layout->isFullAllRect = c.fullRect;
    // Make has already laid the items out with the default fields; setting padding and
    // isFullAllRect does not move them, so the layout is asked again.
    layout->Realign(0);
    EXPECT_EQ(Along(c.align == DynamicAlignType::Vertical), c.expected);
}

// The numbers fit items 100 long with a gap of 5. From the left the first centre is -250 + 50 =
// -200 and the next is 105 further, -95; padding 20 shifts both to -180 and -75. Right alignment
// mirrors this. Filling the rectangle uses equal shares instead: 500 / 4 = 125 per step in the
// row, 300 / 3 = 100 in the column. A column starts at 150 - 50 = 100 from the top, or at -150 +
// 50 + 10 = -90 from the bottom with padding 10.
INSTANTIATE_TEST_SUITE_P(
    Layout, RowLayoutCases,
    ::testing::Values(
        LayoutCase{"RowLeft", DynamicAlignType::Horizontal, PivotType::Left, 3, 0, false, {-200, -95, 10}},
        LayoutCase{"RowLeftPadded", DynamicAlignType::Horizontal, PivotType::Left, 2, 20, false, {-180, -75}},
        LayoutCase{"RowRight", DynamicAlignType::Horizontal, PivotType::Right, 3, 0, false, {200, 95, -10}},
        LayoutCase{
            "RowCenter", DynamicAlignType::CenterHorizontal, PivotType::Center, 2, 0, false, {-52.5f, 52.5f}},
        LayoutCase{
            "RowFullRect", DynamicAlignType::Horizontal, PivotType::Left, 4, 0, true, {-200, -75, 50, 175}},
        LayoutCase{"ColumnLeftFromTop", DynamicAlignType::Vertical, PivotType::Left, 2, 0, false, {100, -5}},
        LayoutCase{
            "ColumnRightFromBottom", DynamicAlignType::Vertical, PivotType::Right, 2, 10, false, {-90, 15}},
        LayoutCase{
            "ColumnCenterFull", DynamicAlignType::Vertical, PivotType::Center, 3, 0, true, {-100, 0, 100}},
        LayoutCase{"CenterVerticalIsARow",
                   DynamicAlignType::CenterVertical,
                   PivotType::Left,
                   2,
                   0,
                   false,
                   {-200, -95}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RowLayout, HidingAndShowingAnItemReLaysOutWithoutAGap) {
    DynamicAlignmentUI* layout = Make(3, DynamicAlignType::Horizontal, PivotType::Left);
    EXPECT_EQ(Along(false), (Positions{-200, -95, 10}));
    // No frame is stepped after the change: the item's notice makes the layout move the others at
    // once.
    items[1]->SetActive(false);
    EXPECT_EQ(Along(false), (Positions{-200, -95}));
    EXPECT_EQ(static_cast<engine::RectTransform*>(items[2]->transform())->anchoredPosition().x, -95.0f);
    items[1]->SetActive(true);
    EXPECT_EQ(Along(false), (Positions{-200, -95, 10}));

    // Without the layout enabled nothing is bound: hiding an item leaves the others where they are.
    layout->set_enabled(false);
    items[0]->SetActive(false);
    // The remaining two stay at their old places, so the gap on the left is still open.
    EXPECT_EQ(Along(false), (Positions{-95, 10}));
    layout->set_enabled(true);  // enabling binds again and lays out
    EXPECT_EQ(Along(false), (Positions{-200, -95}));
}

TEST_F(RowLayout, AddRemoveAndReorder) {
    DynamicAlignmentUI* layout = Make(2, DynamicAlignType::Horizontal, PivotType::Left);
    SceneObject* extra = SceneObject::CreateWith<engine::RectTransform>("Extra", layout->gameObject());
    // The object comes without an item component; AddChild attaches one and lists it. As the third
    // item it lands at -200 + 2 * 105 = 10.
    layout->AddChild(extra, 0, true);  // 0 appends
    ASSERT_EQ(layout->list.size(), 3u);
    EXPECT_EQ(layout->list.back().Get(), extra->GetComponent<DynamicAlignItem>());
    EXPECT_EQ(static_cast<engine::RectTransform*>(extra->transform())->anchoredPosition().x, 10.0f);
    layout->AddChild(extra, 1, true);  // already listed: stays where it is
    EXPECT_EQ(layout->list.size(), 3u);
    EXPECT_EQ(layout->list.back().Get(), extra->GetComponent<DynamicAlignItem>());

    SceneObject* middle = SceneObject::CreateWith<engine::RectTransform>("Middle", layout->gameObject());
    // Goes in at position 1, between Tab0 and Tab1, and so takes -95.
    layout->AddChild(middle, 1, true);
    EXPECT_EQ(layout->list[1].Get(), middle->GetComponent<DynamicAlignItem>());
    EXPECT_EQ(static_cast<engine::RectTransform*>(middle->transform())->anchoredPosition().x, -95.0f);

    // A removed item no longer takes part, and its notices stop.
    layout->RemoveChild(items[0], true);
    EXPECT_FALSE(items[0]->GetComponent<DynamicAlignItem>()->isActive);
    // With Tab0 out of the list Middle is first, although Tab0 is still an active child of the
    // same parent.
    EXPECT_EQ(static_cast<engine::RectTransform*>(middle->transform())->anchoredPosition().x, -200.0f);
    items[0]->SetActive(false);
    EXPECT_EQ(static_cast<engine::RectTransform*>(middle->transform())->anchoredPosition().x, -200.0f);

    // list: Middle, Tab1, Extra
    middle->GetComponent<DynamicAlignItem>()->ReOrderID = 9;
    items[1]->GetComponent<DynamicAlignItem>()->ReOrderID = 5;
    extra->GetComponent<DynamicAlignItem>()->ReOrderID = 1;
    layout->ReOrderList();
    // The positions are checked after an explicit Realign with the new list order.
    layout->Realign(0);
    EXPECT_EQ(static_cast<engine::RectTransform*>(extra->transform())->anchoredPosition().x, -200.0f);
    EXPECT_EQ(static_cast<engine::RectTransform*>(items[1]->transform())->anchoredPosition().x, -95.0f);
    EXPECT_EQ(static_cast<engine::RectTransform*>(middle->transform())->anchoredPosition().x, 10.0f);
}

// ---- flying icons ---------------------------------------------------------------------------------------

class FlyIcons : public ::testing::Test {
protected:
    // Prepares real content and sound, then a host with a hidden icon container, a start point and
    // an end point. The host is activated once the component has its references, and the callbacks
    // just count, so a test can tell ten arrivals from one completion.
    void SetUp() override {
        engine::Content::SetRoot(std::string(SKIRMISH_SOURCE_DIR) + "/content");
        AudioManager::Instance()->InitAudioSound();
        AudioManager::Instance()->SetSoundVolume(1.0f);
        // Built in code, so the icon needs no template file.
        coin = engine::Template::FromBuilder("Coin",
                                             [](SceneObject& root) { root.AddComponent<engine::Image>(); });

        SceneObject* host = SceneObject::CreateWith<engine::RectTransform>("Reward");
        host->SetActive(false);
        SceneObject* container = SceneObject::CreateWith<engine::RectTransform>("Icons", host);
        container->SetActive(false);
        SceneObject* start = SceneObject::CreateWith<engine::RectTransform>("Start", host);
        SceneObject* end = SceneObject::CreateWith<engine::RectTransform>("Gold", host);
        // Start and end are siblings under the host, so their local positions share one coordinate
        // space.
        start->transform()->set_localPosition({-100.0f, -200.0f, 0.0f});
        end->transform()->set_localPosition({300.0f, 500.0f, 0.0f});
        fly = host->AddComponent<FlyIconAni>();
        fly->Container = container;
        fly->LocalPosStart = start->transform();
        fly->GoldPosEnd = end->transform();
        fly->clip = engine::Resources::Load<engine::AudioClip>("Sound/Test/Tick");
        // Off by default here, so that the host is still active after the flight; one test turns
        // it on.
        fly->playEndRlease = false;
        host->SetActive(true);
        fly->ItemCall = [this] { ++arrivals; };
        fly->Complete = [this] { ++completions; };
    }
    // Counts active children only, because icons that have landed are switched off or moved away
    // and must not be included.
    int IconsShowing() const {
        int n = 0;
        for (engine::Transform* t : fly->Container->transform()->Children())
            n += t->gameObject()->activeSelf();
        return n;
    }

    // Declared first and therefore destroyed last: the template and the callbacks are released
    // while the runtime still exists.
    engine::Runtime rt;
    std::shared_ptr<engine::Template> coin;
    // Not owned: the component belongs to the host object.
    FlyIconAni* fly = nullptr;
    int arrivals = 0;
    int completions = 0;
};

TEST_F(FlyIcons, TenIconsBurstOutHomeInAndCompleteOnce) {
    fly->Play(coin);
    EXPECT_TRUE(fly->IsUpdate);
    EXPECT_TRUE(fly->Container->activeSelf());
    EXPECT_EQ(fly->DataList.size(), 10u);
    EXPECT_EQ(IconsShowing(), 10);
    // Before the first frame the icons sit at the start point and already carry the end point they
    // will fly to.
    for (const auto& d : fly->DataList) {
        EXPECT_EQ(d.endX, 300.0f);
        EXPECT_EQ(d.endY, 500.0f);
        EXPECT_GE(d.ySpeed, 30.0f);
        EXPECT_LE(d.ySpeed, 40.0f);
        EXPECT_EQ(d.ImgPrefab->transform()->localPosition(), (engine::Vector3{-100.0f, -200.0f, 0.0f}));
    }

    rt.StepFrame();  // the burst moves them away from the start
    for (const auto& d : fly->DataList) EXPECT_NE(d.ImgPrefab->transform()->localPosition().x, -100.0f);

    // The limit of 600 turns a flight that never ends into a failed test instead of a hang.
    ASSERT_TRUE(rt.RunUntil([&] { return completions > 0; }, 600));
    EXPECT_EQ(arrivals, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(fly->IsUpdate);
    EXPECT_TRUE(fly->DataList.empty());
    EXPECT_EQ(IconsShowing(), 0);
    EXPECT_EQ(PoolManager::HandedOutCount(), 0u);
    // The burst turned Rotate; completion sets it back, so the next flight begins from the same
    // angle.
    EXPECT_EQ(fly->Rotate, fly->BaseRotate);
    // Both callbacks are dropped on completion, so a caller has to set them again before another
    // Play.
    EXPECT_FALSE(fly->ItemCall);
    EXPECT_FALSE(fly->Complete);
    EXPECT_EQ(AudioManager::Instance()->Channel(1)->clip, fly->clip);  // the arrival sound

    // Runs on past the end, because a component that kept updating could report completion a
    // second time.
    rt.RunFor(0.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(FlyIcons, BurstsAddUpAndFanOut) {
    fly->Play(coin);
    const float afterFirst = fly->Rotate;
    fly->Count = 4;
    // Called while the first burst is still in the air: the new icons join the same list, 10 + 4 =
    // 14, and completion waits for them together.
    fly->Play(coin);
    // The second burst of 4 turns Rotate by a further pi / 4, about 0.785.
    EXPECT_NEAR(fly->Rotate - afterFirst, 3.14159265f / 4.0f, 1e-5f);
    EXPECT_EQ(fly->DataList.size(), 14u);
    ASSERT_TRUE(rt.RunUntil([&] { return completions > 0; }, 600));
    EXPECT_EQ(arrivals, 14);
    EXPECT_EQ(completions, 1);
}

// With no icons there would be no arrival to trigger completion, so Play has to report it itself,
// before any frame runs.
TEST_F(FlyIcons, AnEmptyBurstCompletesAtOnce) {
    fly->Count = 0;
    fly->Play(coin);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(fly->IsUpdate);
    EXPECT_EQ(PoolManager::HandedOutCount(), 0u);
}

TEST_F(FlyIcons, StopReturnsEverythingAndReleasesItsOwnObjectWhenAsked) {
    fly->playEndRlease = true;
    fly->Play(coin);
    rt.StepFrame();
    // Ends the flight midway: completion is still reported, but icons that did not reach the
    // target do not count as arrivals.
    fly->Stop();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(PoolManager::HandedOutCount(), 0u);
    // With playEndRlease set, ending the flight also switches off the object that carries the
    // component.
    EXPECT_FALSE(fly->gameObject()->activeSelf());
}

TEST_F(FlyIcons, ACanvasToRenderTakesTheBootCameraWhenCreated) {
    auto* camera = SceneObject::Create("RenderCamera")->AddComponent<engine::Camera>();
    // Has to be in place before the host wakes, since the canvas gets its camera at that moment.
    FlyIconAni::BootRenderCamera = [camera] { return camera; };
    SceneObject* host = SceneObject::CreateWith<engine::RectTransform>("Stars");
    host->SetActive(false);
    auto* canvas = host->AddComponent<engine::Canvas>();
    auto* other = host->AddComponent<FlyIconAni>();
    other->renderCanvas = canvas;
    other->Rotate = 0.5f;
    host->SetActive(true);
    EXPECT_EQ(canvas->worldCamera.Get(), camera);
    // The angle set before waking is remembered as the base that a finished flight returns to.
    EXPECT_EQ(other->BaseRotate, 0.5f);
}

}  // namespace
