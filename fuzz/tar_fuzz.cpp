// Fuzzes the tar extractor with arbitrary archives. Besides the sanitizers'
// checks it stops on any file written outside the target folder, and on a
// count that does not match the files on disk.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "foundation/TextTable.h"
#include "foundation/TarExtractor.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const char* what, const fs::path& path)
{
    std::fprintf(stderr, "tar_fuzz: %s: %s\n", what, path.c_str());
    std::abort();
}

fs::path workFolder()
{
    fs::path base = fs::temp_directory_path() / ("tar-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    engine::setLogLevel(engine::LogLevel::Error);  // refusals are the common case here
    // The extractor's texts come from the text table, loaded as the launch does.
    auto* fileUtils = engine::FileUtils::getInstance();
    fileUtils->setResourceRoot(BILLIARDS_RESOURCES);
    fileUtils->setSearchPaths({BILLIARDS_RESOURCES});
    if (std::string(TextTable::getText(758)).empty()) fail("no text table under", BILLIARDS_RESOURCES);
    return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fs::path base = workFolder();
    const fs::path target = base / "out";
    std::error_code ec;
    fs::remove_all(target, ec);
    fs::remove_all(base / "x", ec);
    // A folder inside the target, so that names like a/../../x could resolve.
    fs::create_directories(target / "a");
    if (size > UINT32_MAX) return 0;

    TarExtractor::verifyTarHeader(data, uint32_t(size));
    const int count = TarExtractor::extractTar(data, uint32_t(size), target.c_str());

    for (const auto& entry : fs::directory_iterator(base))
        if (entry.path() != target) fail("written outside the target", entry.path());
    long files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(target)) {
        if (entry.is_symlink()) fail("link made", entry.path());
        if (entry.is_regular_file()) ++files;
        else if (entry.path() != target / "a") fail("folder made", entry.path());
    }
    // Later entries may replace earlier ones, so files <= count.
    if (count >= 0 ? files > count : false) fail("more files than counted", target);
    return 0;
}
