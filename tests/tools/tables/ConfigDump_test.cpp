/*
 * Checks the JSON made from config file bytes, for a good file and for three kinds of bad one.
 * ConfigWriter builds the files in memory and DumpConfigFile returns the JSON, setting `ok` to
 * tell whether the bytes could be read. The header's outcome appears as "result" and a read
 * failure as "error", so the keys present show how far reading got.
 */
#include "tools/lib/tables/ConfigDump.h"

#include <gtest/gtest.h>

#include "tests/support/ConfigBytes.h"
#include "tools/lib/tables/ConfigWriter.h"

namespace {

TEST(ConfigDump, ValidFileListsAllTablesWithEveryColumnAndTypedValues) {
    Config c;
    BotWeaponsDefine w;
    w.ID = 3;
    w.Type = AIWeaponType::AWP;
    w.ShotWaitMin = 0.1f;
    c.BotWeapons.push_back(w);
    MilitaryRankDefine r;
    r.ID = 1;
    r.RewardTyps = {GoodsType::Gold, GoodsType::Grenade};
    c.MilitaryRank.push_back(r);
    bool ok = false;
    const auto j = DumpConfigFile(ConfigWriter::Write(c), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(j.at("result"), 0);
    // Tables without rows are listed too, as empty arrays; just two of the twenty are filled here.
    ASSERT_EQ(j.at("tables").size(), 20u);
    EXPECT_EQ(j.at("tables").begin().key(), "GameConst");
    EXPECT_EQ(j.at("tables").at("Language"), nlohmann::ordered_json::array());
    const auto& row = j.at("tables").at("BotWeapons").at(0);
    EXPECT_EQ(row.size(), 17u);
    EXPECT_EQ(row.begin().key(), "ID");
    EXPECT_EQ(row.at("Type"), 3);
    // Compared as text: 0.1f widened to double would print as 0.10000000149011612, so this pins
    // the short float form.
    EXPECT_EQ(row.at("ShotWaitMin").dump(), "0.1");
    EXPECT_EQ(row.at("ShotWaitMax").dump(), "0.0");
    EXPECT_EQ(row.at("PlayerMeleeMap"), 0);
    EXPECT_EQ(j.at("tables").at("MilitaryRank").at(0).at("RewardTyps"),
              nlohmann::ordered_json::parse("[1, 2]"));
    EXPECT_EQ(j.at("tables").at("MilitaryRank").at(0).at("RewardValues"), nlohmann::ordered_json::array());
}

TEST(ConfigDump, BadHeaderGivesOnlyItsResult) {
    ConfigFileHeader h;
    h.version = 3;
    bool ok = false;
    const auto j = DumpConfigFile(ConfigWriter::MakeFile({}, h), ok);
    // A refused version is still a successful dump: the header was read, and its result, 2, is the
    // answer.
    EXPECT_TRUE(ok);
    EXPECT_EQ(j.dump(), R"({"result":2})");
}

TEST(ConfigDump, BodyErrorGivesResultZeroAndTheMessage) {
    // The header is good, so result 0 is already recorded when the -4 after the row tag stops the
    // body.
    const Bytes body = Int32s({MakeConfigTag(ConfigValueKind::Row, 1), -4});
    bool ok = true;
    const auto j = DumpConfigFile(ConfigWriter::MakeFile(body), ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(j.dump(), R"({"result":0,"error":"Out of struct bound"})");
}

TEST(ConfigDump, TruncatedHeaderGivesOnlyTheError) {
    // Starts as the opposite of the expected value, so the check proves that the call sets it.
    bool ok = true;
    // Two bytes cannot hold the header, so there is no result to report beside the error.
    const auto j = DumpConfigFile(Bytes{0x02, 0x00}, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(j.dump(), R"({"error":"Out of struct bound"})");
}

}  // namespace
