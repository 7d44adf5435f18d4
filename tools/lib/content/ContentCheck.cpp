/*
 * Loads the JSON data assets and compares them with the configuration tables and with one another;
 * a broken rule becomes a violation, a reference to absent content a pending entry. RunFrom turns
 * a path into a Config and hands it to Run, which switches the content root, registers the
 * component types and runs a Checker. The Checker fills its Loaded members first, and an asset
 * that fails to load stays null, which skips the checks on it. Walking the levels and arena maps
 * also gathers bot models, template links and obstacle uses, which the later pool, link and
 * template checks consume.
 */
#include "tools/lib/content/ContentCheck.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "bots/BotTypes.h"
#include "bots/framework/vHealthController.h"
#include "bots/level/ObstacleBomb.h"
#include "bots/level/ObstacleDoor.h"
#include "bots/level/ObstacleHandle.h"
#include "bots/level/ObstacleTraps.h"
#include "bots/level/TriggerAction.h"
#include "bots/level/TriggerDropWeapon.h"
#include "core/text/StrExt.h"
#include "data/assets/AssetLink.h"
#include "data/assets/DataAssets.h"
#include "data/language/MultiLanguage.h"
#include "data/level/LevelSingleData.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ContentError.h"
#include "player/PlayerContent.h"
// Obstacle and bot templates carry colliders, rigid bodies and agents.
#include "engine/scene/PhysicsComponents.h"
#include "tools/lib/tables/ConfigTableSource.h"
#include "ui/hud/HudTypes.h"
#include "ui/menu/MenuTypes.h"

namespace {

using Json = engine::reflect::Json;

// Takes 64 bits so that the 32-bit table fields and enum values widen without loss. Counts of type
// size_t are cast at the call, which keeps the change of sign visible there.
std::string Str(std::int64_t v) {
    return std::to_string(v);
}

// Falls back to the number when the value has no name, so a message about a bad enum value in a
// data file still shows what was read.
template <class E>
std::string Name(E value) {
    if (const char* n = engine::reflect::EnumName(value)) return n;
    return Str(static_cast<std::int64_t>(value));
}

// Spawn areas (the player's and each spawn record's) are masks of area bits: the battle draws one of the
// areas whose bit is set, a mask of 0 or less draws any of the thirty, and a drawn area the level lacks falls
// back to its last area. Empty when the mask selects only areas of the level.
std::string AreaMaskProblem(AISpecialAreaType field, const std::set<AISpecialAreaType>& areas) {
    // The field's type names single areas but its value is a set of bits, so it is read as a
    // signed number. A mask with bit 31 set becomes negative and is caught by the first test,
    // before the bits are looked at.
    const auto mask = static_cast<std::int32_t>(field);
    if (mask <= 0)
        return "area mask " + Str(mask) + " selects no area (a spawn would draw any of the thirty)";
    // Shifts the bits of the thirty areas out; whatever is left belongs to no area. For example
    // 0x40000001 shifted by 30 leaves 1 and is reported, while 0x3FFFFFFF leaves 0 and passes on
    // to the loop.
    if ((static_cast<std::uint32_t>(mask) >> kAISpecialAreaCount) != 0)
        return "area mask " + Str(mask) + " has bits above the thirty areas";
    // Stops at the first selected area that the level lacks, so one mask gives one message. A mask
    // of 5 (bits 0 and 2) on a level that has area 0 but not area 2 is reported for area 2; a
    // further missing area shows up once that one is corrected.
    for (std::int32_t a = 0; a < kAISpecialAreaCount; ++a) {
        const auto area = static_cast<AISpecialAreaType>(a);
        if (LevelSingleData::IsSelectAreaType(area, mask) && !areas.count(area))
            return "area mask " + Str(mask) + " selects " + Name(area) +
                   ", which is not among the level's areas";
    }
    // An empty string means no problem; the callers test for it and put their own words in front
    // of a message that is not empty.
    return {};
}

// The asset files as loaded for the check, each with the file it came from.
template <class T>
struct Loaded {
    // Null until the file has been read to its end, so a check that finds a pointer here has a
    // complete asset. The file name is set even when loading fails, because other checks print it.
    std::shared_ptr<T> asset;
    std::string file;
};

// One instance serves one run. The checks add to shared members and Run moves the report out at
// the end, so a second Run on the same object would start from the leftovers of the first.
class Checker {
public:
    Checker(const std::string& root, const Config& tables, const std::string& tablesFile, bool fromSources)
        : root_(root), t_(tables), tablesFile_(tablesFile), fromSources_(fromSources) {}

    // The order matters in two places. LoadAssets has to come first, since nearly all checks read
    // its results. CheckLevels and CheckArena have to precede CheckPreCreated, CheckLinks and
    // CheckLevelTemplates: run earlier, those three would see an incomplete set of models, links
    // and obstacles and would pass faults in silence.
    ContentReport Run() {
        LoadAssets();
        CheckTables();
        CheckTexts();
        CheckTaskTexts();
        CheckWeapons();
        CheckLevels();
        CheckArena();
        CheckPlayerInfo();
        CheckPreCreated();
        CheckScenesAndProps();
        CheckLinks();
        CheckLevelTemplates();
        // The report is a member, so returning it plainly would copy it. The move leaves report_
        // without its contents, which is fine because nothing reads it afterwards.
        return std::move(report_);
    }

private:
    // --- reporting --------------------------------------------------------------------------------------

    void Violation(std::string file, std::string entry, std::string message) {
        // Recording a violation does not stop the run. Most checks go on to the next rule, and
        // those that return or continue do so because the following tests would have nothing sound
        // to work on.
        report_.violations.push_back({std::move(file), std::move(entry), std::move(message)});
    }
    // Points the reader at the place where the row was read from. For the table Task that is the
    // file Task.tsv inside the folder when sources are checked, and "config.bin (table Task)" when
    // the packed file is.
    std::string TableFile(std::string_view table) const {
        if (fromSources_)
            return (std::filesystem::path(tablesFile_) / (std::string(table) + ".tsv")).string();
        return tablesFile_ + " (table " + std::string(table) + ")";
    }
    void TableViolation(std::string_view table, std::string entry, std::string message) {
        Violation(TableFile(table), std::move(entry), std::move(message));
    }

    // --- loading ------------------------------------------------------------------------------------------

    template <class T>
    void Load(const std::string& name, Loaded<T>& out) {
        const std::string path = std::string(DataAssets::kFolder) + name;
        // When the lookup finds no file, the path itself is kept as the name, so the violation
        // below has something to print.
        out.file = engine::Content::FilePath(path, ".json").value_or(path);
        // Binary mode hands the bytes over unchanged; text mode would translate line ends on some
        // platforms.
        std::ifstream in(out.file, std::ios::binary);
        if (!in) {
            Violation(out.file, name, "the data asset is missing");
            return;
        }
        // The extra parentheses around the first iterator are needed: without them the line would
        // be parsed as the declaration of a function named text.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The asset is read into a local pointer and handed over only after ReadJsonText has
        // returned. An exception on the way leaves out.asset null, so no check works on a
        // half-filled asset.
        auto asset = std::make_shared<T>();
        try {
            engine::reflect::ReadContext context(out.file, name);
            engine::reflect::ReadJsonText(text, *asset, context);
            out.asset = std::move(asset);
        } catch (const engine::reflect::ContentError& e) {
            // A ContentError carries the field it arose at, which makes a more exact entry than
            // the asset name; the name stands in when the field is empty. The plain exception
            // handler below has no field to offer.
            Violation(out.file, e.field().empty() ? name : e.field(), e.detail());
        } catch (const std::exception& e) {
            Violation(out.file, name, e.what());
        }
    }

    void LoadAssets() {
        // While this scope lives, the asset links met during reading are collected in links_,
        // which CheckLinks goes through later. It must therefore be created before the first Load.
        AssetLinkCollector::Scope scope(links_);
        Load("PreCreatedInfo", pre_);
        Load("WeaponInfo", weapons_);
        Load("PlayerInfo", player_);
        Load("PropInfo", props_);
        Load("SceneInfo", scenes_);
        Load("LevelInfo", levels_);
        Load("LevelInfoCtrlGroup", ctrlLevels_);
        Load("LevelInfoPVPModeData", pvp_);
    }

    // --- tables -------------------------------------------------------------------------------------------

    std::int32_t LevelsNeeded() const {
        // Finds the highest ID that the Levels table must offer. Missions and tower floors draw on
        // the same IDs, and both the declared maximum and the real list length count, for the main
        // and the control group. With levelMax 40, 42 items and 30 floors the result is 42. It
        // stays 0 when neither asset loaded, and CheckTables then asks for no rows.
        std::int32_t n = 0;
        for (const auto* l : {levels_.asset.get(), ctrlLevels_.asset.get()})
            if (l)
                n = std::max({n, l->levelMax, l->SkyscraperLevelMax,
                              static_cast<std::int32_t>(l->items.size()),
                              static_cast<std::int32_t>(l->floorItems.size())});
        return n;
    }

