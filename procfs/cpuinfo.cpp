/*
 * Reads one value from /proc/cpuinfo by key, splitting lines at ':' with the shared key-line
 * helper.
 */
#include "cpuinfo.h"

#include "proc_lines.h"

namespace procfs {

std::string CpuInfoValue(std::string_view cpuinfo, std::string_view key) {
  std::string value;
  bool found = false;
  ForEachKeyLine(cpuinfo, ':', [&](std::string_view lineKey, std::string_view rest) {
    // The found flag keeps later processors' blocks from overwriting the first value.
    if (found || lineKey != key) return;
    value = std::string(rest);
    found = true;
  });
  return value;
}

}  // namespace procfs
