// Fuzzes the level definitions reader with arbitrary text. Besides the
// sanitizers' checks it stops on a level count that is not the line count,
// a level with more than fifteen balls, and a position that is not finite.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "play/LevelCatalog.h"

namespace {

[[noreturn]] void fail(const char* what, size_t level)
{
    std::fprintf(stderr, "level_definitions_fuzz: %s (level %zu)\n", what, level);
    std::abort();
}

// Lines as the file format counts them: one per '\n', plus a last one that
// does not end in '\n'.
size_t lineCount(const std::string& text)
{
    size_t n = 0;
    for (char c : text) n += c == '\n';
    return n + (!text.empty() && text.back() != '\n');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        engine::setLogLevel(engine::LogLevel::Error);  // complaints about bad lines are the common case here
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<LevelRecord> levels = LevelCatalog::parseLevels(text);
    if (levels.size() != lineCount(text)) fail("level count is not the line count", levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelRecord& r = levels[i];
        if (r.objectBalls.size() > static_cast<size_t>(LevelCatalog::kMaxObjectBalls)) fail("too many balls", i);
        if (!std::isfinite(r.cueX) || !std::isfinite(r.cueY)) fail("cue ball not finite", i);
        for (const engine::Vec2& b : r.objectBalls)
            if (!std::isfinite(b.x) || !std::isfinite(b.y)) fail("ball not finite", i);
    }
    return 0;
}
