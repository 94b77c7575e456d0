// Fuzzes the text-table reader: whatever the table holds, every slot stays a
// terminated string within its 200 bytes.
#include <cstring>

#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static char slots[kTextCount][kTextSlotSize];
    fuzz::folder();
    std::memset(slots, 0, sizeof slots);
    const std::string json(reinterpret_cast<const char*>(data), size);
    TextTable::fillSlots(json, slots);
    for (int n = 0; n < kTextCount; ++n)
        if (std::memchr(slots[n], '\0', kTextSlotSize) == nullptr) fuzz::fail("texts_fuzz", "an unterminated slot");
    return 0;
}
