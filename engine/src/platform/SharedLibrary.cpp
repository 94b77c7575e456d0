/*
 * Opens the library once, in the constructor, and looks functions up through that handle; after a
 * failed load, lookups return null without logging a second time.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/Log.h"

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) : _soname(soname)
{
    _handle = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    if (!_handle) logMessage(LogLevel::Error, "cannot load %s: %s", soname, dlerror());
}

void* SharedLibrary::symbol(const char* name) const
{
    void* fn = _handle ? dlsym(_handle, name) : nullptr;
    if (_handle && !fn) logMessage(LogLevel::Error, "%s has no %s", _soname.c_str(), name);
    return fn;
}

}  // namespace engine
