/*
 * Turns numbered text ids and shader program ids into C strings, reading the assets from disk once
 * on first use. Either lookup triggers the load, which fills fixed, zero-initialised static
 * buffers and passes the skill tables to their own readers. A text then goes from JSON member to
 * slot, and on its first request from slot to a heap copy without the prefix, kept in the cache.
 * Shader sources are returned straight from their buffers. The load flag and the cache are plain
 * globals with no locking, so the calls must stay on one thread.
 */
#include "foundation/TextTable.h"

#include <rapidjson/document.h>

#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "foundation/NumberParse.h"
#include "foundation/SkillTables.h"

using namespace engine;

const char g_textMarker[kTextMarkerLength + 1] = "~#BLRD:text-table:v1#~ >>";
static_assert(sizeof("~#BLRD:text-table:v1#~ >>") == kTextMarkerLength + 1, "the marker is exactly 25 characters");

char g_textSlots[kTextCount][kTextSlotSize] = {};

namespace {

// The marker's address, not its content, means "not fetched yet". Being constexpr, this lets the
// cache be filled before dynamic initialisers run.
constexpr std::array<const char*, kTextCount> unfetchedCache()
{
    std::array<const char*, kTextCount> a{};
    for (auto& p : a) p = g_textMarker;
    return a;
}

constexpr size_t kLargestShaderBuffer = 1500;
char g_shaderBuffers[kShaderSourceCount][kLargestShaderBuffer] = {};

// The load clears and fills each row up to the capacity in its table entry, so a capacity above
// the row size would write into the next row.
constexpr bool buffersAreLargeEnough()
{
    for (const auto& f : kShaderSourceFiles)
        if (f.capacity > kLargestShaderBuffer) return false;
    return true;
}
static_assert(buffersAreLargeEnough());

const char kEmptyText[] = "";

// Longest prefix of at most `limit` bytes that does not end inside a UTF-8 sequence.
size_t cutAtCharacter(const char* s, size_t length, size_t limit)
{
    if (length <= limit) return length;
    // Here length > limit, so s[n] is readable. With limit 199 and a three-byte character starting
    // at 198, s[199] is a continuation byte, so n drops to 198 and the whole character is left
    // out.
    size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return n;
}

// A member name read like atoi, but -1 when it lies outside 0..892.
int textNumberOf(const char* name)
{
    int n = parseLeadingInt(name);
    return (n >= 0 && n < kTextCount) ? n : -1;
}

}  // namespace

// Constant-initialised: every entry is the marker before any code runs.
constinit std::array<const char*, kTextCount> g_textCache = unfetchedCache();

int g_textTableLoaded = 0;

int TextTable::fillSlots(const std::string& json, char (*slots)[kTextSlotSize])
{
    rapidjson::Document doc;
    // Iterative parsing keeps deeply nested input from using up the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) return -1;
    int stored = 0;
    for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m) {
        if (!m->name.IsString() || !m->value.IsString()) continue;
        int n = textNumberOf(m->name.GetString());
        if (n < 0) {
            logMessage(LogLevel::Warning, "texts: member '%s' is not a text number 0..%d; skipped",
                       m->name.GetString(), kTextCount - 1);
            continue;
        }
        const char* value = m->value.GetString();
        size_t length = m->value.GetStringLength();
        // One byte of the slot is held back for the terminator that the memset below provides.
        size_t kept = cutAtCharacter(value, length, kTextSlotSize - 1);
        if (kept < length)
            logMessage(LogLevel::Warning, "texts: text %d is %zu bytes, longer than its slot; cut", n, length);
        // Cleared first, so a repeated number never keeps the tail of an earlier text.
        std::memset(slots[n], 0, kTextSlotSize);
        copyBytes(slots[n], value, static_cast<int>(kept));
        // Counts members, not distinct slots: a number given twice adds two, and the later text
        // wins.
        ++stored;
    }
    return stored;
}

bool TextTable::fillShaderBuffer(const std::string& source, char* buffer, size_t capacity)
{
    // Without this return, capacity - 1 would wrap round to the largest size_t.
    if (capacity == 0) return source.empty();
    size_t kept = std::min(source.size(), capacity - 1);
    std::memset(buffer, 0, capacity);
    copyBytes(buffer, source.data(), static_cast<int>(kept));
    return kept == source.size();
}

