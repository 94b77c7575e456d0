#pragma once
// File access through ordered search paths, and the writable path.
//
// A relative name is looked up in each search path in order; the first
// existing file wins. An absolute name is used as it is. A relative search
// path ("res") lies under the resource root (the host sets it to Resources/). Lookups, reads and
// the folder helpers are safe from any thread.
//
// The writable path ends with '/' and exists. It is, in order of precedence:
// setWritablePath(), $BILLIARDS_WRITABLE_PATH, $XDG_DATA_HOME/billiards/,
// ~/.local/share/billiards/.

#include <mutex>
#include <string>
#include <vector>

#include "engine/Data.h"

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    void setResourceRoot(const std::string& path);
    std::string getResourceRoot() const;
    void setSearchPaths(const std::vector<std::string>& paths);
    // Appends by default; front = true puts the path before the others.
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // The full path of a file found through the search paths, or "" when none exists.
    std::string fullPathForFilename(const std::string& name) const;

    // Whole-file reads; "" / empty Data for a missing or unreadable file.
    std::string getStringFromFile(const std::string& name) const;
    Data getDataFromFile(const std::string& name) const;
    // Writes the whole file (through a temporary file and a rename); false on failure.
    bool writeDataToFile(const Data& data, const std::string& fullPath) const;
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;

    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    // Creates the folder and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    // Removes the folder and everything in it.
    bool removeDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& from, const std::string& to) const;
    long getFileSize(const std::string& name) const;

    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
    // `folder` + `relative` when that names something strictly inside a
    // non-empty `folder` ('/' added between them when missing); "" when
    // `relative` is empty, absolute, has a ".." part or names the folder
    // itself ("." or "./"). For paths built from data, such as texts.
    static std::string pathInside(const std::string& folder, const std::string& relative);

private:
    FileUtils() = default;
    std::string resolve(const std::string& name) const;

    mutable std::mutex _mutex;
    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
};

}  // namespace engine
