// The processors each point's threads run on. Hybrid processors mix cores of different types, so
// there a point of one thread runs on one core of each type, and a point of all cores on all of
// them together and on each type's alone: every figure is of one kind of core, or says it is not.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core_types.h"

namespace vbench {

// The core type of threads on cores of several types.
constexpr char kMixedCores[] = "mixed";

struct ThreadGroup {
  std::vector<int> cpus;  // one thread on each
  std::string coreType;   // "core", "atom" or kMixedCores; "" where the types are not known
};

struct ThreadGroups {
  // What every point runs on: the first `threads` cores. On a hybrid processor one thread runs
  // instead on the first core of each type, and all cores run together and then each type's.
  std::vector<ThreadGroup> chosen;
  // The quick run's all-core read beyond `chosen`: all cores together, then (hybrid) each
  // type's; a group `chosen` has already is left out.
  std::vector<ThreadGroup> allCores;
};

// `cpus`: one per core that threads may run on, ascending; `types`: the machine's core types,
// empty unless it is hybrid; `threads`: --threads, 0 for all.
ThreadGroups threadGroups(const std::vector<int>& cpus, const std::vector<machine::CoreType>& types,
                          std::size_t threads);

// The type of the cores `cpus` are: kMixedCores when they differ, "" when one has no type.
std::string coreTypeOf(const std::vector<int>& cpus, const std::vector<machine::CoreType>& types);

}  // namespace vbench
