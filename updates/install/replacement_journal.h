#pragma once

#include <optional>
#include <string>
#include <vector>

namespace updates {

// The journal of a replacement in progress, ".ambrel-journal" in the program folder. It is written
// whole (one rename) once every new file lies staged beside the old ones, and removed once every
// new file has its name and every backup is gone; while it exists the folder may hold a mix of old
// and new files. One line per file:
//   AMBREL-JOURNAL 1
//   file <1 if an entry of that name existed, else 0> <size> <SHA-256 of the new content> <name>
// The name is the entry the new file replaces, in its spelling; the file is staged as
// ".<name>.ambrel-new" and the old one kept as ".<name>.ambrel-old".
constexpr char kJournalName[] = ".ambrel-journal";

struct JournalEntry {
  std::string name;
  bool existed = false;
  unsigned long long size = 0;
  std::string sha256;
};

// The hidden names beside `name` in `folder`.
std::string StagedPath(const std::string& folder, const std::string& name);
std::string BackupPath(const std::string& folder, const std::string& name);

// The journal's text, and the entries of a text; nothing when it is not a journal.
std::string JournalText(const std::vector<JournalEntry>& entries);
std::optional<std::vector<JournalEntry>> ParseJournal(const std::string& text);

}  // namespace updates
