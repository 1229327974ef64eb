// The core types of hybrid processors, which mix large and small cores in one package.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cpu/cpuid_source.h"

namespace machine {

// Processors of one type, named as the kernel names their device folders: "core" or "atom".
struct CoreType {
  std::string name;
  std::vector<int> cpus;  // ascending
};

// The types the kernel lists under `sysDevices` (/sys/devices): the "cpus" list of its cpu_core
// and cpu_atom folders. Empty when it lists none (a processor of one type, or an older kernel).
std::vector<CoreType> coreTypesFromSysfs(const std::string& sysDevices);

// The type of the processor CPUID is read on, from leaf 0x1A: "core" or "atom"; "" when the
// processor is not hybrid (leaf 7 EDX bit 15) or names another type.
std::string coreTypeFromCpuid(const engine::CpuidReader& cpuid);

// Processors grouped by type, "core" first; empty unless at least two types are named, since a
// single type tells nothing the processor's name does not.
std::vector<CoreType> groupCoreTypes(const std::vector<std::pair<int, std::string>>& typeOfCpu);

// The type `cpu` has in `types`; "" when none names it.
std::string coreTypeOf(const std::vector<CoreType>& types, int cpu);

}  // namespace machine
