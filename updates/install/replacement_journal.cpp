/*
 * Names the hidden staged and backup files beside a target, and turns journal entries into the
 * line-based journal text and back. ParseJournal accepts a text only when every line is well
 * formed, so a caller gets all entries or none.
 */
#include "replacement_journal.h"

#include <sstream>

#include "plain_name.h"

namespace updates {

std::string StagedPath(const std::string& folder, const std::string& name) {
  // "Ambrel.exe" in "/opt/v" is staged as "/opt/v/.Ambrel.exe.ambrel-new".
  return folder + "/." + name + ".ambrel-new";
}

std::string BackupPath(const std::string& folder, const std::string& name) {
  return folder + "/." + name + ".ambrel-old";
}

std::string JournalText(const std::vector<JournalEntry>& entries) {
  std::string text = "AMBREL-JOURNAL 1\n";
  for (const JournalEntry& entry : entries) {
    text += "file " + std::string(entry.existed ? "1" : "0") + " " + std::to_string(entry.size) +
            " " + entry.sha256 + " " + entry.name + "\n";
  }
  return text;
}

std::optional<std::vector<JournalEntry>> ParseJournal(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  // The header must be exactly the first line; any other header refuses the whole text.
  if (!std::getline(lines, line) || line != "AMBREL-JOURNAL 1") {
    return std::nullopt;
  }
  std::vector<JournalEntry> entries;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string word, existed;
    JournalEntry entry;
    // Each line needs five whitespace-separated fields: "file", 0 or 1, a size, a 64-character
    // hash and a name.
    if (!(fields >> word >> existed >> entry.size >> entry.sha256 >> entry.name) ||
        word != "file" || (existed != "0" && existed != "1") || entry.sha256.size() != 64) {
      return std::nullopt;
    }
    // A package's plain names, or the hidden record of the installed version: never a path.
    const std::string_view plain =
        entry.name.front() == '.' ? std::string_view(entry.name).substr(1) : entry.name;
    if (!IsPlainFileName(plain)) {
      return std::nullopt;
    }
    entry.existed = existed == "1";
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace updates
