#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "digest.h"
#include "file_lookup.h"
#include "folder_replacement.h"
#include "replacement_journal.h"
#include "whole_file.h"

namespace updates {
namespace {

// One file's way from the package to its name.
struct Step {
  std::string target;  // the name it takes (an existing entry's spelling)
  std::string staged;  // where it is written first
  std::string backup;  // the old file's second name while the new one takes its place
  bool existed = false;
  bool backedUp = false;
  bool placed = false;
};

bool IsPermissionError(int error) { return error == EACCES || error == EPERM || error == EROFS; }

Replacement Failure(int error, const std::string& what) {
  return {
      IsPermissionError(error) ? Replacement::Status::NoPermission : Replacement::Status::Failed,
      what + ": " + std::strerror(error)};
}

bool WriteAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
    if (written < 0 && errno != EINTR) {
      return false;
    }
    done += written > 0 ? static_cast<std::size_t>(written) : 0;
  }
  return true;
}

// Writes `content` whole and flushed under `path`, a name of ours that nothing else uses, with the
// permission bits `mode`; the error number on failure, 0 on success.
int WriteFlushed(const std::string& path, const std::string& content, mode_t mode) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    return errno;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    return errno;
  }
  int error = 0;
  if (!WriteAll(fd, content) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
    error = errno;
  }
  if (::close(fd) != 0 && error == 0) {
    error = errno;
  }
  return error;
}

// Writes the file whole under its staged name; the error number on failure, 0 on success.
int Stage(const Step& step, const PackageFile& file) {
  // Whatever the package asks for, no other user may change an installed file.
  int error = WriteFlushed(step.staged, file.content, file.mode & 0755);
  if (error == 0) {
    // What reaches the disk is what was verified, or nothing takes a name.
    const platform::FileRead back = platform::ReadWholeFile(step.staged);
    if (back.status != platform::FileRead::Status::Ok || back.content != file.content) {
      error = EIO;
    }
  }
  return error;
}

// Gives the new file its name, keeping the old one as the backup; the error number on failure.
int Place(Step& step) {
  struct stat entry {};
  step.existed = ::lstat(step.target.c_str(), &entry) == 0;
  if (step.existed && S_ISDIR(entry.st_mode)) {
    return EISDIR;
  }
  if (step.existed) {
    if ((::unlink(step.backup.c_str()) != 0 && errno != ENOENT) ||
        ::link(step.target.c_str(), step.backup.c_str()) != 0) {
      return errno;
    }
    step.backedUp = true;
  }
  if (::rename(step.staged.c_str(), step.target.c_str()) != 0) {
    return errno;
  }
  step.placed = true;
  return 0;
}

void Restore(std::vector<Step>& steps) {
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    if (step->placed) {
      if (step->backedUp) {
        ::rename(step->backup.c_str(), step->target.c_str());
      } else {
        ::unlink(step->target.c_str());
      }
    } else if (step->backedUp) {
      ::unlink(step->backup.c_str());
    }
    ::unlink(step->staged.c_str());
  }
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::string JournalPath(const std::string& folder) { return folder + "/" + kJournalName; }

// Puts the journal in place whole; the error number on failure.
int WriteJournal(const std::string& folder, const std::vector<JournalEntry>& entries) {
  const std::string journal = JournalPath(folder);
  const std::string fresh = journal + ".new";
  int error = WriteFlushed(fresh, JournalText(entries), 0600);
  if (error == 0 && ::rename(fresh.c_str(), journal.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    ::unlink(fresh.c_str());
  }
  SyncFolder(folder);
  return error;
}

// Whether the file at `path` holds the entry's new content.
bool HoldsNewContent(const std::string& path, const JournalEntry& entry) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<unsigned long long>(status.st_size) != entry.size) {
    return false;
  }
  const platform::FileRead read = platform::ReadWholeFile(path);
  return read.status == platform::FileRead::Status::Ok && Sha256Hex(read.content) == entry.sha256;
}

