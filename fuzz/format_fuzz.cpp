// Fuzzes the checked formatter with arbitrary formats (texts may be edited or
// damaged) against the argument lists the game passes: a format the check
// lets through must be safe for printf, which the sanitizers watch.
#include "engine/StringUtils.h"
#include "support.h"

using engine::StringUtils::formatBounded;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    const std::string format(reinterpret_cast<const char*>(data), size);  // cut at a NUL, as a text would be
    const char* f = format.c_str();
    constexpr size_t kMax = 256;
    const std::string results[] = {
        formatBounded(kMax, f, 7),
        formatBounded(kMax, f, -1, 59, 59),
        formatBounded(kMax, f, 0.125),
        formatBounded(kMax, f, unsigned(0xab)),
        formatBounded(kMax, f, "key", static_cast<const void*>(f)),
        formatBounded(kMax, f, std::string("row"), std::string(".png")),
        formatBounded(kMax, f, int64_t(1) << 40),
        formatBounded(kMax, f),
    };
    for (const std::string& r : results)
        if (r.size() > kMax) fuzz::fail("format_fuzz", "output past its bound");
    return 0;
}