void TextTable::loadAll()
{
    g_textTableLoaded = 1;  // first, so a load that stops part-way is never retried
    auto* files = FileUtils::getInstance();
    files->addSearchPath("res");

    std::string json = files->getStringFromFile(kTextTableFile);
    if (json.empty())
        logMessage(LogLevel::Error, "texts: %s is missing or empty; every text is empty", kTextTableFile);
    else if (fillSlots(json, g_textSlots) < 0)
        logMessage(LogLevel::Error, "texts: %s is not a JSON object; every text is empty", kTextTableFile);

    // The index i ties a table entry to its buffer; getShaderSource relies on the same pairing.
    for (int i = 0; i < kShaderSourceCount; ++i) {
        const ShaderSourceFile& f = kShaderSourceFiles[i];
        std::string source = files->getStringFromFile(f.fileName);
        if (source.empty()) logMessage(LogLevel::Warning, "texts: shader source %s is missing or empty", f.fileName);
        if (!fillShaderBuffer(source, g_shaderBuffers[i], f.capacity))
            logMessage(LogLevel::Warning, "texts: shader source %s is %zu bytes, more than its %zu-byte buffer holds; cut",
                       f.fileName, source.size(), f.capacity - 1);
    }

    SkillTables::readSkillTable(files->getStringFromFile(kSkillTableFile), g_skillTable);
    SkillTables::readShotParams(files->getStringFromFile(kSkillShotParamsFile), g_skillShotParams);
    SkillTables::readRecords(files->getStringFromFile(kSkillRecordsFile), g_skillRecords);
}

const char* TextTable::getText(TextId id)
{
    if (!g_textTableLoaded) loadAll();
    const int number = textNumber(id);
    if (number < 0 || number >= kTextCount) {
        logMessage(LogLevel::Error, "texts: no text number %d", number);
        return kEmptyText;
    }
    // Compares pointers, so a text whose content equals the marker is not mistaken for an
    // unfetched one.
    if (g_textCache[number] == g_textMarker) {
        const char* slot = g_textSlots[number];
        size_t length = std::strlen(slot);
        // The prefix is dropped by length, without being compared. An empty slot or one of exactly
        // 25 bytes gives the empty text.
        if (length > kTextMarkerLength) {
            size_t n = length - kTextMarkerLength;
            // The trailing () zeroes the array, which supplies the terminator copyBytes does not
            // write: a 30-byte slot gives n = 5 and 6 bytes allocated.
            char* copy = new char[n + 1]();
            copyBytes(copy, slot + kTextMarkerLength, static_cast<int>(n));
            g_textCache[number] = copy;  // never freed: callers keep the pointer
        } else {
            g_textCache[number] = kEmptyText;
        }
    }
    return g_textCache[number];
}

const char* TextTable::getShaderSource(TextId programText)
{
    if (!g_textTableLoaded) loadAll();
    for (int i = 0; i < kShaderSourceCount; ++i)
        if (kShaderSourceFiles[i].programText == programText) return g_shaderBuffers[i];
    return kEmptyText;
}

void splitString(const std::string& text, std::vector<std::string>& pieces, const std::string& separator)
{
    // An empty separator would match at every position without advancing, so it counts as not
    // found and the text stays whole.
    size_t found = separator.empty() ? std::string::npos : text.find(separator);
    if (found == std::string::npos) {
        if (!text.empty()) pieces.push_back(text);
        return;
    }
    size_t position = 0;
    while (found != std::string::npos) {
        pieces.push_back(text.substr(position, found - position));
        position = found + separator.size();
        found = text.find(separator, position);
    }
    // For "a,,b," split at "," the loop yields "a", "" and "b" and leaves position at 5, the
    // text's size, so no last piece is added.
    if (position != text.size()) pieces.push_back(text.substr(position));
}

char* copyBytes(char* destination, const char* source, int count)
{
    for (int i = 0; i < count; ++i) destination[i] = source[i];
    return destination;
}
