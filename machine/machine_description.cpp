/*
 * Gathers the machine description from CPUID and from files under a root folder. Each source fills
 * its own fields, so one unreadable source leaves only those fields unknown. describeProcessor
 * fills the processor fields when CPUID is present, describeCpus counts online processors and
 * cores from sysfs, and memoryModules reads the SMBIOS tables. describeMachine adds memory, huge
 * page, kernel, host and distribution figures from /proc, /sys and /etc/os-release.
 */
#include "machine_description.h"

#include <set>
#include <string_view>
#include <utility>

#include "cpu/brand_string.h"
#include "cpu/deterministic_caches.h"
#include "cpu/processor_signature.h"
#include "cpu_list.h"
#include "cpuinfo.h"
#include "dmi_tables.h"
#include "memory_devices.h"
#include "os_release.h"
#include "proc_files.h"
#include "text_file.h"

namespace machine {
namespace {

std::optional<std::string> trimmedFile(const std::string& path) {
  const auto text = systeminfo::ReadTextFile(path);
  if (!text) return std::nullopt;
  std::string value = systeminfo::Trimmed(*text);
  // A file holding only blanks counts as unknown, like one that cannot be read.
  if (value.empty()) return std::nullopt;
  return value;
}

// The selected value of a kernel choice file: "always [madvise] never" -> "madvise".
std::optional<std::string> selected(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::size_t open = text->find('['), close = text->find(']');
  // A missing bracket, or "]" before "[", gives nothing, while "[]" gives an empty string.
  if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
  return text->substr(open + 1, close - open - 1);
}

void describeProcessor(const engine::CpuidReader& cpuid, MachineDescription& machine) {
  const engine::ProcessorSignature signature = engine::readSignature(cpuid);
  machine.vendor = signature.vendorString;
  machine.family = signature.family;
  machine.model = signature.model;
  machine.stepping = signature.stepping;
  machine.processor = engine::brandString(cpuid);
  // When the brand string is empty, the vendor string takes its place.
  if (machine.processor.empty()) machine.processor = signature.vendorString;
  machine.caches = engine::deterministicCacheSizes(cpuid);
  const bool amd = signature.vendor == engine::Vendor::Amd;
  const std::vector<engine::CacheParameters> caches =
      engine::deterministicCaches(cpuid, amd ? 0x8000001Du : 4u);
  if (const auto* l1i = engine::findCache(caches, 1, engine::CacheType::Instruction)) {
    machine.level1Instruction = l1i->bytes();
  }
}

// Logical processors online and the physical cores among them: distinct (package, core) pairs.
void describeCpus(const std::string& sysCpu, MachineDescription& machine) {
  const auto online = systeminfo::ReadTextFile(sysCpu + "/online");
  const auto cpus = online ? parseCpuList(*online) : std::nullopt;
  // With no online list, or an empty one, the logical count, core count and governor all stay
  // unknown.
  if (!cpus || cpus->empty()) return;
  machine.logicalCpus = unsigned(cpus->size());
  // Core ids can repeat across packages, so a core is the pair of ids, compared as text. Two
  // threads of one core give the same pair and count once.
  std::set<std::pair<std::string, std::string>> cores;
  for (const int cpu : *cpus) {
    const std::string topology = sysCpu + "/cpu" + std::to_string(cpu) + "/topology/";
    const auto package = trimmedFile(topology + "physical_package_id");
    const auto core = trimmedFile(topology + "core_id");
    // If any processor lacks its topology files, the logical count stays set while physical cores
    // and the governor stay unknown.
    if (!package || !core) return;
    cores.insert({*package, *core});
  }
  machine.physicalCores = unsigned(cores.size());
  machine.governor = trimmedFile(sysCpu + "/cpu" + std::to_string(cpus->front()) +
                                 "/cpufreq/scaling_governor");
}

// The modules in the memory devices the tables list; empty slots are no modules.
std::optional<std::vector<MemoryModule>> memoryModules(const std::string& root) {
  // A saved table named in the environment, else the system's under `root`.
  const std::string chosen = smbios::DmiTablesPath();
  const auto tables =
      smbios::ReadDmiTables(chosen != smbios::kDmiTablesPath ? chosen : root + chosen);
  if (!tables) return std::nullopt;
  std::vector<MemoryModule> modules;
  for (const smbios::MemoryDevice& device : smbios::MemoryDevices(*tables)) {
    if (device.installed) {
      modules.push_back({device.deviceLocator, device.sizeBytes, device.speedMts, device.type});
    }
  }
  return modules;
}

}  // namespace

MachineDescription describeMachine(const engine::CpuidReader& cpuid, const std::string& root) {
  MachineDescription machine;
  // Without CPUID the processor fields keep their defaults: empty strings, zero numbers and zero
  // cache sizes.
  if (cpuid.present()) describeProcessor(cpuid, machine);

  if (const auto cpuinfo = systeminfo::ReadTextFile(root + "/proc/cpuinfo")) {
    // The first processor's microcode line stands for all of them.
    const std::string microcode = procfs::CpuInfoValue(*cpuinfo, "microcode");
    if (!microcode.empty()) machine.microcode = microcode;
  }
  describeCpus(root + "/sys/devices/system/cpu", machine);
  machine.coreTypes = coreTypesFromSysfs(root + "/sys/devices");

  if (const auto meminfo = systeminfo::ReadTextFile(root + "/proc/meminfo")) {
    if (const auto total = systeminfo::MemInfoKilobytes(*meminfo, "MemTotal")) {
      // The figure is in kilobytes, so 16384 becomes 16777216 bytes.
      machine.memoryTotalBytes = *total * 1024;
    }
    // HugePages_Total is a count of pages and is kept as read, not multiplied.
    machine.pages.hugePagesTotal = systeminfo::MemInfoKilobytes(*meminfo, "HugePages_Total");
    if (const auto size = systeminfo::MemInfoKilobytes(*meminfo, "Hugepagesize")) {
      machine.pages.hugePageBytes = *size * 1024;
    }
  }
  machine.memoryModules = memoryModules(root);
  machine.pages.transparentHugePages =
      selected(systeminfo::ReadTextFile(root + "/sys/kernel/mm/transparent_hugepage/enabled"));

  const auto osType = trimmedFile(root + "/proc/sys/kernel/ostype");
  const auto release = trimmedFile(root + "/proc/sys/kernel/osrelease");
  // "Linux" and "6.1.0" give "Linux 6.1.0"; without ostype only the release is kept.
  if (release) machine.kernel = osType ? *osType + " " + *release : *release;
  machine.host = trimmedFile(root + "/proc/sys/kernel/hostname");
  if (const auto osRelease = systeminfo::ReadTextFile(root + "/etc/os-release")) {
    std::string name = systeminfo::OsReleaseValue(*osRelease, "PRETTY_NAME");
    // NAME is used where PRETTY_NAME is missing or empty.
    if (name.empty()) name = systeminfo::OsReleaseValue(*osRelease, "NAME");
    if (!name.empty()) machine.distribution = name;
  }
  return machine;
}

}  // namespace machine