    // Tests first what the tables must keep among themselves and then, where the weapon or prop
    // asset loaded, that the goods and prop rows have an item there. No rule ends the function
    // early, so one run shows the faults of all the tables together.
    void CheckTables() {
        if (t_.GameConst.empty())
            TableViolation("GameConst", "row 0", "the table needs one row; the first row is used");

        for (std::int32_t n = 1; n <= LevelsNeeded(); ++n)
            if (!t_.GetLevelsByID(n, nullptr))
                TableViolation("Levels", "ID " + Str(n), "no row for mission level or tower floor " + Str(n));

        // An arena match is five against five: nine bots drawn without repetition, told apart by name.
        constexpr std::size_t kMatchBots = 2 * 5 - 1;
        if (t_.Bots.size() < kMatchBots)
            TableViolation("Bots", "rows",
                           "an arena match needs " + Str(static_cast<std::int64_t>(kMatchBots)) +
                               " rows with distinct robot names; the table has " +
                               Str(static_cast<std::int64_t>(t_.Bots.size())));
        // The size test above counts rows, not names, so repeated names need their own pass. The
        // first row with a name is accepted and each later one with the same name is reported.
        std::set<std::string> robotNames;
        for (const auto& r : t_.Bots)
            if (!robotNames.insert(r.RobotName).second)
                TableViolation("Bots", "ID " + Str(r.ID),
                               "the robot name \"" + r.RobotName + "\" is taken by an earlier row");

        // Compares each ID with its 1-based position. A gap is therefore reported for all rows
        // after it: IDs 1, 2, 4, 5 give messages for rows 3 and 4, and closing the gap clears
        // both.
        for (std::size_t i = 0; i < t_.StarReward.size(); ++i) {
            const auto& r = t_.StarReward[i];
            if (r.ID != static_cast<std::int32_t>(i) + 1)
                TableViolation(
                    "StarReward", "row " + Str(static_cast<std::int64_t>(i) + 1) + " (ID " + Str(r.ID) + ")",
                    "IDs must run 1..N in table order; expected ID " + Str(static_cast<std::int64_t>(i) + 1));
            // The length of ADItemID is the yardstick for the other four lists. One message covers
            // the row whichever list is the odd one out, so ADItemID itself may be the one to
            // correct.
            const std::size_t n = r.ADItemID.size();
            if (r.ItemStars.size() != n || r.FreeItemID.size() != n || r.FreeItemCount.size() != n ||
                r.ADItemCount.size() != n)
                TableViolation(
                    "StarReward", "ID " + Str(r.ID),
                    "ItemStars, FreeItemID, FreeItemCount, ADItemID and ADItemCount must be parallel lists");
            // An ID that occurs in both lists, or twice in one, is looked up and reported each
            // time it occurs.
            for (const auto* ids : {&r.FreeItemID, &r.ADItemID})
                for (std::int32_t id : *ids)
                    if (!t_.GetStarRewardItemByID(id, nullptr))
                        TableViolation("StarReward", "ID " + Str(r.ID),
                                       "reward bundle " + Str(id) + " has no StarRewardItem row");
        }

        for (std::size_t i = 0; i < t_.MilitaryRank.size(); ++i) {
            const auto& r = t_.MilitaryRank[i];
            const std::int64_t pos = static_cast<std::int64_t>(i);
            if (r.ID != pos + 1)
                TableViolation("MilitaryRank", "row " + Str(pos + 1) + " (ID " + Str(r.ID) + ")",
                               "the row at position k must have ID k + 1; expected ID " + Str(pos + 1));
            // The first rank has no predecessor, so it is held to 0 instead. For the others equal
            // totals are accepted and only a drop counts: 0, 100, 100, 90 gives one message, for
            // the fourth row.
            if (i == 0 && r.ExpTotal != 0)
                TableViolation("MilitaryRank", "ID " + Str(r.ID), "ExpTotal must start at 0");
            if (i > 0 && r.ExpTotal < t_.MilitaryRank[i - 1].ExpTotal)
                TableViolation("MilitaryRank", "ID " + Str(r.ID),
                               "ExpTotal must not fall below the previous rank's");
            if (r.RewardTyps.size() != r.RewardValues.size())
                TableViolation("MilitaryRank", "ID " + Str(r.ID),
                               "RewardTyps and RewardValues must be parallel lists");
        }

        // Holds, for each Time, the ID of the last row seen, so rows of different Time may be
        // mixed in the table. Time 1 ID 1, Time 2 ID 5, Time 1 ID 3 passes; a following Time 1 ID
        // 2 is reported as coming after ID 3. An equal ID is reported as well.
        std::map<std::int32_t, std::int32_t> lastTaskId;
        for (const auto& r : t_.Task) {
            auto it = lastTaskId.find(r.Time);
            if (it != lastTaskId.end() && r.ID <= it->second)
                TableViolation("Task", "ID " + Str(r.ID),
                               "rows of Time " + Str(r.Time) + " must be in ascending ID order (after ID " +
                                   Str(it->second) + ")");
            // Stored even when the row was out of order, so the next row is measured against its
            // direct predecessor. IDs 5, 2, 3 of one Time give a single message, for ID 2.
            lastTaskId[r.Time] = r.ID;
            // CheckTaskTexts puts the name of these goods into the sentence of both task types,
            // and likewise the attribute name into that of TalentRechLevel. Without the field
            // there would be no name to show.
            if ((r.Type == TaskType::UseProp || r.Type == TaskType::UseGold) &&
                r.AdditionalGoodsType == GoodsType::None)
                TableViolation("Task", "ID " + Str(r.ID),
                               "a " + Name(r.Type) + " task needs AdditionalGoodsType");
            if (r.Type == TaskType::TalentRechLevel && r.AttributeType == PlayerAttributeType::None)
                TableViolation("Task", "ID " + Str(r.ID), "a TalentRechLevel task needs AttributeType");
        }

        for (const auto& r : t_.FunctionUnlock)
            if (r.ID != static_cast<std::int32_t>(r.NormalType))
                TableViolation("FunctionUnlock", "ID " + Str(r.ID),
                               "the ID must equal its NormalType (" + Name(r.NormalType) + ")");

        // GoodsName finds a row by using the number of a GoodsType as the ID, which works while
        // the two agree. What is compared here is the ID with the row's position: the third row
        // must have ID 3.
        for (std::size_t i = 0; i < t_.GoodsConfig.size(); ++i)
            if (t_.GoodsConfig[i].ID != static_cast<std::int32_t>(i) + 1)
                TableViolation("GoodsConfig",
                               "row " + Str(static_cast<std::int64_t>(i) + 1) + " (ID " +
                                   Str(t_.GoodsConfig[i].ID) + ")",
                               "the ID must be the GoodsType and equal the 1-based row position");

        // The level rows are shared by all attributes, so the largest MaxLevel decides how many
        // are needed. Limits of 10, 20 and 15 ask for the levels 1 to 20; an empty attribute table
        // asks for none.
        std::int32_t maxAttributeLevel = 0;
        for (const auto& r : t_.PlayerAttribute) {
            if (r.ID != static_cast<std::int32_t>(r.Type) || r.ID < 1 || r.ID > 4)
                TableViolation("PlayerAttribute", "ID " + Str(r.ID), "the ID must equal its Type, 1..4");
            maxAttributeLevel = std::max(maxAttributeLevel, r.MaxLevel);
        }
        for (std::int32_t level = 1; level <= maxAttributeLevel; ++level)
            if (!t_.GetPlayerAttributeLevelByID(level, nullptr))
                TableViolation("PlayerAttributeLevel", "ID " + Str(level),
                               "no row for attribute level " + Str(level));

        // Without a GameConst row the limit is 0, and then all TowerReward rows are reported as
        // out of range too. Those messages go away once the missing row is added.
        const std::int32_t towerMax = t_.GameConst.empty() ? 0 : t_.GameConst.front().TowerMaxLevel;
        for (const auto& r : t_.TowerReward)
            if (r.ID < 1 || r.ID > towerMax)
                TableViolation("TowerReward", "ID " + Str(r.ID),
                               "the ID must be a floor 1..TowerMaxLevel (" + Str(towerMax) + ")");
        // Only the main group is compared here. The control group is tied to it elsewhere:
        // CheckLevelInfo holds each SkyscraperLevelMax to its own number of floors, and
        // CheckLevels holds the two numbers of floors together.
        if (levels_.asset && towerMax < levels_.asset->SkyscraperLevelMax)
            TableViolation("GameConst", "TowerMaxLevel",
                           "TowerMaxLevel " + Str(towerMax) + " is below the tower's top floor " +
                               Str(levels_.asset->SkyscraperLevelMax));

        // Runs only when the weapon asset loaded; otherwise each weapon row would be reported on
        // top of the load failure. The type of the argument chooses between the gun and the melee
        // lookup, so WeaponType and ZombieType must not be swapped.
        if (const auto* w = weapons_.asset.get()) {
            for (const auto& r : t_.GoodsConfig) {
                if (r.Type == GoodsClassType::Weapon && !w->GetWeaponData(r.WeaponType))
                    TableViolation("GoodsConfig", "ID " + Str(r.ID),
                                   "gun " + Name(r.WeaponType) + " has no item in " + weapons_.file);
                if (r.Type == GoodsClassType::Zombie && !w->GetWeaponData(r.ZombieType))
                    TableViolation("GoodsConfig", "ID " + Str(r.ID),
                                   "melee weapon " + Name(r.ZombieType) + " has no item in " + weapons_.file);
            }
        }
        // Two tables refer to props: GoodsConfig for the rows of class Prop, and Props for each of
        // its rows.
        if (const auto* p = props_.asset.get()) {
            for (const auto& r : t_.GoodsConfig)
                if (r.Type == GoodsClassType::Prop && !p->GetPropData(r.PropType))
                    TableViolation("GoodsConfig", "ID " + Str(r.ID),
                                   "prop " + Name(r.PropType) + " has no item in " + props_.file);
            for (const auto& r : t_.Props)
                if (!p->GetPropData(r.Type))
                    TableViolation("Props", "ID " + Str(r.ID),
                                   "prop " + Name(r.Type) + " has no item in " + props_.file);
        }
    }

