#pragma once
// Tuning tables of the computer players, filled once by the first text
// request (TextTable.h) from three files under Resources/tuning/.
//
// Formats (numbers read like atof / atoi: leading blanks skipped, reading
// stops at the first character that cannot continue the number; a field
// without a number, and a missing field or line, reads as 0):
//   skill_table.csv   lines split at "\n", fields at ","; the first 8 lines
//                     and 12 fields of each fill g_skillTable; "\r\n" is fine.
//   shot_params.csv   the whole file split at ","; the first 40 fields fill
//                     g_skillShotParams. A line break may stand only directly
//                     after a comma: "2\n3" is one field and reads as 2.
//   skill_records.csv one record a line: two ints, then 12 floats; blank lines
//                     are skipped.

#include <string>
#include <vector>

constexpr int kSkillRows = 8;
constexpr int kSkillColumns = 12;
constexpr int kSkillShotParamCount = 40;

constexpr const char* kSkillTableFile = "tuning/skill_table.csv";
constexpr const char* kSkillShotParamsFile = "tuning/shot_params.csv";
constexpr const char* kSkillRecordsFile = "tuning/skill_records.csv";

struct SkillRecord {
    int a = 0;
    int b = 0;
    float values[kSkillColumns] = {};
};

extern float g_skillTable[kSkillRows][kSkillColumns];
extern float g_skillShotParams[kSkillShotParamCount];
extern std::vector<SkillRecord> g_skillRecords;

namespace SkillTables {
void readSkillTable(const std::string& text, float (&table)[kSkillRows][kSkillColumns]);
void readShotParams(const std::string& text, float (&params)[kSkillShotParamCount]);
void readRecords(const std::string& text, std::vector<SkillRecord>& records);
}  // namespace SkillTables
