/*
 * Parses process status files and picks the processes holding the most resident memory.
 * ReadTopProcesses walks the numeric folders of the proc root and parses each status with
 * ParseProcessStatus. It ranks the results by resident bytes, then by pid, and keeps the first
 * count of them. Only then does it read each kept process's cmdline, through FullProcessName, to
 * restore a name the kernel cut short.
 */
#include "process_status.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "proc_file.h"
#include "proc_lines.h"

namespace memorymonitor {

using procfs::ForEachKeyLine;
using procfs::ParseCount;
namespace {

// Rejects an empty name, so only folders named by a number pass.
bool AllDigits(const std::string& name) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<ProcessMemory> ParseProcessStatus(std::string_view text) {
  ProcessMemory process;
  bool hasName = false;
  bool hasPid = false;
  bool hasResident = false;
  bool malformed = false;
  ForEachKeyLine(text, ':', [&](std::string_view key, std::string_view rest) {
    if (key == "Name") {
      process.name = std::string(rest);
      hasName = true;
    } else if (key == "Pid") {
      const std::optional<std::uint64_t> pid = ParseCount(rest);
      // Refuses a pid that does not fit in long, the type it is stored as.
      if (!pid || *pid > static_cast<std::uint64_t>(std::numeric_limits<long>::max())) {
        malformed = true;
        return;
      }
      process.pid = static_cast<long>(*pid);
      hasPid = true;
    } else if (key == "VmRSS") {
      constexpr std::string_view kUnit = " kB";
      std::optional<std::uint64_t> kilobytes;
      // The value must end in " kB" with a number before it; for example, "123456 kB" gives 123456
      // × 1024 = 126418944 bytes.
      if (rest.size() > kUnit.size() && rest.substr(rest.size() - kUnit.size()) == kUnit) {
        kilobytes = ParseCount(rest.substr(0, rest.size() - kUnit.size()));
      }
      // Rejects a count whose byte value would overflow 64 bits.
      if (!kilobytes || *kilobytes > std::numeric_limits<std::uint64_t>::max() / 1024) {
        malformed = true;
        return;
      }
      process.residentBytes = *kilobytes * 1024;
      hasResident = true;
    }
  });
  if (malformed || !hasName || !hasPid || !hasResident) return std::nullopt;
  return process;
}

std::string FullProcessName(const std::string& kernelName, std::string_view cmdline) {
  constexpr std::size_t kKernelNameLength = 15;
  // A name of any other length was not cut by the kernel and stands as it is.
  if (kernelName.size() != kKernelNameLength) return kernelName;
  // A program that rewrote its command line into one line with its arguments still names itself
  // first, up to a blank.
  std::string_view program = cmdline.substr(0, cmdline.find('\0'));
  program = program.substr(0, program.find(' '));
  const std::size_t slash = program.rfind('/');
  const std::string_view file = slash == std::string_view::npos ? program : program.substr(slash + 1);
  // Only a longer file name that starts with the kernel's 15 characters replaces it; for example,
  // "gnome-shell-cal" and "/usr/libexec/gnome-shell-calendar-server" give
  // "gnome-shell-calendar-server".
  if (file.size() > kernelName.size() && file.substr(0, kernelName.size()) == kernelName) {
    return std::string(file);
  }
  return kernelName;
}

TopProcesses ReadTopProcesses(const std::string& procRoot, std::size_t count) {
  namespace fs = std::filesystem;
  TopProcesses top;
  std::error_code error;
  // An unreadable root gives an empty result, not an error.
  fs::directory_iterator entries(procRoot, error);
  if (error) return top;
  std::vector<ProcessMemory> all;
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    // An error while advancing ends the walk, keeping what was read so far.
    if (error) break;
    const std::string name = entries->path().filename().string();
    if (!AllDigits(name)) continue;
    const std::optional<std::string> text = ReadProcFile(entries->path().string() + "/status");
    std::optional<ProcessMemory> process;
    if (text) process = ParseProcessStatus(*text);
    if (!text) {
      ++top.unreadable;
    } else if (process) {
      all.push_back(std::move(*process));
    }
  }
  const auto order = [](const ProcessMemory& a, const ProcessMemory& b) {
    return a.residentBytes != b.residentBytes ? a.residentBytes > b.residentBytes : a.pid < b.pid;
  };
  const std::size_t kept = std::min(count, all.size());
  // partial_sort orders only the first kept entries; ties in resident bytes go to the lower pid,
  // so equal processes keep the same order between samples.
  std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept), all.end(), order);
  all.resize(kept);
  for (ProcessMemory& process : all) {
    const std::optional<std::string> cmdline =
        ReadProcFile(procRoot + "/" + std::to_string(process.pid) + "/cmdline");
    // A process whose cmdline cannot be read, such as one that has ended since its status was
    // read, keeps its kernel name.
    if (cmdline) process.name = FullProcessName(process.name, *cmdline);
  }
  top.processes = std::move(all);
  return top;
}

}  // namespace memorymonitor