    // --- texts ------------------------------------------------------------------------------------------

    void NeedText(std::int32_t id, const std::string& file, const std::string& entry) {
        // The fault is recorded at the place that uses the text, not at the Language table,
        // because the cure may be either to add the row or to correct the ID there.
        if (!t_.GetLanguageByID(id, nullptr))
            Violation(file, entry, "text ID " + Str(id) + " has no row in " + TableFile("Language"));
    }

    void CheckTexts() {
        const MultiLanguageID ids;
        const std::string code = "MultiLanguageID";
// The list macro applies this macro to each named ID. Since #n and ids.n come from the same word,
// the message names exactly the member that was tested, and a name added to the list is checked
// without a change here.
#define SKIRMISH_NEED_NAMED_TEXT(n) NeedText(ids.n, code, #n);
        SKIRMISH_MULTI_LANGUAGE_IDS(SKIRMISH_NEED_NAMED_TEXT)
#undef SKIRMISH_NEED_NAMED_TEXT
        // The task, mode and slot texts are used by number.
        for (std::int32_t id :
             {1062, 1126, 1130, 1149, 1150, 1184, 1185, 1189, 1207, 1215, 1216, 1217, 1263, 1264})
            NeedText(id, "task texts", "text " + Str(id));
        // Takes in the task sentences 1191 to 1201 and the slot names 1202 to 1206. This range and
        // the list above must cover the numbers written in CheckTaskTexts, GoodsName, SlotName and
        // ModeNameID: a number added there but not here would, if its row were missing, be
        // formatted as the word "Error" without any message.
        for (std::int32_t id = 1191; id <= 1206; ++id) NeedText(id, "task texts", "text " + Str(id));

        for (const auto& r : t_.PlayerAttribute)
            NeedText(r.NameID, TableFile("PlayerAttribute"), "ID " + Str(r.ID) + " NameID");
        for (const auto& r : t_.BattleBuff) {
            NeedText(r.NameLangID, TableFile("BattleBuff"), "ID " + Str(r.ID) + " NameLangID");
            NeedText(r.DescLangID, TableFile("BattleBuff"), "ID " + Str(r.ID) + " DescLangID");
        }
        if (const auto* p = player_.asset.get())
            for (std::size_t i = 0; i < p->modes.size(); ++i) {
                const auto& m = p->modes[i];
                const std::string e =
                    "modes[" + Str(static_cast<std::int64_t>(i)) + "] (" + Name(m.mode) + ")";
                NeedText(m.descLanguageID, player_.file, e + ".descLanguageID");
                NeedText(m.winLanguageID, player_.file, e + ".winLanguageID");
                NeedText(m.loseLanguageID, player_.file, e + ".loseLanguageID");
            }
        // A negative descID is passed over, while 0 is looked up like any other ID. The mode,
        // radio and property texts around this block have no such exception.
        if (const auto* p = props_.asset.get())
            for (std::size_t i = 0; i < p->props.size(); ++i)
                if (p->props[i].descID >= 0)
                    NeedText(p->props[i].descID, props_.file,
                             "props[" + Str(static_cast<std::int64_t>(i)) + "].descID");
        if (const auto* p = pre_.asset.get()) {
            for (std::size_t i = 0; i < p->audioAssets.pvpRadioData.size(); ++i)
                NeedText(
                    p->audioAssets.pvpRadioData[i].messageLanguageID, pre_.file,
                    "audioAssets.pvpRadioData[" + Str(static_cast<std::int64_t>(i)) + "].messageLanguageID");
            for (std::size_t i = 0; i < p->uiAssets.protertyIconDatas.size(); ++i)
                NeedText(p->uiAssets.protertyIconDatas[i].descID, pre_.file,
                         "uiAssets.protertyIconDatas[" + Str(static_cast<std::int64_t>(i)) + "].descID");
        }
    }

    // A missing row yields the word "Error" instead of a failure, so the formatting check can go
    // on. The missing row itself is a matter for CheckTexts.
    std::string Text(std::int32_t id, LanguageColumn column) const {
        const LanguageDefine* row = t_.GetLanguageByID(id, nullptr);
        return row ? MultiLanguage::Cell(*row, column) : std::string("Error");
    }

    // Wraps the value in colour tags as the finished sentence will hold it. They add 25
    // characters: "12" becomes the 27 characters of <color=#F1810DFF>12</color>. Testing with the
    // bare value would try a shorter sentence than the one that is shown.
    static std::string Coloured(const std::string& value) {
        return StrExt::Format("<color=#{0}>{1}</color>", "F1810DFF", value);
    }

    // Only gold has a name that changes with the language. Props and weapons take theirs from the
    // asset and give the same one for each column. The result is empty when the row, the asset or
    // the item is missing, and for other goods classes; the sentence is then formatted with an
    // empty name.
    std::string GoodsName(GoodsType goods, LanguageColumn column) const {
        const GoodsConfigDefine* row = t_.GetGoodsConfigByID(static_cast<std::int32_t>(goods), nullptr);
        if (!row) return {};
        switch (row->Type) {
            case GoodsClassType::Gold:
                return Text(1130, column);
            case GoodsClassType::Prop:
                if (props_.asset)
                    if (const auto* p = props_.asset->GetPropData(row->PropType)) return p->propName;
                return {};
            case GoodsClassType::Weapon:
                if (weapons_.asset)
                    if (const auto* w = weapons_.asset->GetWeaponData(row->WeaponType)) return w->weaponName;
                return {};
            default:
                return {};
        }
    }

    // Takes the first row of that type. Without one the name is empty, and the sentence is still
    // formatted.
    std::string AttributeName(PlayerAttributeType type, LanguageColumn column) const {
        for (const auto& r : t_.PlayerAttribute)
            if (r.Type == type) return Text(r.NameID, column);
        return {};
    }

    // The RPG slot has a fixed name, the same in all languages; the others are looked up by text
    // ID. UnEquip never arrives from CheckTaskTexts, which chooses a sentence without a slot for
    // it. An unlisted slot gives an empty name.
    std::string SlotName(FPSWeaponEquipState slot, LanguageColumn column) const {
        switch (slot) {
            case FPSWeaponEquipState::Equip2MainSlot:
                return Text(1202, column);
            case FPSWeaponEquipState::Equip2SniperSlot:
                return Text(1203, column);
            case FPSWeaponEquipState::Equip2ShotgunSlot:
                return Text(1204, column);
            case FPSWeaponEquipState::Equip2MeleeSlot:
                return Text(1205, column);
            case FPSWeaponEquipState::Equip2ThrowSlot:
                return Text(1062, column);
            case FPSWeaponEquipState::Equip2RPGSlot:
                return "RPG";
            case FPSWeaponEquipState::Equip2ZombieSlot:
                return Text(1206, column);
            default:
                return {};
        }
    }

    // Returns -1 for a mode without a name of its own, LevelType::None among them; the caller then
    // leaves the prefix out.
    static std::int32_t ModeNameID(LevelType mode) {
        switch (mode) {
            case LevelType::Mission:
                return 1126;
            case LevelType::PVPMelee:
                return 1184;
            case LevelType::PVPSniper:
                return 1185;
            case LevelType::PVPTeam:
                return 1149;
            case LevelType::PVPElimination:
                return 1207;
            case LevelType::PVPZombie:
                return 1150;
            case LevelType::Skyscraper:
                return 1189;
            default:
                return -1;
        }
    }

