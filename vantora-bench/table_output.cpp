// The aligned table: a few lines on the machine and the run, then one row per point.
#include <algorithm>
#include <cstdio>
#include <string>

#include "output.h"
#include "output_text.h"
#include "point_runner.h"
#include "sizes.h"

namespace vbench {
namespace {

// The twelve columns of the header and of every row: class, op, working set, threads, pages, best,
// median, unit, cv, the '*' mark right after cv, L1 peak share, and cycles.
const char kRowFormat[] = "%-7s %-8s %12s %8s  %-5s %10s %10s  %-4s %7s%1s %8s %7s";
// Eight columns: level, working set, read, write and copy, the all-core read, and the two
// latencies.
const char kSummaryFormat[] = "%-7s %12s %9s %9s %9s %15s %11s %11s";

// Bytes per second as 10^9 bytes per second, or "-" when the level has no figure.
std::string rate(const std::optional<double>& bytesPerSecond) {
  return bytesPerSecond ? fixed(*bytesPerSecond / 1e9, 2) : "-";
}

std::string nanoseconds(const std::optional<double>& ns) {
  return ns ? fixed(*ns, 1) + " ns" : "-";
}

// One row of the table; columns left empty leave no blanks at the end of the line.
template <typename... Fields>
void row(std::FILE* out, const char* format, Fields... fields) {
  // Rows longer than 511 characters are cut by snprintf.
  char text[512];
  std::snprintf(text, sizeof text, format, fields...);
  std::string line = text;
  // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
  // is erased and an empty line is printed.
  line.erase(line.find_last_not_of(' ') + 1);
  std::fprintf(out, "%s\n", line.c_str());
}

// The '*' marks a point whose cv is high.
const char* mark(const Point& point) { return point.cvHigh ? "*" : ""; }

class TableOutput final : public Output {
 public:
  explicit TableOutput(std::FILE* out) : out_(out) {}

  void begin(const RunInfo& run) override {
    // Kept for writeCoreToCore and writeLoadedLatency, which end calls, so begin must run before
    // end.
    repeat_ = run.repeat;
    cpus_ = run.cpus;
    std::fprintf(out_, "Processor:   %s\n", run.processor.c_str());
    std::fprintf(out_,
                 "Core clock:  %.2f GHz at start; measured again around every run for the L1 "
                 "peak share and the cycles\n",
                 run.clockHz / 1e9);
    std::fprintf(out_, "Caches:      %s\n", cachesText(run.caches).c_str());
    std::fprintf(out_, "Peak:        %s\n", peakText(run).c_str());
    std::fprintf(out_, "Threads:     %s\n", groupsText(run).c_str());
    // With no points there is no table, so no figures line and no column header.
    if (!run.points) return;
    std::fprintf(out_,
                 "Figures:     best and median of %d runs or more after a warm-up, and their "
                 "coefficient of variation (cv, * above 5%%); GB/s = 10^9 bytes/s\n\n",
                 run.repeat);
    // The header goes through the same format as the rows, so every column lines up with its
    // title.
    row(out_, kRowFormat, "class", "op", "working set", "threads", "pages", "best", "median",
        "unit", "cv", "", "L1 peak", "cycles");
  }

  void point(const Point& point) override {
    const std::string size = sizeText(point.bytes);
    // On hybrid processors the threads' core type follows their number: "1 atom", "8 mixed".
    const std::string threads =
        std::to_string(point.threads) + (point.coreType.empty() ? "" : " " + point.coreType);
    const char* const cls = className(point.instructionClass);
    const char* const op = operationName(point.operation);
    // A failed point keeps the first five columns and puts its error where the figures would
    // stand.
    if (!point.error.empty()) {
      row(out_, "%-7s %-8s %12s %8s  %-5s ERROR: %s", cls, op, size.c_str(), threads.c_str(),
          point.pages, point.error.c_str());
      return;
    }
    // Latency rows give ns per load with the unit "ns", leave L1 peak empty and fill the cycles
    // column.
    if (point.operation == Operation::Latency) {
      row(out_, kRowFormat, cls, op, size.c_str(), threads.c_str(), point.pages,
          fixed(point.nsPerLoad.best, 2).c_str(), fixed(point.nsPerLoad.median, 2).c_str(), "ns",
          percent(point.nsPerLoad.cv).c_str(), mark(point), "",
          fixed(point.cyclesPerLoad, 2).c_str());
      return;
    }
    // With no peak share the column stays empty, and row trims the blanks that would follow it.
    const std::string peak = point.peakPercent ? fixed(*point.peakPercent, 1) + "%" : std::string();
    row(out_, kRowFormat, cls, op, size.c_str(), threads.c_str(), point.pages,
        fixed(point.bytesPerSecond.best / 1e9, 2).c_str(),
        fixed(point.bytesPerSecond.median / 1e9, 2).c_str(), "GB/s",
        percent(point.bytesPerSecond.cv).c_str(), mark(point), peak.c_str(), "");
  }

