/*
 * Finds resource files by name and reads, writes and manages files on disk. Reads by name go
 * through resolve, which tries the search paths in order, then the resource root, and gives an
 * empty string when nothing matches. Writes, directory calls, removal and renaming take paths as
 * given and skip that search. Folder settings that are not empty end in a slash, so joining them
 * with a name is plain concatenation. The mutex guards these settings, not the files.
 */
#include "engine/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// An empty path stays empty rather than turning into "/", which would name the filesystem root.
std::string withSlash(std::string p)
{
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

// The first variable that is set and not empty decides, with the temporary directory as last
// resort. The first one is used as it stands, while the others get a subfolder: HOME=/home/u gives
// /home/u/.local/share/billiards/.
std::string defaultWritablePath()
{
    if (const char* env = std::getenv("BILLIARDS_WRITABLE_PATH"); env && *env) return withSlash(env);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return withSlash(xdg) + "billiards/";
    if (const char* home = std::getenv("HOME"); home && *home) return withSlash(home) + ".local/share/billiards/";
    return withSlash(fs::temp_directory_path().string()) + "billiards/";
}

}  // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

void FileUtils::setResourceRoot(const std::string& path)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = withSlash(path);
}

std::string FileUtils::getResourceRoot() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _resourceRoot;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    for (const auto& p : paths) _searchPaths.push_back(withSlash(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::string p = withSlash(path);
    if (front)
        _searchPaths.insert(_searchPaths.begin(), p);
    else
        _searchPaths.push_back(p);
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

std::string FileUtils::resolve(const std::string& name) const
{
    std::error_code ec;
    if (name.empty()) return {};
    if (isAbsolutePath(name)) return fs::is_regular_file(name, ec) ? name : std::string();
    // Copies taken under the lock let the disk checks below run without it, so a slow lookup does
    // not hold up other threads that use the settings.
    std::string root;
    std::vector<std::string> paths;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        root = _resourceRoot;
        paths = _searchPaths;
    }
    // With root /opt/game/ and base img/, a.png becomes /opt/game/img/a.png; an absolute base
    // ignores the root. The first regular file wins, so earlier paths override later ones.
    for (const auto& base : paths) {
        std::string candidate = (isAbsolutePath(base) ? base : root + base) + name;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    if (!root.empty() && fs::is_regular_file(root + name, ec)) return root + name;
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) const { return resolve(name); }

Data FileUtils::getDataFromFile(const std::string& name) const
{
    std::string path = resolve(name);
    if (path.empty()) return {};
    // One read of the whole size: byte by byte, a font file took a good part of a frame.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff size = in.tellg();
    if (size < 0) return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
    return Data(std::move(bytes));
}

std::string FileUtils::getStringFromFile(const std::string& name) const
{
    Data d = getDataFromFile(name);
    return std::string(reinterpret_cast<const char*>(d.bytes().data()), d.getSize());
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const
{
    // The data goes to a temporary name that then replaces the target by rename, so a failed write
    // leaves the previous file as it was.
    std::string tmp = fullPath + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = data.getSize() == 0 || std::fwrite(data.getBytes(), 1, data.getSize(), f) == data.getSize();
    // fclose flushes what is still buffered and can fail on a full disk, so its result counts too.
    // It stands first in the expression so that the file is closed even after a short write.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), fullPath.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const
{
    return writeDataToFile(Data(text.data(), text.size()), fullPath);
}

bool FileUtils::isFileExist(const std::string& name) const { return !resolve(name).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool FileUtils::createDirectory(const std::string& path) const
{
    std::error_code ec;
    if (path.empty()) return false;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool FileUtils::removeDirectory(const std::string& path) const
{
    std::error_code ec;
    if (path.empty()) return false;
    fs::remove_all(path, ec);
    // A folder that was not there to begin with also counts as removed, unlike removeFile, which
    // returns false for a missing file.
    return !ec && !fs::exists(path, ec);
}

bool FileUtils::removeFile(const std::string& path) const
{
    std::error_code ec;
    return fs::remove(path, ec) && !ec;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const
{
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

long FileUtils::getFileSize(const std::string& name) const
{
    std::string path = resolve(name);
    if (path.empty()) return -1;
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? -1 : static_cast<long>(n);
}

std::string FileUtils::pathInside(const std::string& folder, const std::string& relative)
{
    if (folder.empty() || relative.empty() || isAbsolutePath(relative)) return {};
    bool named = false;
    // Checks each part between slashes: a/../b is refused for its "..", and "./" because no part
    // names anything. A name such as "..foo" passes, since only an exact ".." is matched.
    for (size_t start = 0; start <= relative.size();) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        const std::string_view part(relative.data() + start, end - start);
        if (part == "..") return {};
        if (!part.empty() && part != ".") named = true;
        start = end + 1;
    }
    if (!named) return {};
    return folder.back() == '/' ? folder + relative : folder + "/" + relative;
}

std::string FileUtils::getWritablePath() const
{
    std::string path;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The default is worked out on first use. Setting an empty path later brings it back,
        // since empty means not chosen yet.
        if (_writablePath.empty()) const_cast<FileUtils*>(this)->_writablePath = defaultWritablePath();
        path = _writablePath;
    }
    std::error_code ec;
    if (!fs::is_directory(path, ec) && !fs::create_directories(path, ec))
        logMessage(LogLevel::Warning, "writable path %s could not be created", path.c_str());
    return path;
}

void FileUtils::setWritablePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = withSlash(path);
}

}  // namespace engine
