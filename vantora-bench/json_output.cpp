// One JSON object, written once the run is over: the program and the time, the machine, the
// run's settings, the points, the errors (figures above the core's peak, which are not results)
// and the summary. --submit sends the same object with the results service's schema and kind
// before everything else.
#include <string>
#include <vector>

#include "json_text.h"
#include "machine_json.h"
#include "output_text.h"

namespace vbench {
namespace {

// Raised whenever a key changes meaning or goes; adding keys keeps it. 2: the machine
// description, the program version and time, cv_high, runs and the summary.
constexpr int kSchemaVersion = 2;

// Strings are escaped by machine::jsonString, the same helper the machine description uses.
std::string quoted(const std::string& text) { return machine::jsonString(text); }

// An absent value becomes the JSON literal null; a present one is fixed to `decimals` places.
std::string optionalNumber(const std::optional<double>& value, int decimals) {
  return value ? fixed(*value, decimals) : "null";
}

// {"cpus": [0, 1], "round_trip_ns": [[null, 85.2], [85.2, null]]}
std::string coreToCoreJson(const CoreToCoreMatrix& matrix) {
  std::string cpus, rows;
  // Builds the cpu list and one bracketed row per matrix row, each on its own line. An empty
  // matrix yields "round_trip_ns": [] with no line break, because the closing indent is added only
  // when rows exist.
  for (const int cpu : matrix.cpus) cpus += (cpus.empty() ? "" : ", ") + std::to_string(cpu);
  for (const auto& row : matrix.roundTripNs) {
    std::string values;
    for (const auto& value : row) values += (values.empty() ? "" : ", ") + optionalNumber(value, 1);
    rows += std::string(rows.empty() ? "" : ",") + "\n    [" + values + "]";
  }
  return "{\"cpus\": [" + cpus + "], \"round_trip_ns\": [" + rows + (rows.empty() ? "" : "\n  ") +
         "]}";
}

// {"latency_cpu": 0, "load_cpus": [1], "class": "avx2", "bytes": N, "curves": [{"mix": "read",
// "steps": [{"delay": null, "bandwidth_bps": 0, "latency_ns": 105.2}, ...]}, ...]}; the idle step
// has a null delay.
std::string loadedLatencyJson(const LoadedLatency& loaded, const std::vector<int>& cpus) {
  std::string loadCpus, curves;
  // Index 0 is skipped: the first cpu runs the latency thread and is written as latency_cpu below,
  // and the rest are written as load_cpus.
  for (std::size_t i = 1; i < cpus.size(); ++i) {
    loadCpus += (loadCpus.empty() ? "" : ", ") + std::to_string(cpus[i]);
  }
  for (const LoadedCurve& curve : loaded.curves) {
    std::string steps;
    for (const LoadedStep& step : curve.steps) {
      // A negative delay marks the idle step and is written as null.
      steps += std::string(steps.empty() ? "" : ",") + "\n      {\"delay\": " +
               (step.delay < 0 ? std::string("null") : std::to_string(step.delay)) +
               ", \"bandwidth_bps\": " + fixed(step.bytesPerSecond, 0) +
               ", \"latency_ns\": " + fixed(step.nsPerLoad, 3) + "}";
    }
    curves += std::string(curves.empty() ? "" : ",") + "\n    {\"mix\": " + quoted(curve.mix) +
              ", \"steps\": [" + steps + "]}";
  }
  // cpus.front() requires at least one cpu.
  return "{\"latency_cpu\": " + std::to_string(cpus.front()) + ", \"load_cpus\": [" + loadCpus +
         "], \"class\": " + quoted(className(loaded.instructionClass)) +
         ", \"bytes\": " + std::to_string(loaded.bytes) + ", \"curves\": [" + curves + "]}";
}

std::string summaryJson(const RunSummary& summary) {
  std::string levels;
  for (const LevelFigures& row : summary.levels) {
    levels += std::string(levels.empty() ? "" : ",") + "\n      {\"level\": " + quoted(row.name) +
              ", \"bytes\": " + std::to_string(row.bytes) +
              ", \"read_bps\": " + optionalNumber(row.read, 0) +
              ", \"write_bps\": " + optionalNumber(row.write, 0) +
              ", \"copy_bps\": " + optionalNumber(row.copy, 0) +
              ", \"all_core_read_bps\": " + optionalNumber(row.allCoreRead, 0) +
              ", \"latency_4k_ns\": " + optionalNumber(row.latency4K, 3) +
              ", \"latency_2m_ns\": " + optionalNumber(row.latency2M, 3) + "}";
  }
  // An empty class name is written as null rather than as an empty string.
  return "{\"class\": " +
         (summary.instructionClass.empty() ? std::string("null")
                                           : quoted(summary.instructionClass)) +
         ", \"all_core_threads\": " + std::to_string(summary.allCoreThreads) +
         ", \"points\": " + std::to_string(summary.points) +
         ", \"cv_high_points\": " + std::to_string(summary.unsteady) +
         ", \"apart_points\": " + std::to_string(summary.apart) + ",\n    \"levels\": [" +
         levels + (levels.empty() ? "" : "\n    ") + "]}";
}

// The fields every point and every error start with.
std::string pointKey(const Point& point) {
  // Class, op, bytes, threads and pages identify a point in both the points and the errors arrays.
  return "\"class\": " + quoted(className(point.instructionClass)) +
         ", \"op\": " + quoted(operationName(point.operation)) +
         ", \"bytes\": " + std::to_string(point.bytes) +
         ", \"threads\": " + std::to_string(point.threads) + ", \"pages\": " + quoted(point.pages);
}

class JsonOutput final : public Output {
 public:
  explicit JsonOutput(std::FILE* out) : out_(out) {}
  explicit JsonOutput(std::string* document) : document_(document) {}

