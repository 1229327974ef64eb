#pragma once

#include <optional>
#include <string>

namespace platform {

// An advisory lock on a lock file, held from Acquire until the object goes. Every copy of the
// program that touches the guarded files takes it the same way; other programs are not held back.
class FileLock {
 public:
  enum class Kind { Shared, Exclusive };

  // Opens `path` (created 0600 when missing) and takes the lock, waiting while another holds one
  // that conflicts. Nothing when the lock file cannot be opened.
  static std::optional<FileLock> Acquire(const std::string& path, Kind kind);

  // Trades the held lock for an exclusive one without waiting. False when another holder keeps a
  // lock; this holder's own lock may then be gone.
  bool TryExclusive();

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace platform
