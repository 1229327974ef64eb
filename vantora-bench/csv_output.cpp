// One header line and one line per point, with the JSON's field names; a field that does not
// apply to the point is empty.
#include <string>
#include <vector>

#include "output_text.h"

namespace vbench {
namespace {

// Header names in output order. The first five are the point's key and are filled for every row,
// error rows included.
const char* const kColumns[] = {
    "class",           "op",           "bytes",    "threads",     "pages",
    "best_bps",        "median_bps",   "cv",       "ns_per_load", "median_ns_per_load",
    "cycles_per_load", "peak_percent", "clock_hz", "error",    "cv_high",     "runs",
    "core_type",       "overlap",      "retried_runs", "distinct_cpus"};
// Indices into kColumns and into the fields vector. kBest starts at 5, after the key columns, and
// kCount, 20, is the number of columns.
enum Column {
  kBest = 5,
  kMedian,
  kCv,
  kNs,
  kMedianNs,
  kCycles,
  kPeak,
  kClock,
  kError,
  kCvHigh,
  kRuns,
  kCoreType,
  kOverlap,
  kRetried,
  kDistinctCpus,
  kCount
};

class CsvOutput final : public Output {
 public:
  explicit CsvOutput(std::FILE* out) : out_(out) {}

  void begin(const RunInfo&) override {
    write(std::vector<std::string>(kColumns, kColumns + kCount));
  }

  void point(const Point& point) override {
    std::vector<std::string> fields = {className(point.instructionClass),
                                       operationName(point.operation), std::to_string(point.bytes),
                                       std::to_string(point.threads), point.pages};
    // Pads the row to all 20 columns with empty strings, so any field not set below is written
    // empty.
    fields.resize(kCount);
    // An error row carries only the key and the error; cv_high, runs and the figures stay empty.
    if (!point.error.empty()) {
      // The messages hold no quotes; quoting keeps their commas inside the field.
      fields[kError] = "\"" + point.error + "\"";
      write(fields);
      return;
    }
    fields[kCvHigh] = point.cvHigh ? "true" : "false";
    fields[kRuns] = std::to_string(point.runs);
    fields[kCoreType] = point.coreType;
    // The three overlap columns are filled only when the point has an overlap figure.
    if (point.overlap) {
      fields[kOverlap] = fixed(*point.overlap, 3);
      fields[kRetried] = std::to_string(point.retried);
      fields[kDistinctCpus] = std::to_string(point.distinctCpus);
    }
    // Latency rows fill the nanosecond, cycle and clock columns and leave best_bps and median_bps
    // empty. Bandwidth rows do the reverse, and give peak_percent and clock_hz only when a peak is
    // known.
    if (point.operation == Operation::Latency) {
      fields[kCv] = fixed(point.nsPerLoad.cv, 6);
      fields[kNs] = fixed(point.nsPerLoad.best, 3);
      fields[kMedianNs] = fixed(point.nsPerLoad.median, 3);
      fields[kCycles] = fixed(point.cyclesPerLoad, 2);
      fields[kClock] = fixed(point.clockHz, 0);
    } else {
      fields[kBest] = fixed(point.bytesPerSecond.best, 0);
      fields[kMedian] = fixed(point.bytesPerSecond.median, 0);
      fields[kCv] = fixed(point.bytesPerSecond.cv, 6);
      if (point.peakPercent) {
        fields[kPeak] = fixed(*point.peakPercent, 1);
        fields[kClock] = fixed(point.clockHz, 0);
      }
    }
    write(fields);
  }

  void end(const RunSummary&) override {}

 private:
  void write(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) line += (line.empty() ? "" : ",") + field;
    std::fprintf(out_, "%s\n", line.c_str());
  }

  std::FILE* out_;
};

}  // namespace

// Each call returns a separate writer; its header line is written in begin, not here.
std::unique_ptr<Output> makeCsvOutput(std::FILE* out) { return std::make_unique<CsvOutput>(out); }

}  // namespace vbench
