// The arena map-selection pop-up on its shipped template: the opening fills every cell and chooses the
// random cell, a tap moves the choice (with its sound) only from another cell, the random cell draws one of
// the real maps, and start and close hand over once and return the pop-up to its pool.
#include "ui/menu/MatchSelectMapUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioManager.h"
#include "core/pool/PoolManager.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/math/Random.h"
#include "testing/engine/ScriptedRandom.h"
#include "tests/ui/menu/MetaFixture.h"

namespace menu_test {
namespace {

// In the order of the cells: index 0 is the random cell, which carries GameMain, and index n is
// Arena n. The tests below rely on this when they press a cell by number.
const std::vector<SceneType> kShippedMaps = {SceneType::GameMain, SceneType::Arena1, SceneType::Arena2,
                                             SceneType::Arena3,   SceneType::Arena4, SceneType::Arena5,
                                             SceneType::Arena6};

class MapSelectTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        AudioManager::Instance()->InitAudioSound();
        AudioManager::Instance()->SetSoundVolume(1.0f);
    }
    void TearDown() override {
        // The random source is static. A scripted one left in place would go on serving later
        // tests.
        engine::Random::ResetSource();
        MetaTest::TearDown();
    }
    // Spawns from the pool and runs InitUI each time, so a reused copy starts over. The result is
    // null when nothing was spawned or the component is not on it, and the tests assert on that
    // first.
    static MatchSelectMapUI* Open(bool zombieLevel = false) {
        engine::SceneObject* obj = PoolManager::SpawnObject(
            engine::Resources::Load<engine::Template>("Templates/UI/MatchSelectMapUI"));
        auto* popup = obj != nullptr ? obj->GetComponent<MatchSelectMapUI>() : nullptr;
        if (popup != nullptr) popup->InitUI(zombieLevel);
        return popup;
    }
    static MatchSelectMapItem* Cell(const MatchSelectMapUI& popup, std::size_t index) {
        // An index past the end throws from at() and so fails the test instead of reading stray
        // memory. The item is a weak reference, so the result can still be null.
        return popup.mapItems.at(index).item.Get();
    }
    // Effect channels playing the pop-up's selection sound.
    static int SelectSounds(const MatchSelectMapUI& popup) {
        int n = 0;
        for (int i = 0; i < AudioManager::AUDIO_SOURCE_MAX_COUNT; ++i) {
            engine::AudioSource* channel = AudioManager::Instance()->Channel(i);
            // Matching on the clip keeps other effects out of the count. The same clip playing on
            // two channels counts as two.
            if (channel != nullptr && channel->isPlaying() && channel->clip == popup.selectClip) ++n;
        }
        return n;
    }
    // Checks the chosen cell and the others alike, so a cell that kept its highlight after the
    // choice moved on fails too. A failed ASSERT leaves this helper but not the calling test.
    static void ExpectChosen(const MatchSelectMapUI& popup, std::size_t chosen) {
        for (std::size_t i = 0; i < popup.mapItems.size(); ++i) {
            const MatchSelectMapItem* cell = Cell(popup, i);
            ASSERT_NE(cell, nullptr) << i;
            const bool on = i == chosen;
            EXPECT_EQ(cell->backImg.Get()->sprite, on ? popup.selectSpr : popup.unSelectSpr) << i;
            EXPECT_EQ(cell->mapTxt.Get()->color, on ? popup.selectColor : popup.unSelectColor) << i;
        }
    }
};

TEST_F(MapSelectTest, OpeningFillsEveryCellCollectsItsMapAndChoosesTheRandomCell) {
    MatchSelectMapUI* popup = Open(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isZombieLevel);
    EXPECT_TRUE(popup->rootAni.Get()->IsPlaying(MatchSelectMapUI::kOpenClip));
    // The list is built in cell order, so an index into the cells is also an index into the map
    // types.
    EXPECT_EQ(popup->mapTypes, kShippedMaps);
    ASSERT_EQ(popup->mapItems.size(), kShippedMaps.size());
    for (std::size_t i = 0; i < popup->mapItems.size(); ++i) {
        const MatchSelectMapItemData& data = popup->mapItems[i];
        const MatchSelectMapItem* cell = Cell(*popup, i);
        ASSERT_NE(cell, nullptr) << i;
        // Checked before the comparison below, which would also pass if the data and the icon were
        // both null.
        EXPECT_NE(data.mapSprite, nullptr) << i;
        EXPECT_EQ(cell->mapIcon.Get()->sprite, data.mapSprite) << i;
        EXPECT_EQ(cell->mapTxt.Get()->text(), engine::reflect::EnumName(data.mapType)) << i;
        EXPECT_FALSE(cell->lockGo.Get()->activeSelf()) << i;
    }
    // A literal name beside the loop's derived one, tying index 3 to its arena.
    EXPECT_EQ(Cell(*popup, 3)->mapTxt.Get()->text(), "Arena3");
    EXPECT_EQ(popup->selectedIndex(), 0);
    ExpectChosen(*popup, 0);
    EXPECT_EQ(SelectSounds(*popup), 0) << "the opening's choice makes no sound";
}