// The end of a replacement: the backups and leftovers go, then the journal.
void Conclude(const std::string& folder, const std::vector<JournalEntry>& entries) {
  SyncFolder(folder);
  for (const JournalEntry& entry : entries) {
    ::unlink(BackupPath(folder, entry.name).c_str());
    ::unlink(StagedPath(folder, entry.name).c_str());
  }
  SyncFolder(folder);
  ::unlink(JournalPath(folder).c_str());
  SyncFolder(folder);
}

}  // namespace

bool CanWriteFolder(const std::string& folder) {
  struct stat entry {};
  return ::stat(folder.c_str(), &entry) == 0 && S_ISDIR(entry.st_mode) &&
         ::access(folder.c_str(), W_OK | X_OK) == 0;
}

Recovery FinishInterruptedReplacement(const std::string& folder) {
  const platform::FileRead journal = platform::ReadWholeFile(JournalPath(folder));
  if (journal.status == platform::FileRead::Status::Missing) {
    return Recovery::NothingToDo;
  }
  if (!CanWriteFolder(folder) || journal.status != platform::FileRead::Status::Ok) {
    return Recovery::Failed;
  }
  const std::optional<std::vector<JournalEntry>> entries = ParseJournal(journal.content);
  if (!entries) {
    // Written whole or not at all, so never ours half way: nothing it says can be acted on.
    ::unlink(JournalPath(folder).c_str());
    return Recovery::Failed;
  }
  bool complete = true;
  for (const JournalEntry& entry : *entries) {
    complete = complete && (HoldsNewContent(folder + "/" + entry.name, entry) ||
                            HoldsNewContent(StagedPath(folder, entry.name), entry));
  }
  if (complete) {
    // Every new file is there, under its name or staged: the update is finished.
    for (const JournalEntry& entry : *entries) {
      const std::string target = folder + "/" + entry.name;
      if (!HoldsNewContent(target, entry) &&
          ::rename(StagedPath(folder, entry.name).c_str(), target.c_str()) != 0) {
        return Recovery::Failed;
      }
    }
    Conclude(folder, *entries);
    return Recovery::RolledForward;
  }
  // A new file is missing or damaged: every old file goes back, every added one goes.
  for (const JournalEntry& entry : *entries) {
    const std::string target = folder + "/" + entry.name;
    const std::string backup = BackupPath(folder, entry.name);
    struct stat status {};
    if (::lstat(backup.c_str(), &status) == 0) {
      if (::rename(backup.c_str(), target.c_str()) != 0) {
        return Recovery::Failed;
      }
    } else if (!entry.existed) {
      ::unlink(target.c_str());
    }
  }
  Conclude(folder, *entries);
  return Recovery::RolledBack;
}

Replacement ReplaceFiles(const std::string& folder, const std::vector<PackageFile>& files,
                         const std::function<void(const std::string&)>& placed) {
  if (!CanWriteFolder(folder)) {
    return Failure(EACCES, folder);
  }
  if (FinishInterruptedReplacement(folder) == Recovery::Failed) {
    return {Replacement::Status::Failed,
            "an earlier update in " + folder + " was cut off and cannot be finished or undone"};
  }
  std::vector<Step> steps;
  std::vector<JournalEntry> entries;
  for (const PackageFile& file : files) {
    Step step;
    const std::optional<std::string> existing = platform::FindInFolder(folder, file.name);
    const std::string name =
        existing ? std::filesystem::path(*existing).filename().string() : file.name;
    step.target = folder + "/" + name;
    step.staged = StagedPath(folder, name);
    step.backup = BackupPath(folder, name);
    steps.push_back(step);
    entries.push_back({name, existing.has_value(), file.content.size(), Sha256Hex(file.content)});
    if (const int error = Stage(steps.back(), file)) {
      Restore(steps);
      return Failure(error, "writing " + step.staged);
    }
  }
  if (const int error = WriteJournal(folder, entries)) {
    Restore(steps);
    return Failure(error, "writing " + JournalPath(folder));
  }
  for (Step& step : steps) {
    if (const int error = Place(step)) {
      Restore(steps);
      SyncFolder(folder);
      ::unlink(JournalPath(folder).c_str());
      SyncFolder(folder);
      return Failure(error, "putting " + step.target + " in place");
    }
    if (placed) {
      placed(step.target);
    }
  }
  Conclude(folder, entries);
  return {Replacement::Status::Replaced, {}};
}

}  // namespace updates
