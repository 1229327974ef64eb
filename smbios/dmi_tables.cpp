#include "dmi_tables.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace smbios {
namespace {

// Far above any machine's tables (an SMBIOS 2 table is at most 64 KB); a file named in their place
// that is larger, or a device without end such as /dev/zero, reads as no tables.
constexpr std::size_t kLargestTables = 4 * 1024 * 1024;

// The whole file, or nothing when it cannot be opened or read (a folder) or is longer than `limit`.
std::optional<std::string> ReadFile(const std::string& path, std::size_t limit) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) return std::nullopt;
  std::string content;
  char chunk[65536];
  for (;;) {
    const std::size_t read = std::fread(chunk, 1, sizeof chunk, file.get());
    content.append(chunk, read);
    if (content.size() > limit) return std::nullopt;
    if (read < sizeof chunk) break;
  }
  if (std::ferror(file.get())) return std::nullopt;
  return content;
}

}  // namespace

std::string DmiTablesPath() {
  const char* chosen = std::getenv("VANTORA_DMI_TABLES");
  return chosen != nullptr && *chosen != '\0' ? chosen : kDmiTablesPath;
}

std::optional<std::vector<SmbiosStructure>> ReadDmiTables(const std::string& path) {
  const std::optional<std::string> content = ReadFile(path, kLargestTables);
  if (!content) return std::nullopt;
  return ParseSmbiosTable(*content);
}

}  // namespace smbios
