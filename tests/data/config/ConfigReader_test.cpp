/*
 * Feeds crafted files to Config::Stream2Config and checks which of three outcomes comes back: a
 * Config, a null pointer with a header result, or a ConfigError. Small helpers build fields, rows
 * and whole files; a table of named cases runs them through one parameterized test, which picks
 * its checks from what each case sets. Separate tests pin exact bytes, send values through
 * ConfigWriter and back, and repeat the checksum and damage checks on bodies up to 1 MiB, where a
 * wrong checksum has to be reported ahead of a broken body.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "data/config/Config.h"
#include "engine/crypto/Md5.h"
#include "tests/support/ConfigBytes.h"
#include "tests/support/PrintCase.h"
#include "tools/lib/tables/ConfigWriter.h"

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Table numbers come from the schema, so the crafted rows follow a table if its number changes.
constexpr std::int32_t kLevels = ConfigTableSchema<LevelsDefine>::tableIndex;
constexpr std::int32_t kBots = ConfigTableSchema<BotsDefine>::tableIndex;
constexpr std::int32_t kWeapons = ConfigTableSchema<WeaponsDefine>::tableIndex;
constexpr std::int32_t kStarReward = ConfigTableSchema<StarRewardDefine>::tableIndex;
constexpr std::int32_t kLanguage = ConfigTableSchema<LanguageDefine>::tableIndex;

Bytes File(const Bytes& body) {
    return ConfigWriter::MakeFile(body);
}

// Starts from a default header, which reads as Ok, and lets the case spoil chosen fields. MakeFile
// supplies the body's checksum unless change sets one, so a case fails for the field it names.
Bytes WithHeader(const Bytes& body, std::function<void(ConfigFileHeader&)> change) {
    ConfigFileHeader h;
    change(h);
    return ConfigWriter::MakeFile(body, h);
}

std::size_t TotalRows(const Config& c) {
    std::size_t n = 0;
    // The lambda is called once per table with the record type as its template argument, which
    // selects the list to count.
    ForEachConfigTable([&]<class R>() { n += c.Rows<R>().size(); });
    return n;
}

// A crafted file and what reading it must give: a header result, a read error, or a Config to check.
struct FileCase {
    // The defaults let a rejected header name just its result; a read error has to pass a result
    // as filler to reach the error argument.
    FileCase(std::string n, std::function<Bytes()> m, ConfigHeaderResult r = ConfigHeaderResult::Ok,
             std::string e = {}, std::function<void(const Config&)> c = {})
        : name(std::move(n)), make(std::move(m)), result(r), error(std::move(e)), check(std::move(c)) {}
    std::string name;
    // A function, so the bytes are built when the test runs and not while the case table is
    // initialised.
    std::function<Bytes()> make;
    // Compared only when error is empty.
    ConfigHeaderResult result = ConfigHeaderResult::Ok;
    std::string error;  // non-empty: the read fails with this message
    // Optional; runs only after an Ok result with a non-null Config.
    std::function<void(const Config&)> check;
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class CraftedFile : public ::testing::TestWithParam<FileCase> {};

// A set error is looked at first and ends the test; otherwise the header result decides between
// expecting a null Config and handing a real one to check.
TEST_P(CraftedFile, ReadsAsExpected) {
    const FileCase& c = GetParam();
    const Bytes bytes = c.make();
    ConfigHeaderResult result = ConfigHeaderResult::Ok;
    if (!c.error.empty()) {
        try {
            Config::Stream2Config(bytes, &result);
            FAIL() << "expected the read to fail with: " << c.error;
        } catch (const ConfigError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
        return;
    }
    const auto config = Config::Stream2Config(bytes, &result);
    EXPECT_EQ(result, c.result);
    if (c.result != ConfigHeaderResult::Ok) {
        EXPECT_EQ(config, nullptr);
        return;
    }
    ASSERT_NE(config, nullptr);
    // An ASSERT inside check leaves just that lambda, so nothing that relies on it may follow
    // here.
    if (c.check) c.check(*config);
}

// Takes 24 bytes: 4 for the row tag, 4 for the length, and two fields of 8 (tag and value).
Bytes WeaponRow(std::int32_t id, std::int32_t type) {
    return TopRow(kWeapons, Cat({IntField(0, id), EnumField(1, type)}));
}

const FileCase kCases[] = {
    {"EmptyBodyIs82BytesAndTwentyEmptyTables", [] { return File({}); }, ConfigHeaderResult::Ok, "",
     [](const Config& c) {
         EXPECT_EQ(TotalRows(c), 0u);
         EXPECT_TRUE(c._WeaponsByID.empty());
         EXPECT_EQ(c.GetWeaponsByID(1), nullptr);
     }},
    {"Version3", [] { return WithHeader({}, [](ConfigFileHeader& h) { h.version = 3; }); },
     ConfigHeaderResult::BadVersion},
    {"Version5WithRowsAndRightChecksum",
     [] { return WithHeader(WeaponRow(1, 5), [](ConfigFileHeader& h) { h.version = 5; }); },
     ConfigHeaderResult::BadVersion},
    {"BadFileTag", [] { return WithHeader({}, [](ConfigFileHeader& h) { h.tag = "TX"; }); },
     ConfigHeaderResult::BadTag},
    {"BadTagWinsOverBadVersion",
     [] {
         // Both fields are wrong and the tag is the one reported, so the tag test has to come
         // before the version test.
         return WithHeader({}, [](ConfigFileHeader& h) {
             h.tag = "T";
             h.version = 9;
         });
     },
     ConfigHeaderResult::BadTag},
    {"BuildIDComparedCaseSensitively",
     [] {
         return WithHeader({}, [](ConfigFileHeader& h) { h.buildID = "D41D8CD98F00B204E9800998ECF8427E"; });
     },
     ConfigHeaderResult::BadBuildID},
    {"ChecksumInUpperCase",
     [] {
         const Bytes body = WeaponRow(1, 5);
         std::string sum = engine::Md5Hex(body.data(), body.size());
         // toupper is undefined for negative char values, hence the cast to unsigned char first.
         for (char& ch : sum) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
         return WithHeader(body, [&](ConfigFileHeader& h) { h.checksum = sum; });
     },
     ConfigHeaderResult::BadChecksum},
    {"ChangedBodyByte",
     [] {
         Bytes f = File(WeaponRow(1, 5));
         // Flipped after MakeFile took the checksum. The last byte belongs to the type value, so
         // the row's lengths still hold and the checksum is what has to refuse it.
         f.back() ^= 0x01;
         return f;
     },
     ConfigHeaderResult::BadChecksum},
    {"InterleavedTablesKeepFileOrder",
     [] {
         // Weapon rows 7, 3 and 5 alternate with two bot rows; each table must collect its own in
         // the order they come, unsorted.
         return File(Cat({WeaponRow(7, 5), TopRow(kBots, Cat({IntField(0, 1), TextField(1, "Ghost")})),
                          WeaponRow(3, 6), TopRow(kBots, IntField(0, 2)), WeaponRow(5, 7)}));
     },
     ConfigHeaderResult::Ok, "",
     [](const Config& c) {
         ASSERT_EQ(c.Weapons.size(), 3u);
         EXPECT_EQ(c.Weapons[0].ID, 7);
         EXPECT_EQ(c.Weapons[1].ID, 3);
         EXPECT_EQ(c.Weapons[2].ID, 5);
         EXPECT_EQ(c.Weapons[2].Type, FPSShooterWeaponType::MP5);
         ASSERT_EQ(c.Bots.size(), 2u);
         EXPECT_EQ(c.Bots[0].RobotName, "Ghost");
         EXPECT_EQ(c.GetWeaponsByID(3), &c.Weapons[1]);
     }},
    {"ZeroLengthRowIsAllDefaultsAndIndexedUnderZero", [] { return File(TopRow(kBots, {})); },
     ConfigHeaderResult::Ok, "",
     [](const Config& c) {
         ASSERT_EQ(c.Bots.size(), 1u);
         EXPECT_EQ(c.Bots[0].ID, 0);
         EXPECT_EQ(c.Bots[0].RobotName, "");
         EXPECT_EQ(c.Bots[0].RobotCountry, CountryType::UN);
         EXPECT_EQ(c.GetBotsByID(0), &c.Bots[0]);
     }},
    {"OmittedFieldsKeepDefaults",
     [] {
         // Field 0 is the ID and field 3 lands in Star3Headshot; the fields between them are never
         // written.
         return File(TopRow(kLevels, Cat({IntField(0, 4), IntField(3, 9)})));
     },
     ConfigHeaderResult::Ok, "",
     [](const Config& c) {
         ASSERT_EQ(c.Levels.size(), 1u);
         EXPECT_EQ(c.Levels[0].Star3Headshot, 9);
         EXPECT_EQ(c.Levels[0].Star1Headshot, 0);
         EXPECT_EQ(c.Levels[0].HealthScale, 0.0f);
     }},
    {"ListTagRepeatedThreeTimes",
     [] {
         // Field 1 comes three times with field 6 in between; each value is appended, giving 3, 5,
         // 10, while 7 goes to Duration.
         return File(TopRow(kStarReward, Cat({IntField(0, 1), IntField(1, 3), IntField(6, 7), IntField(1, 5),
                                              IntField(1, 10)})));
     },
     ConfigHeaderResult::Ok, "",
     [](const Config& c) {
         ASSERT_EQ(c.StarReward.size(), 1u);
         EXPECT_EQ(c.StarReward[0].ItemStars, (ConfigIntList{3, 5, 10}));
         EXPECT_TRUE(c.StarReward[0].FreeItemID.empty());
         EXPECT_EQ(c.StarReward[0].Duration, 7);
     }},
    {"BackslashNStaysTwoCharacters",
     [] {
         // The C++ literal holds a, backslash, n, b: four characters that must not turn into a
         // line break.
         return File(
             TopRow(kLanguage, Cat({IntField(0, 1000), TextField(1, "a\\nb"), TextField(2, "免费")})));
     },
     ConfigHeaderResult::Ok, "",
     [](const Config& c) {
         ASSERT_EQ(c.Language.size(), 1u);
         EXPECT_EQ(c.Language[0].English, "a\\nb");
         EXPECT_EQ(c.Language[0].English.size(), 4u);
         EXPECT_EQ(c.Language[0].CN, "免费");
         EXPECT_EQ(c.Language[0].KR, "");
     }},
    {"ThreeTrailingBytesEndTheBody",
     [] {
         Bytes body = WeaponRow(1, 5);
         // Three bytes cannot hold a 4-byte tag, so the reader stops there without an error.
         body.insert(body.end(), {0x0A, 0x00, 0x07});
         return File(body);
     },
     ConfigHeaderResult::Ok, "", [](const Config& c) { EXPECT_EQ(c.Weapons.size(), 1u); }},
    {"EmptyData", [] { return Bytes{}; }, ConfigHeaderResult::Ok, kOutOfStructBound},
    {"DataEndsInsideTheHeader",
     [] {
         Bytes f = File({});
         // A header with no body is 82 bytes, so 40 cuts it midway.
         f.resize(40);
         return f;
     },
     ConfigHeaderResult::Ok, kOutOfStructBound},
    {"RowLongerThanTheFile",
     [] {
         Bytes body = Int32s({MakeConfigTag(ConfigValueKind::Row, kWeapons), 100});
         Append(body, IntField(0, 1));
         return File(body);
     },
     ConfigHeaderResult::Ok, kOutOfStructBound},
    {"RowCutInsideAValue",
     [] {
         Bytes row = IntField(0, 1);
         // Leaves the 4-byte tag and 2 of the value's 4 bytes.
         row.resize(6);
         return File(TopRow(kWeapons, row));
     },
     ConfigHeaderResult::Ok, kOutOfStructBound},
    {"RowOneByteShortOfItsEndWithARowAfterIt",
     [] {
         // The row says 15 bytes but its two fields need 16: the second value ends one byte past the row,
         // though the file goes on with another row.
         const Bytes fields = Cat({IntField(0, 1), EnumField(1, 5)});
         Bytes body =
             Int32s({MakeConfigTag(ConfigValueKind::Row, kWeapons), static_cast<int>(fields.size()) - 1});
         Append(body, fields);
         return File(Cat({body, WeaponRow(2, 6)}));
     },
     ConfigHeaderResult::Ok, kOutOfStructBound},
    {"TextOneByteShortOfItsRowEnd",
     [] {
         Bytes row = Cat({IntField(0, 1), TextField(1, "Ghost")});
         // The text still claims 5 bytes but the row holds 4; the fifth would have to come from
         // the next row's tag.
         row.pop_back();
         return File(Cat({TopRow(kBots, row), WeaponRow(2, 6)}));
     },
     ConfigHeaderResult::Ok, kOutOfStructBound},
    {"FileOneByteShortOfItsLastRowEnd",
     [] {
         // The checksum is of the cut body, so only the bound can refuse it.
         Bytes body = Cat({WeaponRow(1, 5), WeaponRow(2, 6)});
         body.pop_back();
         return File(body);
     },
     ConfigHeaderResult::Ok, kOutOfStructBound},
    {"FileOneByteShortOfAZeroLengthRowsLength",
     [] {
         // The last row is just a tag and a length of 0, so dropping a byte leaves 3 of the
         // length's 4.
         Bytes body = Cat({WeaponRow(1, 5), TopRow(kBots, {})});
         body.pop_back();
         return File(body);
     },
     ConfigHeaderResult::Ok, kOutOfStructBound},
    {"RowLengthMissingAtTheEnd", [] { return File(Int32s({MakeConfigTag(ConfigValueKind::Row, kWeapons)})); },
     ConfigHeaderResult::Ok, kOutOfStructBound},
    {"NegativeRowLength",
     [] {
         // Tag and length take 8 bytes, so stepping by -8 would land on this row's own tag again;
         // the length has to be refused before it moves the position.
         Bytes body = Int32s({MakeConfigTag(ConfigValueKind::Row, kWeapons), -8});
         Append(body, IntField(0, 1));
         return File(body);
     },
     ConfigHeaderResult::Ok, kOutOfStructBound},
    {"NegativeTextLength",
     [] {
         return File(
             TopRow(kBots, Cat({IntField(0, 1), Int32s({MakeConfigTag(ConfigValueKind::Text, 1), -1})})));
     },
     ConfigHeaderResult::Ok, kOutOfStructBound},
    {"TextRunningPastItsRowButNotPastTheFile",
     [] {
         // The text claims 8 bytes; the row holds only 4 of them, the next row the rest.
         Bytes row = Cat({IntField(0, 1), Int32s({MakeConfigTag(ConfigValueKind::Text, 1), 8}),
                          Bytes{'a', 'b', 'c', 'd'}});
         return File(Cat({TopRow(kBots, row), WeaponRow(1, 5)}));
     },
     ConfigHeaderResult::Ok, kOutOfStructBound},
    {"UnknownTagsSkipTheirValuesByKind",
     [] {
         // A tag is the kind times 65536 plus an index. A known kind with an unknown index is
         // stepped over by that kind's size, an unknown kind by its tag alone; one wrong step
         // would misread the type 6 and unlock type 1 that follow.
         const Bytes row = Cat(
             {IntField(0, 2), IntField(30, 77), TextField(31, "extra column"),
              Int32s({MakeConfigTag(ConfigValueKind::Float32, 1), 0}),  // known index, wrong kind
              Int32s({3 * 65536 + 5}),                                  // unknown kind: no value
              EnumField(1, 6), Int32s({MakeConfigTag(ConfigValueKind::Row, 40), 4, 99}), EnumField(2, 1)});
         // No table has number 25 and a bare Int32 value is no row, so both are passed over before
         // the weapon row.
         return File(Cat({TopRow(25, IntField(0, 5)), Int32s({MakeConfigTag(ConfigValueKind::Int32, 3), 123}),
                          TopRow(kWeapons, row)}));
     },
     ConfigHeaderResult::Ok, "",
     [](const Config& c) {
         ASSERT_EQ(c.Weapons.size(), 1u);
         EXPECT_EQ(c.Weapons[0].ID, 2);
         EXPECT_EQ(c.Weapons[0].Type, FPSShooterWeaponType::M4A1);
         EXPECT_EQ(c.Weapons[0].UnlockType, WeaponUnlockType::Energy);
         EXPECT_EQ(TotalRows(c), 1u);
     }},
    {"TopLevelTagsAtTheEndsOfTheInt32RangeAreUnknownTags",
     [] {
         // Found by fuzzing: telling a row tag from the others must not overflow on the extreme tags.
         return File(Cat({Int32s({std::numeric_limits<std::int32_t>::min()}), WeaponRow(1, 5),
                          Int32s({std::numeric_limits<std::int32_t>::max()})}));
     },
     ConfigHeaderResult::Ok, "",
     [](const Config& c) {
         ASSERT_EQ(c.Weapons.size(), 1u);
         EXPECT_EQ(TotalRows(c), 1u);
     }},
    {"DuplicateIDInOneTable",
     [] {
         // IDs are unique per table, not per file; the next case reuses 4 in another table without
         // error.
         return File(Cat({WeaponRow(4, 5), WeaponRow(4, 6)}));
     },
     ConfigHeaderResult::Ok, "Duplicate ID 4 in table Weapons"},
    {"SameIDInTwoTables",
     [] {
         return File(Cat({WeaponRow(4, 5), TopRow(kBots, IntField(0, 4))}));
     },
     ConfigHeaderResult::Ok, "",
     [](const Config& c) {
         EXPECT_NE(c.GetWeaponsByID(4), nullptr);
         EXPECT_NE(c.GetBotsByID(4), nullptr);
     }},
};

// gtest needs each name to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, CraftedFile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(ConfigFormat, EmptyFileIsExactly82BytesWithTheEmptyDigest) {
    const Bytes f = File({});
    ASSERT_EQ(f.size(), 82u);
    EXPECT_EQ((Bytes{f.begin(), f.begin() + 6}), (Bytes{0x02, 0x00, 0x00, 0x00, 0x54, 0x54}));
    // The checksum fills the last 32 of the 82 header bytes, 50 to 81, as text.
    EXPECT_EQ(std::string(f.begin() + 50, f.end()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Config::GetBuildID(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(ConfigFormat, WriterProducesTheDocumentedRowBytes) {
    KillWeaponTypeConfigDefine row;
    row.ID = 1;
    row.KillType = KillWeaponType::AK47;
    row.EquipType = FPSWeaponEquipState::Equip2MainSlot;
    Bytes body;
    ConfigWriter::PutTableRow(body, row);
    // Numbers are little-endian: tag 0x000A0010 is kind 10, table 16, and length 0x18 is 24, three
    // fields of 8 bytes. The second field, kind 8 and index 1, carries 0x0196, which is 406, for
    // the kill type.
    const Bytes expected{0x10, 0x00, 0x0A, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,
                         0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x96, 0x01,
                         0x00, 0x00, 0x02, 0x00, 0x08, 0x00, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(body, expected);
}

TEST(ConfigFormat, EveryColumnKindRoundTripsThroughWriterAndReader) {
    Config in;
    TowerRewardDefine t;
    t.ID = 3;
    t.Round1Rewards = {GoodsType::Gold, GoodsType::AK47};
    t.Round1Values = {-5, 2147483647};
    t.DebuffList = {BattleBuffType::BanRPGBulletDebuff};
    in.TowerReward.push_back(t);
    PlayerAttributeLevelDefine p;
    p.ID = 1;
    p.PlayerAttributeType4 = {0.05f, -1.5f, 1e-30f};
    in.PlayerAttributeLevel.push_back(p);
    LanguageDefine l;
    l.ID = -1;
    // The length 9 is given because the text starts with a zero byte, where a plain C string would
    // end.
    l.KR = std::string("\0tab\there", 9);
    in.Language.push_back(l);

    const auto out = Config::Stream2Config(ConfigWriter::Write(in));
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->TowerReward.size(), 1u);
    EXPECT_EQ(out->TowerReward[0].Round1Rewards, t.Round1Rewards);
    EXPECT_EQ(out->TowerReward[0].Round1Values, t.Round1Values);
    EXPECT_TRUE(out->TowerReward[0].Round2Rewards.empty());
    EXPECT_EQ(out->TowerReward[0].DebuffList, t.DebuffList);
    // Compared exactly, without a tolerance, so the floats must come through unchanged.
    EXPECT_EQ(out->PlayerAttributeLevel.at(0).PlayerAttributeType4, p.PlayerAttributeType4);
    EXPECT_EQ(out->GetLanguageByID(-1)->KR, l.KR);
}

TEST(ConfigFormat, StreamFormReadsFromTheStartWhereverTheStreamStands) {
    Config in;
    GameConstDefine g;
    g.ID = 1;
    g.KillReward = 10;
    in.GameConst.push_back(g);
    const Bytes f = ConfigWriter::Write(in);
    std::stringstream s(std::string(f.begin(), f.end()));
    // Leaves the read position inside the header, so reading on from there could not work.
    s.seekg(20);
    const auto out = Config::Stream2Config(s);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GameConst.at(0).KillReward, 10);
}

// Large bodies are hashed while they are parsed; the outcome must not depend on the body's size. Each
// body holds kLargeRows weapon rows, a skipped blob that fills it to the exact size, then one last row.
constexpr std::int32_t kLargeRows = 1000;

enum class BodyState { Intact, BadChecksum, BadChecksumDamagedBody, DamagedBody };

// Builds exactly size bytes: 1000 rows of 24 take 24000, the blob header 8 and the last row 24, so
// a size of 262144 gets a fill of 238112, or one more when damaged. The subtraction is unsigned,
// so size must be at least 24032.
Bytes BodyOfSize(std::size_t size, bool damaged) {
    Bytes body;
    for (std::int32_t id = 1; id <= kLargeRows; ++id) Append(body, WeaponRow(id, 5));
    Bytes last = WeaponRow(kLargeRows + 1, 6);
    // A damaged body ends one byte before its last row does.
    if (damaged) last.pop_back();
    const std::size_t blobHeader = 8;
    const std::size_t fill = size - body.size() - last.size() - blobHeader;
    // A text tag at the top level is no row, so the reader skips it by its length, and the last
    // row is found only if that skip is exact.
    Append(body, Int32s({MakeConfigTag(ConfigValueKind::Text, 1), static_cast<std::int32_t>(fill)}));
    body.insert(body.end(), fill, 0x5A);
    Append(body, last);
    return body;
}

struct LargeBodyCase {
    std::size_t size;
    BodyState state;
};

// Indexed by the enum's value, so the names must stay in BodyState's order, one for each.
const char* StateName(BodyState state) {
    static const char* const kNames[] = {"Intact", "BadChecksum", "BadChecksumDamagedBody", "DamagedBody"};
    return kNames[static_cast<int>(state)];
}

void PrintTo(const LargeBodyCase& c, std::ostream* os) {
    *os << c.size << " bytes, " << StateName(c.state);
}

class LargeBody : public ::testing::TestWithParam<LargeBodyCase> {};

// With both faults present the expected outcome is a null Config and BadChecksum, not an
// exception; the body's own error may come out only when the checksum matches.
TEST_P(LargeBody, ReportsTheChecksumFirstThenTheBody) {
    const LargeBodyCase& c = GetParam();
    const bool damaged = c.state == BodyState::DamagedBody || c.state == BodyState::BadChecksumDamagedBody;
    const Bytes body = BodyOfSize(c.size, damaged);
    ASSERT_EQ(body.size(), c.size);
    ConfigFileHeader header;
    if (c.state == BodyState::BadChecksum || c.state == BodyState::BadChecksumDamagedBody)
        header.checksum = std::string(32, '0');
    const Bytes file = ConfigWriter::MakeFile(body, header);

    ConfigHeaderResult result = ConfigHeaderResult::Ok;
    switch (c.state) {
        case BodyState::Intact: {
            const auto config = Config::Stream2Config(file, &result);
            EXPECT_EQ(result, ConfigHeaderResult::Ok);
            ASSERT_NE(config, nullptr);
            EXPECT_EQ(config->Weapons.size(), static_cast<std::size_t>(kLargeRows + 1));
            EXPECT_EQ(config->Weapons.back().Type, FPSShooterWeaponType::M4A1);
            break;
        }
        case BodyState::BadChecksum:
        case BodyState::BadChecksumDamagedBody:
            EXPECT_EQ(Config::Stream2Config(file, &result), nullptr);
            EXPECT_EQ(result, ConfigHeaderResult::BadChecksum);
            break;
        case BodyState::DamagedBody:
            try {
                Config::Stream2Config(file, &result);
                FAIL() << "expected the body to fail with: " << kOutOfStructBound;
            } catch (const ConfigError& e) {
                EXPECT_STREQ(e.what(), kOutOfStructBound);
            }
            break;
    }
}

std::vector<LargeBodyCase> LargeBodyCases() {
    std::vector<LargeBodyCase> cases;
    // Three sizes, one byte under 256 KiB, exactly that and 1 MiB, each with all four states, make
    // 12 cases.
    for (std::size_t size : {std::size_t{256 * 1024 - 1}, std::size_t{256 * 1024}, std::size_t{1024 * 1024}})
        for (BodyState state : {BodyState::Intact, BodyState::BadChecksum, BodyState::BadChecksumDamagedBody,
                                BodyState::DamagedBody})
            cases.push_back({size, state});
    return cases;
}

std::string LargeBodyName(const ::testing::TestParamInfo<LargeBodyCase>& info) {
    return "Body" + std::to_string(info.param.size) + "_" + StateName(info.param.state);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeBody, ::testing::ValuesIn(LargeBodyCases()), LargeBodyName);

TEST(ConfigFormat, ClearEmptiesListsAndIndexes) {
    const auto c = Config::Stream2Config(File(Cat({WeaponRow(1, 5), TopRow(kBots, IntField(0, 2))})));
    ASSERT_NE(c, nullptr);
    c->Clear();
    EXPECT_EQ(TotalRows(*c), 0u);
    // Left in place, an index could still lead a lookup to a row that is gone.
    EXPECT_TRUE(c->_WeaponsByID.empty());
    EXPECT_TRUE(c->_BotsByID.empty());
}

}  // namespace
