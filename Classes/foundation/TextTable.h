#pragma once
// The numbered texts of the game, and the data assets read with them.
//
// Nearly every string the game uses (file names, node names, event names,
// schedule keys, formats, messages) is a text number 0..892 looked up here,
// named by a TextId (TextIds.h).
// The texts live in Resources/texts.json: a JSON object from decimal numbers to
// strings, each string beginning with the 25-character g_textMarker, which the
// lookup drops. To add a text, add a member "<number>": "<marker><text>" to
// that file, keeping the members ordered by number; a stored text holds at most
// 199 bytes marker included (174 visible bytes).
//
// The first getText of the process loads, in one pass: the text table, the
// nine effect shader sources (shaders/*.frag, see kShaderSourceFiles) and the
// three tuning tables of the computer players (SkillTables.h). It also appends
// "res" to the file search paths. Later calls are array reads. Returned
// pointers stay valid, and equal, for the life of the process.
//
// Bad assets never break the load: a missing or malformed text table gives
// empty texts (logged); members whose number lies outside 0..892 are skipped;
// a text longer than a slot is cut (logged); a missing shader source is empty
// and a longer one is cut to its buffer (logged).
//
// Engine thread only; the launch makes the first call before anything else.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "foundation/TextIds.h"

constexpr int kTextCount = 893;
constexpr int kTextSlotSize = 200;
constexpr size_t kTextMarkerLength = 25;

extern const char g_textMarker[kTextMarkerLength + 1];
// Slot n holds the stored bytes of text n, marker included, NUL-terminated.
extern char g_textSlots[kTextCount][kTextSlotSize];
// g_textMarker itself until text n is first asked for, then its own copy.
extern std::array<const char*, kTextCount> g_textCache;
extern int g_textTableLoaded;

// Fixed names of the data assets read by the first request.
constexpr const char* kTextTableFile = "texts.json";

// The nine effect programs' fragment sources, in load order.
struct ShaderSourceFile {
    TextId programText;  // the text that names the program
    size_t capacity;     // buffer size; a source holds at most capacity - 1 bytes
    const char* fileName;
};
constexpr int kShaderSourceCount = 9;
constexpr ShaderSourceFile kShaderSourceFiles[kShaderSourceCount] = {
    {text_ball_program, 1500, "shaders/ball.frag"},
    {text_spare_effect_program_a, 800, "shaders/spare_a.frag"},
    {text_spare_effect_program_b, 1000, "shaders/spare_b.frag"},
    {text_sprite_effect_program, 1000, "shaders/sprite_effect.frag"},
    {text_width_effect_program, 500, "shaders/width_effect.frag"},
    {text_shine, 600, "shaders/animated_overlay.frag"},
    {text_overlay_effect_program_a, 600, "shaders/overlay_a.frag"},
    {text_overlay_effect_program_b, 500, "shaders/overlay_b.frag"},
    {text_scalar_effect_program, 400, "shaders/scalar_effect.frag"},
};

class TextTable {
public:
    // The text without its marker; "" for a number with no stored text, or
    // outside 0..892 (logged).
    static const char* getText(TextId id);

    // The fragment source of the program named by `programText` (one of the
    // nine above), as loaded by the first getText; "" for any other number.
    static const char* getShaderSource(TextId programText);

    // Loader steps, exposed so their rules can be tested on any input.
    // Copies every string member of the JSON object `json` into `slots`;
    // returns the number of texts stored, or -1 when `json` is not an object.
    static int fillSlots(const std::string& json, char (*slots)[kTextSlotSize]);
    // Copies `source` into a buffer of `capacity` bytes as a C string, cut when
    // longer; returns false when it had to cut.
    static bool fillShaderBuffer(const std::string& source, char* buffer, size_t capacity);

private:
    static void loadAll();
};

// Appends to `pieces` the parts of `text` between occurrences of the whole
// `separator`: separators at the start or side by side give empty pieces, a
// separator at the very end adds none, the empty text adds nothing.
void splitString(const std::string& text, std::vector<std::string>& pieces, const std::string& separator);

// Copies `count` bytes, first byte first; nothing when count <= 0. Writes no
// terminator; returns `destination`.
char* copyBytes(char* destination, const char* source, int count);
