/*
 * Defines the global tuning tables and the readers that fill such tables from comma-separated
 * text. The two fixed-size readers overwrite every element, with 0 where the text runs short,
 * while readRecords() grows its vector.
 */
#include "foundation/SkillTables.h"

#include "foundation/NumberParse.h"
#include "foundation/TextTable.h"

float g_skillTable[kSkillRows][kSkillColumns] = {};
float g_skillShotParams[kSkillShotParamCount] = {};
std::vector<SkillRecord> g_skillRecords;

namespace SkillTables {
namespace {

// Missing fields read as 0, like fields without a number.
float floatField(const std::vector<std::string>& fields, size_t i)
{
    return i < fields.size() ? narrowToFloat(parseLeadingDouble(fields[i])) : 0.0f;
}

int intField(const std::vector<std::string>& fields, size_t i)
{
    return i < fields.size() ? parseLeadingInt(fields[i]) : 0;
}

bool isBlank(const std::string& line)
{
    // An empty line also counts, and "\r" is in the set so that a blank line of a "\r\n" file adds
    // no all-zero record.
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace

void readSkillTable(const std::string& text, float (&table)[kSkillRows][kSkillColumns])
{
    std::vector<std::string> lines;
    splitString(text, lines, "\n");
    for (int row = 0; row < kSkillRows; ++row) {
        std::vector<std::string> fields;
        // With 3 lines of text, rows 3 to 7 skip the split, keep an empty field list and so become
        // all zeros.
        if (static_cast<size_t>(row) < lines.size()) splitString(lines[row], fields, ",");
        for (int col = 0; col < kSkillColumns; ++col) table[row][col] = floatField(fields, col);
    }
}

void readShotParams(const std::string& text, float (&params)[kSkillShotParamCount])
{
    std::vector<std::string> fields;
    splitString(text, fields, ",");
    for (int i = 0; i < kSkillShotParamCount; ++i) params[i] = floatField(fields, i);
}

void readRecords(const std::string& text, std::vector<SkillRecord>& records)
{
    std::vector<std::string> lines;
    splitString(text, lines, "\n");
    for (const auto& line : lines) {
        if (isBlank(line)) continue;
        std::vector<std::string> fields;
        splitString(line, fields, ",");
        SkillRecord r;
        r.a = intField(fields, 0);
        r.b = intField(fields, 1);
        // The two ints come first, so values[0] is read from field 2 and values[11] from field 13.
        for (int i = 0; i < kSkillColumns; ++i) r.values[i] = floatField(fields, 2 + i);
        // Appends without clearing, so a second read into the same vector keeps the earlier
        // records too.
        records.push_back(r);
    }
}

}  // namespace SkillTables
