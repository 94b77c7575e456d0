/*
 * Compresses to and inflates from gzip in memory with zlib. Inflation takes one or more members
 * placed back to back, appends their contents to one output and holds the total to the caller's
 * limit. It is all or nothing: damage, truncation, stray bytes or too much output leave the result
 * empty. Compression is done in a single call and reports failure with an empty vector.
 */
#include "engine/ZipUtils.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "engine/Log.h"

namespace engine {
namespace ZipUtils {

bool isGZipBuffer(const void* bytes, size_t size)
{
    const auto* b = static_cast<const uint8_t*>(bytes);
    // Looks only at the two gzip signature bytes, so a match does not mean that the rest is
    // intact. Null or fewer than two bytes give false.
    return b && size >= 2 && b[0] == 0x1F && b[1] == 0x8B;
}

bool isGZipBuffer(const Data& data)
{
    return isGZipBuffer(data.getBytes(), data.getSize());
}

namespace {

// Inflates one member starting at in; on success sets consumed to its length.
bool inflateMember(const uint8_t* in, size_t size, std::vector<uint8_t>& out, size_t maxOutput,
                   size_t& consumed)
{
    // Zeroed fields make zlib use its own allocator and start with no input, so the loop's first
    // pass loads some.
    z_stream zs{};
    // 16 + MAX_WBITS: gzip wrapper only, so a raw zlib stream is not accepted as gzip.
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) {
        logMessage(LogLevel::Error, "gzip: cannot start inflation");
        return false;
    }
    size_t offset = 0;
    uint8_t chunk[16384];
    int rc = Z_OK;
    bool ok = true;
    while (rc != Z_STREAM_END) {
        if (zs.avail_in == 0) {
            if (offset == size) {
                ok = false;  // input ended inside the member
                logMessage(LogLevel::Warning, "gzip: stream is truncated");
                break;
            }
            // avail_in is narrower than size_t on 64-bit platforms, so large input goes in by
            // pieces: 2.5 GiB is fed as 1, 1 and 0.5 GiB.
            size_t n = std::min<size_t>(size - offset, 1u << 30);
            zs.next_in = const_cast<Bytef*>(in + offset);
            zs.avail_in = static_cast<uInt>(n);
            offset += n;
        }
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        // Z_BUF_ERROR is no damage in itself: zlib only could not go on with the buffers it had.
        // The check after the output tells whether it is stuck.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            ok = false;
            logMessage(LogLevel::Warning, "gzip: damaged data (%s)", zs.msg ? zs.msg : "inflate error");
            break;
        }
        size_t produced = sizeof chunk - zs.avail_out;
        // Tested before appending, so out never grows past the limit. out also holds the earlier
        // members, which makes the limit cover them all. With a limit of 20000, a first full chunk
        // of 16384 fits and a second, making 32768, is refused.
        if (out.size() + produced > maxOutput) {
            ok = false;
            logMessage(LogLevel::Warning, "gzip: inflated data exceeds the limit of %zu bytes", maxOutput);
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (rc == Z_BUF_ERROR && produced == 0 && zs.avail_in != 0) {
            ok = false;  // no progress possible
            logMessage(LogLevel::Warning, "gzip: damaged data (no progress)");
            break;
        }
    }
    // Takes back what zlib was given but did not use: with 250 bytes fed and 150 left, the member
    // was 100 long and the next one starts there.
    consumed = offset - zs.avail_in;
    // Every way out of the loop passes here, so the zlib state is freed on failure too.
    inflateEnd(&zs);
    return ok;
}

}  // namespace

bool inflateGZip(const void* bytes, size_t size, std::vector<uint8_t>& out, size_t maxOutput)
{
    // Cleared before the input is read, so bytes must not point into out.
    out.clear();
    const auto* in = static_cast<const uint8_t*>(bytes);
    if (!isGZipBuffer(in, size)) {
        logMessage(LogLevel::Warning, "gzip: not a gzip stream");
        return false;
    }
    size_t pos = 0;
    while (pos < size) {
        // Whatever follows a member must be another member; even padding makes the whole input
        // fail, and what was already inflated is dropped.
        if (!isGZipBuffer(in + pos, size - pos)) {
            logMessage(LogLevel::Warning, "gzip: %zu stray bytes after the stream", size - pos);
            out.clear();
            return false;
        }
        size_t consumed = 0;
        if (!inflateMember(in + pos, size - pos, out, maxOutput, consumed)) {
            out.clear();
            return false;
        }
        pos += consumed;
    }
    return true;
}

Data inflateGZip(const Data& data, size_t maxOutput)
{
    std::vector<uint8_t> out;
    // The reason for a failure goes only to the log; the caller gets a default Data.
    if (!inflateGZip(data.getBytes(), data.getSize(), out, maxOutput))
        return Data();
    return Data(std::move(out));
}

std::vector<uint8_t> compressGZip(const void* bytes, size_t size, int level)
{
    std::vector<uint8_t> out;
    // The whole input goes into one deflate call, whose length field is a 32-bit uInt on common
    // platforms.
    if (size > 0xFFFFFFFFu)
        return out;
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return out;
    // Room for the worst case, as Z_FINISH must complete in one call. Input that does not shrink
    // still fits.
    out.resize(deflateBound(&zs, static_cast<uLong>(size)) + 32);
    zs.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(bytes));
    zs.avail_in = static_cast<uInt>(size);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    size_t written = out.size() - zs.avail_out;
    deflateEnd(&zs);
    // Anything else means the stream is incomplete. Empty input still yields a header and trailer,
    // so an empty result stands for failure alone.
    if (rc != Z_STREAM_END) {
        out.clear();
        return out;
    }
    out.resize(written);
    return out;
}

}  // namespace ZipUtils
}  // namespace engine
