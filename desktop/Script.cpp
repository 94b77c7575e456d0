/*
 * Turns script text into steps, or into errors that carry line numbers. load reads the file into
 * memory and hands it to parse, which cuts it into lines and words and gives each line that has
 * words to one Reader. The Reader looks the name up among the built-in steps and then the game's
 * own, converts the arguments, and remembers the finger and held keys from line to line, so the
 * lines must be read in order. Game steps have to be registered before parsing, because they are
 * looked up during it. A bad line does not stop the reading, so one pass collects the errors of
 * the whole text.
 */
#include "Script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using engine::KeyCode;
using Kind = ScriptStep::Kind;

namespace {

// The argument counts leave out the step name itself; usage appears only in the message about a
// wrong count.
struct BuiltIn {
    const char* name;
    Kind kind;
    int minArgs;
    int maxArgs;
    const char* usage;
};

// readArguments indexes its arguments without checking, so minArgs must cover each index it uses
// unconditionally. KeyDown and KeyUp have no row: both are written as key, and readKey tells them
// apart.
const BuiltIn kBuiltIns[] = {
    {"frames", Kind::Frames, 1, 1, "frames N"},
    {"tap", Kind::Tap, 2, 2, "tap X Y"},
    {"drag", Kind::Drag, 5, 5, "drag X1 Y1 X2 Y2 FRAMES"},
    {"press", Kind::Press, 2, 2, "press X Y"},
    {"move", Kind::Move, 2, 2, "move X Y"},
    {"release", Kind::Release, 2, 2, "release X Y"},
    {"key", Kind::Key, 1, 2, "key NAME [down|up]"},
    {"wheel", Kind::Wheel, 1, 1, "wheel NOTCHES"},
    {"background", Kind::Background, 0, 0, "background"},
    {"foreground", Kind::Foreground, 0, 0, "foreground"},
    {"screenshot", Kind::Screenshot, 1, 1, "screenshot NAME.png"},
    {"expect-screen", Kind::ExpectScreen, 1, 1, "expect-screen KIND"},
    {"wait-screen", Kind::WaitScreen, 1, 2, "wait-screen KIND [FRAMES]"},
    {"wait-end", Kind::WaitEnd, 0, 1, "wait-end [FRAMES]"},
    {"quit", Kind::Quit, 0, 0, "quit"},
};

const BuiltIn* findBuiltIn(std::string_view name)
{
    for (const BuiltIn& b : kBuiltIns)
        if (name == b.name) return &b;
    return nullptr;
}

// The names are lower case, as keyForName lowers its input before looking here. The views point at
// string literals, so they stay valid for the whole run.
const std::map<std::string_view, KeyCode>& namedKeys()
{
    static const std::map<std::string_view, KeyCode> keys = {
        {"back", KeyCode::BACK},         {"escape", KeyCode::ESCAPE},     {"return", KeyCode::RETURN},
        {"enter", KeyCode::ENTER},       {"backspace", KeyCode::BACKSPACE}, {"tab", KeyCode::TAB},
        {"capslock", KeyCode::CAPS_LOCK}, {"shift", KeyCode::SHIFT},      {"ctrl", KeyCode::CTRL},
        {"alt", KeyCode::ALT},           {"menu", KeyCode::MENU},         {"insert", KeyCode::INSERT},
        {"home", KeyCode::HOME},         {"pageup", KeyCode::PAGE_UP},    {"delete", KeyCode::DELETE},
        {"end", KeyCode::END},           {"pagedown", KeyCode::PAGE_DOWN}, {"left", KeyCode::LEFT_ARROW},
        {"right", KeyCode::RIGHT_ARROW}, {"up", KeyCode::UP_ARROW},       {"down", KeyCode::DOWN_ARROW},
        {"space", KeyCode::SPACE},       {"minus", KeyCode::MINUS},       {"equal", KeyCode::EQUAL},
        {"comma", KeyCode::COMMA},       {"period", KeyCode::PERIOD},     {"slash", KeyCode::SLASH},
    };
    return keys;
}

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

// from_chars ignores the locale and takes no leading blank or plus sign. Comparing end with the
// end of the word refuses leftovers, as in 12px, and isfinite refuses inf and nan, which
// from_chars accepts.
bool readNumber(std::string_view s, float& out)
{
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Both bounds are included. 5.0 is refused, because parsing stops at the dot. After a false result
// out may still hold a number outside the range, so the result must be checked before out is used.
bool readWhole(std::string_view s, int lo, int hi, int& out)
{
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= lo && out <= hi;
}

// A plain file name, so a script can only write inside the screenshot folder.
bool isScreenshotName(std::string_view s)
{
    // The length test has to come first: for a shorter name size() - 4 would wrap around. It also
    // refuses a bare .png.
    if (s.size() <= 4 || s.substr(s.size() - 4) != ".png" || s[0] == '.') return false;
    // Slashes, backslashes and colons are outside the allowed set, which keeps folders and drives
    // out of the name. The cast is needed because isalnum is undefined for negative char values.
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

// The words are views into the caller's text and live only as long as it does. A blank or
// comment-only line gives an empty list.
std::vector<std::string_view> wordsOf(std::string_view line)
{
    // Without a # find gives npos and the whole line stays. A # inside a word also starts a
    // comment, so menu#1 is read as menu.
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> words;
    // The carriage return counts as a blank, so lines ending in CRLF read the same as those ending
    // in LF.
    const char* blanks = " \t\r\v\f";
    size_t at = line.find_first_not_of(blanks);
    while (at != std::string_view::npos) {
        size_t end = line.find_first_of(blanks, at);
        words.push_back(line.substr(at, end == std::string_view::npos ? end : end - at));
        at = end == std::string_view::npos ? end : line.find_first_not_of(blanks, end);
    }
    return words;
}

// Reads lines one by one, keeping what the steps so far left down.
class Reader {
public:
    // The step of one line's words, or the reason the line is refused.
    std::string read(const std::vector<std::string_view>& words, ScriptStep& step)
    {
        // words must not be empty; parse skips lines without words before calling.
        const std::string_view name = words[0];
        const std::vector<std::string_view> args(words.begin() + 1, words.end());
        if (const BuiltIn* b = findBuiltIn(name)) {
            if (int(args.size()) < b->minArgs || int(args.size()) > b->maxArgs)
                return countError(name, b->minArgs, b->maxArgs, b->usage, args.size());
            // The kind is set before the arguments are read, because readArguments chooses by it.
            step.kind = b->kind;
            std::string why = readBuiltIn(args, step);
            return why.empty() ? why : std::string(name) + ": " + why;
        }
        if (const engine::ScriptStepDef* def = engine::ScriptHooks::findStep(std::string(name)))
            return readGame(name, *def, args, step);
        return "unknown step " + inQuotes(name);
    }

private:
    // For a tap with one argument this gives: 'tap' takes 2 arguments (tap X Y), got 1.
    static std::string countError(std::string_view name, int lo, int hi, const std::string& usage, size_t got)
    {
        std::ostringstream out;
        out << inQuotes(name) << " takes " << lo;
        if (hi > lo) out << " to " << hi;
        out << (hi == 1 && lo == 1 ? " argument" : " arguments") << " (" << usage << "), got " << got;
        return out.str();
    }

    // Input is tracked only once the arguments have read well. A press with a bad number therefore
    // does not put the finger down, and a later release is refused as well.
    std::string readBuiltIn(const std::vector<std::string_view>& args, ScriptStep& step)
    {
        std::string why = readArguments(args, step);
        return why.empty() ? trackInput(step) : why;
    }

    static std::string readPoint(std::string_view x, std::string_view y, engine::Vec2& out)
    {
        if (!readNumber(x, out.x)) return inQuotes(x) + " is not a number";
        if (!readNumber(y, out.y)) return inQuotes(y) + " is not a number";
        return {};
    }

    static std::string readFrames(std::string_view s, int& out)
    {
        if (readWhole(s, 1, Script::kMaxFrames, out)) return {};
        return inQuotes(s) + " is not a whole number of frames from 1 to " + std::to_string(Script::kMaxFrames);
    }

    // An empty string means success, here and in the other readers. The default branch is for the
    // steps that take no arguments.
    static std::string readArguments(const std::vector<std::string_view>& args, ScriptStep& step)
    {
        switch (step.kind) {
        case Kind::Frames: return readFrames(args[0], step.frames);
        case Kind::Tap:
        case Kind::Press:
        case Kind::Move:
        case Kind::Release: return readPoint(args[0], args[1], step.from);
        case Kind::Drag: {
            std::string why = readPoint(args[0], args[1], step.from);
            if (why.empty()) why = readPoint(args[2], args[3], step.to);
            return why.empty() ? readFrames(args[4], step.frames) : why;
        }
        case Kind::Key: return readKey(args, step);
        case Kind::Wheel:
            if (readWhole(args[0], -100, 100, step.wheel) && step.wheel != 0) return {};
            return inQuotes(args[0]) + " is not a whole number of notches from -100 to 100, other than 0";
        case Kind::Screenshot:
            step.text = args[0];
            if (isScreenshotName(args[0])) return {};
            return inQuotes(args[0]) + " is not a file name ending in .png (letters, digits, '.', '_', '-')";
        case Kind::ExpectScreen: step.text = args[0]; return {};
        case Kind::WaitScreen:
            step.text = args[0];
            // The default limit goes in first, and a second argument overwrites it.
            step.frames = Script::kDefaultWaitFrames;
            return args.size() > 1 ? readFrames(args[1], step.frames) : std::string();
        case Kind::WaitEnd:
            step.frames = Script::kDefaultWaitFrames;
            return args.empty() ? std::string() : readFrames(args[0], step.frames);
        default: return {};
        }
    }

    // Narrows Key to KeyDown or KeyUp before trackInput sees the step, so a plain key is checked
    // but not recorded as held. The text keeps the script's own spelling for the messages.
    static std::string readKey(const std::vector<std::string_view>& args, ScriptStep& step)
    {
        step.key = Script::keyForName(args[0]);
        step.text = args[0];
        if (step.key == KeyCode::NONE) return "unknown key " + inQuotes(args[0]);
        if (args.size() < 2) return {};
        if (args[1] == "down")
            step.kind = Kind::KeyDown;
        else if (args[1] == "up")
            step.kind = Kind::KeyUp;
        else
            return "after the key comes 'down', 'up' or nothing, not " + inQuotes(args[1]);
        return {};
    }

    // The finger and the keys: a step may only lift what is down, and press what is up.
    std::string trackInput(const ScriptStep& step)
    {
        switch (step.kind) {
        case Kind::Tap:
        case Kind::Drag:
        case Kind::Press:
            if (_fingerLine) return "the finger is still down from line " + std::to_string(_fingerLine);
            if (step.kind == Kind::Press) _fingerLine = step.line;
            return {};
        case Kind::Move:
        case Kind::Release:
            if (!_fingerLine) return "no finger is down (press first)";
            if (step.kind == Kind::Release) _fingerLine = 0;
            return {};
        // Held keys stay recorded here; only the finger is let go.
        case Kind::Background: _fingerLine = 0; return {};  // focus loss cancels the touch
        case Kind::Key:
        case Kind::KeyDown:
            // For a key not seen before, the lookup adds an entry of 0, which counts as up. A
            // plain key is refused while the same key is held, since its own release would end the
            // hold.
            if (int held = _keyLines[step.key])
                return "key " + step.text + " is still down from line " + std::to_string(held);
            if (step.kind == Kind::KeyDown) _keyLines[step.key] = step.line;
            return {};
        case Kind::KeyUp:
            if (!_keyLines[step.key]) return "key " + step.text + " is not down";
            _keyLines[step.key] = 0;
            return {};
        default: return {};
        }
    }

    static std::string readGame(std::string_view name, const engine::ScriptStepDef& def,
                                const std::vector<std::string_view>& args, ScriptStep& step)
    {
        if (int(args.size()) < def.minArgs || int(args.size()) > def.maxArgs)
            return countError(name, def.minArgs, def.maxArgs, def.usage.empty() ? std::string(name) : def.usage,
                              args.size());
        step.kind = Kind::Game;
        step.text = name;
        // Copied into strings, because the words point into the script text, which load drops when
        // it returns.
        step.args.assign(args.begin(), args.end());
        step.game = def;
        // The game's own check is optional. It runs while reading, so a bad argument is reported
        // before anything plays.
        if (def.check) {
            engine::ScriptResult checked = def.check(step.args);
            if (!checked.ok) return inQuotes(name) + ": " + checked.message;
        }
        return {};
    }

    // The line that put the finger down, 0 while it is up. Lines count from 1, so 0 is free for
    // this.
    int _fingerLine = 0;
    // For each key, the line that put it down, 0 once it is up again.
    std::map<KeyCode, int> _keyLines;
};

}  // namespace

Script Script::parse(std::string_view text, const std::string& name)
{
    Script script;
    script._name = name;
    // A clash is an error even if the script never uses the step, because read tries the built-in
    // names first and would hide the game's step.
    for (const std::string& added : engine::ScriptHooks::stepNames())
        if (findBuiltIn(added))
            script._errors.push_back({0, "the game adds a step " + inQuotes(added) + ", a name the player uses"});
    Reader reader;
    int lineNumber = 0;
    // Some editors start a UTF-8 file with a byte-order mark.
    size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    // The comparison includes the end of the text, so a text ending in a newline yields one last
    // empty line, which is skipped. Without a final newline, end is the text's size and at moves
    // past it, ending the loop.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        const std::vector<std::string_view> words = wordsOf(text.substr(at, end - at));
        // Moved on before the blank-line test, or its continue would repeat the same line forever.
        at = end + 1;
        if (words.empty()) continue;
        ScriptStep step;
        step.line = lineNumber;
        std::string why = reader.read(words, step);
        if (why.empty())
            script._steps.push_back(std::move(step));
        else
            script._errors.push_back({lineNumber, std::move(why)});
    }
    return script;
}

Script Script::load(const std::string& path)
{
    Script failed;
    failed._name = path;
    std::error_code ec;
    // The error_code overloads keep a file system error from throwing; it then ends up as one of
    // the messages below.
    if (!std::filesystem::is_regular_file(path, ec)) {
        failed._errors.push_back({0, std::filesystem::exists(path, ec) ? "not a file" : "no such file"});
        return failed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        failed._errors.push_back({0, "cannot read the script"});
        return failed;
    }
    std::string text;
    char chunk[4096];
    // The last, shorter chunk makes read fail but still leaves a count. A file of 5000 bytes gives
    // 4096, then 904, then 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        // Checked after each chunk, so reading stops soon after the limit. A file of exactly
        // kMaxFileBytes is accepted.
        if (text.size() > kMaxFileBytes) {
            failed._errors.push_back({0, "the script is larger than " + std::to_string(kMaxFileBytes) + " bytes"});
            return failed;
        }
    }
    if (in.bad()) {
        failed._errors.push_back({0, "cannot read the script"});
        return failed;
    }
    return parse(text, path);
}

std::string Script::errorReport() const
{
    std::string report;
    for (const ScriptError& e : _errors) {
        report += _name;
        if (e.line > 0) report += ":" + std::to_string(e.line);
        report += ": " + e.message + "\n";
    }
    return report;
}

const std::vector<std::string>& Script::builtInSteps()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const BuiltIn& b : kBuiltIns) all.push_back(b.name);
        return all;
    }();
    return names;
}

// One character goes to the engine's character lookup, so f alone is the letter and f5 the
// function key. An empty name matches nothing and gives NONE.
KeyCode Script::keyForName(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() == 1) return engine::keyCodeForCharacter(lower[0]);
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
        int n = 0;
        // Relies on F1 to F12 being consecutive in KeyCode: f5 gives n = 5, so F1 + 4. f0 and f13
        // are outside the range and give NONE.
        if (readWhole(std::string_view(lower).substr(1), 1, 12, n))
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
        return KeyCode::NONE;
    }
    auto it = namedKeys().find(lower);
    return it == namedKeys().end() ? KeyCode::NONE : it->second;
}
