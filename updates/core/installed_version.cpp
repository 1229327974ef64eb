#include "installed_version.h"

#include <fstream>

#include "package.h"
#include "version_number.h"

namespace updates {

std::string InstalledVersionFileName(const Edition& edition) {
  return "." + VersionFileName(edition);
}

std::string InstalledVersionText(const std::string& version) { return version + "\r\n"; }

std::string RecordedVersion(const std::string& folder, const Edition& edition) {
  std::ifstream record(folder + "/" + InstalledVersionFileName(edition), std::ios::binary);
  char text[4] = {};
  record.read(text, sizeof text);
  const std::string version(text, static_cast<std::size_t>(record.gcount()));
  return IsVersionText(version) ? version : std::string();
}

std::string NewerVersion(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) {
    return first.empty() ? second : first;
  }
  return IsNewerVersion(second, first) ? second : first;
}

}  // namespace updates