  // Only stores the run's settings. Nothing is written until end, because the document also needs
  // the summary.
  void begin(const RunInfo& run) override { run_ = run; }

  void point(const Point& point) override {
    // A point with an error goes to the errors array with its key and message, and gets no
    // figures.
    if (!point.error.empty()) {
      errors_.push_back("{" + pointKey(point) + ", \"message\": " + quoted(point.error) + "}");
      return;
    }
    // core_type is null when the point has no type.
    std::string json = "{" + pointKey(point) + ", \"cv_high\": " +
                       (point.cvHigh ? "true" : "false") +
                       ", \"runs\": " + std::to_string(point.runs) + ", \"core_type\": " +
                       (point.coreType.empty() ? std::string("null") : quoted(point.coreType));
    if (point.overlap) {
      json += ", \"overlap\": " + fixed(*point.overlap, 3) +
              ", \"retried_runs\": " + std::to_string(point.retried) +
              ", \"distinct_cpus\": " + std::to_string(point.distinctCpus);
    }
    // Latency points write best_bps and median_bps as null and always give cycles and the clock.
    // Bandwidth points give peak_percent and clock_hz only when a peak was computed.
    if (point.operation == Operation::Latency) {
      json +=
          ", \"best_bps\": null, \"median_bps\": null, \"cv\": " + fixed(point.nsPerLoad.cv, 6) +
          ", \"ns_per_load\": " + fixed(point.nsPerLoad.best, 3) +
          ", \"median_ns_per_load\": " + fixed(point.nsPerLoad.median, 3) +
          ", \"cycles_per_load\": " + fixed(point.cyclesPerLoad, 2) +
          ", \"clock_hz\": " + fixed(point.clockHz, 0);
    } else {
      json += ", \"best_bps\": " + fixed(point.bytesPerSecond.best, 0) +
              ", \"median_bps\": " + fixed(point.bytesPerSecond.median, 0) +
              ", \"cv\": " + fixed(point.bytesPerSecond.cv, 6);
      if (point.peakPercent) {
        json += ", \"peak_percent\": " + fixed(*point.peakPercent, 1) +
                ", \"clock_hz\": " + fixed(point.clockHz, 0);
      }
    }
    // Each point is kept as finished text and joined into the points array by list at the end.
    points_.push_back(json + "}");
  }

