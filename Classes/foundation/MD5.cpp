/*
 * Computes MD5 digests in steps: init sets the start state, update feeds bytes through a 64-byte
 * buffer and hands full blocks to transform, and final pads the input and writes out the state.
 * That order is required, with update called as often as needed in between. digestHex and compute
 * run the whole sequence for one input through digestInto. Two texts of the text table are cached
 * in function-local statics, whose initialisation C++ makes thread-safe.
 */
#include "foundation/MD5.h"

#include <cstring>

#include "engine/StringUtils.h"
#include "foundation/TextTable.h"

namespace {

// Read once, so that digests can be taken on any thread once the table is loaded.
const std::string& emptyText()
{
    static const std::string text = TextTable::getText(text_default_string);
    return text;
}

const std::string& hexByteFormat()
{
    static const std::string text = TextTable::getText(text_hex_byte_format);
    return text;
}

// Per-step left rotations, four per round.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The sine table: floor(2^32 * |sin(i + 1)|).
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// n must stay within 1 to 31, as shifting a 32-bit value by 32 is undefined; the shifts in kShift
// run from 4 to 23.
uint32_t rotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Assembles the word byte by byte, so the result does not depend on the machine's byte order or on
// alignment: 01 02 03 04 gives 0x04030201.
uint32_t loadLittleEndian(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void storeLittleEndian(uint32_t x, uint8_t* p)
{
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(x >> (8 * i));
}

void digestInto(const uint8_t* bytes, uint32_t length, uint8_t output[16])
{
    MD5::Context context;
    MD5::init(context);
    MD5::update(context, bytes, length);
    MD5::final(context, output);
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string MD5::digestHex(const uint8_t* bytes, uint32_t length)
{
    // Straight to the context steps: compute() takes an int length.
    MD5 digest;
    digestInto(bytes, length, digest.value);
    return digest.hexDigest();
}

std::string MD5::digestHex(const std::string& text)
{
    return digestHex(reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size()));
}

MD5::MD5() { std::memset(value, 0, sizeof value); }

MD5::MD5(const uint8_t bytes[16]) { std::memcpy(value, bytes, sizeof value); }

MD5::MD5(const char* text) : MD5()
{
    if (!text || text == emptyText()) return;
    // Never past the terminator: a short text leaves the remaining bytes zero.
    for (int i = 0; i < 16 && text[2 * i] != '\0'; ++i) {
        char pair[3] = {text[2 * i], text[2 * i + 1], '\0'};
        value[i] = uint8_t(hexToUInt(pair));
        // A lone last digit ends the loop here, before the next index would read beyond the
        // terminator: "90f" gives the bytes 0x90 and 0x0f, then zeros.
        if (pair[1] == '\0') break;
    }
}

void MD5::compute(const uint8_t* bytes, int length)
{
    digestInto(bytes, length > 0 ? uint32_t(length) : 0u, value);
}

std::string MD5::hexDigest() const
{
    std::string text;
    text.reserve(32);
    for (uint8_t b : value) text += engine::StringUtils::formatBounded(8, hexByteFormat().c_str(), unsigned(b));
    return text;
}

void MD5::init(Context& context)
{
    context.count[0] = context.count[1] = 0;
    context.state[0] = 0x67452301;
    context.state[1] = 0xefcdab89;
    context.state[2] = 0x98badcfe;
    context.state[3] = 0x10325476;
    std::memset(context.buffer, 0, sizeof context.buffer);
}

void MD5::transform(Context& context, const uint8_t block[64])
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = loadLittleEndian(block + 4 * i);

    uint32_t a = context.state[0], b = context.state[1], c = context.state[2], d = context.state[3];
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        uint32_t f;
        int word;
        switch (round) {
        case 0: f = (b & c) | (~b & d); word = step; break;
        case 1: f = (b & d) | (c & ~d); word = (5 * step + 1) % 16; break;
        case 2: f = b ^ c ^ d; word = (3 * step + 5) % 16; break;
        default: f = c ^ (b | ~d); word = (7 * step) % 16; break;
        }
        // Uses all four words before they move along. In step 17, for example, round is 1, word is
        // (5 * 17 + 1) % 16 = 6 and the rotation is 9.
        const uint32_t sum = a + f + kSine[step] + x[word];
        a = d;
        d = c;
        c = b;
        // Must come last, since c takes the old b just above.
        b = b + rotateLeft(sum, kShift[round][step % 4]);
    }
    context.state[0] += a;
    context.state[1] += b;
    context.state[2] += c;
    context.state[3] += d;
}

void MD5::update(Context& context, const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length == 0) return;
    // Bytes waiting in the buffer, taken from the bit count before it grows: 70 bytes are 560
    // bits, 560 >> 3 is 70, and 70 & 63 gives 6.
    uint32_t used = (context.count[0] >> 3) & 63;
    const uint64_t bits = (uint64_t(context.count[1]) << 32 | context.count[0]) + (uint64_t(length) << 3);
    context.count[0] = uint32_t(bits);
    context.count[1] = uint32_t(bits >> 32);

    uint32_t offset = 0;
    if (used > 0) {
        // Fills the open block first: with 60 bytes waiting and 10 arriving, 4 complete it and the
        // other 6 start the next one.
        const uint32_t take = 64 - used < length ? 64 - used : length;
        std::memcpy(context.buffer + used, bytes, take);
        offset = take;
        used += take;
        if (used < 64) return;
        transform(context, context.buffer);
    }
    for (; length - offset >= 64; offset += 64) transform(context, bytes + offset);
    std::memcpy(context.buffer, bytes + offset, length - offset);
}

void MD5::final(Context& context, uint8_t output[16])
{
    // Saved before padding, because update counts the padding bytes too and the trailer must hold
    // the length of the message alone.
    uint8_t lengthBytes[8];
    storeLittleEndian(context.count[0], lengthBytes);
    storeLittleEndian(context.count[1], lengthBytes + 4);

    // 0x80, then zeros up to 56 bytes modulo 64, then the bit count.
    static const uint8_t padding[64] = {0x80};
    // The padding is 1 to 64 bytes and leaves room for the 8 length bytes: 3 used bytes take 53 to
    // reach 56, while 60 take another 60 to reach 120, which is 56 into the next block.
    const uint32_t used = (context.count[0] >> 3) & 63;
    update(context, padding, used < 56 ? 56 - used : 120 - used);
    update(context, lengthBytes, 8);

    for (int i = 0; i < 4; ++i) storeLittleEndian(context.state[i], output + 4 * i);
    std::memset(&context, 0, sizeof context);
}

MD5 MD5::operator+(const MD5& other) const
{
    MD5 result;
    for (int i = 0; i < 16; ++i) result.value[i] = value[i] ^ other.value[i];
    return result;
}

bool MD5::operator==(const MD5& other) const { return std::memcmp(value, other.value, sizeof value) == 0; }

uint32_t hexToUInt(const char* text)
{
    if (!text) return 0;
    // The second character is read only after a '0', so never beyond the terminator. A lower-case
    // "0x" is no prefix and reads as 0.
    if (text[0] == '0' && text[1] == 'X') text += 2;
    uint32_t result = 0;
    for (int digit; (digit = hexDigitValue(*text)) >= 0; ++text) result = result * 16 + uint32_t(digit);
    return result;
}
