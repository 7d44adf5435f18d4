// The gold counter: the balance it shows, its counts on "MAIN_UpdateGold" and the advertisement gold of
// its add button.
#include "ui/hud/GoldRootUI.h"

#include <gtest/gtest.h>

#include "data/global/GameData.h"
#include "engine/content/Resources.h"
#include "tests/ui/hud/ResultFixture.h"
#include "ui/hud/SkyscraperResUI.h"

namespace hud_test {
namespace {

class GoldCounterTest : public ResultTest {
protected:
    // The counter of a tower result copy, enabled.
    GoldRootUI* Counter() {
        // Goes through the real template, so the counter comes with its text and animation wired
        // up. A missing template, screen or counter gives null, which the tests assert against.
        engine::SceneObject* obj = engine::Instantiate(
            engine::Resources::Load<engine::Template>("Templates/UI/SkyscraperResPrefab"));
        auto* screen = obj != nullptr ? obj->GetComponent<SkyscraperResUI>() : nullptr;
        return screen != nullptr ? screen->goldRootUI.Get() : nullptr;
    }
    // `fly` sends coins to the counter before it changes; `count` makes the number run up instead
    // of jumping to the balance.
    static void Update(bool fly, bool count) {
        bz_GlobalEvent<bool, bool>::Send(EventData::MAIN_UpdateGold, fly, count);
    }
    static std::int32_t Shown(GoldRootUI& counter) { return counter.textAnimation->currentValue; }
};

TEST_F(GoldCounterTest, ShowsTheBalanceGroupedWhenEnabled) {
    // Granted before the counter exists, so the text has to come from the balance read on
    // enabling, without an update event.
    IAPHandle::GetGold(35000, true, true);
    GoldRootUI* counter = Counter();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->goldCountTxt->text(), "35,000");
    IAPHandle::GetGold(1000, true, true);
    Update(false, false);
    EXPECT_EQ(counter->goldCountTxt->text(), "36,000") << "without the count, at once";
}

TEST_F(GoldCounterTest, EachCountStartsFromTheValueShown) {
    GoldRootUI* counter = Counter();
    ASSERT_NE(counter, nullptr);
    IAPHandle::GetGold(1000, true, true);
    Update(false, true);
    // Half a second lands inside the running count, so the value lies strictly between 0 and 1000.
    Seconds(0.5f);
    const std::int32_t midway = Shown(*counter);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1000);
    IAPHandle::GetGold(1000, true, true);
    Update(false, true);
    Frames(1);
    // Separates three starting points after one frame: a restart from 0 would fall below `midway`,
    // one from the first target would be at 1000 or more, and one from the value shown lies
    // between.
    EXPECT_GE(Shown(*counter), midway);
    EXPECT_LT(Shown(*counter), 1000) << "restarted from the value shown, not from the old start";
    Seconds(1.1f);
    EXPECT_EQ(Shown(*counter), 2000);
}

TEST_F(GoldCounterTest, CoinsDelayTheCountByHalfASecond) {
    GoldRootUI* counter = Counter();
    ASSERT_NE(counter, nullptr);
    IAPHandle::GetGold(1000, true, true);
    Update(true, true);
    // Just short of the half-second delay, so nothing has moved. The next 1.2 seconds cover the
    // rest of the delay and the whole count.
    Seconds(0.45f);
    EXPECT_EQ(Shown(*counter), 0);
    Seconds(1.2f);
    EXPECT_EQ(Shown(*counter), 1000);
}

TEST_F(GoldCounterTest, AdvertisementGoldIsGrantedAndWrittenOnlyOnSuccess) {
    GoldRootUI* counter = Counter();
    ASSERT_NE(counter, nullptr);
    int got = 0;
    // Kept in a variable because the same delegate is needed to unregister. It captures the local
    // `got` by reference, so it must be off the bus before the test returns.
    auto listener = engine::Delegate<void()>([&got] { ++got; });
    bz_GlobalEvent<>::Register(EventData::MAIN_GetGold, listener);
    // A failed advertisement must leave the stored balance alone and send no event.
    counter->OnGetGoldEnd(false);
    EXPECT_EQ(Reopen()->playerGold, 0);
    EXPECT_EQ(got, 0);
    counter->OnGetGoldEnd(true);
    bz_GlobalEvent<>::Unregister(EventData::MAIN_GetGold, listener);
    EXPECT_EQ(Reopen()->playerGold, GameData::WatchAdGetGoldValue);
    EXPECT_EQ(got, 1);
    // Long enough for the coins' half second and the count after it.
    Seconds(1.6f);
    EXPECT_EQ(Shown(*counter), GameData::WatchAdGetGoldValue) << "counted up after the coins";
}

}  // namespace
}  // namespace hud_test
