// Loaded latency: the latency chase through memory on one core while the other cores stream
// through buffers of their own, at a range of pauses between their accesses (the injection
// delay), from none to idle. Each step gives the other cores' bandwidth and the chase's latency:
// together a bandwidth-latency curve.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernels/kernel_table.h"
#include "kernels/pointer_chase.h"
#include "worker_pool.h"

namespace vbench {

struct LoadedStep {
  long delay = -1;             // pause instructions after each block; -1: the other cores idle
  double bytesPerSecond = 0;   // of all the streaming cores together
  double nsPerLoad = 0;        // of the chase
};

struct LoadedCurve {
  std::string mix;  // "read", or "read_write_2_1": two blocks read for every block written
  std::vector<LoadedStep> steps;
};

struct LoadedLatency {
  std::string error;  // memory that could not be had; nothing measured
  std::uint64_t bytes = 0;  // each core's buffer
  InstructionClass instructionClass = InstructionClass::Int64;
  std::vector<LoadedCurve> curves;
};

// The pool's first thread chases, the others stream with `instructionClass`, each over `bytes`
// on large pages where the system gives them; every step lasts about `stepSeconds` of the
// chase's processor time. `chaser` makes the chase's loads (a test passes a stand-in).
// REQUIRES: a pool of two threads or more.
LoadedLatency measureLoadedLatency(WorkerPool& pool, std::uint64_t bytes,
                                   InstructionClass instructionClass, double stepSeconds,
                                   Kernel chaser = chase);

}  // namespace vbench
