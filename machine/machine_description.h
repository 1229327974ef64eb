// One description of the machine, built here for everything that reports on it: the desktop
// program's CPU/RAM page, the results it submits, and vantora-bench's results.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core_types.h"
#include "cpu/cache_sizes.h"
#include "cpu/cpuid_source.h"

namespace machine {

struct MemoryModule {
  std::string locator;                     // the slot: "DIMM_A1"
  std::optional<std::uint64_t> sizeBytes;  // unknown for a module whose size the table does not give
  std::optional<std::uint32_t> speedMts;
  std::string type;                        // "DDR5"; empty when the table does not say
};

struct PageSettings {
  std::optional<std::string> transparentHugePages;  // "always", "madvise" or "never"
  std::optional<std::uint64_t> hugePagesTotal;      // reserved huge pages
  std::optional<std::uint64_t> hugePageBytes;       // their size
};

struct MachineDescription {
  std::string processor;  // the brand string, else the vendor string
  std::string vendor;     // the vendor string of CPUID leaf 0
  unsigned family = 0, model = 0, stepping = 0;
  std::optional<std::string> microcode;
  std::optional<unsigned> logicalCpus;    // online
  std::optional<unsigned> physicalCores;  // online, counted once whatever their threads
  engine::CacheSizes caches;              // 0 for a level not described
  std::uint64_t level1Instruction = 0;    // 0: not described
  std::optional<std::uint64_t> memoryTotalBytes;
  // The modules the firmware's tables list; unknown when the tables cannot be read (usually
  // without the administrator's rights, and on many virtual machines).
  std::optional<std::vector<MemoryModule>> memoryModules;
  std::optional<std::string> kernel;        // "Linux 6.1.0-28-amd64"
  std::optional<std::string> distribution;  // os-release's PRETTY_NAME
  std::optional<std::string> host;
  std::vector<CoreType> coreTypes;  // hybrid processors only
  PageSettings pages;
  std::optional<std::string> governor;  // of the first online processor, where frequency scaling is
};

// The machine CPUID and the files under `root` describe: `root` + "/proc/...", "/sys/...",
// "/etc/os-release"; "" for the running system, a fixture folder in tests. The SMBIOS tables are
// the file VANTORA_DMI_TABLES names, else `root` + "/sys/firmware/dmi/tables/DMI". Whatever a file
// does not say stays unknown.
MachineDescription describeMachine(const engine::CpuidReader& cpuid, const std::string& root);

}  // namespace machine
