// The shipped tables: they export, read back unchanged, and hold what the game's rules rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tools/lib/tables/ConfigDump.h"
#include "tools/lib/tables/ConfigTableSource.h"
#include "tools/lib/tables/ConfigWriter.h"

namespace {

// The root is the source directory fixed at build time, so the tests read the shipped tables
// whatever the working directory is.
const std::filesystem::path kTables = std::filesystem::path(SKIRMISH_SOURCE_DIR) / "content" / "tables";

// The whole suite shares one run of the pipeline: the .tsv sources are read into source, written
// out as bytes, and read back as config. A test that changed any of the three would change what
// later tests see, so they are only read.
class SampleTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        source = ConfigTableSource::ReadDirectory(kTables);
        bytes = ConfigWriter::Write(*source);
        config = Config::Stream2Config(bytes);
    }
    // The tables live in statics that would otherwise last until the program ends. bytes is left
    // alone, because the next set-up assigns it anew.
    static void TearDownTestSuite() {
        source.reset();
        config.reset();
    }
    static inline std::shared_ptr<Config> source;
    static inline std::shared_ptr<Config> config;
    static inline std::vector<std::uint8_t> bytes;
};

// Counts rows from the raw text, without the table reader, so the result is an independent check
// on it. The first line that is not blank is the header and is not counted: a header, two rows and
// a blank last line give 2. A file that can't be opened gives 0.
std::size_t DataLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::size_t n = 0;
    bool header = true;
    while (std::getline(in, line)) {
        // getline removes only the line feed. With a carriage return left on it, a blank line
        // would not look blank below and would count as a row.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Lines of nothing but spaces and tabs are skipped, also ahead of the header. A row whose
        // cells are all empty is such a line too.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        if (header)
            header = false;
        else
            ++n;
    }
    return n;
}

TEST_F(SampleTables, BuildThenDumpGivesEveryRowAndColumnOfTheSources) {
    ASSERT_NE(config, nullptr);
    // Starts as false, so the assertion below passes only when DumpConfigFile sets it.
    bool ok = false;
    // The ordered JSON type keeps keys in insertion order. The loop below pairs each table with
    // its position, which a type that sorts its keys would break.
    const nlohmann::ordered_json dump = DumpConfigFile(bytes, ok);
    ASSERT_TRUE(ok) << dump.dump();
    EXPECT_EQ(dump.at("result"), 0);
    const auto& tables = dump.at("tables");
    ASSERT_EQ(tables.size(), 20u);
    // The dump of the file read back equals the dump of what the sources said.
    EXPECT_EQ(tables, DumpConfigTables(*source));
    std::int32_t index = 0;
    for (const auto& [name, rows] : tables.items()) {
        EXPECT_EQ(ConfigTableSource::FileName(index++), name + ".tsv");
        // Both dumps compared above come from the same read, so a row lost in reading would be
        // absent from both. Counting the lines of the file itself shows such a loss.
        EXPECT_EQ(rows.size(), DataLines(kTables / (name + ".tsv"))) << name;
    }
    EXPECT_EQ(tables.at("Language").at(0).size(), 19u);
    EXPECT_EQ(tables.at("Levels").at(0).at("HealthScale"), 1.0);
}

