/*
 * Checks the MD5 class against known digests through each of its entry points: the one-shot
 * helpers, compute, and init, update and final on a context. The remaining tests cover the textual
 * side, where a digest is read from hex, combined by exclusive or, and compared. A default MD5 is
 * all zero and serves as the reference for empty input.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "foundation/MD5.h"

namespace {

struct DigestCase {
    std::string input;
    const char* hex;
};

}  // namespace

TEST(MD5Digest, MatchesTheRfcTestSuite)
{
    const DigestCase cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(MD5::digestHex(c.input), c.hex) << '"' << c.input << '"';
}

// MD5 adds one marker byte and an eight-byte length, so 55 + 1 + 8 = 64 just fills a block, while
// 56 bytes spill into the next.
TEST(MD5Digest, PaddingAroundTheBlockEdge)
{
    // From 56 bytes on, the padding and bit count need a second block.
    const DigestCase cases[] = {
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
        {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
    };
    for (const auto& c : cases) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.input.data());
        EXPECT_EQ(MD5::digestHex(bytes, uint32_t(c.input.size())), c.hex) << c.input.size();
        // Runs the same bytes through the member function, so both routes are held to one answer.
        MD5 viaCompute;
        viaCompute.compute(bytes, int(c.input.size()));
        EXPECT_EQ(viaCompute.hexDigest(), c.hex) << c.input.size();
    }
}

TEST(MD5Digest, InputFedInPiecesGivesTheSameDigest)
{
    const std::string text(1000, 'a');
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // Sizes below, at and just above the 64-byte block make update carry partial blocks between
    // calls, and 200 spans several blocks at once. The last piece is cut to what is left: with 7
    // it holds 1000 - 994 = 6 bytes.
    for (uint32_t piece : {1u, 7u, 63u, 64u, 65u, 200u}) {
        MD5::Context context;
        MD5::init(context);
        for (uint32_t at = 0; at < text.size(); at += piece)
            MD5::update(context, bytes + at, std::min<uint32_t>(piece, uint32_t(text.size()) - at));
        MD5 digest;
        MD5::final(context, digest.value);
        EXPECT_EQ(digest.hexDigest(), "cabe45dcc9ae5b66ba86600cca6b8ba8") << piece;
    }
}

TEST(MD5Text, DigestTextReadsBackToTheSameDigest)
{
    MD5 digest;
    digest.compute(reinterpret_cast<const uint8_t*>("abc"), 3);
    const std::string hex = digest.hexDigest();
    EXPECT_TRUE(MD5(hex.c_str()) == digest);
    // Shows that the comparison can also fail, so the line above proves something.
    EXPECT_FALSE(MD5(hex.c_str()) == MD5());
}

TEST(MD5Text, ShortTextsAreReadUpToTheirEnd)
{
    struct Case {
        const char* text;
        uint8_t first[3];
    };
    // Two characters make one byte and bytes without characters are 0. In "ab1" the lone last
    // digit counts as 0x01.
    const Case cases[] = {
        {"", {0, 0, 0}},
        {"ab", {0xab, 0, 0}},
        {"ab1", {0xab, 0x01, 0}},
        {"0fF0", {0x0f, 0x00, 0}},  // a capital letter stops its pair
    };
    for (const auto& c : cases) {
        // Exactly sized on the heap, so a read past the terminator is caught by ASan.
        const size_t n = std::strlen(c.text) + 1;
        std::unique_ptr<char[]> text(new char[n]);
        std::memcpy(text.get(), c.text, n);
        MD5 digest(text.get());
        // The thirteen bytes not named here are zero by aggregate initialization.
        uint8_t expected[16] = {c.first[0], c.first[1], c.first[2]};
        EXPECT_TRUE(digest == MD5(expected)) << '"' << c.text << '"' << " gave " << digest.hexDigest();
    }
    EXPECT_TRUE(MD5(static_cast<const char*>(nullptr)) == MD5());
}

// Byte by byte, 00 with 0f gives 0f and ff with 0f gives f0. A digest added to itself cancels to
// zero.
TEST(MD5Text, SumIsTheBytewiseExclusiveOr)
{
    const MD5 a("00ff00ff00ff00ff00ff00ff00ff00ff");
    const MD5 b("0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f");
    EXPECT_EQ((a + b).hexDigest(), "0ff00ff00ff00ff00ff00ff00ff00ff0");
    EXPECT_TRUE(a + a == MD5());
}

TEST(HexToUInt, ReadsLowerCaseDigitsUpToTheFirstOther)
{
    struct Case {
        const char* text;
        uint32_t value;
    };
    // Only a prefix with a capital X is skipped: "0X1f" is 31, but "0x1f" stops at the x and gives
    // 0. The nine digits of "100000001" are 2^32 + 1, which leaves 1.
    const Case cases[] = {
        {"0X1f", 31},          {"1f ", 31},   {"1F", 1},        {"", 0},
        {"0x1f", 0},           {"ff", 255},   {"ffffffff", 0xffffffffu},
        {"100000001", 1},      // wraps modulo 2^32
        {"0X", 0},             {"g1", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(hexToUInt(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(hexToUInt(nullptr), 0u);
}
