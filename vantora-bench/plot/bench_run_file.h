// A vantora-bench run read back from its JSON or CSV.
#pragma once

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

struct BenchRun {
  std::string processor;      // empty from CSV
  charts::CacheSizes caches;  // all 0 from CSV, which does not carry them
  std::vector<RunPoint> points;
};

// Reads the text of a run: a JSON object (it starts with "{") or CSV with its header line. Keys
// and columns the reader does not know are passed over; points with an error are not results and
// are left out. Returns "" or what is wrong, in one sentence.
std::string ReadBenchRun(const std::string& text, BenchRun& run);

}  // namespace vplot
