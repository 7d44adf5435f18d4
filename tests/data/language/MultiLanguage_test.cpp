/*
 * Checks how a text ID becomes the string shown: the device language picks a column and a country,
 * the row's cell is read from that column, and parameters replace the placeholders. The fixture
 * gives MultiLanguage a small table through a static setter, and With then sets the device
 * language and runs Init on the one shared instance. That order matters, because a later change of
 * device language has no effect until Init runs again. The second half drives the same lookup
 * through a label component, which writes its text when its object becomes active.
 */
#include "data/language/MultiLanguage.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/language/MultiLanguageItem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/system/SystemInfo.h"
#include "engine/ui/Graphic.h"
#include "tests/support/PrintCase.h"

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

using engine::SystemLanguage;

// The three rows have separate uses: 10 differs from column to column, 11 carries placeholders,
// and 0 shows that zero is an ordinary ID. The tables are built anew for each test, so one that
// removes them does not disturb the next.
class MultiLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto tables = std::make_shared<Config>();
        LanguageDefine hello;
        hello.ID = 10;
        hello.English = "Hello";
        hello.CN = "你好";
        hello.Portuguese = "Olá";
        hello.RO = "Salut";
        hello.IN = "Namaste";
        hello.Arabic = "";  // left empty on purpose
        tables->Language.push_back(hello);
        LanguageDefine kills;
        kills.ID = 11;
        kills.English = "Kill {0} of {1}, then {0} more";
        kills.FR = "Tuez {0} sur {1}";
        tables->Language.push_back(kills);
        LanguageDefine zero;
        zero.ID = 0;
        zero.English = "row zero";
        tables->Language.push_back(zero);
        // Comes after the last row is added, so the index covers all of them.
        tables->BuildIndexes();
        MultiLanguage::SetTables(tables);
    }

    // The language is read when the instance is first made in a run.
    MultiLanguage& With(SystemLanguage language) {
        // The language has to be set before Init, which reads it. The returned reference is the
        // same object each time, so a second call to With also changes what references from an
        // earlier call give.
        engine::SystemInfo::SetSystemLanguage(language);
        MultiLanguage::Instance().Init();
        return MultiLanguage::Instance();
    }

    // Each test has its own run, and with it an instance that has not read a language yet.
    // LanguageIsChosenOncePerRun depends on that.
    engine::Runtime rt;
};

struct ColumnCase {
    SystemLanguage language;
    const char* text;  // of row 10
    CountryType country;
};

// Takes the tables from one base and the case from the other, so each case starts with fresh
// tables.
class LanguageColumnTest : public MultiLanguageTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(LanguageColumnTest, ColumnAndCountryFollowTheDeviceLanguage) {
    const ColumnCase& c = GetParam();
    MultiLanguage& ml = With(c.language);
    EXPECT_EQ(ml.GetWord(10), c.text) << engine::SystemLanguageName(c.language);
    EXPECT_EQ(ml.GetCountryType(), c.country) << engine::SystemLanguageName(c.language);
}

// Languages without a column of their own, such as Polish, fall back to English and UN. Romanian
// has a column but still gives UN, so column and country are chosen separately. The French cell of
// row 10 was never filled, and its empty result shows that the fallback depends on the language
// and not on an empty cell.
INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageColumnTest,
    ::testing::Values(ColumnCase{SystemLanguage::English, "Hello", CountryType::US},
                      ColumnCase{SystemLanguage::Polish, "Hello", CountryType::UN},
                      ColumnCase{SystemLanguage::Unknown, "Hello", CountryType::UN},
                      ColumnCase{SystemLanguage::Hindi, "Hello",
                                 CountryType::UN},  // the IN column is never read
                      ColumnCase{SystemLanguage::Portuguese, "Olá", CountryType::BR},
                      ColumnCase{SystemLanguage::Romanian, "Salut", CountryType::UN},
                      ColumnCase{SystemLanguage::ChineseTraditional, "你好", CountryType::CN},
                      ColumnCase{SystemLanguage::ChineseSimplified, "你好", CountryType::CN},
                      ColumnCase{SystemLanguage::Chinese, "你好", CountryType::CN},
                      ColumnCase{SystemLanguage::Arabic, "", CountryType::AE},  // an empty cell stays empty
                      ColumnCase{SystemLanguage::French, "", CountryType::FR}));

