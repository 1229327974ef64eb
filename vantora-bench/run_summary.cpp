#include "run_summary.h"

#include "point_runner.h"

namespace vbench {

RunSummary startSummary(const std::vector<Level>& levels, const char* instructionClass,
                        std::size_t allCoreThreads) {
  RunSummary summary;
  summary.instructionClass = instructionClass;
  summary.allCoreThreads = allCoreThreads;
  for (const Level& level : levels) {
    LevelFigures row;
    row.name = level.name;
    row.bytes = level.bytes;
    summary.levels.push_back(row);
  }
  return summary;
}

void addToSummary(RunSummary& summary, const PlannedPoint& planned, const Point& point) {
  ++summary.points;
  summary.unsteady += point.cvHigh && point.error.empty();
  summary.apart += point.overlap && *point.overlap < kMinOverlap;
  if (planned.level < 0 || std::size_t(planned.level) >= summary.levels.size() ||
      !point.error.empty()) {
    return;
  }
  LevelFigures& row = summary.levels[std::size_t(planned.level)];
  // The first figure of a kind stands: on a hybrid processor that of the first core type (the
  // large cores) on one thread, and that of all cores together on all of them.
  const auto put = [](std::optional<double>& figure, double value) {
    if (!figure) figure = value;
  };
  const double rate = point.bytesPerSecond.best;
  switch (point.operation) {
    case Operation::Read:
      put(planned.allCoreRead ? row.allCoreRead : row.read, rate);
      break;
    case Operation::Write:
      put(row.write, rate);
      break;
    case Operation::Copy:
      put(row.copy, rate);
      break;
    case Operation::NtWrite:
      break;
    case Operation::Latency:
      put(planned.pages == PageSize::Large ? row.latency2M : row.latency4K, point.nsPerLoad.best);
      break;
  }
}

}  // namespace vbench