    // Builds each task row's description in every language as the task screen does, with its values
    // coloured; a text that the formatter refuses (too long, or a malformed placeholder) is a violation.
    void CheckTaskTexts() {
        // The formatted strings are thrown away: what counts is whether Format throws. All
        // languages are tried because each column is a separate translation with placeholders of
        // its own, so one can be broken while the rest are sound.
        for (std::int32_t c = 0; c < kLanguageColumnCount; ++c) {
            const auto column = static_cast<LanguageColumn>(c);
            const std::string columnName = MultiLanguage::ColumnName(column);
            for (const auto& r : t_.Task) {
                // Follows the text being worked on, so that the handler below can name the right
                // Language row. It has to be set before each Format call; set afterwards, the
                // message would blame the previous text, or -1.
                std::int32_t id = -1;
                // The try block lies inside both loops, so a failure ends the work on this one
                // task in this one language and the next row is still examined.
                try {
                    const std::string n = Coloured(Str(r.RequiredNumber));
                    // Stays None for tasks not tied to a mode. Play, win and kill tasks set it to
                    // their mode, and the block after the switch then tries the mode name as a
                    // prefix.
                    LevelType prefix = LevelType::None;
                    switch (r.Type) {
                        case TaskType::PlayMode:
                            id = 1195;
                            prefix = r.Mode;
                            StrExt::Format(Text(id, column), n);
                            break;
                        case TaskType::WinMode:
                            id = 1196;
                            prefix = r.Mode;
                            StrExt::Format(Text(id, column), n);
                            break;
                        case TaskType::GetStar:
                            id = 1198;
                            StrExt::Format(Text(id, column), n);
                            break;
                        case TaskType::GetCrown:
                            id = 1199;
                            StrExt::Format(Text(id, column), n);
                            break;
                        case TaskType::MainTaskRechLevel:
                            id = 1200;
                            StrExt::Format(Text(id, column), n);
                            break;
                        case TaskType::TowerModeRechLevel:
                            id = 1264;
                            StrExt::Format(Text(id, column), n);
                            break;
                        case TaskType::MilitaryRank:
                            id = 1263;
                            StrExt::Format(Text(id, column), n);
                            break;
                        case TaskType::KillEnemy: {
                            prefix = r.Mode;
                            // Head shots and the weapon slot choose among four sentences: 1191
                            // plain, 1192 head, 1193 slot, 1194 slot and head. A task with
                            // HeadDamage 1 and the sniper slot uses 1194. The arguments differ as
                            // well: without a slot {0} is the number, with a slot {0} is the slot
                            // name and {1} the number, so the translations of the two pairs cannot
                            // be exchanged.
                            const bool head = r.HeadDamage == 1;
                            if (r.KilledWeapon == FPSWeaponEquipState::UnEquip) {
                                id = head ? 1192 : 1191;
                                StrExt::Format(Text(id, column), n);
                            } else {
                                id = head ? 1194 : 1193;
                                StrExt::Format(Text(id, column), Coloured(SlotName(r.KilledWeapon, column)),
                                               n);
                            }
                            break;
                        }
                        case TaskType::UseProp:
                        case TaskType::UseGold:
                            // The goods name is {0} and the number {1}, the same order as in the
                            // slot sentences above and the attribute sentence below.
                            id = 1197;
                            StrExt::Format(Text(id, column),
                                           Coloured(GoodsName(r.AdditionalGoodsType, column)), n);
                            break;
                        case TaskType::TalentRechLevel:
                            id = 1201;
                            StrExt::Format(Text(id, column), Coloured(AttributeName(r.AttributeType, column)),
                                           n);
                            break;
                        default:
                            break;
                    }
                    const std::int32_t modeText = ModeNameID(prefix);
                    if (modeText >= 0) {
                        // From here on the mode name is what may fail, so id moves to it. Left as
                        // it was, the message would point at the sentence, which has already
                        // passed.
                        id = modeText;
                        StrExt::Format("<color=#{0}>{1}</color>: ", "F1810DFF", Text(modeText, column));
                    }
                } catch (const std::exception& e) {
                    TableViolation(
                        "Language", "ID " + Str(id) + " column " + columnName,
                        "the description of Task " + Str(r.ID) + " cannot be formatted: " + e.what());
                }
            }
        }
    }

    // --- weapons ------------------------------------------------------------------------------------------

    void CheckWeapons() {
        const WeaponInfo* w = weapons_.asset.get();
        if (!w) return;
        // Counts the table rows of each gun type. Reading an absent key with [] yields 0, so the
        // test for exactly one row below catches both a gun without a row and a gun with several.
        std::map<FPSShooterWeaponType, int> gunRows;
        for (const auto& r : t_.Weapons) ++gunRows[r.Type];
        std::set<FPSShooterWeaponType> guns;
        for (std::size_t i = 0; i < w->shooterWeapons.size(); ++i) {
            const auto& g = w->shooterWeapons[i];
            const std::string e =
                "shooterWeapons[" + Str(static_cast<std::int64_t>(i)) + "] (" + Name(g.type) + ")";
            // An item that repeats a type is reported but still goes through the remaining tests,
            // since its other fields may be wrong too.
            if (!guns.insert(g.type).second)
                Violation(weapons_.file, e, "a second item of this gun; lookups only see the first");
            if (gunRows[g.type] != 1)
                Violation(weapons_.file, e,
                          "needs exactly one Weapons row, " + TableFile("Weapons") + " has " +
                              Str(gunRows[g.type]));
            if (g.weaponType != FPSWeaponType::Shooter)
                Violation(weapons_.file, e + ".weaponType", "a gun item must be Shooter");
        }
        // The same count for melee weapons, against the MeleeWeapon table. The melee set filled in
        // the loop is used once more below to look for the zombie arms.
        std::map<FPSMeleeWeaponType, int> meleeRows;
        for (const auto& r : t_.MeleeWeapon) ++meleeRows[r.Type];
        std::set<FPSMeleeWeaponType> melee;
        for (std::size_t i = 0; i < w->meleeWeapons.size(); ++i) {
            const auto& m = w->meleeWeapons[i];
            const std::string e =
                "meleeWeapons[" + Str(static_cast<std::int64_t>(i)) + "] (" + Name(m.type) + ")";
            if (!melee.insert(m.type).second)
                Violation(weapons_.file, e, "a second item of this melee weapon; lookups only see the first");
            if (meleeRows[m.type] != 1)
                Violation(weapons_.file, e,
                          "needs exactly one MeleeWeapon row, " + TableFile("MeleeWeapon") + " has " +
                              Str(meleeRows[m.type]));
        }
        for (auto arm :
             {FPSMeleeWeaponType::Zombie1, FPSMeleeWeaponType::Zombie2, FPSMeleeWeaponType::Zombie3})
            if (!melee.count(arm))
                Violation(weapons_.file, "meleeWeapons", "no item for the zombie arms " + Name(arm));
        if (!w->GetWeaponData(FPSThrowWeaponType::M67))
            Violation(weapons_.file, "throwWeapons", "no item for the M67 grenade");
    }

    // --- levels -------------------------------------------------------------------------------------------

    // What every level record must hold, whatever its list.
    void CheckLevel(const std::string& file, const std::string& e, const LevelSingleData& d) {
        if (!IsNamedEnumValue(d.scene))
            Violation(file, e + ".scene", "scene " + Str(static_cast<int>(d.scene)) + " is no SceneType");
        if (d.scene == SceneType::GameMain || d.scene == SceneType::Splash)
            Violation(file, e + ".scene", "a battle cannot be set in the " + Name(d.scene) + " scene");
        if (scenes_.asset && !scenes_.asset->GetSceneData(d.scene))
            Violation(file, e + ".scene", "scene " + Name(d.scene) + " has no entry in " + scenes_.file);
        if (!IsNamedEnumValue(d.mode))
            Violation(file, e + ".mode", "mode " + Str(static_cast<int>(d.mode)) + " is no LevelType");
        if (d.areas.empty()) Violation(file, e + ".areas", "a level needs at least one spawn area");
        // Filled from all areas, including those with a bad size. An area without cells is then
        // reported once for its size and not again by each mask that selects it.
        std::set<AISpecialAreaType> areas;
        for (std::size_t i = 0; i < d.areas.size(); ++i) {
            const auto& a = d.areas[i];
            areas.insert(a.area);
            if (a.areaLength < 1 || a.areaWidth < 1)
                Violation(
                    file, e + ".areas[" + Str(static_cast<std::int64_t>(i)) + "]",
                    "areaLength and areaWidth must be 1 or more (an area without cells has no spawn point)");
        }
        // With no areas at all any mask would fail, so the mask tests are skipped and the one
        // message about the missing areas remains. The spawn records below follow the same rule.
        if (!d.areas.empty()) {
            if (const std::string problem = AreaMaskProblem(d.playerArea, areas); !problem.empty())
                Violation(file, e + ".playerArea", "the player's " + problem);
        }
        for (const auto* list : {&d.t, &d.ct})
            for (std::size_t i = 0; i < list->size(); ++i) {
                // The two lists share one loop, and the address of the list tells which is being
                // read, so that the entry comes out as .t[3] or .ct[3].
                const auto& s = (*list)[i];
                const std::string se =
                    e + (list == &d.t ? ".t[" : ".ct[") + Str(static_cast<std::int64_t>(i)) + "]";
                if (!areas.empty()) {
                    if (const std::string problem = AreaMaskProblem(s.area, areas); !problem.empty())
                        Violation(file, se + ".area", "spawn " + problem);
                }
                CheckMould(file, se + ".mouldData", s.mouldData);
            }
        for (std::size_t i = 0; i < d.obstacles.size(); ++i) {
            const auto& o = d.obstacles[i];
            const std::string oe = e + ".obstacles[" + Str(static_cast<std::int64_t>(i)) + "]";
            if (!IsNamedEnumValue(o.objType)) {
                Violation(file, oe + ".objType",
                          Str(static_cast<int>(o.objType)) + " is no ObstacleObjectType");
                // The template path is built from the name of the type. An unknown number would
                // give a path that can exist nowhere, and with it a misleading pending entry on
                // top of this violation, so the obstacle goes no further.
                continue;
            }
            // The record holds an enum value and not a link, so reading the asset does not collect
            // this reference; it is added by hand. CheckLinks then tells whether the template
            // exists, and the entry in obstacleUses_ lets CheckObstacle compare what is inside it.
            links_.links.push_back(
                {file, oe + ".objType", "DynamicObstacle/" + Name(o.objType), typeid(engine::Template)});
            obstacleUses_.push_back({file, oe, o.objType, o.type});
        }
        // All triggers share one action template, so it is enough to record the first level that
        // has some. The empty file name serves as the mark that nothing is recorded yet, and
        // CheckLevelTemplates reads it in the same way.
        if (!d.triggers.empty() && actionUse_.file.empty()) {
            actionUse_ = {file, e + ".triggers"};
            links_.links.push_back({file, e + ".triggers", kActionTemplate, typeid(engine::Template)});
        }
    }

