/*
 * Points the one shared cINI at a file, section and key before each read or write. Those settings
 * persist in ini_ between calls, so every method sets all that it uses.
 */
#include "ini_read_write.h"

#include "value_text.h"

namespace settings {

std::string INIReadWrite::ReadIniValue(const std::string& path, const std::string& section,
                                       const std::string& key) {
  // The test is case-sensitive. With a compare file chosen, "Memory" still reads from `path`,
  // while "memory" reads from the compare file.
  const bool systemSummary = section == "Processor" || section == "Memory";
  ini_.SetPath(!systemSummary && !state_.CompareFilePath.empty() ? state_.CompareFilePath : path);
  ini_.SetSection(section);
  ini_.SetKey(key);
  return ini_.Value();
}

void INIReadWrite::WriteIniValue(const std::string& path, const std::string& section,
                                 const std::string& key, std::string_view value) {
  ini_.SetPath(path);
  ini_.SetSection(section);
  ini_.SetKey(key);
  ini_.SetNewFileMode(kStoreMode);
  ini_.SetValue(value);
  if (!state_.FullTestFilePath.empty()) {
    ini_.SetPath(state_.FullTestFilePath);
    // The mode must be set again here because kStoreMode, set above, is still held in ini_.
    ini_.SetNewFileMode(kFullTestMode);
    ini_.SetValue(value);
  }
}

void INIReadWrite::WriteIniValue(const std::string& path, const std::string& section,
                                 const std::string& key, double value) {
  WriteIniValue(path, section, key, PlainDecimalText(value));
}

}  // namespace settings
