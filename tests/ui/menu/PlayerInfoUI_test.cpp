// The player's profile: the header and the information screen (rank and kill progress, the rank award
// list and its claims, written with the rank's award record), and the editor (the avatar and flag choices,
// the name bounded to twenty characters, bot names refused, markup shown as typed, and the write of all
// three choices when it closes).
#include "ui/menu/PlayerInfoUI.h"

#include <gtest/gtest.h>

#include "tests/ui/menu/MetaFixture.h"
#include "ui/menu/GlobalTipsUI.h"
#include "ui/menu/PlayerInfoSettingUI.h"
#include "ui/menu/PlayerInfoUIControl.h"
#include "ui/menu/PlayerProfileView.h"

namespace menu_test {
namespace {

// Drives two screens and a header over one stored profile. The information screen is opened on
// prepared kill counts and award states, and a claim is checked in memory and again in a reopened
// store. The editor keeps its choices to itself until its close button writes them, so those tests
// change values, press close and only then reopen the store. Its flags and icons appear some time
// after opening, which decides how long each test waits.
class PlayerInfoTest : public MetaTest {
protected:
    // Adds three icons and three countries to the base fixture's player assets. The editor test
    // expects exactly three of each and picks them by position, so the order here matters: index 1
    // is Icon2 and index 2 is DE.
    void SetUp() override {
        MetaTest::SetUp();
        for (PlayerIconType icon : {PlayerIconType::Icon1, PlayerIconType::Icon2, PlayerIconType::Icon3})
            assets_.player->icons.push_back(IconInfo{icon, {}});
        for (CountryType country : {CountryType::UN, CountryType::US, CountryType::DE})
            assets_.player->countrys.push_back(CountryInfo{country, {}});
    }
    // The frame after opening gives the award list time to settle before its rows are looked up.
    PlayerInfoUI* OpenInfo() {
        FPSUIControl::Instance()->ShowPlayerInfoUI([this] { ++closes; });
        PlayerInfoUI* screen = Screen<PlayerInfoUI>();
        Frames(1);
        return screen;
    }
    PlayerInfoSettingUI* OpenEditor() {
        FPSUIControl::Instance()->ShowPlayerInfoSettingUI([this] { ++closes; });
        return Screen<PlayerInfoSettingUI>();
    }
    // Null when the list has no cell at that index or the cell is of another type.
    static MilitaryRankAwardUIItem* Row(PlayerInfoUI* screen, int index) {
        return dynamic_cast<MilitaryRankAwardUIItem*>(
            screen->militaryRankAwardUIScrollView.Get()->CellOf(index));
    }
    // Starts at 0 in every test, since gtest builds a new fixture object for each one; both
    // screens count into it.
    int closes = 0;
};

TEST_F(PlayerInfoTest, TheRankProgressRunsBetweenTheCurrentAndTheNextRank) {
    profile_->killCount = 15;
    PlayerInfoUI* screen = OpenInfo();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->level1Text.Get()->text(), "Lv.2");
    EXPECT_EQ(screen->level2Text.Get()->text(), "Lv.3");
    // The bar is the same fraction as the text: 3 / 20 = 0.15.
    EXPECT_EQ(screen->sliderText.Get()->text(), "3/20");
    EXPECT_NEAR(screen->levelProgress.Get()->value(), 0.15f, 1e-5f);
    Press(screen->closeBtn);
    EXPECT_EQ(closes, 1);

    // At 40 kills there is no further rank to progress to: the text reads 0/0, and the bar has to
    // be full rather than the result of dividing zero by zero.
    profile_->killCount = 40;
    screen = OpenInfo();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->level2Text.Get()->text(), "Lv.3");
    EXPECT_EQ(screen->sliderText.Get()->text(), "0/0");
    EXPECT_FLOAT_EQ(screen->levelProgress.Get()->value(), 1.0f);
}

TEST_F(PlayerInfoTest, ARankClaimIsWrittenWithItsRecordAndPaysEveryRewardOnce) {
    profile_->militaryRankAwardState.awardState[1] = 1;
    // State 1 marks an award ready to claim and -1 one already claimed. The states are indexed by
    // rank from 0, but the rank without rewards gets no row, so state 2 belongs to row 1.
    profile_->militaryRankAwardState.awardState[2] = 1;
    profile_->SaveMilitaryRankState();
    PlayerInfoUI* screen = OpenInfo();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->currentDatas.size(), 2u) << "the first rank carries no rewards";
    MilitaryRankAwardUIItem* rank3 = Row(screen, 1);
    ASSERT_NE(rank3, nullptr);
    int shown = 0;
    for (const auto& icon : rank3->icons) shown += icon.Get()->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 5) << "seven rewards, five shown";

    const std::int32_t gold = profile_->playerGold;
    const std::int32_t grenades = profile_->propState[FPSPropType::Grenade].count;
    Press(rank3->receiveButton);
    // The grant goes by the award's data, not by the five visible icons: 4 gold here and 3
    // grenades in the saved profile below.
    EXPECT_EQ(profile_->playerGold, gold + 4) << "all seven are granted";
    EXPECT_EQ(screen->currentDatas[1].state, -1);
    {
        const auto saved = Reopen();
        EXPECT_EQ(saved->playerGold, gold + 4);
        EXPECT_EQ(saved->propState[FPSPropType::Grenade].count, grenades + 3);
        EXPECT_EQ(saved->militaryRankAwardState.awardState[2], -1);
    }
    // Calls the handler directly, so the refusal of a second claim rests on the handler itself and
    // not on whether the button can still be pressed.
    rank3->OnClickReceiveAwardButton();
    EXPECT_EQ(profile_->playerGold, gold + 4);
    ASSERT_FALSE(goldUpdates.empty());
    EXPECT_EQ(goldUpdates.back(), std::make_pair(true, true));
}