TEST_F(MapSelectTest, ATapOnAnotherCellSoundsAndMovesTheChoiceWhileTheChosenCellIgnoresIt) {
    MatchSelectMapUI* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Cell 0 is already chosen by the opening, so this press is a repeat and must stay silent.
    Press(Cell(*popup, 0)->itemBtn);
    EXPECT_EQ(SelectSounds(*popup), 0);
    EXPECT_EQ(popup->selectedIndex(), 0);

    Press(Cell(*popup, 2)->itemBtn);
    EXPECT_EQ(SelectSounds(*popup), 1);
    EXPECT_EQ(popup->selectedIndex(), 2);
    ExpectChosen(*popup, 2);
    EXPECT_EQ(popup->GetCurrMapType(), SceneType::Arena2);

    // The first sound is still on its channel, so playing it again on another one would raise the
    // count to 2.
    Press(Cell(*popup, 2)->itemBtn);
    EXPECT_EQ(SelectSounds(*popup), 1) << "a tap on the chosen cell plays nothing";
}

TEST_F(MapSelectTest, TheRandomCellDrawsOneOfTheRealMapsAndStaysTheMenuWithoutAny) {
    MatchSelectMapUI* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto script = std::make_shared<engine::ScriptedRandom>();
    // The first and the last possible draw: 0 gives Arena1 and 5 gives Arena6. Two calls consume
    // two values, so the map is drawn anew on each call and the random cell stays chosen.
    script->QueueInts({0, 5});
    engine::Random::SetSource(script);
    // Drawn from the six arenas: the random cell is not a map of its own.
    EXPECT_EQ(popup->GetCurrMapType(), SceneType::Arena1);
    EXPECT_EQ(popup->GetCurrMapType(), SceneType::Arena6);
    ASSERT_FALSE(script->calls().empty());
    EXPECT_EQ(script->calls().back().intMin, 0);
    // The upper bound is exclusive, so 0 to 6 covers six arenas. Were the random cell part of the
    // draw, the bound would be 7.
    EXPECT_EQ(script->calls().back().intMax, 6);

    // Leaves just the random cell. InitUI must run again because the list of map types is
    // collected on opening; without arenas there is nothing to draw, and the cell's own GameMain
    // comes back.
    popup->mapItems.resize(1);
    popup->InitUI(false);
    EXPECT_EQ(popup->GetCurrMapType(), SceneType::GameMain);
}

TEST_F(MapSelectTest, StartHandsOverTheChosenMapOnceAndTheNextOpeningStartsFromTheRandomCell) {
    MatchSelectMapUI* popup = Open();
    ASSERT_NE(popup, nullptr);
    std::vector<SceneType> started;
    int closes = 0;
    // Both callbacks write to locals of this test through references, so they must not be called
    // after it ends.
    popup->onStartMatch = [&started](SceneType map) { started.push_back(map); };
    popup->onCloseUI = [&closes] { ++closes; };
    Press(Cell(*popup, 4)->itemBtn);
    Press(popup->startBtn);
    EXPECT_EQ(started, std::vector<SceneType>{SceneType::Arena4});
    // Starting is an ending of its own and does not go through the close callback.
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(Screen<MatchSelectMapUI>(), nullptr) << "back in its pool";

    MatchSelectMapUI* again = Open();
    // The same object returns with the previous choice, cell 4, still behind it, so the two checks
    // below show that InitUI resets it.
    ASSERT_EQ(again, popup) << "the pooled copy comes back";
    EXPECT_EQ(again->selectedIndex(), 0);
    ExpectChosen(*again, 0);
    // This opening set no callback and the earlier one was used up by the first start, so the call
    // must hand over nothing.
    again->OnStartPvp();
    EXPECT_EQ(started.size(), 1u) << "a start is handed over once";
}

TEST_F(MapSelectTest, CloseSoundsCallsBackOnceAndReturnsThePopupWithoutStarting) {
    MatchSelectMapUI* popup = Open();
    ASSERT_NE(popup, nullptr);
    int starts = 0;
    int closes = 0;
    popup->onStartMatch = [&starts](SceneType) { ++starts; };
    popup->onCloseUI = [&closes] { ++closes; };
    Press(popup->closeBtn);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(starts, 0);
    // Closing uses the selection clip. It plays on an AudioManager channel and not on the pop-up,
    // so it is still heard after the pop-up has gone back.
    EXPECT_EQ(SelectSounds(*popup), 1);
    EXPECT_EQ(Screen<MatchSelectMapUI>(), nullptr);
    // Called directly on the pop-up that has already been returned, as a late second press would;
    // the close callback was used up by the first.
    popup->OnClosePvp();
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace menu_test
