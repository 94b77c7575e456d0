/*
 * Packs a non-negative int into two scaled and offset 24-bit groups and unpacks it again; set and
 * get must use the same bit layout and constants.
 */
#include "foundation/EncodedInt.h"

namespace {
constexpr uint32_t kLow24 = 0x00FFFFFF;
constexpr uint32_t kTop8 = 0xFF000000;

// The largest group A is 32767, which encodes to 6923010, well below 16777215.
static_assert(((7u | (0xFFFu << 3)) * EncodedInt::kMultiplierA + EncodedInt::kOffsetA) <= kLow24,
              "group A of every non-negative int fits in 24 bits");
static_assert((0xFFFFu * EncodedInt::kMultiplierB + EncodedInt::kOffsetB) <= kLow24,
              "group B fits in 24 bits");

uint32_t decodeGroup(uint32_t word, uint32_t multiplier, uint32_t offset)
{
    uint32_t low = word & kLow24;
    // Unsigned subtraction would wrap to a huge number below the offset, so such words decode as
    // 0.
    return low < offset ? 0 : (low - offset) / multiplier;
}
}  // namespace

void EncodedInt::set(int value)
{
    uint32_t v = value < 0 ? 0u : static_cast<uint32_t>(value);
    // For 10, a is 2 and b is 1, so the low bits become 9595 in wordA and 5530 in wordB.
    uint32_t a = (v & 7u) | (((v >> 19) & 0xFFFFu) << 3);
    uint32_t b = (v >> 3) & 0xFFFFu;
    wordA = (wordA & kTop8) | ((a * kMultiplierA + kOffsetA) & kLow24);
    wordB = (wordB & kTop8) | ((b * kMultiplierB + kOffsetB) & kLow24);
}

int EncodedInt::get() const
{
    uint32_t a = decodeGroup(wordA, kMultiplierA, kOffsetA);
    uint32_t b = decodeGroup(wordB, kMultiplierB, kOffsetB);
    // Masked to the groups' widths, so a word changed behind our back still reads as a non-negative int.
    uint32_t v = ((b & 0xFFFFu) << 3) | (a & 7u) | (((a >> 3) & 0xFFFu) << 19);
    return static_cast<int>(v);
}
