/*
 * Pins down the list behaviour of the tag mask: which operations keep tags unique, which ignore a
 * bad index and which throw. Single additions, Set and Insert refuse a tag that is already
 * present, while construction from a list keeps repeats. The last test stores a mask in a
 * reflected record and checks that it is read from and written to JSON as a plain list.
 */
#include "core/debug/vTagMask.h"

#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/Reflect.h"

namespace {

using Tags = std::vector<std::string>;

TEST(vTagMask, AddKeepsTagsUniqueAndMatchesExactly) {
    vTagMask mask;
    mask.Add("Player");
    mask.Add("Enemy");
    mask.Add("Player");
    EXPECT_EQ(mask.Count(), 2);
    EXPECT_TRUE(mask.Contains("Player"));
    // Matching is exact: neither case nor trailing spaces are forgiven.
    EXPECT_FALSE(mask.Contains("player"));
    EXPECT_FALSE(mask.Contains("Player "));
    EXPECT_EQ(mask.IndexOf("Enemy"), 1);
    EXPECT_EQ(mask.IndexOf("Zombie"), -1);
    EXPECT_FALSE(mask.IsReadOnly());
}

TEST(vTagMask, BuiltFromAListKeepsDuplicates) {
    // Building from a list bypasses the check that Add makes, so the count includes the second
    // "A".
    const vTagMask mask(Tags{"A", "B", "A"});
    EXPECT_EQ(mask.Count(), 3);
    EXPECT_EQ(mask.ToArray(), (Tags{"A", "B", "A"}));
    Tags seen;
    for (const auto& t : mask) seen.push_back(t);
    EXPECT_EQ(seen, (Tags{"A", "B", "A"}));
}

TEST(vTagMask, IndexedChangesRefuseDuplicatesAndBadIndexes) {
    vTagMask mask{"A", "B"};
    mask.Set(0, "B");  // already present: unchanged
    EXPECT_EQ(mask.tags, (Tags{"A", "B"}));
    mask.Set(0, "C");
    EXPECT_EQ(mask.tags, (Tags{"C", "B"}));
    mask.Insert(1, "C");  // present: nothing
    // An index equal to the count is allowed and appends.
    mask.Insert(2, "D");
    EXPECT_EQ(mask.tags, (Tags{"C", "B", "D"}));
    // RemoveAt ignores an index outside the list, unlike indexing and Insert below, which throw.
    mask.RemoveAt(5);
    mask.RemoveAt(-1);
    EXPECT_EQ(mask.Count(), 3);
    mask.RemoveAt(0);
    EXPECT_EQ(mask.tags, (Tags{"B", "D"}));
    EXPECT_EQ(mask[1], "D");
    EXPECT_THROW(mask[2], engine::OutOfRangeError);
    // The index is beyond the count of 2, so even a new tag is refused with an error.
    EXPECT_THROW(mask.Insert(5, "E"), engine::OutOfRangeError);
    EXPECT_TRUE(mask.Remove("B"));
    EXPECT_FALSE(mask.Remove("B"));
    mask.Clear();
    EXPECT_EQ(mask.Count(), 0);
}

TEST(vTagMask, CopyToChecksRoom) {
    const vTagMask mask{"A", "B"};
    Tags array(4);
    mask.CopyTo(array, 1);
    EXPECT_EQ(array, (Tags{"", "A", "B", ""}));
    // Two tags do not fit into the one slot left from index 3. A negative index is a different
    // error.
    EXPECT_THROW(mask.CopyTo(array, 3), engine::ArgumentError);
    EXPECT_THROW(mask.CopyTo(array, -1), engine::OutOfRangeError);
}

TEST(vTagMask, PlusAndMinusChangeTheLeftMask) {
    vTagMask a{"A", "B"};
    // "B" is already present, so only "C" is appended. The operator changes a itself and returns
    // the same content.
    const vTagMask sum = a + Tags{"B", "C"};
    EXPECT_EQ(a.tags, (Tags{"A", "B", "C"}));
    EXPECT_EQ(sum.tags, a.tags);
    // "Z" is not in a and is skipped without an error.
    const vTagMask difference = a - vTagMask{"A", "Z"};
    EXPECT_EQ(a.tags, (Tags{"B", "C"}));
    EXPECT_EQ(difference.tags, a.tags);
}

}  // namespace

namespace {

struct Filter {
    vTagMask tags;
};
// Registers Filter so that Registry::Find can read and write its tags field by name.
ENGINE_RECORD(Filter, tags);

TEST(vTagMaskContent, ReadsAndWritesAListOfTags) {
    Filter f;
    engine::reflect::ReadContext ctx("Volume.tpl.json", "Volume");
    engine::reflect::Registry::Find<Filter>()->Read(
        &f, engine::reflect::Json::parse(R"({"tags": ["Enemy", "Player"]})"), ctx);
    EXPECT_TRUE(f.tags.Contains("Player"));
    EXPECT_FALSE(f.tags.Contains("Zombie"));
    EXPECT_EQ(engine::reflect::Registry::Find<Filter>()->Write(&f),
              engine::reflect::Json::parse(R"({"tags": ["Enemy", "Player"]})"));
    // A lone string is not accepted as a list with one entry.
    EXPECT_THROW(engine::reflect::Registry::Find<Filter>()->Read(
                     &f, engine::reflect::Json::parse(R"({"tags": "Enemy"})"), ctx),
                 engine::reflect::ContentError);
}

}  // namespace
