#pragma once
// The editor's export: a layout written as one line of the level
// definitions file (LevelCatalog.h), ready to paste into it:
//
//     5 extra-shot aim-hint,0.250000,0.500000,0.700000,0.500000,...\n
//
// The flags as an unsigned decimal (text 401), followed by the name of each
// set flag (texts 397 to 400, each after text 406) for the reader; the
// catalogue reads the field's leading number only. Then the cue ball's x
// and y (text 403) and every object ball's (text 405), fractions with six
// decimals as the file holds them, each after the separator text 402; text
// 408 ends the line. LevelCatalog reads it back as the same record, to
// within 5e-7 of each fraction.

#include <string>

#include "play/LevelRecord.h"

class LevelExport {
public:
    static std::string lineFor(const LevelRecord& record);
};
