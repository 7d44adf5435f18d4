/*
 * Exercises how a player's test group is chosen, kept and switched by hand. A start reads the id
 * saved under a key built from the application version and draws a weighted random group when that
 * id can't be used. The tests script the draw and point saving at a temporary directory, so
 * results depend only on the queued numbers. The debug panel tests press the widgets that a layout
 * returns, then check the saved id and the quit request.
 */
#include "services/abtest/ABTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/save/SaveStore.h"
#include "engine/system/Application.h"
#include "services/ServicesLinks.h"
#include "services/abtest/DebugABTest.h"
#include "testing/engine/ScriptedRandom.h"
#include "testing/services/FakeOrbisk.h"
#include "tests/support/Log.h"
#include "tests/support/PrintCase.h"
#include "tests/support/TempDir.h"

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

class ABGroup : public ::testing::Test {
public:
    // The random source is process-wide, so it has to be put back here; otherwise later tests
    // would draw from this fixture's script.
    ~ABGroup() override { engine::Random::ResetSource(); }

protected:
    // The version has to be set before anything touches the saved id, because it is part of the
    // key. Members are built before this body runs, so the script already exists when it is handed
    // over.
    ABGroup() {
        engine::Application::SetVersion("2.3.1");
        engine::Random::SetSource(script);
    }

    engine::SaveStore& Store() { return engine::SaveStore::Default(); }

    test_support::QuietLog quiet;
    engine::Runtime rt;
    test_support::TempSaveDir saveDir;
    std::shared_ptr<engine::ScriptedRandom> script = std::make_shared<engine::ScriptedRandom>();
};

TEST_F(ABGroup, FirstStartPicksAndSavesUnderTheVersionKeyLaterStartsReuseIt) {
    EXPECT_EQ(ABTesting::GetPickedId(), 0);
    EXPECT_FALSE(ABTesting::Has(ABTestingType::Base)) << "nothing picked yet";
    // One value is queued and no more, which lets the call count further down prove that the
    // second start drew nothing.
    script->QueueFloat(42.0f);
    ABTesting::Init();
    EXPECT_EQ(ABTesting::SavedKey(), "QORV_PICKED_ID_2.3.1");
    EXPECT_EQ(Store().Load<std::int32_t>("QORV_PICKED_ID_2.3.1", 0), 10048);
    EXPECT_EQ(ABTesting::GetPickedId(), 10048);
    EXPECT_TRUE(ABTesting::Has(ABTestingType::Base));
    EXPECT_FALSE(ABTesting::Has(ABTestingType::CtrlGroup));

    // A later start keeps the saved group without drawing (the script is empty: a draw would throw).
    ABTesting::Init();
    EXPECT_EQ(script->calls().size(), 1u);
    EXPECT_EQ(ABTesting::pickedGroup()->id, 10048);
    EXPECT_EQ(ABTesting::GetPickedId(), 10048);
}

struct SavedIdCase {
    std::int32_t saved;
    const char* why;
};

class ABGroupFreshPick : public ABGroup, public ::testing::WithParamInterface<SavedIdCase> {};

// A saved id is kept only if it is positive and still names a group in the table. Each case here
// breaks that rule, so the start must consume the queued draw and overwrite the saved id with
// 10048.
TEST_P(ABGroupFreshPick, ReplacesASavedIdThatCannotBeKept) {
    ABTesting::SetPickedId(GetParam().saved);
    script->QueueFloat(99.0f);
    ABTesting::Init();
    EXPECT_EQ(ABTesting::GetPickedId(), 10048) << GetParam().why;
    EXPECT_EQ(script->calls().size(), 1u) << "a fresh draw";
}

INSTANTIATE_TEST_SUITE_P(SavedIds, ABGroupFreshPick,
                         ::testing::Values(SavedIdCase{0, "zero"}, SavedIdCase{-5, "negative"},
                                           SavedIdCase{10047, "no longer in the table"}));

// The version is read at each lookup: after the change the key ends in 2.4.0, has no entry and
// gives 0. The entry for 2.3.1 stays in the store, untouched.
TEST_F(ABGroup, ANewApplicationVersionStartsWithoutASavedId) {
    ABTesting::SetPickedId(10048);
    engine::Application::SetVersion("2.4.0");
    EXPECT_EQ(ABTesting::GetPickedId(), 0);
    EXPECT_TRUE(Store().KeyExists("QORV_PICKED_ID_2.3.1"));
}

struct PickCase {
    float draw;
    std::int32_t picked;
};

class WeightedPick : public ABGroup, public ::testing::WithParamInterface<PickCase> {};

