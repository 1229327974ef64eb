/*
 * Turns the options into the ordered list of points to measure. planSweep crosses every chosen
 * kernel with every thread group and size. planQuick takes one size per cache level from
 * quickLevels and measures the widest chosen class there. An empty class or operation list in
 * Options means all. Latency kernels are picked whatever the class, and each latency size is
 * planned twice, on small and on large pages.
 */
#include "plan.h"

#include <algorithm>

#include "sizes.h"

namespace vbench {
namespace {

template <typename T>
bool chosen(const std::vector<T>& list, T value) {
  return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

// For Latency the class is ignored and the table's first latency entry is returned; returns null
// when no entry matches.
const KernelEntry* findKernel(InstructionClass instructionClass, Operation operation) {
  for (const KernelEntry& entry : kernelTable()) {
    if (entry.operation == operation &&
        (operation == Operation::Latency || entry.instructionClass == instructionClass)) {
      return &entry;
    }
  }
  return nullptr;
}

void addLatency(std::vector<PlannedPoint>& points, const KernelEntry& kernel, std::uint64_t bytes,
                const ThreadGroup& threads, int level) {
  points.push_back({kernel, bytes, PageSize::Small, threads, false, level});
  points.push_back({kernel, bytes, PageSize::Large, threads, false, level});
}

// Bandwidth points use large pages once the working set fills at least one large page.
PageSize bandwidthPages(std::uint64_t bytes) {
  return bytes >= kLargePage ? PageSize::Large : PageSize::Small;
}

}  // namespace

std::vector<Level> quickLevels(const engine::CacheSizes& caches) {
  std::vector<Level> levels;
  const struct {
    const char* name;
    std::uint64_t bytes;
  } cacheLevels[] = {{"L1", caches.level1Data}, {"L2", caches.level2}, {"L3", caches.level3}};
  // `below` is the size of the last level kept. A level no larger than it, including an
  // undescribed level of zero bytes, is skipped.
  std::uint64_t below = 0;
  for (const auto& level : cacheLevels) {
    if (level.bytes <= below) continue;
    // Takes half the level when that is above the level below, else the midpoint. With L1 48 KB
    // and L2 1 MB the L2 point is 512 KB, but with L1 48 KB and L2 64 KB it is 56 KB, before
    // rounding down to kSizeGranule.
    std::uint64_t bytes = level.bytes / 2 > below ? level.bytes / 2 : (below + level.bytes) / 2;
    bytes = std::max<std::uint64_t>(bytes / kSizeGranule * kSizeGranule, kSmallestSize);
    // Rounding can bring the size down to the level below; such a level is dropped and `below`
    // stays.
    if (bytes <= below) continue;
    levels.push_back({level.name, bytes});
    below = level.bytes;
  }
  // Memory is always the last level, at the sweep's default end.
  levels.push_back({"memory", defaultSweepEnd(caches)});
  return levels;
}

std::vector<PlannedPoint> planSweep(const Options& options, const ClassSet& classes,
                                    const std::vector<std::uint64_t>& sizes,
                                    const std::vector<ThreadGroup>& groups) {
  std::vector<PlannedPoint> points;
  // Points are ordered by kernel table entry, then thread group, then size.
  for (const KernelEntry& kernel : kernelTable()) {
    if (!chosen(options.operations, kernel.operation)) continue;
    const bool latency = kernel.operation == Operation::Latency;
    // Class choice and availability apply to bandwidth kernels only, so every latency entry in the
    // table is planned.
    if (!latency && !(chosen(options.classes, kernel.instructionClass) &&
                      classAvailable(kernel.instructionClass, classes))) {
      continue;
    }
    for (const ThreadGroup& threads : groups) {
      for (const std::uint64_t bytes : sizes) {
        if (latency) {
          // Level -1: sweep points belong to no quick level.
          addLatency(points, kernel, bytes, threads, -1);
        } else {
          points.push_back({kernel, bytes, bandwidthPages(bytes), threads});
        }
      }
    }
  }
  return points;
}

InstructionClass widestClass(const Options& options, const ClassSet& classes) {
  // Starts at Int64, which is kept when no entry qualifies; otherwise takes the largest enum value
  // among the chosen classes on offer.
  InstructionClass widest = InstructionClass::Int64;
  for (const KernelEntry& entry : kernelTable()) {
    if (classAvailable(entry.instructionClass, classes) &&
        chosen(options.classes, entry.instructionClass)) {
      widest = std::max(widest, entry.instructionClass);
    }
  }
  return widest;
}

std::vector<PlannedPoint> planQuick(const Options& options, const ClassSet& classes,
                                    const std::vector<Level>& levels, const ThreadGroups& groups) {
  const InstructionClass widest = widestClass(options, classes);
  std::vector<PlannedPoint> points;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const int level = int(i);
    const std::uint64_t bytes = levels[i].bytes;
    for (const Operation operation :
         {Operation::Read, Operation::Write, Operation::Copy, Operation::NtWrite}) {
      // Non-temporal writes only when asked for: they bypass the caches the levels stand for.
      const bool asked = operation != Operation::NtWrite || !options.operations.empty();
      if (!asked || !chosen(options.operations, operation)) continue;
      const KernelEntry& kernel = *findKernel(widest, operation);
      // Every operation runs on each chosen group. Reads also run on each all-cores group, marked
      // by the true flag.
      for (const ThreadGroup& threads : groups.chosen) {
        points.push_back({kernel, bytes, bandwidthPages(bytes), threads, false, level});
      }
      if (operation != Operation::Read) continue;
      for (const ThreadGroup& threads : groups.allCores) {
        points.push_back({kernel, bytes, bandwidthPages(bytes), threads, true, level});
      }
    }
    if (chosen(options.operations, Operation::Latency)) {
      for (const ThreadGroup& threads : groups.chosen) {
        // findKernel ignores `widest` for latency; one pair of page sizes is planned per chosen
        // group.
        addLatency(points, *findKernel(widest, Operation::Latency), bytes, threads, level);
      }
    }
  }
  return points;
}

std::string pointText(const PlannedPoint& point) {
  std::string text = std::string(className(point.kernel.instructionClass)) + " " +
                     operationName(point.kernel.operation) + " " + sizeText(point.bytes);
  if (point.kernel.operation == Operation::Latency) {
    // Only latency points are planned on both page sizes, so only their text names the page size.
    text += point.pages == PageSize::Large ? ", 2 MB pages" : ", 4 KB pages";
  }
  const std::size_t threads = point.threads.cpus.size();
  // The thread count appears when there are several threads, or a core type to qualify, as in ", 1
  // thread (atom)".
  if (threads > 1 || !point.threads.coreType.empty()) {
    text += ", " + std::to_string(threads) + (threads == 1 ? " thread" : " threads");
  }
  if (!point.threads.coreType.empty()) text += " (" + point.threads.coreType + ")";
  return text;
}

}  // namespace vbench
