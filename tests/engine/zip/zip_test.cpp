/*
 * Checks ZipUtils' gzip detection and unpacking on buffers built in memory. Plain bytes come from
 * bytesOf or sample, gz packs them, and inflateGZip has to give them back exactly or fail with an
 * empty output. Most bad streams are altered copies of a good one, so a failure points at the
 * altered spot. The tests share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ZipUtils.h"

using namespace engine;

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<uint8_t> gz(const std::vector<uint8_t>& plain) { return ZipUtils::compressGZip(plain.data(), plain.size()); }

// The fixed seed gives the same bytes on each run: the first step leaves 54236 after the shift,
// 54236 % 7 = 0, so 'a'. The shift drops the low bits, which repeat quickly in such a generator.
std::vector<uint8_t> sample(size_t n)
{
    std::vector<uint8_t> v(n);
    uint32_t x = 12345;
    for (auto& b : v) {
        x = x * 1103515245u + 12345u;
        b = uint8_t((x >> 16) % 7 + 'a');  // compressible but not trivial
    }
    return v;
}

}  // namespace

TEST(GZip, DetectsTheSignatureOnly)
{
    const uint8_t gzip[] = {0x1F, 0x8B, 0x08};
    const uint8_t zlibStream[] = {0x78, 0x9C, 0x00};
    const uint8_t half[] = {0x1F};
    EXPECT_TRUE(ZipUtils::isGZipBuffer(gzip, sizeof gzip));
    EXPECT_FALSE(ZipUtils::isGZipBuffer(zlibStream, sizeof zlibStream));
    EXPECT_FALSE(ZipUtils::isGZipBuffer(half, sizeof half));
    EXPECT_FALSE(ZipUtils::isGZipBuffer(nullptr, 4));
    EXPECT_FALSE(ZipUtils::isGZipBuffer(Data()));
}

TEST(GZip, RoundTripsSmallLargeAndEmptyPayloads)
{
    for (size_t n : {size_t(0), size_t(1), size_t(100), size_t(300000)}) {
        auto plain = sample(n);
        auto packed = gz(plain);
        ASSERT_TRUE(ZipUtils::isGZipBuffer(packed.data(), packed.size()));
        // Old content shows that the output is replaced, not appended to, even for the empty
        // payload.
        std::vector<uint8_t> out{1, 2, 3};
        EXPECT_TRUE(ZipUtils::inflateGZip(packed.data(), packed.size(), out)) << n;
        EXPECT_EQ(out, plain) << n;
    }
}

TEST(GZip, InflatesConcatenatedMembersIntoOneOutput)
{
    auto a = gz(bytesOf("first part, "));
    auto b = gz(bytesOf("second part"));
    a.insert(a.end(), b.begin(), b.end());
    Data in(a);
    Data out = ZipUtils::inflateGZip(in);
    EXPECT_EQ(std::string(out.bytes().begin(), out.bytes().end()), "first part, second part");
}

TEST(GZip, DamagedInputFailsWithEmptyOutput)
{
    const auto plain = sample(5000);
    const auto good = gz(plain);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"not gzip at all", bytesOf("plain text, no signature")});
    cases.push_back({"signature only", {0x1F, 0x8B}});
    cases.push_back({"truncated in the middle", {good.begin(), good.begin() + good.size() / 2}});
    cases.push_back({"trailer cut off", {good.begin(), good.end() - 4}});
    auto badMethod = good;
    badMethod[2] = 0x07;  // compression method other than deflate
    cases.push_back({"unknown method", badMethod});
    auto badCrc = good;
    // A gzip stream ends in a four-byte CRC-32 and a four-byte length, so size - 6 is the third
    // checksum byte.
    badCrc[good.size() - 6] ^= 0xFF;
    cases.push_back({"wrong checksum", badCrc});
    auto badBody = good;
    // Index 20 lies past the fixed ten-byte gzip header; the packed data must be at least 60 bytes
    // long for this loop.
    for (size_t i = 20; i < 60; ++i)
        badBody[i] ^= 0x5A;
    cases.push_back({"scrambled deflate data", badBody});
    // Only another gzip member may follow a complete one, as in the concatenation test; other
    // bytes fail the whole input.
    auto trailing = good;
    trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
    cases.push_back({"stray bytes after the stream", trailing});

    for (const auto& c : cases) {
        std::vector<uint8_t> out{9};
        EXPECT_FALSE(ZipUtils::inflateGZip(c.bytes.data(), c.bytes.size(), out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

TEST(GZip, SizeLimitStopsAnOversizedStream)
{
    std::vector<uint8_t> zeros(1 << 20, 0);  // a megabyte of zeros packs into about a kilobyte
    auto packed = gz(zeros);
    ASSERT_LT(packed.size(), 4096u);
    std::vector<uint8_t> out;
    // The limit is inclusive: 1048575 is one byte short and fails, 1048576 passes.
    EXPECT_FALSE(ZipUtils::inflateGZip(packed.data(), packed.size(), out, zeros.size() - 1));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(ZipUtils::inflateGZip(packed.data(), packed.size(), out, zeros.size()));
    EXPECT_EQ(out.size(), zeros.size());
}
