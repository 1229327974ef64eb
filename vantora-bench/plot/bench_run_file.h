// A vantora-bench run read back from its JSON or CSV.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "line_chart.h"

namespace vplot {

struct RunPoint {
  std::string instructionClass;  // "int64", "sse", "avx2", "avx512"
  std::string operation;         // "read", "write", "copy", "ntwrite", "latency"
  double bytes = 0;              // each thread's working set
  int threads = 1;
  std::string pages;     // "4K", "2M", "mixed"
  double bestBps = 0;    // bandwidth points
  double nsPerLoad = 0;  // latency points
  std::string coreType;  // hybrid processors: "core", "atom", "mixed"; else empty
};

// A step of a loaded-latency curve: the streaming cores at one pause between their accesses.
struct LoadedStep {
  std::optional<long> delay;  // pause instructions; none: the other cores idle
  double bandwidthBps = 0;    // of all the streaming cores together
  double latencyNs = 0;       // of the chase
};

struct LoadedCurve {
  std::string mix;  // "read", "read_write_2_1"
  std::vector<LoadedStep> steps;
};

// A --loaded-latency run: the chase on one core while the others stream.
struct LoadedLatencyRun {
  int latencyCpu = 0;
  std::vector<int> loadCpus;
  std::string instructionClass;
  double bytes = 0;  // each core's buffer
  std::vector<LoadedCurve> curves;
};

// A --core-to-core run: roundTripNs[i][j] between cpus[i] and cpus[j]; none on the diagonal and
// where the pair could not be run.
struct CoreToCoreRun {
  std::vector<int> cpus;
  std::vector<std::vector<std::optional<double>>> roundTripNs;
};

struct BenchRun {
  std::string processor;      // empty from CSV
  charts::CacheSizes caches;  // all 0 from CSV, which does not carry them
  std::vector<RunPoint> points;
  std::optional<LoadedLatencyRun> loadedLatency;  // JSON of --loaded-latency only
  std::optional<CoreToCoreRun> coreToCore;        // JSON of --core-to-core only
};

// Reads the text of a run: a JSON object (it starts with "{") or CSV with its header line. Keys
// and columns the reader does not know are passed over; points with an error are not results and
// are left out. A JSON run has "points", or "loaded_latency" or "core_to_core" instead; each must
// be whole (a curve's steps with their figures, a square matrix of figures or nulls). Returns ""
// or what is wrong, in one sentence.
std::string ReadBenchRun(const std::string& text, BenchRun& run);

}  // namespace vplot
