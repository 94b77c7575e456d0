// Shared main of every test program: a fresh writable folder per process and
// Resources/ as the resource root, so tests never touch the user's data. The
// engine is shut down at the end, as the desktop host does at exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/FileUtils.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Tests never make noise: sound goes to the recording backend unless a test picks another.
    setenv("BILLIARDS_AUDIO", "recording", 0);
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("billiards-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto* fu = engine::FileUtils::getInstance();
    fu->setWritablePath(dir.string());
    fu->setResourceRoot(BILLIARDS_RESOURCES);
    fu->setSearchPaths({BILLIARDS_RESOURCES});
    int rc = RUN_ALL_TESTS();
    engine::Engine::shutdown();
    if (!std::getenv("BILLIARDS_KEEP_TEST_DIR")) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    return rc;
}
