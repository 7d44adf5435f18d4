/*
 * Checks the by-ID lookup of the config tables with one set of typed tests, and the path a config
 * file is loaded from. A macro run over the table list maps each record type to its lookup, and
 * the fixture fills that type's table, builds the indexes and records log messages. The typed
 * tests then cover a miss without a default, a miss with one, and a hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/Config.h"
#include "engine/system/Application.h"

namespace {

// Each table's lookup, reached by its record type.
template <class R>
struct Lookup;
// For the Weapons table this makes the Lookup of WeaponsDefine, whose Get calls GetWeaponsByID and
// whose kName is "GetWeaponsByID". The general template has no body, so a type without a table
// fails to compile.
#define SKIRMISH_TEST_LOOKUP(index, list, R)                                  \
    template <>                                                               \
    struct Lookup<R> {                                                        \
        static const R* Get(const Config& c, std::int32_t id, const R* def) { \
            return c.Get##list##ByID(id, def);                                \
        }                                                                     \
        static constexpr const char* kName = "Get" #list "ByID";              \
    };
SKIRMISH_CONFIG_TABLES(SKIRMISH_TEST_LOOKUP)
#undef SKIRMISH_TEST_LOOKUP

template <class R>
class TableLookup : public ::testing::Test {
protected:
    // A table with rows 0 and 5; a logger target that records what the lookups write.
    void SetUp() override {
        R zero{};
        R five{};
        // ID 5 sits at position 1, so a lookup that took the ID for a position would fail.
        five.ID = 5;
        config.Rows<R>() = {zero, five};
        // Must follow the row assignment, because the indexes are built from the rows.
        config.BuildIndexes();
        config.TableLogger.targets.push_back([this](std::string_view m) { messages.emplace_back(m); });
    }
    Config config;
    std::vector<std::string> messages;
};

using AllRecords =
    ::testing::Types<GameConstDefine, LevelsDefine, BotsDefine, PropsDefine, BotWeaponsDefine,
                     SignInRewardsDefine, FunctionUnlockDefine, WeaponsDefine, MeleeWeaponDefine,
                     StarRewardDefine, StarRewardItemDefine, GoodsConfigDefine, PlayerAttributeDefine,
                     PlayerAttributeLevelDefine, TaskDefine, MilitaryRankDefine, KillWeaponTypeConfigDefine,
                     BattleBuffDefine, TowerRewardDefine, LanguageDefine>;
static_assert(kConfigTableCount == 20, "the typed list above names every table");
TYPED_TEST_SUITE(TableLookup, AllRecords);

TYPED_TEST(TableLookup, MissingIDWithoutDefaultIsNullAndLogsTheTablesMessage) {
    EXPECT_EQ(Lookup<TypeParam>::Get(this->config, 999, nullptr), nullptr);
    ASSERT_EQ(this->messages.size(), 1u);
    EXPECT_EQ(this->messages[0], std::string(Lookup<TypeParam>::kName) + " failed, ID: 999");
    EXPECT_EQ(Lookup<TypeParam>::Get(this->config, -7, nullptr), nullptr);
    EXPECT_EQ(this->messages.back(), std::string(Lookup<TypeParam>::kName) + " failed, ID: -7");
}

TYPED_TEST(TableLookup, MissingIDWithDefaultGivesTheDefaultSilently) {
    const TypeParam def{};
    // Only the address matters: the lookup must return the caller's own pointer.
    EXPECT_EQ(Lookup<TypeParam>::Get(this->config, 999, &def), &def);
    EXPECT_TRUE(this->messages.empty());
}

TYPED_TEST(TableLookup, StoredRowWinsOverAnyDefaultAndIDZeroIsIndexed) {
    const TypeParam def{};
    const auto& rows = this->config.template Rows<TypeParam>();
    EXPECT_EQ(Lookup<TypeParam>::Get(this->config, 5, &def), &rows[1]);
    EXPECT_EQ(Lookup<TypeParam>::Get(this->config, 0, nullptr), &rows[0]);
    EXPECT_TRUE(this->messages.empty());
}

TEST(ConfigLookup, TheTablesLoggerHasNoTargetsSoMissesAreDropped) {
    Config c;
    EXPECT_TRUE(c.TableLogger.targets.empty());
    EXPECT_EQ(c.GetGoodsConfigByID(999), nullptr);
}

TEST(ConfigPath, JoinsContentRootConfigsFolderAndFileName) {
    engine::Application::SetContentPath("/data/content");
    EXPECT_EQ(Config::GetConfigPath("config.bin", false), "/data/content/Configs/config.bin");
    EXPECT_EQ(Config::GetConfigPath("config.bin", true), "/data/content/Configs/ControlGroup/config.bin");
    // The content path outlives this test, so it is put back. EXPECT_EQ goes on after a failure,
    // so the reset is reached either way.
    engine::Application::Reset();
}

}  // namespace
