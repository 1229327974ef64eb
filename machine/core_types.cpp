/*
 * Finds the core types of hybrid processors in one of two ways: from the kernel's cpu_core and
 * cpu_atom folders, or from CPUID leaf 0x1A on the processor it runs on. Per-processor types from
 * CPUID are gathered by groupCoreTypes. coreTypeOf looks a processor up in either result.
 */
#include "core_types.h"

#include <algorithm>

#include "cpu_list.h"
#include "text_file.h"

namespace machine {
namespace {

const char* const kTypeNames[] = {"core", "atom"};

constexpr std::uint32_t kHybridFlag = 1u << 15;  // leaf 7 EDX
constexpr unsigned kIntelCore = 0x40;             // leaf 0x1A EAX bits 31..24
constexpr unsigned kIntelAtom = 0x20;

}  // namespace

std::vector<CoreType> coreTypesFromSysfs(const std::string& sysDevices) {
  std::vector<CoreType> types;
  for (const char* name : kTypeNames) {
    const auto text = systeminfo::ReadTextFile(sysDevices + "/cpu_" + name + "/cpus");
    if (!text) continue;
    const auto cpus = parseCpuList(*text);
    // A missing, malformed or empty list leaves that type out.
    if (cpus && !cpus->empty()) types.push_back({name, *cpus});
  }
  return types;
}

std::string coreTypeFromCpuid(const engine::CpuidReader& cpuid) {
  // Leaf 7's hybrid flag is checked first, and leaf 0x1A is read only when the basic leaves reach
  // it.
  if (cpuid.maxBasicLeaf() < 0x1A || (cpuid.read(7, 0).edx & kHybridFlag) == 0) return {};
  switch (cpuid.read(0x1A, 0).eax >> 24) {
    case kIntelCore:
      return "core";
    case kIntelAtom:
      return "atom";
  }
  return {};
}

std::vector<CoreType> groupCoreTypes(const std::vector<std::pair<int, std::string>>& typeOfCpu) {
  std::vector<CoreType> types;
  for (const char* name : kTypeNames) {
    CoreType type{name, {}};
    for (const auto& [cpu, typeName] : typeOfCpu) {
      if (typeName == name) type.cpus.push_back(cpu);
    }
    // Sorting keeps the ascending order that coreTypeOf's binary search needs.
    std::sort(type.cpus.begin(), type.cpus.end());
    if (!type.cpus.empty()) types.push_back(type);
  }
  // A single type on its own is dropped, leaving an empty result.
  if (types.size() < 2) types.clear();
  return types;
}

std::string coreTypeOf(const std::vector<CoreType>& types, int cpu) {
  for (const CoreType& type : types) {
    if (std::binary_search(type.cpus.begin(), type.cpus.end(), cpu)) return type.name;
  }
  return {};
}

}  // namespace machine
