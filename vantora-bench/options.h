// The command line. Class and operation names come from the kernel table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kernels/kernel_table.h"
#include "service_address.h"

namespace vbench {

enum class Format { Table, Json, Csv };

struct Options {
  std::vector<InstructionClass> classes;  // in table order; empty: every class on offer
  std::vector<Operation> operations;      // in table order; empty: every operation
  std::uint64_t size = 0;                 // --size; 0: a sweep or the quick run
  std::uint64_t from = 0;                 // --from; 0: the smallest working set
  std::uint64_t to = 0;                   // --to; 0: from the caches
  int threads = 1;                        // 0: one per core (--threads all)
  int repeat = 5;
  bool wholeCycles = false;  // --full-cycle
  bool coreToCore = false;   // --core-to-core: the round trip matrix instead of the points
  bool loadedLatency = false;  // --loaded-latency: the bandwidth-latency curves instead
  Format format = Format::Table;
  std::optional<ServiceAddress> submit;  // --submit: where the run goes after it is written
  bool sweep = false;  // --sweep: every class and operation from 1K, without --from/--to
  bool help = false;
  bool version = false;
};

// Reads the arguments after the program name. Returns "" or what is wrong, in one sentence.
std::string parseOptions(const std::vector<std::string>& args, Options& options);

// The --help text.
std::string usage();

}  // namespace vbench
