/*
 * Picks one logical processor per physical core from the process's affinity mask, using the sysfs
 * sibling-list text as the core's identity. It also reads each processor's CPUID core type by
 * pinning the calling thread onto it in turn, then restores the saved mask.
 */
#include <sched.h>

#include <fstream>
#include <set>
#include <string>

#include "core_types.h"
#include "cores.h"
#include "cpu/cpuid_source.h"

namespace vbench {
namespace {

// The siblings of `cpu`'s core as the system lists them ("0,64", "2-3"); the processor's own
// number when the system does not say.
std::string coreOf(int cpu) {
  std::ifstream file("/sys/devices/system/cpu/cpu" + std::to_string(cpu) +
                     "/topology/thread_siblings_list");
  std::string siblings;
  if (std::getline(file, siblings) && !siblings.empty()) return siblings;
  return "cpu" + std::to_string(cpu);
}

}  // namespace

std::vector<int> coreCpus() {
  std::vector<int> cpus;
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return cpus;
  std::set<std::string> cores;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    // The loop ascends, so the lowest-numbered allowed sibling represents each core: with siblings
    // "0,64", processor 0 is kept, and 64 finds that text already in the set.
    if (CPU_ISSET(cpu, &allowed) && cores.insert(coreOf(cpu)).second) cpus.push_back(cpu);
  }
  return cpus;
}

std::vector<std::pair<int, std::string>> coreTypesByCpuid(const std::vector<int>& cpus) {
  std::vector<std::pair<int, std::string>> types;
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return types;
  const engine::ProcessorCpuid processor;
  for (const int cpu : cpus) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    // A processor the thread cannot move onto is skipped, so the result may hold fewer pairs than
    // `cpus`.
    if (sched_setaffinity(0, sizeof one, &one) != 0) continue;
    types.push_back({cpu, machine::coreTypeFromCpuid(engine::CpuidReader(processor))});
  }
  sched_setaffinity(0, sizeof allowed, &allowed);
  return types;
}

}  // namespace vbench