    // Besides testing the record, this notes each usable model in spawnedModels_, for which
    // CheckPreCreated then demands a pooled template. Models that are unknown or None stay out of
    // the set, so they are reported here and not a second time there.
    void CheckMould(const std::string& file, const std::string& e, const AISingleBaseData& m) {
        if (!IsNamedEnumValue(m.modelType) || m.modelType == AIModelType::None)
            Violation(file, e + ".modelType",
                      "bot model " + Str(static_cast<int>(m.modelType)) + " cannot be spawned");
        else
            spawnedModels_.insert(m.modelType);
        if (!IsNamedEnumValue(m.weapon))
            Violation(file, e + ".weapon", Str(static_cast<int>(m.weapon)) + " is no AIWeaponType");
    }

    void CheckLevelInfo(const Loaded<LevelInfo>& l) {
        // A missing asset has already been reported by Load, so there is nothing to add here.
        if (!l.asset) return;
        const LevelInfo& info = *l.asset;
        if (info.items.empty()) Violation(l.file, "items", "there must be at least one mission level");
        // The declared maximum must match the list exactly, in both directions: levelMax 40 with
        // 39 items is reported, and so is 40 with 41. The tower maximum follows the same rule
        // against floorItems.
        if (info.levelMax != static_cast<std::int32_t>(info.items.size()))
            Violation(l.file, "levelMax",
                      "levelMax " + Str(info.levelMax) + " must equal the number of items (" +
                          Str(static_cast<std::int64_t>(info.items.size())) + ")");
        if (info.SkyscraperLevelMax != static_cast<std::int32_t>(info.floorItems.size()))
            Violation(l.file, "SkyscraperLevelMax",
                      "SkyscraperLevelMax " + Str(info.SkyscraperLevelMax) +
                          " must equal the number of floorItems (" +
                          Str(static_cast<std::int64_t>(info.floorItems.size())) + ")");
        // CheckLevel holds the rules common to all level records; the mode depends on the list a
        // record stands in, so it is tested by the caller, here and in CheckArena.
        for (std::size_t i = 0; i < info.items.size(); ++i) {
            const std::string e = "items[" + Str(static_cast<std::int64_t>(i)) + "].data";
            CheckLevel(l.file, e, info.items[i].data);
            if (info.items[i].data.mode != LevelType::Mission)
                Violation(l.file, e + ".mode", "a mission level must be in Mission mode");
        }
        // The first floor sets the scene for the others. Calling front() inside the loop is sound
        // because the body runs only when the list has an element.
        for (std::size_t i = 0; i < info.floorItems.size(); ++i) {
            const auto& d = info.floorItems[i].data;
            const std::string e = "floorItems[" + Str(static_cast<std::int64_t>(i)) + "].data";
            CheckLevel(l.file, e, d);
            if (d.mode != LevelType::Skyscraper)
                Violation(l.file, e + ".mode", "a tower floor must be in Skyscraper mode");
            // The next floor starts without loading a scene.
            if (d.scene != info.floorItems.front().data.scene)
                Violation(l.file, e + ".scene",
                          "every tower floor must share the first floor's scene (" +
                              Name(info.floorItems.front().data.scene) + ")");
        }
    }

    void CheckLevels() {
        CheckLevelInfo(levels_);
        CheckLevelInfo(ctrlLevels_);
        // The sizes can be compared only when both groups loaded. A difference in missions or in
        // floors gives the same single message. Level contents are not compared, so the groups may
        // differ in them.
        if (levels_.asset && ctrlLevels_.asset &&
            (levels_.asset->items.size() != ctrlLevels_.asset->items.size() ||
             levels_.asset->floorItems.size() != ctrlLevels_.asset->floorItems.size()))
            Violation(ctrlLevels_.file, "items",
                      "the control group must have as many levels and floors as " + levels_.file);
    }

    // --- arena --------------------------------------------------------------------------------------------

    void CheckArena() {
        const LevelInfoPVPModeData* p = pvp_.asset.get();
        if (!p) return;
        // This array and modes below are matched by index, so their order must stay the same:
        // index 1 is zombieMaps here and PVPZombie there. A list added to one needs its partner at
        // the same place in the other, or maps would be held to the wrong mode.
        const std::pair<const char*, const std::vector<LevelPVPData>*> lists[] = {
            {"pvpMaps", &p->pvpMaps},
            {"zombieMaps", &p->zombieMaps},
            {"meleeMaps", &p->meleeMaps},
            {"sniperMaps", &p->sniperMaps},
            {"eliminationMaps", &p->eliminationMaps}};
        const std::pair<const char*, LevelType> modes[] = {{"pvpMaps", LevelType::PVPTeam},
                                                           {"zombieMaps", LevelType::PVPZombie},
                                                           {"meleeMaps", LevelType::PVPMelee},
                                                           {"sniperMaps", LevelType::PVPSniper},
                                                           {"eliminationMaps", LevelType::PVPElimination}};
        // Remembers the largest number of areas set in one mask of an elimination map and where it
        // occurs, for the comparison with eliminationWeapons after the loop.
        std::size_t mostSpecialAreas = 0;
        std::string mostSpecialAreasAt;
        for (std::size_t k = 0; k < std::size(lists); ++k) {
            const auto& [listName, maps] = lists[k];
            if (maps->empty()) {
                Violation(pvp_.file, listName, "the mode needs at least one map");
                // Without maps there is nothing more to test, and the message about a map open at
                // the start would only repeat the fault.
                continue;
            }
            bool openAtStart = false;
            for (std::size_t i = 0; i < maps->size(); ++i) {
                const LevelPVPData& m = (*maps)[i];
                const std::string e = std::string(listName) + "[" + Str(static_cast<std::int64_t>(i)) + "]";
                const LevelSingleData& d = m.levelData.data;
                CheckLevel(pvp_.file, e + ".levelData.data", d);
                if (d.scene != m.sceneType)
                    Violation(pvp_.file, e + ".sceneType",
                              "the map's sceneType and its level's scene differ");
                if (d.mode != modes[k].second)
                    Violation(pvp_.file, e + ".levelData.data.mode",
                              "a map of " + std::string(listName) + " must be in " + Name(modes[k].second) +
                                  " mode");
                // One such map is enough for the whole mode: it needs an unlock level of 1 or less
                // and no gold. A map with level 1 that costs gold does not count.
                if (m.UnlcokMainTaskLevel <= 1 && m.UnlcokGoldCount == 0) openAtStart = true;
                std::set<AISpecialAreaType> areas;
                for (const auto& a : d.areas) areas.insert(a.area);
                for (auto [side, mask] :
                     {std::pair{"tSpecialArea", m.tSpecialArea}, std::pair{"ctSpecialArea", m.ctSpecialArea},
                      std::pair{"zombieSpecialArea", m.zombieSpecialArea}}) {
                    // Read as unsigned so that bit 31 is an ordinary bit and the shifts below
                    // bring in no copies of the sign.
                    const auto bits = static_cast<std::uint32_t>(mask);
                    // Each bit is looked at alone, so one mask can give several messages: 9 has
                    // the bits 0 and 3, and both must be areas of this map. A mask of 0 has no
                    // bits and passes, unlike the spawn masks in AreaMaskProblem.
                    for (std::int32_t b = 0; b < 32; ++b)
                        if ((bits >> b) & 1u) {
                            // The range test stands first, so a bit beyond the thirty areas is
                            // reported without being turned into an area value.
                            if (b >= kAISpecialAreaCount || !areas.count(static_cast<AISpecialAreaType>(b)))
                                Violation(pvp_.file, e + "." + side,
                                          "bit " + Str(b) + " names no area of the map's level");
                        }
                    // popcount gives the number of areas in the mask: 11 is binary 1011 and counts
                    // 3. The comparison is strict, so among equal counts the first one found is
                    // kept and named in the message.
                    if (modes[k].second == LevelType::PVPElimination &&
                        static_cast<std::size_t>(std::popcount(bits)) > mostSpecialAreas) {
                        mostSpecialAreas = static_cast<std::size_t>(std::popcount(bits));
                        mostSpecialAreasAt = e + "." + side;
                    }
                }
            }
            if (!openAtStart)
                Violation(pvp_.file, listName, "no map of the mode is open at level 1 without gold");
        }
        // One weapon is needed for each area of the fullest mask: if that has 3 bits, 3 weapons
        // suffice for all the elimination maps. With no elimination maps the count is 0 and the
        // test passes.
        if (p->eliminationWeapons.size() < mostSpecialAreas)
            Violation(pvp_.file, "eliminationWeapons",
                      "holds " + Str(static_cast<std::int64_t>(p->eliminationWeapons.size())) +
                          " weapons, fewer than the " + Str(static_cast<std::int64_t>(mostSpecialAreas)) +
                          " drop places of " + mostSpecialAreasAt);
        const std::pair<const char*, const std::vector<LevelAIMoudleItem>*> moulds[] = {
            {"pvpTMoudles", &p->pvpTMoudles},
            {"pvpCTMoudles", &p->pvpCTMoudles},
            {"zombieTMoudles", &p->zombieTMoudles},
            {"zombieCTMoudles", &p->zombieCTMoudles},
            {"zombieMoudles", &p->zombieMoudles},
            {"meleeTMoudles", &p->meleeTMoudles},
            {"meleeCTMoudles", &p->meleeCTMoudles},
            {"sniperTMoudles", &p->sniperTMoudles},
            {"sniperCTMoudles", &p->sniperCTMoudles},
            {"eliminationTMoudles", &p->eliminationTMoudles},
            {"eliminationCTMoudles", &p->eliminationCTMoudles}};
        // The arena's bot templates go through the same test as the bots placed in levels, and
        // their models enter spawnedModels_ in the same way. A list missing from the table above
        // would escape both this test and the pool check that depends on it.
        for (auto [name, list] : moulds) {
            if (list->empty()) Violation(pvp_.file, name, "the template list must not be empty");
            for (std::size_t i = 0; i < list->size(); ++i)
                CheckMould(pvp_.file, std::string(name) + "[" + Str(static_cast<std::int64_t>(i)) + "].data",
                           (*list)[i].data);
        }
        // Looks only for modes that are absent; repeated or additional entries in pvpTypes are not
        // reported.
        for (LevelType mode : {LevelType::PVPMelee, LevelType::PVPSniper, LevelType::PVPTeam,
                               LevelType::PVPElimination, LevelType::PVPZombie})
            if (std::find(p->pvpTypes.begin(), p->pvpTypes.end(), mode) == p->pvpTypes.end())
                Violation(pvp_.file, "pvpTypes", "arena mode " + Name(mode) + " is missing");
    }

