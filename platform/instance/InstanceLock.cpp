/*
 * Takes an exclusive, non-blocking flock on a file in the runtime folder; acquire reports failure
 * only when another process already holds that lock.
 */
#include "InstanceLock.h"

#include "UserFolders.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace omx {

bool InstanceLock::acquire()
{
    // The old lock is dropped first, so a repeated acquire leaks no descriptor.
    release();
    const auto folder = userRuntimeFolder();
    if (!folder)
        return true;
    const std::string file = (*folder / m_name).string();
    // Close-on-exec, so programs we start (the register server) never inherit it.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_fd = fd;
        return true;
    }
    // Any other flock error lets the player start without holding the lock.
    const bool heldByOther = errno == EWOULDBLOCK;
    ::close(fd);
    return !heldByOther;
}

void InstanceLock::release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

}  // namespace omx
