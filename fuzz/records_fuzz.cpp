// Fuzzes the record readers with arbitrary JSON text. A text a record takes
// must give a record that writes a text it reads back to the same record.
#include "foundation/LevelResultsStore.h"
#include "foundation/SettingsStore.h"
#include "support.h"

namespace {

template <class Record>
void roundTrip(const std::string& text, const char* what)
{
    Record first("fuzz", false);
    if (!first.fromJson(text)) return;
    const std::string written = first.toJson();
    Record second("fuzz", false);
    if (!second.fromJson(written)) fuzz::fail("records_fuzz", std::string(what) + ": its own text is refused");
    if (second.toJson() != written) fuzz::fail("records_fuzz", std::string(what) + ": read back differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    roundTrip<SettingsStore>(text, "settings");
    roundTrip<LevelResultsStore>(text, "level results");
    fuzz::dropEngineObjects();
    return 0;
}