    // --- player info --------------------------------------------------------------------------------------

    void CheckPlayerInfo() {
        const PlayerInfo* p = player_.asset.get();
        if (!p) return;
        for (LevelType mode :
             {LevelType::Mission, LevelType::PVPMelee, LevelType::PVPSniper, LevelType::PVPTeam,
              LevelType::PVPElimination, LevelType::PVPZombie, LevelType::Skyscraper})
            if (std::none_of(p->modes.begin(), p->modes.end(), [&](const auto& m) { return m.mode == mode; }))
                Violation(player_.file, "modes", "no settings for mode " + Name(mode));
        if (p->icons.empty()) Violation(player_.file, "icons", "the player icons must not be empty");
        // The test for an empty list must come first, since front() on an empty vector is
        // undefined. Both cases give the same message.
        if (p->countrys.empty() || p->countrys.front().type != CountryType::UN)
            Violation(player_.file, "countrys[0]", "the first flag must be UN, the fallback of every lookup");
        if (std::none_of(p->killIcons.begin(), p->killIcons.end(),
                         [](const auto& k) { return k.type == KillWeaponType::AK47; }))
            Violation(player_.file, "killIcons", "no icon for AK47, the kill icon of None");
        // The numbers must be equal, so a rank added to the table needs a badge here and a rank
        // removed there needs one taken away.
        if (p->militiaryIcons.size() != t_.MilitaryRank.size())
            Violation(player_.file, "militiaryIcons",
                      "holds " + Str(static_cast<std::int64_t>(p->militiaryIcons.size())) + " badges for " +
                          Str(static_cast<std::int64_t>(t_.MilitaryRank.size())) + " ranks of " +
                          TableFile("MilitaryRank"));
        // Gathers the icon IDs once and then tests the buff rows against them. Only this direction
        // is checked: an icon that no buff uses is accepted.
        std::set<std::int32_t> icons;
        for (const auto& b : p->buffIconDatas) icons.insert(b.id);
        for (const auto& r : t_.BattleBuff)
            if (!icons.count(r.IconID))
                TableViolation("BattleBuff", "ID " + Str(r.ID),
                               "IconID " + Str(r.IconID) + " has no buffIconDatas entry in " + player_.file);
    }

    // --- pools --------------------------------------------------------------------------------------------

    void CheckPreCreated() {
        const PreCreatedInfo* p = pre_.asset.get();
        if (!p) return;
        const auto& audio = p->audioAssets;
        // Each entry gives the field, the number of clips it has and the least number it needs.
        // More clips than needed pass; 15 counterClip entries are reported, 16 are not.
        const std::tuple<const char*, std::size_t, std::size_t> clipCounts[] = {
            {"audioAssets.gameStartClip", audio.gameStartClip.size(), 1},
            {"audioAssets.gameOverClip", audio.gameOverClip.size(), 4},
            {"audioAssets.playerDeadClip", audio.playerDeadClip.size(), 2},
            {"audioAssets.playerGetDamgeClip", audio.playerGetDamgeClip.size(), 1},
            {"audioAssets.counterClip", audio.counterClip.size(), 16},
            {"audioAssets.killTargetSpecialClip", audio.killTargetSpecialClip.size(), 1}};
        for (auto [field, have, need] : clipCounts)
            if (have < need)
                Violation(pre_.file, field,
                          "needs at least " + Str(static_cast<std::int64_t>(need)) + " clips, has " +
                              Str(static_cast<std::int64_t>(have)));
        for (auto type : {RadioType::GetDamage, RadioType::FindEnemy, RadioType::KillEnemy, RadioType::Death})
            if (std::none_of(audio.pvpRadioData.begin(), audio.pvpRadioData.end(),
                             [&](const auto& r) { return r.audioType == type; }))
                Violation(pre_.file, "audioAssets.pvpRadioData", "no call-out for " + Name(type));

        // Bot and zombie templates count as one pool here, so a spawned model may be in either
        // list. As spawnedModels_ is a set, a model used by many levels is reported once.
        std::set<AIModelType> pooled;
        for (const auto& m : p->commonAssets.AIModelList) pooled.insert(m.type);
        for (const auto& z : p->zombieAssets.ZombieList) pooled.insert(z.type);
        for (AIModelType m : spawnedModels_)
            if (!pooled.count(m))
                Violation(pre_.file, "commonAssets.AIModelList",
                          "bot model " + Name(m) + " is spawned but has no pooled template");
        // The three zombies are required even when no bot record names them, and they must be in
        // ZombieList itself; an entry in AIModelList satisfies the test above but not this one.
        for (auto z : {AIModelType::Zombie1, AIModelType::Zombie2, AIModelType::Zombie3})
            if (std::none_of(p->zombieAssets.ZombieList.begin(), p->zombieAssets.ZombieList.end(),
                             [&](const auto& e) { return e.type == z; }))
                Violation(pre_.file, "zombieAssets.ZombieList", "no template for " + Name(z));

        if (const WeaponInfo* w = weapons_.asset.get()) {
            std::set<std::string> decals;
            for (const auto& d : p->commonAssets.DecalList) decals.insert(d.tag);
            for (std::size_t i = 0; i < w->meleeWeapons.size(); ++i) {
                const auto& m = w->meleeWeapons[i];
                // Only items meant for the zombie slot need arms. They are matched by melee type,
                // so two items of the same type can share one template.
                if (m.state == FPSWeaponEquipState::Equip2ZombieSlot &&
                    std::none_of(p->zombieAssets.ZombieArmList.begin(), p->zombieAssets.ZombieArmList.end(),
                                 [&](const auto& a) { return a.type == m.type; }))
                    Violation(pre_.file, "zombieAssets.ZombieArmList",
                              "no arms template for " + Name(m.type));
                // An empty tag means that there is no decal to look for. A tag without an entry is
                // reported at the weapon that names it, since a misspelt tag is corrected there,
                // and the message also names the file with the decal list.
                for (const std::string* tag : {&m.decalTag1, &m.decalTag2})
                    if (!tag->empty() && !decals.count(*tag))
                        Violation(weapons_.file, "meleeWeapons[" + Str(static_cast<std::int64_t>(i)) + "]",
                                  "decal tag '" + *tag + "' has no DecalList entry in " + pre_.file);
            }
            std::set<FPSWeaponSpecialType> specials;
            for (const auto& s : p->uiAssets.weaponSpecialIconDatas) specials.insert(s.type);
            // Guns and melee weapons are passed as their common base item, so one test serves both
            // lists. The value None needs no icon.
            auto needSpecial = [&](const WeaponBaseItem& item, const std::string& e) {
                if (item.fPSWeaponSpecialType != FPSWeaponSpecialType::None &&
                    !specials.count(item.fPSWeaponSpecialType))
                    Violation(weapons_.file, e,
                              "special " + Name(item.fPSWeaponSpecialType) + " has no icon in " + pre_.file);
            };
            for (std::size_t i = 0; i < w->shooterWeapons.size(); ++i)
                needSpecial(w->shooterWeapons[i],
                            "shooterWeapons[" + Str(static_cast<std::int64_t>(i)) + "]");
            for (std::size_t i = 0; i < w->meleeWeapons.size(); ++i)
                needSpecial(w->meleeWeapons[i], "meleeWeapons[" + Str(static_cast<std::int64_t>(i)) + "]");
        }
        if (const LevelInfoPVPModeData* pvp = pvp_.asset.get())
            for (AIWeaponType w : pvp->eliminationWeapons)
                if (std::none_of(p->teamAssets.AIDropWeaponList.begin(), p->teamAssets.AIDropWeaponList.end(),
                                 [&](const auto& d) { return d.type == w; }))
                    Violation(pre_.file, "teamAssets.AIDropWeaponList",
                              "elimination weapon " + Name(w) + " has no drop template");
        for (auto f : {LevelFuncType::EvaluationApp, LevelFuncType::RandomReward, LevelFuncType::BoxReward,
                       LevelFuncType::WeaponReward})
            if (std::none_of(p->uiAssets.levelFuncDatas.begin(), p->uiAssets.levelFuncDatas.end(),
                             [&](const auto& d) { return d.funcType == f; }))
                Violation(pre_.file, "uiAssets.levelFuncDatas", "no icon for " + Name(f));
        // Walks the numbers from 0 to HeadshotDamage, so it relies on the values having no gaps
        // and on that one being the last. A value added after it is not tested until this bound is
        // moved.
        for (std::int32_t t = 0; t <= static_cast<std::int32_t>(ProtertyType::HeadshotDamage); ++t)
            if (std::none_of(p->uiAssets.protertyIconDatas.begin(), p->uiAssets.protertyIconDatas.end(),
                             [&](const auto& d) { return static_cast<std::int32_t>(d.type) == t; }))
                Violation(pre_.file, "uiAssets.protertyIconDatas",
                          "no entry for " + Name(static_cast<ProtertyType>(t)));
    }

