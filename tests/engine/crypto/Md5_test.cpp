/*
 * Checks MD5 digests against known input and hex pairs, through the string, the pointer with
 * length and the raw digest forms. Separate tests cover byte order, lower-case hex, an empty range
 * and input holding zero bytes.
 */
#include "engine/crypto/Md5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PrintCase.h"

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

struct Vector {
    std::string input;
    std::string hex;
};

class Md5Rfc1321 : public ::testing::TestWithParam<Vector> {};

// The three routes must agree: hex from a string, hex from a pointer with a length, and the raw
// digest passed through ToHex.
TEST_P(Md5Rfc1321, MatchesReferenceDigest) {
    const Vector& v = GetParam();
    EXPECT_EQ(engine::Md5Hex(v.input), v.hex);
    EXPECT_EQ(engine::Md5Hex(v.input.data(), v.input.size()), v.hex);
    EXPECT_EQ(engine::ToHex(engine::Md5(v.input)), v.hex);
}

// MD5 pads its input by at least 9 bytes to a multiple of 64. The input of 62 characters therefore
// spills its padding into a second block, and the one of 80 has data in two blocks.
INSTANTIATE_TEST_SUITE_P(
    TestSuite, Md5Rfc1321,
    ::testing::Values(Vector{"", "d41d8cd98f00b204e9800998ecf8427e"},
                      Vector{"a", "0cc175b9c0f1b6a831c399e269772661"},
                      Vector{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                      Vector{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                      Vector{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
                      Vector{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                             "d174ab98d277d9f5a5611c2c9f419d9f"},
                      Vector{
                          "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                          "57edf4a22be3c955ac49da2e2107b67a"}));

TEST(Md5, RawDigestIsDigestOrderAndHexIsLowerCase) {
    const engine::Md5Digest d = engine::Md5("abc");
    // The hex form of this digest starts with 90 and ends with 72, so byte 0 is the first pair of
    // digits and byte 15 the last.
    EXPECT_EQ(d[0], 0x90);
    EXPECT_EQ(d[15], 0x72);
    const std::string hex = engine::Md5Hex("message digest");
    for (char c : hex) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << hex;
}

TEST(Md5, EmptyRangeWithNullPointerIsTheEmptyDigest) {
    EXPECT_EQ(engine::Md5Hex(nullptr, 0), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Md5, BinaryBytesIncludingZeroAreHashed) {
    const std::vector<unsigned char> bytes{0x00, 0xFF, 0x00};
    // The length is passed explicitly because the bytes begin with zero; a string built from the
    // pointer alone would be empty.
    const std::string asText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_EQ(engine::Md5Hex(bytes.data(), bytes.size()), engine::Md5Hex(asText));
    // Hashing that stopped at the first zero byte would give the digest of the empty input.
    EXPECT_NE(engine::Md5Hex(bytes.data(), bytes.size()), engine::Md5Hex(""));
}

}  // namespace