TEST_F(PlayerInfoTest, TheEditorSavesABoundedPlainNameAndItsChoicesWhenItCloses) {
    profile_->SavePlayerName("Hero");
    PlayerInfoSettingUI* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    // The choices are filled in over time, so the lists are counted only after this wait.
    Seconds(0.6f);
    Frames(4);
    ASSERT_EQ(editor->countrys.size(), 3u);
    ASSERT_EQ(editor->headIcons.size(), 3u);
    EXPECT_EQ(editor->changeNameInput.Get()->text(), "Hero");
    EXPECT_TRUE(editor->countrys[0].Get()->isSelect);
    editor->countrys[2].Get()->OnClick();
    EXPECT_FALSE(editor->countrys[0].Get()->isSelect);
    editor->countrys[2].Get()->OnClick();  // the selected flag ignores the tap
    EXPECT_TRUE(editor->countrys[2].Get()->isSelect);
    editor->headIcons[1].Get()->OnClick();

    // Typed in the field: cut to twenty characters as the field counts them.
    editor->changeNameInput.Get()->set_text("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(editor->changeNameInput.Get()->text(), "ABCDEFGHIJKLMNOPQRST");
    // Handed over longer (a field without its limit): cut all the same.
    editor->OnChangeName(
        "\xF0\x9F\x98\x80"
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The first character takes two UTF-16 units, so the input is 2 + 26 = 28 units long; the cut
    // keeps it and eighteen letters, 2 + 18 = 20.
    EXPECT_EQ(engine::Utf16Length(editor->playerName), 20);
    editor->OnChangeName("Alder");
    EXPECT_NE(OnScreen<GlobalTipsUI>(), nullptr) << "a bot's name is refused";
    // A refused name falls back to the profile's name, not to the shortened one accepted just
    // before.
    EXPECT_EQ(editor->playerName, "Hero");
    editor->OnChangeName("<b>Ace</b>");
    Press(editor->closeBtn);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(editor->countrys.empty());
    const auto saved = Reopen();
    EXPECT_EQ(saved->playerName, "<b>Ace</b>");
    EXPECT_EQ(saved->playerCountry, CountryType::DE);
    EXPECT_EQ(saved->playerIcon, PlayerIconType::Icon2);

    // The header shows the markup as typed.
    engine::SceneObject* headerObject = engine::SceneObject::Create("Header");
    // Only the name text is assigned, which is enough for UpdatePlayerInfo to run here.
    auto* header = headerObject->AddComponent<PlayerInfoUIControl>();
    engine::SceneObject* nameObject = engine::SceneObject::Create("Name", headerObject);
    auto* name = nameObject->AddComponent<engine::Text>();
    header->playerNameTxt = name;
    header->UpdatePlayerInfo();
    EXPECT_EQ(name->plainText(), "<b>Ace</b>");
}

// The bot name check is case-sensitive: "Alder" is refused in the test above, "alder" passes.
TEST_F(PlayerInfoTest, ANameDifferingFromABotOnlyByCaseIsAcceptedAndAnEmptyNameToo) {
    PlayerInfoSettingUI* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    editor->OnChangeName("alder");
    EXPECT_EQ(editor->playerName, "alder");
    editor->OnChangeName("");
    EXPECT_EQ(editor->playerName, "");
    Press(editor->closeBtn);
    EXPECT_EQ(Reopen()->playerName, "");
}

TEST_F(PlayerInfoTest, ClosingTheEditorAtOnceSavesTheProfileAsItWasAndLeavesNoItems) {
    profile_->SavePlayerName("Hero");
    profile_->SavePlayerCountry(CountryType::US);
    PlayerInfoSettingUI* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    // Two frames fall well short of the wait that fills the lists, so the close comes while
    // loading is still due.
    Frames(2);
    Press(editor->closeBtn);
    EXPECT_TRUE(editor->countrys.empty());
    EXPECT_TRUE(editor->headIcons.empty());
    // Longer than the 0.6 s used above, so loading that outlived the close would have added items
    // by now.
    Seconds(1.0f);
    EXPECT_TRUE(editor->countrys.empty()) << "the loading stopped with the close";
    const auto saved = Reopen();
    EXPECT_EQ(saved->playerName, "Hero");
    EXPECT_EQ(saved->playerCountry, CountryType::US);
}

TEST(PlayerProfileViewName, IsCutWithoutSplittingACharacter) {
    // Nineteen letters and a character of two UTF-16 units: the pair does not fit in twenty.
    const std::string name = std::string(19, 'a') + "\xF0\x9F\x98\x80";
    // 19 + 2 = 21 units is over the limit, so the whole last character goes and the result is one
    // unit shorter than allowed.
    EXPECT_EQ(PlayerProfileView::Bounded(name), std::string(19, 'a'));
    EXPECT_EQ(PlayerProfileView::Bounded("short"), "short");
}

}  // namespace
}  // namespace menu_test
