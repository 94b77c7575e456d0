// Fuzzes the tar extractor with arbitrary archives. Besides the sanitizers'
// checks it stops on any file written outside the target folder, and on a
// count that does not match the files on disk.
#include <filesystem>

#include "foundation/TarExtractor.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const char* what, const fs::path& path)
{
    fuzz::fail("tar_fuzz", std::string(what) + ": " + path.string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fs::path base = fuzz::folder();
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