TEST_P(WeightedPick, TakesTheFirstGroupThatBringsTheDrawToZero) {
    // Shares 30 + 50 add up to less than 100: a draw beyond 80 falls to the last group.
    const std::vector<ABTestingGroup> groups{{1, "A", {ABTestingType::Base}, 30.0f},
                                             {2, "B", {ABTestingType::CtrlGroup}, 50.0f}};
    script->QueueFloat(GetParam().draw);
    const auto g = ABTesting::PickGroup(groups);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->id, GetParam().picked) << "draw " << GetParam().draw;
    ASSERT_EQ(script->calls().size(), 1u);
    EXPECT_EQ(script->calls()[0].floatMin, 0.0f);
    EXPECT_EQ(script->calls()[0].floatMax, 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Draws, WeightedPick,
                         ::testing::Values(PickCase{0.0f, 1}, PickCase{30.0f, 1}, PickCase{30.5f, 2},
                                           PickCase{80.0f, 2}, PickCase{80.5f, 2}, PickCase{100.0f, 2}));

// The loop uses up its three queued values, so the empty list must be answered without a draw: the
// empty script would throw.
TEST_F(ABGroup, TheSingleFullShareGroupIsPickedWhateverTheDraw) {
    for (float draw : {0.0f, 50.0f, 100.0f}) {
        script->QueueFloat(draw);
        EXPECT_EQ(ABTesting::PickGroup(ABTestingConf::Groups())->id, 10048);
    }
    EXPECT_FALSE(ABTesting::PickGroup({}).has_value());
}

class DebugPanel : public ABGroup {
protected:
    DebugPanel() {
        ServicesTips::Plug([this](const std::string& text) { tips.push_back(text); });
        DebugABTest::Init();
        panel = DebugABTest::Instance();
        rt.StepFrame();
    }
    // The result refers into the caller's list, so that list must outlive its use; a temporary
    // list lasts until the end of the full expression, which covers a press made in the same
    // statement. The fallback is static so that the reference stays valid after a miss.
    const DebugABTest::Widget& Button(const std::vector<DebugABTest::Widget>& ws, const std::string& label) {
        for (const auto& w : ws) {
            if (w.kind == DebugABTest::Widget::Kind::Button && w.label == label) return w;
        }
        ADD_FAILURE() << "no button " << label;
        static const DebugABTest::Widget none;
        return none;
    }

    DebugABTest* panel = nullptr;
    std::vector<std::string> tips;
};

TEST_F(DebugPanel, CollapsedShowsOneButtonExpandedListsTheGroups) {
    EXPECT_EQ(panel->gameObject()->name(), "__DEBUGABTEST__");
    EXPECT_EQ(panel->currentID, -1);
    EXPECT_EQ(panel->area, engine::Rect(120.0f, 0.0f, 400.0f, 600.0f));
    auto collapsed = panel->Layout();
    ASSERT_EQ(collapsed.size(), 1u);
    EXPECT_EQ(collapsed[0].label, "展开");
    EXPECT_EQ(collapsed[0].width, 150.0f);
    EXPECT_EQ(collapsed[0].height, 100.0f);
    // The press changes the panel, not the list already returned, so a new layout has to be
    // requested to see the expanded buttons.
    collapsed[0].onPress();

    const auto expanded = panel->Layout();
    std::vector<std::string> labels;
    for (const auto& w : expanded) {
        if (w.kind == DebugABTest::Widget::Kind::Button) labels.push_back(w.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"收起", "切换到分组10048:Base", "关闭选择面板"}));
    EXPECT_EQ(Button(expanded, "切换到分组10048:Base").width, 380.0f);
    Button(expanded, "收起").onPress();
    EXPECT_EQ(panel->Layout().size(), 1u);
}

// Choosing a group writes the id that the next start will read, then asks the application to quit.
// The panel itself is left alive.
TEST_F(DebugPanel, ChoosingAGroupSavesItAndQuits) {
    panel->SetExpanded(true);
    Button(panel->Layout(), "切换到分组10048:Base").onPress();
    EXPECT_EQ(ABTesting::GetPickedId(), 10048);
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_FALSE(panel->IsDestroyed());
}

TEST_F(DebugPanel, ClosingWithoutAChoiceOnlyRemovesThePanel) {
    panel->SetExpanded(true);
    Button(panel->Layout(), "关闭选择面板").onPress();
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_TRUE(panel->IsDestroyed());
    EXPECT_EQ(ABTesting::GetPickedId(), 0);
}

// Ids start at 1. A lower one is turned away before anything is saved, and the tip carries the
// name that was passed in.
TEST_F(DebugPanel, AnIdBelowOneIsRefusedWithATip) {
    panel->SwitchToGroup(0, "Ghost");
    EXPECT_EQ(tips, (std::vector<std::string>{"Not Found Group : Ghost"}));
    EXPECT_EQ(ABTesting::GetPickedId(), 0);
    EXPECT_FALSE(engine::Application::quitRequested());
}

// The instance exists even without Init, but its layout stays empty until Init has armed it.
TEST(DebugPanelUnarmed, DrawsNothing) {
    engine::Runtime rt;
    EXPECT_TRUE(DebugABTest::Instance()->Layout().empty());
}

}  // namespace
