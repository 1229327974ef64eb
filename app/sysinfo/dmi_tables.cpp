#include "dmi_tables.h"

#include "environment.h"
#include "whole_file.h"

namespace sysinfo {
namespace {

// Far above any machine's tables (an SMBIOS 2 table is at most 64 KB); a file named in their place
// that is larger, or a device without end such as /dev/zero, reads as no tables.
constexpr std::size_t kLargestTables = 4 * 1024 * 1024;

}  // namespace

std::string DmiTablesPath() {
  const std::string chosen = platform::EnvironmentValue("VANTORA_DMI_TABLES");
  return chosen.empty() ? kDmiTablesPath : chosen;
}

std::vector<SmbiosStructure> ReadDmiTables() {
  const platform::FileRead file = platform::ReadWholeFile(DmiTablesPath(), kLargestTables);
  if (file.status != platform::FileRead::Status::Ok) {
    return {};
  }
  return ParseSmbiosTable(file.content);
}

}  // namespace sysinfo