  void end(const RunSummary& summary) override {
    // The core-to-core and loaded-latency runs print their own summary instead, without the lines
    // on variation below.
    if (summary.coreToCore) {
      writeCoreToCore(*summary.coreToCore);
      return;
    }
    if (summary.loadedLatency) {
      writeLoadedLatency(*summary.loadedLatency);
      return;
    }
    if (!summary.levels.empty()) {
      std::fprintf(out_, "\nSummary: %s, best of the runs, GB/s; latency in ns per load\n",
                   summary.instructionClass.c_str());
      // The column title names the thread count only when the all-core read used more than one
      // thread.
      const std::string allCores =
          summary.allCoreThreads > 1
              ? "read, " + std::to_string(summary.allCoreThreads) + " thr."
              : std::string("read, all");
      row(out_, kSummaryFormat, "level", "working set", "read", "write", "copy", allCores.c_str(),
          "latency 4K", "latency 2M");
      for (const LevelFigures& level : summary.levels) {
        row(out_, kSummaryFormat, level.name.c_str(), sizeText(level.bytes).c_str(),
            rate(level.read).c_str(), rate(level.write).c_str(), rate(level.copy).c_str(),
            rate(level.allCoreRead).c_str(), nanoseconds(level.latency4K).c_str(),
            nanoseconds(level.latency2M).c_str());
      }
    }
    std::fprintf(out_, "\n");
    if (summary.unsteady == 0) {
      std::fprintf(out_, "Every point varied by at most 5%% from run to run.\n");
    } else {
      std::fprintf(out_,
                   "%zu of %zu points varied by more than 5%% from run to run (cv marked *): "
                   "other work on the machine, or a clock that changed; run them again.\n",
                   summary.unsteady, summary.points);
    }
    // kRetries + 1 counts the first try as well as the retries.
    if (summary.apart != 0) {
      std::fprintf(out_,
                   "%zu point%s on several threads whose threads did not all run at once (less "
                   "than 90%% overlap, even after %d tries): not all-core figures.\n",
                   summary.apart, summary.apart == 1 ? "" : "s", kRetries + 1);
    }
  }

 private:
  // Rows and columns are the processors; each cell the round trip between the two.
  void writeCoreToCore(const CoreToCoreMatrix& matrix) {
    // A header row of processor numbers, then one row per processor; every cell is eight wide, and
    // "-" stands for a pair without a figure.
    std::fprintf(out_, "\nCore-to-core round trip of a cache line, ns, best of %d runs:\n",
                 repeat_);
    std::string line = "cpu     ";
    for (const int cpu : matrix.cpus) line += fieldText(std::to_string(cpu));
    row(out_, "%s", line.c_str());
    for (std::size_t i = 0; i < matrix.cpus.size(); ++i) {
      std::string cells = std::to_string(matrix.cpus[i]);
      // The row's label is padded to eight characters, the width of "cpu     ", so the cells sit
      // under their headers.
      cells.resize(std::max<std::size_t>(cells.size(), 8), ' ');
      for (const auto& value : matrix.roundTripNs[i]) {
        cells += fieldText(value ? fixed(*value, 1) : "-");
      }
      row(out_, "%s", cells.c_str());
    }
  }

  void writeLoadedLatency(const LoadedLatency& loaded) {
    std::fprintf(out_,
                 "\nLoaded latency: the chase over %s on processor %d while the other %zu "
                 "stream%s with %s;\ndelay: pause instructions after each 16 KB block\n",
                 sizeText(loaded.bytes).c_str(), cpus_.front(), cpus_.size() - 1,
                 cpus_.size() == 2 ? "s" : "", className(loaded.instructionClass));
    row(out_, "%-15s %7s %16s %12s", "load", "delay", "bandwidth GB/s", "latency ns");
    for (const LoadedCurve& curve : loaded.curves) {
      for (const LoadedStep& step : curve.steps) {
        // A negative delay marks the step where the other processors stay idle.
        const std::string delay = step.delay < 0 ? "idle" : std::to_string(step.delay);
        row(out_, "%-15s %7s %16s %12s", curve.mix.c_str(), delay.c_str(),
            fixed(step.bytesPerSecond / 1e9, 2).c_str(), fixed(step.nsPerLoad, 1).c_str());
      }
    }
  }

  static std::string fieldText(const std::string& text) {
    // Right-aligns in eight characters with at least one space before: "12.3" gets four spaces,
    // "123456789" one.
    return std::string(text.size() < 8 ? 8 - text.size() : 1, ' ') + text;
  }

  // Not owned: the caller keeps the file open for as long as this output writes.
  std::FILE* out_;
  int repeat_ = 0;
  std::vector<int> cpus_;
};

}  // namespace

std::unique_ptr<Output> makeTableOutput(std::FILE* out) {
  return std::make_unique<TableOutput>(out);
}

}  // namespace vbench
