/*
 * Builds one text line from a level record by appending to a single string in field order, so the
 * order of the statements is the file format.
 */
#include "editor/LevelExport.h"

#include "engine/StringUtils.h"
#include "foundation/TextTable.h"

using engine::StringUtils::format;

std::string LevelExport::lineFor(const LevelRecord& record)
{
    std::string line = format(TextTable::getText(text_export_flags_format), record.flags);
    // Bit i takes the text at text_export_flag_first + i, so the four names must stay consecutive
    // and in bit order. Bits above 3 show only in the number.
    for (int i = 0; i < 4; ++i)
        if (record.flags & (1u << i))
            line += std::string(TextTable::getText(text_export_flag_gap)) + TextTable::getText(text_export_flag_first + i);
    const std::string separator = TextTable::getText(text_export_separator);
    auto point = [&](const char* numberFormat, float x, float y) {
        line += separator + format(numberFormat, static_cast<double>(x));
        line += separator + format(numberFormat, static_cast<double>(y));
    };
    point(TextTable::getText(text_export_cue_format), record.cueX, record.cueY);
    for (const engine::Vec2& p : record.objectBalls) point(TextTable::getText(text_export_ball_format), p.x, p.y);
    return line + TextTable::getText(text_export_line_end);
}
