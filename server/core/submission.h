#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace results_server {

// One figure of a result under its test name (figure_catalogue.h): bytes per second, or
// nanoseconds per load for latency tests.
struct Figure {
  std::string test;
  double value = 0;
};

struct MemoryModule {
  std::string locator;
  std::optional<std::int64_t> sizeBytes;
  std::optional<std::int64_t> speedMts;
  std::string type;
};

// The machine a result was measured on, as the desktop program and vantora-bench describe it. The
// host name is never kept.
struct Machine {
  std::string processor;  // brand string
  std::string vendor;
  std::optional<std::int64_t> family, model, stepping;
  std::optional<std::string> microcode;
  std::optional<std::int64_t> logicalCpus, physicalCores;
  std::optional<std::int64_t> l1dBytes, l1iBytes, l2Bytes, l3Bytes;
  std::optional<std::int64_t> memoryTotalBytes;
  std::vector<MemoryModule> memoryModules;
  std::string kernel;
  std::string distribution;
};

// One vantora-bench point: bandwidth points in bytes per second, latency points in nanoseconds.
struct BenchPoint {
  std::string instructionClass;
  std::string operation;
  std::int64_t bytes = 0;
  std::int64_t threads = 1;
  std::string pages;
  double best = 0;
  double median = 0;
  double cv = 0;
  bool nanoseconds = false;
  std::string coreType;  // hybrid processors: "core", "atom", "mixed" for threads on several; else ""
};

enum class Kind { FullTest, VantoraBench };
const char* KindName(Kind kind);

// A checked submission, ready to store.
struct Submission {
  Kind kind = Kind::FullTest;
  std::optional<Machine> machine;  // none for the desktop program's TCP submissions
  std::vector<Figure> figures;     // a vantora-bench point gives its median
  // Full Test: the program that measured and how.
  std::string edition;
  std::string programVersion;
  std::optional<std::int64_t> testSizeGb;
  std::string prefetch;
  // vantora-bench: the points, and the run's whole document without the host name.
  std::vector<BenchPoint> points;
  std::string benchDocument;
};

}  // namespace results_server
