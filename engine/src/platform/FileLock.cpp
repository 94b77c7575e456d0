#include "engine/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

FileLock::FileLock(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    // flock belongs to the open file, so a second FileLock in this process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    _fd = fd;
}

FileLock::~FileLock()
{
    if (_fd >= 0) ::close(_fd);  // closing lets the lock go
}

}  // namespace engine