TEST_F(SampleTables, BuiltConfigFilesMatchTheSources) {
    for (const char* rel : {"content/Configs/config.bin", "content/Configs/ControlGroup/config.bin"}) {
        const std::filesystem::path p = std::filesystem::path(SKIRMISH_BINARY_DIR) / rel;
        // The skip leaves the test at the first file not found. If only the second is absent, the
        // first has already been compared.
        if (!std::filesystem::exists(p)) GTEST_SKIP() << "the content_configs target has not been built";
        std::ifstream in(p, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<std::uint8_t> built((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        EXPECT_EQ(built, bytes) << rel;
    }
}

TEST_F(SampleTables, ConstantsLevelsAndTowerFloorsAgree) {
    // A hard stop, since the next line takes a reference to row 0.
    ASSERT_EQ(config->GameConst.size(), 1u);
    const GameConstDefine& k = config->GameConst[0];
    EXPECT_GE(k.DailyTaskNum, 1);
    EXPECT_GE(k.TowerUpdateTime, 1);
    // IDs follow the row order from 1 without gaps, so the row at index 4 must have ID 5.
    for (std::size_t i = 0; i < config->Levels.size(); ++i)
        EXPECT_EQ(config->Levels[i].ID, static_cast<int>(i) + 1);
    EXPECT_GE(static_cast<std::int32_t>(config->Levels.size()), k.TowerMaxLevel);
    // One reward row per floor: the size equals TowerMaxLevel and the loop finds each ID from 1 up
    // to it, which leaves no room for extra rows.
    ASSERT_EQ(static_cast<std::int32_t>(config->TowerReward.size()), k.TowerMaxLevel);
    for (std::int32_t f = 1; f <= k.TowerMaxLevel; ++f) {
        const TowerRewardDefine* t = config->GetTowerRewardByID(f);
        ASSERT_NE(t, nullptr) << f;
        // Rewards and values are parallel lists, where entry i of one belongs to entry i of the
        // other. The same holds for each round.
        EXPECT_EQ(t->Round1Rewards.size(), t->Round1Values.size());
        EXPECT_EQ(t->Round2Rewards.size(), t->Round2Values.size());
        EXPECT_EQ(t->Round3Rewards.size(), t->Round3Values.size());
        // The debuff's enum value is used directly as a BattleBuff row ID. The last test in this
        // suite checks that ID and BuffType agree in each of those rows.
        for (BattleBuffType d : t->DebuffList) {
            const BattleBuffDefine* b = config->GetBattleBuffByID(static_cast<std::int32_t>(d));
            ASSERT_NE(b, nullptr) << f;
            EXPECT_EQ(b->EffectType, BattleBuffEffectType::Debuff);
        }
    }
}

TEST_F(SampleTables, EveryGoodGrantedAnywhereHasAGoodsRow) {
    // A set, so a good granted by several tables is looked up once.
    std::set<GoodsType> used;
    for (const auto& p : config->Props) used.insert(p.GoodsType);
    for (const auto& w : config->Weapons) used.insert(w.GoodsType);
    for (const auto& m : config->MeleeWeapon) used.insert(m.GoodsType);
    for (const auto& b : config->StarRewardItem) used.insert(b.Rewards.begin(), b.Rewards.end());
    for (const auto& t : config->Task) used.insert({t.AwardType, t.AdditionalGoodsType});
    for (const auto& r : config->MilitaryRank) used.insert(r.RewardTyps.begin(), r.RewardTyps.end());
    for (const auto& t : config->TowerReward) {
        used.insert(t.Round1Rewards.begin(), t.Round1Rewards.end());
        used.insert(t.Round2Rewards.begin(), t.Round2Rewards.end());
        used.insert(t.Round3Rewards.begin(), t.Round3Rewards.end());
    }
    // None stands for no good, as in a task without an additional one, and needs no row.
    used.erase(GoodsType::None);
    for (GoodsType g : used)
        EXPECT_NE(config->GetGoodsConfigByID(static_cast<std::int32_t>(g)), nullptr) << static_cast<int>(g);
    for (const auto& g : config->GoodsConfig) {
        EXPECT_FALSE(g.Name.empty()) << g.ID;
        // The link must hold both ways: the goods row names a weapon type, and the first weapon
        // row of that type must name the same goods ID.
        if (g.Type == GoodsClassType::Weapon) {
            const auto row = std::find_if(config->Weapons.begin(), config->Weapons.end(),
                                          [&](const WeaponsDefine& w) { return w.Type == g.WeaponType; });
            ASSERT_NE(row, config->Weapons.end()) << g.ID;
            EXPECT_EQ(static_cast<std::int32_t>(row->GoodsType), g.ID);
        }
    }
}

TEST_F(SampleTables, WeaponsPropsAndBotWeaponsCoverEveryType) {
    for (const auto& e : ConfigEnum<FPSShooterWeaponType>::values) {
        // Value 0 is left out here and in the enum loops below, so no row is asked for it.
        if (e.value == 0) continue;
        const auto n =
            std::count_if(config->Weapons.begin(), config->Weapons.end(),
                          [&](const WeaponsDefine& w) { return static_cast<int>(w.Type) == e.value; });
        // Exactly one row per type. For melee and kill types further down, one or more rows will
        // do.
        EXPECT_EQ(n, 1) << e.name;
    }
    for (FPSShooterWeaponType d :
         {FPSShooterWeaponType::MP5, FPSShooterWeaponType::Remington_870, FPSShooterWeaponType::SSG08}) {
        const auto w = std::find_if(config->Weapons.begin(), config->Weapons.end(),
                                    [&](const WeaponsDefine& r) { return r.Type == d; });
        EXPECT_EQ(w->UnlockType, WeaponUnlockType::Default);
    }
    for (const auto& e : ConfigEnum<FPSMeleeWeaponType>::values) {
        if (e.value == 0) continue;
        EXPECT_TRUE(
            std::any_of(config->MeleeWeapon.begin(), config->MeleeWeapon.end(),
                        [&](const MeleeWeaponDefine& m) { return static_cast<int>(m.Type) == e.value; }))
            << e.name;
    }
    ASSERT_EQ(config->Props.size(), 6u);
    for (const auto& p : config->Props) {
        const GoodsConfigDefine* g = config->GetGoodsConfigByID(static_cast<std::int32_t>(p.GoodsType));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->PropType, p.Type);
    }
    // Both ends count: the twenty type numbers from 2 to 21 each need a row, and repeated types
    // are allowed.
    for (std::int32_t t = 2; t <= 21; ++t)
        EXPECT_TRUE(std::any_of(config->BotWeapons.begin(), config->BotWeapons.end(),
                                [&](const BotWeaponsDefine& b) { return static_cast<int>(b.Type) == t; }))
            << t;
    for (const auto& e : ConfigEnum<KillWeaponType>::values) {
        if (e.value == 0) continue;
        EXPECT_TRUE(std::any_of(
            config->KillWeaponTypeConfig.begin(), config->KillWeaponTypeConfig.end(),
            [&](const KillWeaponTypeConfigDefine& k) { return static_cast<int>(k.KillType) == e.value; }))
            << e.name;
    }
    EXPECT_GE(config->Bots.size(), 10u);
}

TEST_F(SampleTables, TasksRanksAndStarSeasonsFollowTheirOrderingRules) {
    const GameConstDefine& k = config->GameConst.at(0);
    std::set<TaskType> types;
    std::int32_t daily = 0, weekly = 0;
    // Indexed by the task's Time, which may be 0, 1 or 7, hence eight slots. Starting at -1 lets a
    // first ID of 0 pass.
    std::int32_t last[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    for (const auto& t : config->Task) {
        types.insert(t.Type);
        // Has to be a hard stop, because Time is the index into last on the next line.
        ASSERT_TRUE(t.Time == 0 || t.Time == 1 || t.Time == 7) << t.ID;
        // Scopes may be interleaved: IDs 1, 2, 3 with Times 0, 1, 0 pass, but a later row with
        // Time 0 and ID 2 would fail against 3.
        EXPECT_GT(t.ID, last[t.Time]) << "rows of one time scope in ascending ID order";
        last[t.Time] = t.ID;
        daily += t.Time == 1;
        weekly += t.Time == 7;
        if (t.Type == TaskType::UseProp || t.Type == TaskType::UseGold) {
            EXPECT_NE(t.AdditionalGoodsType, GoodsType::None) << t.ID;
        }
        if (t.Type == TaskType::TalentRechLevel) {
            EXPECT_NE(t.AttributeType, PlayerAttributeType::None) << t.ID;
        }
    }
    for (std::int32_t t = 1; t <= 11; ++t) EXPECT_TRUE(types.count(static_cast<TaskType>(t))) << t;
    // Daily rows must outnumber DailyTaskNum, while weekly rows may at most equal WeeklyTaskNum.
    EXPECT_GT(daily, k.DailyTaskNum);
    EXPECT_GE(weekly, 1);
    EXPECT_LE(weekly, k.WeeklyTaskNum);

    for (std::size_t i = 0; i < config->MilitaryRank.size(); ++i) {
        const auto& r = config->MilitaryRank[i];
        EXPECT_EQ(r.ID, static_cast<std::int32_t>(i) + 1);
        EXPECT_EQ(r.RewardTyps.size(), r.RewardValues.size());
        if (i == 0) {
            EXPECT_EQ(r.ExpTotal, 0);
        } else {
            // Strictly rising totals, so no two ranks share a threshold.
            EXPECT_GT(r.ExpTotal, config->MilitaryRank[i - 1].ExpTotal);
        }
    }
    for (std::size_t i = 0; i < config->StarReward.size(); ++i) {
        const auto& s = config->StarReward[i];
        EXPECT_EQ(s.ID, static_cast<std::int32_t>(i) + 1);
        // Five parallel lists must have the same length, and this one serves as the measure.
        const std::size_t n = s.ADItemID.size();
        EXPECT_EQ(s.ItemStars.size(), n);
        EXPECT_EQ(s.FreeItemID.size(), n);
        EXPECT_EQ(s.FreeItemCount.size(), n);
        EXPECT_EQ(s.ADItemCount.size(), n);
        for (std::int32_t id : s.FreeItemID) EXPECT_NE(config->GetStarRewardItemByID(id), nullptr) << id;
        for (std::int32_t id : s.ADItemID) EXPECT_NE(config->GetStarRewardItemByID(id), nullptr) << id;
    }
    EXPECT_GE(config->StarReward.size(), 3u);
    for (const auto& a : config->PlayerAttribute) {
        EXPECT_NE(config->GetLanguageByID(a.NameID), nullptr);
        // Level rows are looked up by level number alone, so all attributes share one set of rows,
        // which must reach the highest MaxLevel.
        for (std::int32_t l = 1; l <= a.MaxLevel; ++l)
            EXPECT_NE(config->GetPlayerAttributeLevelByID(l), nullptr) << l;
    }
}

TEST_F(SampleTables, EveryTextTheCodeNamesHasAnEnglishText) {
    // Both ends of a range are included, so {1189, 1189} asks for a single ID. IDs in the gaps,
    // such as 1018 to 1020, are not required here.
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges = {
        {1000, 1017}, {1021, 1044}, {1062, 1072}, {1077, 1089}, {1091, 1102}, {1118, 1140}, {1149, 1164},
        {1166, 1183}, {1242, 1243}, {1184, 1185}, {1189, 1189}, {1191, 1207}, {1215, 1217}, {1263, 1264}};
    for (auto [a, b] : ranges)
        for (std::int32_t id = a; id <= b; ++id) {
            const LanguageDefine* l = config->GetLanguageByID(id);
            ASSERT_NE(l, nullptr) << id;
            EXPECT_FALSE(l->English.empty()) << id;
        }
    for (const auto& b : config->BattleBuff) {
        EXPECT_NE(config->GetLanguageByID(b.NameLangID), nullptr) << b.ID;
        EXPECT_NE(config->GetLanguageByID(b.DescLangID), nullptr) << b.ID;
        // Code that casts a BattleBuffType to a row ID, as the tower test above does, relies on
        // this equality.
        EXPECT_EQ(b.ID, static_cast<std::int32_t>(b.BuffType));
    }
    for (const auto& l : config->Language) EXPECT_FALSE(l.English.empty()) << l.ID;
    EXPECT_EQ(config->GetLanguageByID(1130)->RO, "Gold");
}

}  // namespace
