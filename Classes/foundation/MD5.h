#pragma once
// The MD5 message digest (RFC 1321), as 16 bytes or as 32 lower-case
// hexadecimal characters.
//
// The game uses the text form to tell whether a downloaded cue folder belongs
// to the current address and to compare asset files with expected digests.
// MD5 is a change marker here, not a security control.
//
// Usage: MD5::digestHex("abc") == "900150983cd24fb0d6963f7d28e17f72".
// The static context steps (init, update, final) follow the RFC for callers
// that feed the input in pieces. The digest texts use the text table; safe
// from any thread once it is loaded (the launch loads it first).

#include <cstdint>
#include <string>

class MD5 {
public:
    // The RFC's computation state.
    struct Context {
        uint32_t count[2];     // input length in bits, low half first
        uint32_t state[4];     // chaining words A, B, C, D
        uint8_t buffer[64];    // the block being filled
    };

    // Digest text of `length` bytes, 32 lower-case hexadecimal characters.
    static std::string digestHex(const uint8_t* bytes, uint32_t length);
    // Digest text of the text's bytes (no terminator).
    static std::string digestHex(const std::string& text);

    // All digest bytes zero.
    MD5();
    explicit MD5(const uint8_t bytes[16]);
    // Reads a digest text: 16 pairs of hexadecimal digits, each pair one byte
    // (pairs read by hexToUInt). The empty text gives all zeros. A shorter
    // text is read up to its terminator only: a lone last digit is read as a
    // one-digit pair and the missing bytes stay zero.
    explicit MD5(const char* text);

    // Digest of `length` bytes into `value`; a negative length counts as 0.
    void compute(const uint8_t* bytes, int length);
    // `value` as 32 lower-case hexadecimal characters.
    std::string hexDigest() const;

    static void init(Context& context);
    // One 64-byte block through the 64 steps of the compression.
    static void transform(Context& context, const uint8_t block[64]);
    static void update(Context& context, const uint8_t* bytes, uint32_t length);
    // Pads, appends the bit count and writes the 16 digest bytes; the context
    // is spent afterwards (call init to reuse it).
    static void final(Context& context, uint8_t output[16]);

    // Byte-wise exclusive or of two digests.
    MD5 operator+(const MD5& other) const;
    bool operator==(const MD5& other) const;

    // The digest bytes in the RFC's output order.
    uint8_t value[16];
};

// Reads a hexadecimal number: an optional "0X" prefix, then the digits 0-9
// and a-f (lower case only) up to the first other character. Wraps modulo
// 2^32; null and "" give 0.
uint32_t hexToUInt(const char* text);
