#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <optional>

#include "whole_file.h"

namespace platform {
namespace {

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

struct SplitPath {
  std::string folder;  // with its closing slash; empty for the current folder
  std::string name;
};

SplitPath Split(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    return {{}, path};
  }
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether `entry` is a new file this program's writers give `name`: "." name "." pid "-" n ".new".
// Hidden, and ending in neither ".Tdv" nor ".dat", so that no listing takes it for a stored file.
bool IsNewFileOf(std::string_view entry, std::string_view name) {
  const std::string_view suffix = ".new";
  if (entry.size() < name.size() + 2 + suffix.size() || entry.front() != '.' ||
      entry.substr(1, name.size()) != name || entry[1 + name.size()] != '.' ||
      entry.substr(entry.size() - suffix.size()) != suffix) {
    return false;
  }
  const std::string_view number =
      entry.substr(name.size() + 2, entry.size() - name.size() - 2 - suffix.size());
  const auto dash = number.find('-');
  return dash != std::string_view::npos && AllDigits(number.substr(0, dash)) &&
         AllDigits(number.substr(dash + 1));
}

// A writer killed between creating its new file and the rename leaves the file behind; nothing
// else would ever remove it.
void RemoveStaleNewFiles(const SplitPath& target) {
  const std::string folder = target.folder.empty() ? "." : target.folder;
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) {
    return;
  }
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsNewFileOf(entry->d_name, target.name)) {
      continue;
    }
    struct stat info {};
    if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode) && now - info.st_mtime >= kStaleNewFileAgeSeconds) {
      ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
  }
  ::closedir(listing);
}

// A name in the same folder that no other writer uses.
int CreateSibling(const SplitPath& target, std::string& siblingPath, mode_t createMode) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    siblingPath = target.folder + "." + target.name + "." + std::to_string(::getpid()) + "-" +
                  std::to_string(counter++) + ".new";
    const int fd = ::open(siblingPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  return -1;
}

// Sets the permission bits: `exactMode` when given, else those the creation left; other users'
// write permission is taken away in both cases.
bool SetPermissions(int fd, std::optional<mode_t> exactMode) {
  mode_t mode = 0;
  if (exactMode) {
    mode = *exactMode;
  } else {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
      return false;
    }
    mode = info.st_mode & 07777;
    if ((mode & S_IWOTH) == 0) {
      return true;
    }
  }
  return ::fchmod(fd, mode & ~static_cast<mode_t>(S_IWOTH)) == 0;
}

// Writes the content to a new sibling of the target, created with `createMode` less the umask,
// then given `exactMode` when one is given, flushed so that a crash cannot leave the name on an
// empty file. Returns the sibling's path, empty on failure.
std::string WriteSibling(const SplitPath& target, std::string_view content, mode_t createMode,
                         std::optional<mode_t> exactMode) {
  std::string sibling;
  const int fd = CreateSibling(target, sibling, exactMode ? 0600 : createMode);
  if (fd < 0) {
    return {};
  }
  bool ok = WriteAll(fd, content) && SetPermissions(fd, exactMode) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(sibling.c_str());
    return {};
  }
  return sibling;
}

// Flushes the folder's entries, so that a name just given survives a power cut. A file system
// that cannot flush a folder (EINVAL) keeps its names by other means.
bool SyncFolder(const SplitPath& target) {
  const std::string folder = target.folder.empty() ? "." : target.folder;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

}  // namespace

FileRead ReadWholeFile(const std::string& path, std::size_t limit) {
  FileRead result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.status = errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed;
    return result;
  }
  result.status = FileRead::Status::Ok;
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) {
      break;
    }
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      result.status = FileRead::Status::Failed;
      result.content.clear();
      break;
    }
    if (static_cast<std::size_t>(got) > limit - result.content.size()) {
      result.status = FileRead::Status::Failed;
      result.content.clear();
      break;
    }
    result.content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return result;
}

bool ReplaceWholeFile(const std::string& path, std::string_view content, unsigned newFileMode) {
  struct stat old {};
  const bool replacing = ::stat(path.c_str(), &old) == 0;
  if (replacing && !S_ISREG(old.st_mode)) {
    return false;
  }
  const SplitPath target = Split(path);
  RemoveStaleNewFiles(target);
  const std::string sibling =
      WriteSibling(target, content, static_cast<mode_t>(newFileMode & 07777),
                   replacing ? std::optional<mode_t>(old.st_mode & 07777) : std::nullopt);
  if (sibling.empty()) {
    return false;
  }
  if (::rename(sibling.c_str(), path.c_str()) != 0) {
    ::unlink(sibling.c_str());
    return false;
  }
  return SyncFolder(target);
}

bool CreateWholeFile(const std::string& path, std::string_view content, unsigned mode) {
  const SplitPath target = Split(path);
  const std::string sibling =
      WriteSibling(target, content, static_cast<mode_t>(mode & 07777), std::nullopt);
  if (sibling.empty()) {
    return false;
  }
  // A link, unlike a rename, fails when the name exists.
  const bool created = ::link(sibling.c_str(), path.c_str()) == 0;
  ::unlink(sibling.c_str());
  return created && SyncFolder(target);
}

}  // namespace platform
