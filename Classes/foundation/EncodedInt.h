#pragma once
// A non-negative int held in memory as two 32-bit words, so that the level
// numbers and stars are not plain values in memory.
//
// The value is split into group A (bits 0-2 and bits 19-30 above them) and
// group B (bits 3-18); each group is stored as group * multiplier + offset in
// the low 24 bits of its word. The top byte of each word is never changed by
// set() and is ignored by get(). With the constants below every non-negative
// int fits (the products stay below 2^24). A new EncodedInt holds 0.

#include <cstdint>

struct EncodedInt {
    static constexpr uint32_t kMultiplierA = 211;
    static constexpr uint32_t kOffsetA = 9173;
    static constexpr uint32_t kMultiplierB = 149;
    static constexpr uint32_t kOffsetB = 5381;

    // The start constants: the encoding of 0.
    uint32_t wordA = kOffsetA;
    uint32_t wordB = kOffsetB;

    // A negative value is stored as 0.
    void set(int value);
    int get() const;
};
