/*
 * Checks that a Debug subscriber receives messages with their type until it unsubscribes, even
 * while Debug is disabled. Debug is driven through static calls, so the test resets it before and
 * after.
 */
#include "engine/base/Debug.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Debug, SubscribersHearEveryMessageEvenWhenOutputIsOff) {
    engine::Debug::Reset();
    engine::Debug::SetEchoToStderr(false);
    std::vector<std::pair<std::string, engine::LogType>> seen;
    const int token = engine::Debug::Subscribe(
        [&](const std::string& m, const std::string&, engine::LogType t) { seen.emplace_back(m, t); });
    engine::Debug::Log("a");
    engine::Debug::SetEnabled(false);
    engine::Debug::LogWarning("b");
    engine::Debug::Unsubscribe(token);
    engine::Debug::LogError("c");
    // Only a and b arrive: b is logged while disabled, c after the token was handed back.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "a");
    EXPECT_EQ(seen[0].second, engine::LogType::Log);
    EXPECT_EQ(seen[1].first, "b");
    EXPECT_EQ(seen[1].second, engine::LogType::Warning);
    EXPECT_FALSE(engine::Debug::IsEnabled());
    engine::Debug::Reset();
    engine::Debug::SetEchoToStderr(true);
}
