#pragma once

#include <functional>
#include <string>
#include <vector>

#include "package.h"

namespace updates {

struct Replacement {
  enum class Status {
    Replaced,      // every file is in place
    NoPermission,  // the folder may not be changed by this user; nothing was changed
    Failed,        // something else failed; every file is as it was before
  };
  Status status = Status::Failed;
  std::string detail;  // what failed, for a message
};

// Whether this user may create, rename and remove entries in `folder`.
bool CanWriteFolder(const std::string& folder);

// Replaces the files of `folder` by `files` (an entry of the same name in any letter case is the
// one replaced; names not there yet are added). Every new file is first written whole beside the
// old ones under a hidden name, flushed, and read back and compared; then a journal of the
// replacement is written, and only then do the new files take their names, one rename each,
// while a hard link keeps every old file. A failure at any step puts every old file back and
// removes every new one; a process cut off half way leaves the journal, by which
// FinishInterruptedReplacement settles the folder later, and which this call settles first. A
// file takes the package's permission bits without the group's and others' write bits. `placed`,
// when given, is called with each file's path once it has its name.
Replacement ReplaceFiles(const std::string& folder, const std::vector<PackageFile>& files,
                         const std::function<void(const std::string&)>& placed = {});

enum class Recovery {
  NothingToDo,    // no replacement was cut off in the folder
  RolledForward,  // every new file was there: the replacement was finished
  RolledBack,     // a new file was missing or damaged: every old file was put back
  Failed,         // the folder cannot be changed now, or its journal cannot be read
};

// Settles a replacement of `folder`'s files that was cut off (the process killed, the power cut):
// finished when every new file named in its journal is whole under its name or staged, else
// undone from the old files' backups. Either way no hidden file of the replacement stays.
Recovery FinishInterruptedReplacement(const std::string& folder);

}  // namespace updates
