#pragma once
// A lock between processes (and between objects of one process) on a file
// path, for work on shared files that must not interleave, such as two game
// processes installing the same download.
//
// The lock is taken at construction, without waiting: isHeld() says whether it
// was. It is let go with the object, or by the system when the process ends,
// however it ends, so a killed process never leaves a cue locked. The lock
// file is created when missing (its folder must exist) and is never removed:
// removing it would let two holders lock two different files.

#include <string>

namespace engine {

class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isHeld() const { return _fd >= 0; }

private:
    int _fd = -1;
};

}  // namespace engine
