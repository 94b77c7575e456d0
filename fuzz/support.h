#pragma once
// Shared set-up of the fuzz targets: the engine headless, with a writable
// folder of the target's own (nothing of the player's is touched) and the
// text table loaded as the launch does.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/RecordingRenderer.h"
#include "engine/Ref.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "foundation/TextTable.h"

namespace fuzz {

[[noreturn]] inline void fail(const char* target, const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", target, what.c_str());
    std::abort();
}

// The folder of this run, made once: the writable path points at it.
inline const std::filesystem::path& folder()
{
    static const std::filesystem::path dir = [] {
        // In memory where the system has it: every input is written as a file.
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm, ec) && ::access("/dev/shm", W_OK) == 0
                              ? shm
                              : std::filesystem::temp_directory_path();
        auto d = base / ("billiards-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        engine::setLogLevel(engine::LogLevel::Error);  // refusals are the common case here
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot(BILLIARDS_RESOURCES);
        files->setSearchPaths({BILLIARDS_RESOURCES});
        files->setWritablePath(d.string());
        if (std::string(TextTable::getText(text_ustar_magic)).empty()) fail("fuzz", "no text table under " BILLIARDS_RESOURCES);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder(), ec);
        });
        return d;
    }();
    return dir;
}

// Writes the input to `name` in the run's folder; its full path.
inline std::string writeInput(const uint8_t* data, size_t size, const std::string& name)
{
    const std::string path = (folder() / name).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) fail("fuzz", "cannot write " + path);
    if (size > 0 && std::fwrite(data, 1, size, f) != size) fail("fuzz", "cannot write " + path);
    std::fclose(f);
    return path;
}

// Lets go of what one input made, as the tests do between cases.
inline void dropEngineObjects() { engine::Engine::reset(); }

// Draws a node's tree into a recording renderer, as a frame would.
inline void drawTree(engine::Node* node)
{
    static engine::RecordingRenderer recorder;
    recorder.setVisibleSize(engine::Size(1280, 640));
    recorder.clear();
    recorder.beginFrame();
    node->visit(&recorder, engine::Mat4::IDENTITY, 0);
    recorder.endFrame();
}

}  // namespace fuzz
