/*
 * Checks the text formatter, its number appending and the UTF-16 counting behind its length limit.
 * The format table turns a case into formatter arguments, calls the overload for that many, and
 * compares either the text or the kind of error. The formatter works in one shared builder with a
 * fixed capacity, so further tests call it repeatedly to show that neither a failure nor a later
 * call disturbs another result. Lengths are counted in UTF-16 units while the strings are stored
 * as UTF-8 bytes.
 */
#include "core/text/StrExt.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>
#include <vector>

#include "core/text/Utf16.h"
#include "engine/base/Error.h"
#include "tests/support/PrintCase.h"

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

using Arg = std::variant<int32_t, std::string, std::nullptr_t>;
enum class Fails { No, Range, Format, Null };

struct FormatCase {
    const char* name;
    std::string format;
    std::vector<Arg> args;
    // The resulting text, or for Fails::Null the parameter name the error must carry; the Range
    // and Format cases do not read it.
    std::string expected;
    Fails fails = Fails::No;
};

// The null alternative becomes a null C string, which is how a case passes missing text.
FormatArg ToArg(const Arg& a) {
    if (auto* i = std::get_if<int32_t>(&a)) return FormatArg(*i);
    if (auto* s = std::get_if<std::string>(&a)) return FormatArg(*s);
    return FormatArg(static_cast<const char*>(nullptr));
}