    void CheckScenesAndProps() {
        if (const SceneInfo* s = scenes_.asset.get()) {
            for (SceneType need : {SceneType::Splash, SceneType::GameMain})
                if (!s->GetSceneData(need)) Violation(scenes_.file, "scenes", "no entry for " + Name(need));
            for (std::size_t i = 0; i < s->scenes.size(); ++i) {
                const std::string field = "scenes[" + Str(static_cast<std::int64_t>(i)) + "].sceneName";
                if (s->scenes[i].sceneName.empty()) {
                    Violation(scenes_.file, field, "names no scene file");
                    // An empty name would turn into the path "Scenes/.scene.json" and be listed as
                    // pending as well, so the entry ends here.
                    continue;
                }
                // A battle whose scene file is missing cannot be played: the flow refuses it.
                const std::string scene = "Scenes/" + s->scenes[i].sceneName + ".scene.json";
                // Looks straight on the disk under the folder being checked. An absent scene goes
                // to the pending list and not to the violations, so it does not by itself make the
                // check fail.
                if (!std::filesystem::exists(std::filesystem::path(root_) / scene))
                    report_.pending.push_back({scenes_.file, field, "'" + scene + "' is not authored yet"});
            }
        }
        // Starts at 1, which leaves the value 0 out, and ends at RPGBullet. As with the property
        // icons, a prop type added after the last one needs this bound moved.
        if (const PropInfo* p = props_.asset.get())
            for (std::int32_t t = 1; t <= static_cast<std::int32_t>(FPSPropType::RPGBullet); ++t)
                if (!p->GetPropData(static_cast<FPSPropType>(t)))
                    Violation(props_.file, "props", "no item for " + Name(static_cast<FPSPropType>(t)));
    }

    // --- references ---------------------------------------------------------------------------------------

    void CheckLinks() {
        // Remembers the outcome of each lookup, since many records refer to the same content. The
        // type is part of the key because one path may be right for one type and wrong for
        // another.
        std::map<std::pair<std::string, std::type_index>, engine::Resources::Found> resolved;
        // Holds paths without their type, so absent content is listed once, at its first use. If
        // twenty levels place the same obstacle whose template is absent, that makes one pending
        // entry; a faulty reference, in contrast, is reported at each place that uses it.
        std::set<std::string> pendingSeen;
        for (const auto& link : links_.links) {
            const auto key = std::make_pair(link.path, link.type);
            auto it = resolved.find(key);
            if (it == resolved.end()) {
                engine::Resources::Found found;
                try {
                    found = engine::Resources::Find(link.path, link.type);
                } catch (const std::exception& e) {
                    // An exception from the lookup is turned into an ordinary outcome that carries
                    // its text. It then reaches the default branch below as a violation, is
                    // remembered like the others, and does not end the check.
                    found.status = engine::Resources::Status::WrongType;
                    found.detail = e.what();
                }
                // Only the status and the detail text are needed later. Letting go of the asset
                // keeps the map from holding on to all the content it has looked at until the
                // function ends.
                found.asset.reset();
                it = resolved.emplace(key, std::move(found)).first;
            }
            const auto& found = it->second;
            const std::string what = "'" + link.path + "' (" + engine::Resources::TypeName(link.type) + ")";
            switch (found.status) {
                case engine::Resources::Status::Loaded:
                    break;
                case engine::Resources::Status::Missing:
                    if (pendingSeen.insert(link.path).second)
                        report_.pending.push_back({link.file, link.field, what + " is not authored yet"});
                    break;
                default:
                    Violation(link.file, link.field, what + ": " + found.detail);
                    break;
            }
        }
    }

    // --- level templates ----------------------------------------------------------------------------------
    // What the level builder and the bot controller rely on of the templates they copy: an obstacle's
    // handle at its root, of the kind its record says, with the component that kind sets up; an action
    // volume with its target point; a pick-up volume. Templates not authored yet are already pending.

    static constexpr const char* kActionTemplate = "DynamicTrigger/TriggerAction";

    // One entry for each obstacle record in a level. It keeps what the record claims, so that
    // CheckObstacle can compare it with what the template holds.
    struct ObstacleUse {
        std::string file;
        std::string entry;
        ObstacleObjectType objType;
        ObstacleType type;
    };
    struct Use {
        std::string file;
        std::string entry;
    };

    // Builds an inactive copy of the template at `path` and hands it to `check`; nothing when the
    // template is missing (pending) or cannot be built (a violation naming the fault).
    void WithCopy(const std::string& path, const std::string& file, const std::string& entry,
                  const std::function<void(engine::SceneObject&)>& check) {
        // CheckLinks has already dealt with a template that is absent or of the wrong type, so
        // such a case is passed over in silence here.
        if (engine::Resources::Find(path, typeid(engine::Template)).status !=
            engine::Resources::Status::Loaded)
            return;
        // Declared outside the try block so that the copy is still reachable below when check
        // throws after it was built. It stays null when the building itself failed.
        engine::SceneObject* copy = nullptr;
        try {
            auto tpl = engine::Resources::Load<engine::Template>(path);
            bool activate = false;
            copy = tpl->BuildInactive(nullptr, path, activate);
            // Runs inside the try block, so an exception thrown while the copy is examined also
            // becomes a violation and not the end of the run.
            check(*copy);
        } catch (const engine::reflect::ContentError& e) {
            Violation(file, entry, "'" + path + "' does not build: " + e.detail());
        } catch (const std::exception& e) {
            Violation(file, entry, "'" + path + "' does not build: " + e.what());
        }
        // The copy belongs to this function and is destroyed on both paths, with or without a
        // violation. The check callbacks must therefore not keep pointers into it; Facts copies
        // out plain values.
        if (copy != nullptr) engine::Destroy(copy);
    }

    // Looks at the components of the object itself, so a trigger collider on a child does not
    // count.
    static bool HasTriggerCollider(const engine::SceneObject& obj) {
        for (auto* c : obj.GetComponents<engine::Collider>())
            if (c->isTrigger()) return true;
        return false;
    }

    // What an obstacle template offers the builder, read once per template.
    struct ObstacleFacts {
        // Stays false when the callback never ran, because the template was absent or did not
        // build. The other fields then hold only their defaults and must not be compared with
        // anything.
        bool built = false;
        bool hasHandle = false;
        ObstacleObjectType objType = ObstacleObjectType::Barrier01;
        ObstacleType type = ObstacleType::Normal;
        std::set<ObstacleType> kinds;  // the kinds whose set-up component it carries
    };

    // Builds each obstacle template once and keeps the result under its path, a failure included.
    // A template that does not build is therefore reported at its first use only; later uses find
    // built false and stay silent. The returned reference remains valid as entries are added,
    // since a std::map does not move its elements.
    const ObstacleFacts& Facts(const ObstacleUse& u) {
        const std::string path = "DynamicObstacle/" + Name(u.objType);
        auto it = obstacleFacts_.find(path);
        if (it != obstacleFacts_.end()) return it->second;
        ObstacleFacts f;
        WithCopy(path, u.file, u.entry + ".objType", [&](engine::SceneObject& root) {
            f.built = true;
            if (auto* h = root.GetComponent<ObstacleHandle>()) {
                f.hasHandle = true;
                f.objType = h->objType;
                f.type = h->type;
            }
            // A door is searched for in the children as well, whereas the bomb and the trap
            // components have to be on the root.
            if (!root.GetComponentsInChildren<ObstacleDoor>(true).empty())
                f.kinds.insert(ObstacleType::Animator);
            // The bomb counts only together with a health controller on the same object; either
            // one alone does not make the template fit for a Bomb record.
            if (root.GetComponent<ObstacleBomb>() && root.GetComponent<vHealthController>())
                f.kinds.insert(ObstacleType::Bomb);
            if (Wrapped<ObstacleTrapSawblade>(root)) f.kinds.insert(ObstacleType::TrapSawtooth);
            if (Wrapped<ObstacleFlametwr>(root)) f.kinds.insert(ObstacleType::TrapFire);
            if (Wrapped<ObstacleLaser>(root)) f.kinds.insert(ObstacleType::TrapLaser);
            if (Wrapped<ObstacleSplike>(root)) f.kinds.insert(ObstacleType::TrapSpikes);
        });
        return obstacleFacts_.emplace(path, f).first->second;
    }