// These lookups are static and need neither tables nor an instance, so no fixture is used. Dutch
// stands for the languages that fall back.
TEST(LanguageTables, EveryColumnAndCountry) {
    const std::tuple<SystemLanguage, LanguageColumn, CountryType> table[] = {
        {SystemLanguage::Arabic, LanguageColumn::Arabic, CountryType::AE},
        {SystemLanguage::French, LanguageColumn::FR, CountryType::FR},
        {SystemLanguage::German, LanguageColumn::DE, CountryType::DE},
        {SystemLanguage::Indonesian, LanguageColumn::Indonesian, CountryType::ID},
        {SystemLanguage::Italian, LanguageColumn::IT, CountryType::IT},
        {SystemLanguage::Japanese, LanguageColumn::JP, CountryType::JP},
        {SystemLanguage::Korean, LanguageColumn::KR, CountryType::KR},
        {SystemLanguage::Russian, LanguageColumn::Russian, CountryType::RU},
        {SystemLanguage::Spanish, LanguageColumn::Spanish, CountryType::ES},
        {SystemLanguage::Thai, LanguageColumn::TH, CountryType::TH},
        {SystemLanguage::Turkish, LanguageColumn::Turkish, CountryType::TR},
        {SystemLanguage::Ukrainian, LanguageColumn::UA, CountryType::UA},
        {SystemLanguage::Vietnamese, LanguageColumn::Vietnamese, CountryType::VN},
        {SystemLanguage::Dutch, LanguageColumn::English, CountryType::UN},
    };
    for (auto [language, column, country] : table) {
        EXPECT_EQ(MultiLanguage::ColumnFor(language), column) << engine::SystemLanguageName(language);
        EXPECT_EQ(MultiLanguage::CountryFor(language), country) << engine::SystemLanguageName(language);
    }
    // Only two cells are filled, so reading a wrong column would give an empty string or the other
    // text.
    LanguageDefine row;
    row.KR = "kr";
    row.UA = "ua";
    EXPECT_EQ(MultiLanguage::Cell(row, LanguageColumn::KR), "kr");
    EXPECT_EQ(MultiLanguage::Cell(row, LanguageColumn::UA), "ua");
    EXPECT_STREQ(MultiLanguage::ColumnName(LanguageColumn::Vietnamese), "Vietnamese");
}

TEST_F(MultiLanguageTest, ParametersReplaceEveryPlaceholder) {
    MultiLanguage& ml = With(SystemLanguage::English);
    // One parameter fills both places of {0} and leaves {1} in the text.
    EXPECT_EQ(ml.GetWord(11, 7), "Kill 7 of {1}, then 7 more");
    EXPECT_EQ(ml.GetWord(11, -12), "Kill -12 of {1}, then -12 more");
    EXPECT_EQ(ml.GetWord(11, std::string("three")), "Kill three of {1}, then three more");
    EXPECT_EQ(ml.GetWord(11, "a", "b"), "Kill a of b, then a more");
    // The second replacement runs over the result of the first.
    EXPECT_EQ(ml.GetWord(11, "{1}", "x"), "Kill x of x, then x more");
    // A missing parameter removes its placeholder.
    EXPECT_EQ(ml.GetWord(11, std::nullopt, "b"), "Kill  of b, then  more");
    // Only "{0}" and "{1}", as plain text.
    EXPECT_EQ(MultiLanguage::ReplaceAll("{0:00} {{0}} {0}", "{0}", "z"), "{0:00} {z} z");

    // Before this, "{1}" as the first parameter turned the text into "Kill {1} of {1}, then {1}
    // more", so the second one landed in three places. In the ReplaceAll case, "{0:00}" does not
    // contain "{0}" and stays, while "{{0}}" contains it and keeps its outer braces.
    MultiLanguage& fr = With(SystemLanguage::French);
    EXPECT_EQ(fr.GetWord(11, "3", "9"), "Tuez 3 sur 9");
}

TEST_F(MultiLanguageTest, MissingRowsGiveError) {
    // A column other than English is chosen, so an empty cell can be told apart from a fallback to
    // English.
    MultiLanguage& ml = With(SystemLanguage::Portuguese);
    EXPECT_EQ(ml.GetWord(999), "Error");
    EXPECT_EQ(ml.GetWord(999, 5), "Error");
    EXPECT_EQ(ml.GetWord(999, "a", "b"), "Error");
    EXPECT_EQ(ml.GetLangData(nullptr), "Error");
    // Row 0 is a row like any other; its Portuguese cell is empty, and no other column stands in.
    EXPECT_EQ(ml.GetWord(0), "");
    EXPECT_EQ(With(SystemLanguage::English).GetWord(0), "row zero");

    // Without tables even the known row 10 gives the error text. This comes last because no row
    // can be found afterwards.
    MultiLanguage::SetTables(nullptr);
    EXPECT_EQ(ml.GetWord(10), "Error");
}

