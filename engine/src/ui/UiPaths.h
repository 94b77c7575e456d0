#pragma once
// Files named inside a layout or particle file: beside that file first, then
// through the search paths.

#include <string>

#include "engine/FileUtils.h"

namespace engine::ui {

// `name` relative to the folder of `ownerFullPath` when a file exists there,
// else `name` as given (for the search paths).
inline std::string resolveBeside(const std::string& ownerFullPath, const std::string& name)
{
    if (name.empty() || FileUtils::isAbsolutePath(name)) return name;
    auto slash = ownerFullPath.find_last_of('/');
    if (slash == std::string::npos) return name;
    std::string beside = ownerFullPath.substr(0, slash + 1) + name;
    return FileUtils::getInstance()->isFileExist(beside) ? beside : name;
}

}  // namespace engine::ui
