// Fuzzes gzip inflation with arbitrary streams under a small output limit,
// and checks that any input survives a compress-inflate round trip.
#include "engine/ZipUtils.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kLimit = size_t(1) << 20;
    std::vector<uint8_t> out;
    if (engine::ZipUtils::inflateGZip(data, size, out, kLimit)) {
        if (out.size() > kLimit) fuzz::fail("gzip_fuzz", "output past the limit");
        if (!engine::ZipUtils::isGZipBuffer(data, size)) fuzz::fail("gzip_fuzz", "inflated something that is not gzip");
    } else if (!out.empty()) {
        fuzz::fail("gzip_fuzz", "a failed inflation left output");
    }
    const std::vector<uint8_t> packed = engine::ZipUtils::compressGZip(data, size);
    std::vector<uint8_t> back;
    if (!engine::ZipUtils::inflateGZip(packed.data(), packed.size(), back, size + 1) ||
        back != std::vector<uint8_t>(data, data + size))
        fuzz::fail("gzip_fuzz", "round trip changed the bytes");
    return 0;
}
