// The simulated matchmaking on the shipped menu and content, with a seeded random source: the two teams'
// cards (the player at a shuffled place among four allies, five opponents in the match's order), the bot
// cards turning ready one by one, the versus clip after the slowest card plus a second, and the callback a
// second later with the current mission level; the same seed lays out the same match.
#include "ui/menu/MatchUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/match/MatchData.h"
#include "engine/math/Random.h"
#include "flow/ui/FPSUIControl.h"
#include "tests/ui/menu/MenuFixture.h"

namespace menu_test {
namespace {

// A copy of what the seed decides, held by value because the match returns to its pool and the
// next start may refill the same object.
struct Layout {
    std::int32_t playerIndex = -1;
    std::vector<std::string> blue;
    std::vector<std::string> red;
    float versus = 0.0f;
};

class MatchmakingTest : public MenuTest {
protected:
    // Seeds before showing, so that the draws of the new match begin from a known state. Clearing
    // level_ first means a value found later came from a callback after this point.
    MatchUI* Start(std::uint32_t seed) {
        engine::Random::InitState(seed);
        level_.reset();
        FPSUIControl::Instance()->ShowMatchUI(PVPMatchMode::Match5V5, SceneType::Arena1, LevelType::PVPTeam,
                                              [this](std::int32_t level) { level_ = level; });
        return ObjectPoolRoot::ActiveCopy<MatchUI>();
    }
    // Must be taken before StopMatch, while the teams are still those of this match.
    static Layout LayoutOf(const MatchUI& match) {
        Layout l;
        l.playerIndex = match.playerIndex;
        for (const BotsDefine& b : match.blueInfos) l.blue.push_back(b.RobotName);
        for (const BotsDefine& b : match.redInfos) l.red.push_back(b.RobotName);
        l.versus = match.versusAfter();
        return l;
    }
    std::optional<std::int32_t> level_;
};

TEST_F(MatchmakingTest, TheTeamsFillUpTheVersusFollowsTheSlowestCardAndTheBattleStartsASecondLater) {
    // Mission level 3 is deliberately unlike the map passed in Start, so the callback's argument
    // shows which of the two it carries.
    EnterMenuAt(3);
    MatchUI* match = Start(11);
    ASSERT_NE(match, nullptr) << "the matchmaking template is there";
    ASSERT_EQ(match->blueInfos.size(), 5u) << "four allies and the player";
    ASSERT_EQ(match->redInfos.size(), 5u);
    std::vector<std::string> drawn;
    // Collected in the iteration order of the match's own table, which the red team has to follow.
    for (const auto& [name, row] : MatchData::tBotsInfo) drawn.push_back(name);
    std::vector<std::string> red;
    for (const BotsDefine& b : match->redInfos) red.push_back(b.RobotName);
    EXPECT_EQ(red, drawn) << "the opponents keep the match's order";
    // The index starts out as -1 in a Layout, so a negative one would mean no place; it is checked
    // before it is used as a subscript.
    ASSERT_GE(match->playerIndex, 0);
    EXPECT_EQ(match->blueInfos[static_cast<std::size_t>(match->playerIndex)].RobotName,
              Global::localData()->playerName);

    float slowest = 0.0f;
    for (std::size_t i = 0; i < match->blueItems.size(); ++i) {
        MatchItemUI* card = match->blueItems[i].Get();
        ASSERT_NE(card, nullptr);
        // Cards and team entries share their index, so the player's card is the one at
        // playerIndex. It alone shows the player image and is ready from the start.
        const bool player = static_cast<std::int32_t>(i) == match->playerIndex;
        EXPECT_EQ(card->playerImg.Get()->gameObject()->activeSelf(), player);
        EXPECT_EQ(card->isReady(), player) << "only the player's card is found at once";
        slowest = std::max(slowest, card->randomWait);
    }
    for (const auto& w : match->redItems) {
        ASSERT_NE(w.Get(), nullptr);
        EXPECT_FALSE(w.Get()->isReady());
        EXPECT_GE(w.Get()->randomWait, MatchData::MatchBotTimeMin);
        EXPECT_LE(w.Get()->randomWait, MatchData::MatchBotTimeMax);
        slowest = std::max(slowest, w.Get()->randomWait);
    }
    // If the slowest card took 4 s, the versus clip would start at 5 s. The lower bound of 2 below
    // then means that the slowest wait is at least 1 s.
    EXPECT_FLOAT_EQ(match->versusAfter(), slowest + 1.0f);
    EXPECT_GE(match->versusAfter(), 2.0f);

    // Just after the last card turns ready and 0.9 s before the versus clip.
    rt_->RunFor(slowest + 0.1f);
    for (const auto& w : match->redItems) EXPECT_TRUE(w.Get()->isReady());
    EXPECT_FALSE(level_.has_value());
    // Now at slowest + 1.05 s, which is 0.05 s into the clip and well before the callback.
    rt_->RunFor(0.95f);
    EXPECT_TRUE(match->uiAni.Get()->IsPlaying(MatchUI::kVersusClip));
    EXPECT_FALSE(level_.has_value()) << "the battle starts a second after the versus clip";
    // Now at slowest + 2.15 s, past the callback due at slowest + 2 s.
    rt_->RunFor(1.1f);
    ASSERT_TRUE(level_.has_value());
    EXPECT_EQ(*level_, 3) << "the current mission level, not the map";
    EXPECT_FALSE(match->gameObject()->activeSelf()) << "back in its pool";
}

TEST_F(MatchmakingTest, TheSameSeedLaysOutTheSameMatchAndAStoppedMatchNeverCallsBack) {
    EnterMenuAt(3);
    MatchUI* first = Start(5);
    ASSERT_NE(first, nullptr);
    const Layout a = LayoutOf(*first);
    // Stopped before the next start, so two matches never run at once and the first one's callback
    // can be checked as well.
    first->StopMatch();
    MatchUI* second = Start(5);
    ASSERT_NE(second, nullptr);
    const Layout b = LayoutOf(*second);
    EXPECT_EQ(a.playerIndex, b.playerIndex);
    EXPECT_EQ(a.blue, b.blue);
    EXPECT_EQ(a.red, b.red);
    EXPECT_FLOAT_EQ(a.versus, b.versus);
    second->StopMatch();
    // Both matches would report into level_, so an empty value after this wait shows that neither
    // stopped match called back.
    rt_->RunFor(8.0f);
    EXPECT_FALSE(level_.has_value());
}

}  // namespace
}  // namespace menu_test