  void end(const RunSummary& summary) override {
    // The service variant stores the text with schema and kind placed first; the file variant
    // writes it with no prefix.
    if (document_ != nullptr) {
      *document_ = document(summary, "  \"schema\": 1,\n  \"kind\": \"vantora-bench\",\n");
    } else {
      std::fputs(document(summary, "").c_str(), out_);
    }
  }

 private:
  // The whole object; `first` holds members written before all others.
  std::string document(const RunSummary& summary, const std::string& first) const {
    std::string classes, cpus;
    // Only read entries are checked, so a class is named once per read kernel the table lists for
    // it, and only if classAvailable accepts it for this run's classes.
    for (const KernelEntry& entry : kernelTable()) {
      if (entry.operation == Operation::Read &&
          classAvailable(entry.instructionClass, run_.classes)) {
        classes += (classes.empty() ? "" : ", ") + quoted(className(entry.instructionClass));
      }
    }
    for (const int cpu : run_.cpus) cpus += (cpus.empty() ? "" : ", ") + std::to_string(cpu);
    // `first` goes right after the opening brace, so the service's members come before
    // schema_version.
    std::string text = "{\n" + first + "  \"schema_version\": " + std::to_string(kSchemaVersion) +
                       ",\n  \"program_version\": " + quoted(run_.programVersion) + ",\n";
    text += "  \"time_utc\": " + quoted(run_.timeUtc) + ",\n  \"machine\": {\n";
    text += "    \"processor\": " + quoted(run_.processor) + ",\n";
    text += "    \"clock_hz\": " + fixed(run_.clockHz, 0) + ",\n";
    text += "    \"caches\": " + machine::cachesJson(run_.machine) + ",\n";
    text += "    \"core\": " +
            (run_.profile == nullptr ? std::string("null") : quoted(run_.profile->name)) + ",\n";
    text += "    \"classes\": [" + classes + "]";
    // Members from both machine helpers follow classes, each with its comma in front, which is why
    // classes is written without a trailing comma.
    for (const std::string& member : machine::machineJsonMembers(run_.machine)) {
      text += ",\n    " + member;
    }
    for (const std::string& member : machine::benchJsonMembers(run_.machine)) {
      text += ",\n    " + member;
    }
    text += "\n  },\n";
    text += "  \"cpus\": [" + cpus + "],\n  \"repeat\": " + std::to_string(run_.repeat) + ",\n";
    // Every section before the summary ends with a comma and a newline, and the summary, written
    // last, closes the object, so any new optional section belongs before it.
    text += list("points", points_) + list("errors", errors_);
    // loaded_latency and core_to_core appear only when the summary holds them.
    if (summary.loadedLatency) {
      text += "  \"loaded_latency\": " + loadedLatencyJson(*summary.loadedLatency, run_.cpus) +
              ",\n";
    }
    if (summary.coreToCore) {
      text += "  \"core_to_core\": " + coreToCoreJson(*summary.coreToCore) + ",\n";
    }
    return text + "  \"summary\": " + summaryJson(summary) + "\n}\n";
  }

  // An empty list comes out as "name": [] on one line; otherwise each item goes on its own
  // indented line.
  static std::string list(const char* name, const std::vector<std::string>& items) {
    std::string text = std::string("  \"") + name + "\": [";
    for (std::size_t i = 0; i < items.size(); ++i) {
      text += std::string(i == 0 ? "" : ",") + "\n    " + items[i];
    }
    return text + (items.empty() ? "" : "\n  ") + "],\n";
  }

  // Written to only when document_ is null.
  std::FILE* out_ = nullptr;
  std::string* document_ = nullptr;  // instead of `out_`: the document in the service's schema
  RunInfo run_;
  std::vector<std::string> points_;
  std::vector<std::string> errors_;
};

}  // namespace

// The document is written to `out` in end.
std::unique_ptr<Output> makeJsonOutput(std::FILE* out) { return std::make_unique<JsonOutput>(out); }

// The output keeps a pointer to `document` and fills it in end, so the string must outlive the
// output.
std::unique_ptr<Output> makeServiceJsonOutput(std::string& document) {
  return std::make_unique<JsonOutput>(&document);
}

}  // namespace vbench
