/*
 * Chooses the processors each point's threads run on, splitting them by core type when the machine
 * is hybrid. coreTypeOf names the type of a set of processors; threadGroups sorts the allowed
 * processors by type, builds the all-core groups, picks the chosen groups from --threads, and then
 * keeps, as allCores, the all-core groups that were not chosen.
 */
#include "thread_groups.h"

#include <algorithm>

namespace vbench {

std::string coreTypeOf(const std::vector<int>& cpus, const std::vector<machine::CoreType>& types) {
  std::string type;
  for (const int cpu : cpus) {
    const std::string own = machine::coreTypeOf(types, cpu);
    // Returns at the first processor without a type or the first that differs, whichever comes
    // first: core, atom, untyped gives "mixed".
    if (own.empty()) return {};
    if (!type.empty() && own != type) return kMixedCores;
    type = own;
  }
  return type;
}

ThreadGroups threadGroups(const std::vector<int>& cpus, const std::vector<machine::CoreType>& types,
                          std::size_t threads) {
  // Only the types the affinity mask leaves a core of count: one left is no hybrid run.
  std::vector<ThreadGroup> byType;
  for (const machine::CoreType& type : types) {
    ThreadGroup group{{}, type.name};
    for (const int cpu : cpus) {
      if (machine::coreTypeOf(types, cpu) == type.name) group.cpus.push_back(cpu);
    }
    if (!group.cpus.empty()) byType.push_back(std::move(group));
  }
  // Hybrid only when at least two types have processors inside the mask.
  const bool hybrid = byType.size() > 1;
  std::vector<ThreadGroup> allCores = {{cpus, coreTypeOf(cpus, types)}};
  if (hybrid) allCores.insert(allCores.end(), byType.begin(), byType.end());

  ThreadGroups groups;
  // With 0 or at least as many threads as processors, every all-core group is chosen and allCores
  // stays empty.
  if (threads == 0 || threads >= cpus.size()) {
    groups.chosen = allCores;
  } else if (threads == 1 && hybrid) {
    for (const ThreadGroup& type : byType)
      groups.chosen.push_back({{type.cpus.front()}, type.coreType});
  } else {
    // Takes the first `threads` processors in the order given.
    const std::vector<int> first(cpus.begin(), cpus.begin() + std::ptrdiff_t(threads));
    groups.chosen.push_back({first, coreTypeOf(first, types)});
  }
  // Groups are matched by their processor lists alone, so one already chosen is not run a second
  // time.
  for (ThreadGroup& group : allCores) {
    const bool chosen =
        std::any_of(groups.chosen.begin(), groups.chosen.end(),
                    [&](const ThreadGroup& other) { return other.cpus == group.cpus; });
    if (!chosen) groups.allCores.push_back(std::move(group));
  }
  return groups;
}

}  // namespace vbench