    void CheckObstacle(const ObstacleUse& u) {
        const ObstacleFacts& f = Facts(u);
        // Nothing was read from the template, and that has been reported or listed as pending
        // already.
        if (!f.built) return;
        const std::string what = "'DynamicObstacle/" + Name(u.objType) + "' ";
        if (!f.hasHandle) {
            Violation(u.file, u.entry + ".objType", what + "has no ObstacleHandle at its root");
            // Without a handle the facts still hold their defaults, Barrier01 and Normal, and the
            // comparisons below would give messages about values that nobody wrote.
            return;
        }
        if (f.objType != u.objType)
            Violation(u.file, u.entry + ".objType", what + "names itself " + Name(f.objType));
        // The template and the level record each state a kind, and they must agree. The component
        // test below goes by the record's kind, so a mismatch can produce a second message for the
        // same obstacle.
        if (f.type != u.type)
            Violation(u.file, u.entry + ".type",
                      what + "is a " + Name(f.type) + " obstacle, the record says " + Name(u.type));
        // Kinds not listed here, such as Normal, need no component. The keys must match the kinds
        // that Facts can insert: a kind added only here would be reported for each obstacle of
        // that kind, and one added only there would never be demanded.
        static const std::map<ObstacleType, const char*> kNeeds = {
            {ObstacleType::Animator, "an ObstacleDoor part"},
            {ObstacleType::Bomb, "an ObstacleBomb beside a vHealthController"},
            {ObstacleType::TrapSawtooth, "an ObstacleTrapSawblade with its Trap"},
            {ObstacleType::TrapFire, "an ObstacleFlametwr with its Trap"},
            {ObstacleType::TrapLaser, "an ObstacleLaser with its Trap"},
            {ObstacleType::TrapSpikes, "an ObstacleSplike with its Trap"}};
        auto need = kNeeds.find(u.type);
        if (need != kNeeds.end() && !f.kinds.count(u.type))
            Violation(u.file, u.entry + ".type",
                      what + "needs " + need->second + " for a " + Name(u.type) + " obstacle");
    }

    // The component alone is not enough: its trap reference must be set too. A wrapper with an
    // empty reference counts as absent, so the obstacle is reported as lacking the component with
    // its Trap.
    template <class Wrapper>
    static bool Wrapped(engine::SceneObject& root) {
        auto* w = root.GetComponent<Wrapper>();
        return w != nullptr && w->trap.Get() != nullptr;
    }

    void CheckLevelTemplates() {
        for (const auto& u : obstacleUses_) CheckObstacle(u);
        // An empty file name means that no level has triggers. The action template is then not
        // needed, and its state is not examined.
        if (!actionUse_.file.empty())
            WithCopy(kActionTemplate, actionUse_.file, actionUse_.entry, [&](engine::SceneObject& root) {
                auto* a = root.GetComponent<TriggerAIAction>();
                // The null test has to stand first because the next one goes through the pointer.
                // The three conditions share one message, which lists everything that the template
                // must have.
                if (a == nullptr || a->ActionTarget() == nullptr || !HasTriggerCollider(root))
                    Violation(actionUse_.file, actionUse_.entry,
                              std::string("'") + kActionTemplate +
                                  "' needs a trigger collider and a TriggerAIAction with its actionTarget");
            });
        if (const PreCreatedInfo* p = pre_.asset.get()) {
            const auto& drop = p->teamAssets.AIDropWeaponRoot.prefab;
            // An asset that names no prefab is passed over. When there is one, its path was
            // collected while the asset was read, so CheckLinks has already looked at whether it
            // exists.
            if (!drop.empty())
                WithCopy(drop.path, pre_.file, "teamAssets.AIDropWeaponRoot.prefab",
                         [&](engine::SceneObject& root) {
                             if (!root.GetComponent<TriggerDropWeapon>() || !HasTriggerCollider(root))
                                 Violation(
                                     pre_.file, "teamAssets.AIDropWeaponRoot.prefab",
                                     "'" + drop.path + "' needs a trigger collider and a TriggerDropWeapon");
                         });
        }
    }

    std::vector<ObstacleUse> obstacleUses_;
    // Keyed by template path, and filled by Facts on first use.
    std::map<std::string, ObstacleFacts> obstacleFacts_;
    Use actionUse_;

    std::string root_;
    // A reference, not a copy: the Config must live as long as the Checker. Run satisfies this
    // because its caller's tables outlive the call.
    const Config& t_;
    std::string tablesFile_;
    bool fromSources_;
    ContentReport report_;
    AssetLinkCollector links_;
    // A set, so that each model is tested against the pools once however many records spawn it.
    std::set<AIModelType> spawnedModels_;

    Loaded<PreCreatedInfo> pre_;
    Loaded<WeaponInfo> weapons_;
    Loaded<PlayerInfo> player_;
    Loaded<PropInfo> props_;
    Loaded<SceneInfo> scenes_;
    Loaded<LevelInfo> levels_;
    // Has the same type and goes through the same level checks as levels_; it is kept apart
    // because its messages must name its own file.
    Loaded<LevelInfo> ctrlLevels_;
    Loaded<LevelInfoPVPModeData> pvp_;
};

// Points the content root at the checked folder for the duration of a check.
struct RootGuard {
    // The previous root is copied before the new one is set, as members are initialised before the
    // constructor body runs. The root is shared by the whole process, so two checks of different
    // folders must not run at the same time.
    explicit RootGuard(const std::string& root) : previous(engine::Content::Root()) {
        engine::Content::SetRoot(root);
    }
    // Runs on an exception too, so a check that fails half-way does not leave the process pointed
    // at the checked folder.
    ~RootGuard() { engine::Content::SetRoot(previous); }
    std::string previous;
};

}  // namespace

std::string ContentIssue::Describe() const {
    return file + ": " + entry + ": " + message;
}

// The closing line is printed in all cases and counts the pending references even when they are
// not listed. A result such as "0 violation(s), 3 pending reference(s)" thus shows that there is
// more to see with listPending set.
std::string ContentReport::Format(bool listPending) const {
    std::ostringstream out;
    for (const auto& v : violations) out << "error: " << v.Describe() << "\n";
    if (listPending)
        for (const auto& p : pending) out << "pending: " << p.Describe() << "\n";
    out << violations.size() << " violation(s), " << pending.size() << " pending reference(s)\n";
    return out.str();
}

ContentReport ContentCheck::Run(const std::string& contentRoot, const Config& tables,
                                const std::string& tablesFile, bool tablesFromSources) {
    // Must be set before the Checker loads anything, since asset files and templates are looked up
    // under the content root. As a local object it lasts until the finished report has been handed
    // back.
    RootGuard guard(contentRoot);
    // Bot, player, HUD and menu templates and graphs name their component and node types.
    RegisterBotTypes();
    RegisterPlayerTypes();
    RegisterHudTypes();
    RegisterMenuTypes();
    return Checker(contentRoot, tables, tablesFile, tablesFromSources).Run();
}

// Accepts either a folder of table sources or a packed file. Tables that cannot be read yield a
// report with one violation and not an exception, so the caller handles this like any other
// result; the asset checks do not run in that case.
ContentReport ContentCheck::RunFrom(const std::string& contentRoot, const std::string& tablesPath) {
    std::shared_ptr<Config> tables;
    // A path that does not exist is no directory, so it takes the branch for the packed file and
    // ends with "cannot open the file". The result is also passed on to Run, where it decides how
    // messages name a table.
    const bool fromSources = std::filesystem::is_directory(tablesPath);
    try {
        if (fromSources) {
            tables = ConfigTableSource::ReadDirectory(tablesPath);
        } else {
            ConfigHeaderResult header = ConfigHeaderResult::Ok;
            std::ifstream in(tablesPath, std::ios::binary);
            if (!in) throw std::runtime_error("cannot open the file");
            // A null result means that the header was refused. The reason is left in header and
            // printed as a number in the message.
            tables = Config::Stream2Config(in, &header);
            if (!tables)
                throw std::runtime_error("the header check failed (result " +
                                         std::to_string(static_cast<int>(header)) + ")");
        }
    } catch (const std::exception& e) {
        ContentReport report;
        report.violations.push_back({tablesPath, "tables", std::string("cannot be read: ") + e.what()});
        return report;
    }
    // The shared pointer stays in this function until Run returns, which keeps the Config alive
    // for the reference that the Checker holds.
    return Run(contentRoot, *tables, tablesPath, fromSources);
}
