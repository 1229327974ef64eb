/*
 * Implements the lock with flock on a descriptor opened read-write: Acquire opens and locks,
 * retrying when a signal interrupts the wait. The move operations hand the descriptor over and
 * leave -1 behind, so exactly one object closes it.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "file_lock.h"

namespace platform {

std::optional<FileLock> FileLock::Acquire(const std::string& path, Kind kind) {
  // With O_NOFOLLOW, a symbolic link in the lock file's place makes open fail, so Acquire returns
  // nothing.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    return std::nullopt;
  }
  const int operation = kind == Kind::Shared ? LOCK_SH : LOCK_EX;
  int locked = 0;
  do {
    locked = ::flock(fd, operation);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return FileLock(fd);
}

bool FileLock::TryExclusive() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    // The source keeps -1, so its destructor closes nothing.
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

// Closing the file releases the lock.
FileLock::~FileLock() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

}  // namespace platform
