#pragma once
// A system library loaded when first needed (dlopen) instead of at start.
//
// Every library linked to the program is loaded and bound before main(), in
// every run: SDL2_mixer and libcurl with their codecs and TLS stacks are about
// 40 libraries and some 14 ms of a launch, and many runs never play a sound or
// fetch anything. Their backends load them here on first use.
//
// A library stays loaded for the rest of the process (some start threads or
// register exit handlers, so unloading them is not safe). Thread-safe.

#include <string>

namespace engine {

class SharedLibrary {
public:
    // Loads `soname` (logged when it cannot be).
    explicit SharedLibrary(const char* soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool isLoaded() const { return _handle != nullptr; }

    // Points `fn` at the library's function `name`; false (logged) when the
    // library has no such function or is not loaded.
    template <class Fn>
    bool bind(Fn*& fn, const char* name) const
    {
        fn = reinterpret_cast<Fn*>(symbol(name));
        return fn != nullptr;
    }

private:
    void* symbol(const char* name) const;
    std::string _soname;
    void* _handle = nullptr;
};

}  // namespace engine