TEST_F(MultiLanguageTest, LanguageIsChosenOncePerRun) {
    engine::SystemInfo::SetSystemLanguage(SystemLanguage::Romanian);
    MultiLanguage& first = MultiLanguage::Instance();
    // The instance has already read Romanian, so this change stays unnoticed until Init is called
    // below.
    engine::SystemInfo::SetSystemLanguage(SystemLanguage::Portuguese);
    EXPECT_EQ(&MultiLanguage::Instance(), &first);
    EXPECT_EQ(MultiLanguage::Instance().GetWord(10), "Salut");
    MultiLanguage::Instance().Init();
    EXPECT_EQ(MultiLanguage::Instance().GetWord(10), "Olá");

    EXPECT_EQ(&MultiLanguage::Config(), &MultiLanguage::Config());
}

// Apart from BATTLE, the IDs checked are ends of the ranges that
// EveryTextTheCodeNamesHasAnEnglishText walks, for example 1000 and 1017. If a block grows or
// moves, those ranges have to follow.
TEST(MultiLanguageIDs, NamedIdsRunInBlocks) {
    const MultiLanguageID ids;
    EXPECT_EQ(ids.Free, 1000);
    EXPECT_EQ(ids.ADRewards, 1017);
    EXPECT_EQ(ids.SameName, 1021);
    EXPECT_EQ(ids.Get, 1044);
    EXPECT_EQ(ids.Grenade, 1062);
    EXPECT_EQ(ids.Target, 1072);
    EXPECT_EQ(ids.DailyReward, 1089);
    EXPECT_EQ(ids.Count, 1102);
    EXPECT_EQ(ids.BATTLE, 1136);
    EXPECT_EQ(ids.BloodVolume, 1140);
    EXPECT_EQ(ids.Setting, 1164);
    EXPECT_EQ(ids.MusicDesc, 1183);
    EXPECT_EQ(ids.GetByFree, 1242);
    EXPECT_EQ(ids.GetByAd, 1243);
}

}  // namespace

namespace {

class MultiLanguageItemTest : public MultiLanguageTest {
protected:
    // A label with a text widget, inactive until the test has set the ID.
    std::pair<engine::Text*, MultiLanguageItem*> Label(std::int32_t id, const std::string& initial) {
        // The object is made inactive before the item is added. On an active one the item could
        // write its text before the ID is assigned.
        auto* obj = engine::SceneObject::Create("Label");
        obj->SetActive(false);
        auto* text = obj->AddComponent<engine::Text>();
        text->set_text(initial);
        auto* item = obj->AddComponent<MultiLanguageItem>();
        item->ID = id;
        return {text, item};
    }
};

TEST_F(MultiLanguageItemTest, SetsItsTextEachTimeItIsShown) {
    With(SystemLanguage::English);
    auto [text, item] = Label(10, "before");
    // Adding the item and setting its ID changes nothing while the object is hidden.
    EXPECT_EQ(text->text(), "before");
    item->gameObject()->SetActive(true);
    EXPECT_EQ(text->text(), "Hello");

    // Hidden and shown again, it reads the table again.
    text->set_text("changed");
    // The language changes while the label is hidden, so the text seen after showing it can only
    // come from a new lookup.
    item->gameObject()->SetActive(false);
    With(SystemLanguage::Portuguese);
    item->gameObject()->SetActive(true);
    EXPECT_EQ(text->text(), "Olá");
}

TEST_F(MultiLanguageItemTest, NegativeIdsLeaveTheTextAndMissingRowsShowError) {
    With(SystemLanguage::English);
    // Only a negative ID means leave the text alone. Zero is looked up like any other ID, and an
    // unknown one overwrites the text with the error.
    const std::pair<std::int32_t, const char*> cases[] = {{-1, "keep"}, {999, "Error"}, {0, "row zero"}};
    for (auto [id, expected] : cases) {
        auto [text, item] = Label(id, "keep");
        item->gameObject()->SetActive(true);
        EXPECT_EQ(text->text(), expected) << "ID " << id;
    }
}

}  // namespace
