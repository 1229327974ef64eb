// What a run measures, in the order it measures it: a sweep over sizes, one size, or the quick
// run of one working set per cache level and memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "available_classes.h"
#include "cpu/cache_sizes.h"
#include "kernels/kernel_table.h"
#include "mapped_buffer.h"
#include "options.h"
#include "thread_groups.h"

namespace vbench {

struct PlannedPoint {
  KernelEntry kernel;
  std::uint64_t bytes;
  PageSize pages;
  ThreadGroup threads;
  bool allCoreRead = false;  // the quick run's read on all cores, beside the points of --threads
  int level = -1;            // the quick run's level, an index into its levels; -1 otherwise
};

struct Level {
  const char* name;  // "L1", "L2", "L3", "memory"
  std::uint64_t bytes;
};

// The quick run's working sets: the middle of each cache level the processor describes (half of
// it, or halfway from the level below when half would fit there), then memory at the sweep's end.
std::vector<Level> quickLevels(const engine::CacheSizes& caches);

// Every chosen kernel of a class on offer, on every group, over every size, in table order;
// latency with both page sizes.
std::vector<PlannedPoint> planSweep(const Options& options, const ClassSet& classes,
                                    const std::vector<std::uint64_t>& sizes,
                                    const std::vector<ThreadGroup>& groups);

// At each level, on every chosen group: the widest chosen class's read, write and copy, the read
// also on every all-core group, and the latency on both page sizes; --op narrows the operations,
// or adds ntwrite.
std::vector<PlannedPoint> planQuick(const Options& options, const ClassSet& classes,
                                    const std::vector<Level>& levels, const ThreadGroups& groups);

// The widest chosen class on offer; int64 is always on offer.
InstructionClass widestClass(const Options& options, const ClassSet& classes);

// "avx512 read 16 KB"; latency names its page size, a point of several threads or of a core
// type its threads: "avx512 read 16 KB, 4 threads (core)".
std::string pointText(const PlannedPoint& point);

}  // namespace vbench
