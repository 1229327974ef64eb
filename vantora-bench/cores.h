// The processors the threads run on.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vbench {

// One logical processor per physical core, of those the program may run on, in ascending order:
// two threads on the siblings of one core would share its caches and its load and store units.
std::vector<int> coreCpus();

// The core type CPUID leaf 0x1A gives on each of `cpus` ("core", "atom" or ""), read with the
// calling thread moved onto each in turn and then given back its processors.
std::vector<std::pair<int, std::string>> coreTypesByCpuid(const std::vector<int>& cpus);

}  // namespace vbench
