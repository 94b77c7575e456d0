// Fuzzes the stored-record blob reader (the framed, compressed, shuffled
// form kept in the key-value store); what unframes is read as both records.
// Also checks that any text survives framing and unframing.
#include "foundation/LevelResultsStore.h"
#include "foundation/Save.h"
#include "foundation/SettingsStore.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Save::Bytes stored(data, data + size);
    if (std::optional<std::string> text = Save::unframeBlob(stored)) {
        SettingsStore settings("fuzz settings", false);
        settings.fromJson(*text);
        LevelResultsStore results("fuzz results", false);
        results.fromJson(*text);
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (std::optional<Save::Bytes> framed = Save::frameBlob(text)) {
        std::optional<std::string> back = Save::unframeBlob(*framed);
        if (!back || *back != text) fuzz::fail("blob_fuzz", "framing and unframing changed the text");
    } else if (!text.empty()) {
        fuzz::fail("blob_fuzz", "a text could not be framed");
    }
    fuzz::dropEngineObjects();
    return 0;
}
