#pragma once
// gzip streams in memory (RFC 1952), through zlib.
//
// Downloaded archives arrive gzip-compressed; these helpers tell a gzip stream
// from anything else and inflate it whole. Inflation never trusts the input:
// a damaged header, a broken deflate stream, a wrong checksum or length in the
// trailer, a truncated stream, or bytes after the last member that are not
// another gzip member all fail cleanly (false, empty output). Several members
// one after another are inflated into one output, as gzip itself does.
// Every function is safe from any thread.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Data.h"

namespace engine {
namespace ZipUtils {

// Largest output an inflation produces unless the caller gives another limit.
inline constexpr size_t kDefaultInflateLimit = size_t(64) << 20;

// True when the buffer starts with the gzip signature 0x1F 0x8B.
bool isGZipBuffer(const void* bytes, size_t size);
bool isGZipBuffer(const Data& data);

// Inflates a whole gzip stream into out. Fails (false, out empty) on damaged
// input and when the output would grow beyond maxOutput bytes.
bool inflateGZip(const void* bytes, size_t size, std::vector<uint8_t>& out,
                 size_t maxOutput = kDefaultInflateLimit);
// The same, as Data; an empty Data on failure (an empty archive inflates to empty as well).
Data inflateGZip(const Data& data, size_t maxOutput = kDefaultInflateLimit);

// Compresses bytes into one gzip member (level 0..9, -1 for zlib's default).
// Empty on failure.
std::vector<uint8_t> compressGZip(const void* bytes, size_t size, int level = -1);

}  // namespace ZipUtils
}  // namespace engine
