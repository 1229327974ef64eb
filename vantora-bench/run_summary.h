// The summary that ends a run: per level of the quick run the figures people compare first, and
// how many points of any run scattered too much to be trusted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core_to_core.h"
#include "loaded_latency.h"
#include "plan.h"
#include "point.h"

namespace vbench {

// A point whose runs' coefficient of variation is above this is marked: its figure is not steady.
constexpr double kCvLimit = 0.05;

struct LevelFigures {
  std::string name;
  std::uint64_t bytes = 0;
  // Best bytes per second of the widest class, one thread (or --threads), and all cores; on
  // hybrid processors of the large cores, and of all cores together.
  std::optional<double> read, write, copy, allCoreRead;
  std::optional<double> latency4K, latency2M;  // best ns per load
};

struct RunSummary {
  std::string instructionClass;  // the quick run's class; empty for a sweep or one size
  std::vector<LevelFigures> levels;
  std::size_t allCoreThreads = 0;  // of the all-core read
  std::size_t points = 0;
  std::size_t unsteady = 0;  // points whose cv is above kCvLimit
  std::size_t apart = 0;     // points of several threads that never all ran at once
  std::optional<CoreToCoreMatrix> coreToCore;  // --core-to-core
  std::optional<LoadedLatency> loadedLatency;  // --loaded-latency
};

// A summary with a row per level, before any point is measured.
RunSummary startSummary(const std::vector<Level>& levels, const char* instructionClass,
                        std::size_t allCoreThreads);

// Counts `point` and puts its figure into its level's row.
void addToSummary(RunSummary& summary, const PlannedPoint& planned, const Point& point);

}  // namespace vbench
