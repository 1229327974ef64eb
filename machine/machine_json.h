// The machine description as JSON members, for the results that carry it.
#pragma once

#include <string>
#include <vector>

#include "machine_description.h"

namespace machine {

// {"l1d_bytes": ..., "l2_bytes": ..., "l3_bytes": ..., "l1i_bytes": ...}: the data and unified
// levels always (0 where not described), the instruction cache only where it is.
std::string cachesJson(const MachineDescription& machine);

// `"key": value` members of what every report of the machine carries: vendor, family, model,
// stepping, microcode, logical_cpus, physical_cores, memory_total_bytes, memory_modules, kernel,
// distribution, host. Unknown values are null.
std::vector<std::string> machineJsonMembers(const MachineDescription& machine);

// The members a benchmark adds about the conditions it ran in: core_types, pages, governor.
std::vector<std::string> benchJsonMembers(const MachineDescription& machine);

}  // namespace machine