// Picks the overload by the number of arguments. A case must have one to four of them: whatever is
// not 1, 2 or 3 lands in the default branch, which reads a[0] to a[3].
std::string Expand(const FormatCase& c) {
    std::vector<FormatArg> a;
    for (const auto& arg : c.args) a.push_back(ToArg(arg));
    switch (a.size()) {
        case 1:
            return StrExt::Format(c.format, a[0]);
        case 2:
            return StrExt::Format(c.format, a[0], a[1]);
        case 3:
            return StrExt::Format(c.format, a[0], a[1], a[2]);
        default:
            return StrExt::Format(c.format, a[0], a[1], a[2], a[3]);
    }
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class StrExtFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(StrExtFormat, ExpandsOrFails) {
    const auto& c = GetParam();
    switch (c.fails) {
        case Fails::No:
            EXPECT_EQ(Expand(c), c.expected);
            break;
        case Fails::Range:
            EXPECT_THROW(Expand(c), engine::OutOfRangeError);
            break;
        case Fails::Format:
            EXPECT_THROW(Expand(c), engine::FormatError);
            break;
        case Fails::Null:
            // Caught by hand because the parameter name is compared as well, which EXPECT_THROW
            // alone cannot do. Another type of exception passes through and fails the test.
            try {
                Expand(c);
                ADD_FAILURE() << "no error";
            } catch (const engine::ArgumentNullError& e) {
                EXPECT_EQ(e.paramName(), c.expected);
            }
            break;
    }
}

const std::string kE = "\xC3\xA9";             // é: two bytes, one unit
const std::string kHan = "\xE5\xAD\x97";       // 字: three bytes, one unit
const std::string kFace = "\xF0\x9F\x98\x80";  // an emoji: four bytes, two units

// The selector is a single character and what follows up to a colon or the closing brace is
// skipped, so "{10}" picks argument 1 and gives "2". A selector past the last argument gives no
// text, while an absent argument within the four prints as 0. Padding counts digits without the
// sign: -7 in three places is "-007". At the limit, 50 emoji make 100 units although they take 200
// bytes, and one more letter makes 101 and fails.
INSTANTIATE_TEST_SUITE_P(
    Grammar, StrExtFormat,
    ::testing::Values(
        FormatCase{"counter", "{0}/{1}", {3, 10}, "3/10"}, FormatCase{"level", "Lv.{0}", {12}, "Lv.12"},
        FormatCase{
            "colourTag", "<color=#{0}>{1}</color>", {"FF0000FF", "Alpha"}, "<color=#FF0000FF>Alpha</color>"},
        FormatCase{"missingArgumentIsZero", "{0}-{1}", {7}, "7-0"},
        FormatCase{"fourArguments", "{3}{2}{1}{0}", {"a", 1, "b", 2}, "2b1a"},
        FormatCase{"escapedBrace", "{{0}", {5}, "{0}"}, FormatCase{"escapedBraceInText", "a{{b", {1}, "a{b"},
        FormatCase{"closingBracesAreText", "}}{0}}", {1}, "}}1}"},
        FormatCase{"zeroPadding", "{0:000}", {5}, "005"},
        FormatCase{"zeroPaddingShorterThanValue", "{0:000}", {12345}, "12345"},
        FormatCase{"negativePaddingExcludesSign", "{0:000}", {-7}, "-007"},
        FormatCase{"smallestInt", "{0}", {INT32_MIN}, "-2147483648"}, FormatCase{"hex", "{0:X}", {255}, "FF"},
        FormatCase{"hexWithDigit", "{0:X2}", {10}, "0A"}, FormatCase{"hexWidth4", "{0:X4}", {10}, "000A"},
        FormatCase{"decimalPlacesIgnored", "{0:.00}", {5}, "5"},
        FormatCase{"textIgnoresPadding", "[{0:0000}]", {"ab"}, "[ab]"},
        FormatCase{"junkBeforeClose", "{0abc}", {5}, "5"},
        FormatCase{"oneSelectorCharacter", "{10}", {1, 2}, "2"},
        FormatCase{"selectorOutOfRange", "{4}", {1}, ""},
        FormatCase{"nonAsciiVerbatim", kHan + "{0}" + kE, {3}, kHan + "3" + kE},
        FormatCase{"endsAfterBrace", "abc{", {1}, "", Fails::Format},
        FormatCase{"loneBrace", "{", {1}, "", Fails::Format},
        FormatCase{"unclosed", "{0", {1}, "", Fails::Format},
        FormatCase{"unclosedOptions", "x{0:00", {1}, "", Fails::Format},
        FormatCase{"nullText", "{0}", {nullptr}, "arg1", Fails::Null},
        FormatCase{"nullThirdText", "{0}{1}{2}", {"a", "b", nullptr}, "arg3", Fails::Null},
        // The limit is 100 characters of the result, counted in UTF-16 units.
        FormatCase{"asciiAtLimit", "{0}", {Repeat("a", 100)}, Repeat("a", 100)},
        FormatCase{"asciiOverLimit", "{0}", {Repeat("a", 101)}, "", Fails::Range},
        FormatCase{"verbatimOverLimit", Repeat("b", 100) + "{0}", {1}, "", Fails::Range},
        FormatCase{"twoByteAtLimit", "{0}", {Repeat(kE, 100)}, Repeat(kE, 100)},
        FormatCase{"twoByteOverLimit", "x{0}", {Repeat(kE, 100)}, "", Fails::Range},
        FormatCase{"threeByteAtLimit", "{0}{1}", {Repeat(kHan, 99), "!"}, Repeat(kHan, 99) + "!"},
        FormatCase{"surrogatePairsAtLimit", "{0}", {Repeat(kFace, 50)}, Repeat(kFace, 50)},
        FormatCase{"surrogatePairsOverLimit", "{0}{1}", {Repeat(kFace, 50), "a"}, "", Fails::Range},
        FormatCase{"paddingOverLimit", "{0:" + Repeat("0", 101) + "}", {1}, "", Fails::Range}),
    [](const auto& info) { return std::string(info.param.name); });

// 60 + 41 = 101 characters, so the first call fails after part of the text has been put together.
// The next result must be "1" alone, without the leftovers; the same holds after the format error.
TEST(StrExt, AFailureLeavesNothingBehind) {
    EXPECT_THROW(StrExt::Format("{0}{1}", Repeat("a", 60), Repeat("b", 41)), engine::OutOfRangeError);
    EXPECT_EQ(StrExt::Format("{0}", 1), "1");
    EXPECT_THROW(StrExt::Format("{0", 1), engine::FormatError);
    EXPECT_EQ(StrExt::Format("ok{0}", "!"), "ok!");
}

TEST(StrExt, ResultsOutliveLaterCalls) {
    const std::string first = StrExt::Format("{0}/{1}", 3, 10);
    const std::string second = StrExt::Format("{0}", "other");
    // Compared after the second call, since a view into the shared builder would have been
    // overwritten by then.
    EXPECT_EQ(first, "3/10");
    EXPECT_EQ(second, "other");
    // Formatting must not let the builder grow, because its capacity is what enforces the limit.
    EXPECT_EQ(StrExt::s_StringBuilder().MaxCapacity(), 100);
}

// The pieces are "  5" (width 3, blanks), "-1010" (10 in base 2, width 4 without the sign), "0"
// and "FFFFFFFF", appended without separators. Zero still has to produce a digit. Base 1 has no
// positional notation and is refused.
TEST(StringBuilderExtensions, ConcatPadsWithAnyCharacterAndBase) {
    StringBuilder b(100, 100);
    StringBuilderExtensions::Concat(b, uint32_t{5}, 3, ' ');
    StringBuilderExtensions::Concat(b, int32_t{-10}, 4, '0', 2);
    StringBuilderExtensions::Concat(b, uint32_t{0});
    StringBuilderExtensions::Concat(b, UINT32_MAX, 0, '0', 16);
    EXPECT_EQ(b.str(), "  5-10100FFFFFFFF");
    EXPECT_THROW(StringBuilderExtensions::Concat(b, uint32_t{1}, 0, '0', 1), engine::ArgumentError);
}

struct LengthCase {
    const char* name;
    std::string text;
    // Expected UTF-16 code units: one for a character up to U+FFFF, two above it.
    int32_t units;
};

class Utf16Count : public ::testing::TestWithParam<LengthCase> {};

TEST_P(Utf16Count, CountsUnitsNotBytes) {
    EXPECT_EQ(Utf16Length(GetParam().text), GetParam().units);
}

// Malformed input is counted too instead of failing: the two bytes of the cut-off sequence count
// as one unit apiece, and a stray continuation byte between two letters gives 3.
INSTANTIATE_TEST_SUITE_P(Texts, Utf16Count,
                         ::testing::Values(LengthCase{"empty", "", 0}, LengthCase{"ascii", "abc", 3},
                                           LengthCase{"twoByte", kE + kE, 2},
                                           LengthCase{"threeByte", kHan, 1}, LengthCase{"astral", kFace, 2},
                                           LengthCase{"truncatedSequence", "\xE5\xAD", 2},
                                           LengthCase{"strayContinuation", "a\x80z", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16, ConvertsSurrogatePairs) {
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, are added to 0xD800 and its lower
    // ten, 0x200, to 0xDC00.
    EXPECT_EQ(ToUtf16(kFace), (std::u16string{char16_t(0xD83D), char16_t(0xDE00)}));
    EXPECT_EQ(ToUtf16("a" + kE), (std::u16string{u'a', char16_t(0xE9)}));
}

}  // namespace
