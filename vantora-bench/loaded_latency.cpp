#include "loaded_latency.h"

#include <algorithm>
#include <atomic>

#include "kernels/pointer_chase.h"
#include "mapped_buffer.h"
#include "timer.h"

namespace vbench {
namespace {

// Pause instructions after each block, from the heaviest load to the lightest; idle comes first.
const long kDelays[] = {-1, 20000, 5000, 2000, 1000, 500, 200, 100, 50, 0};
constexpr std::size_t kBlock = 16 * 1024;  // bytes each kernel call moves

struct alignas(64) LoadState {
  MappedBuffer buffer;
  std::string error;
  Lanes lanes;
  double bytes = 0, seconds = 0;
};

const KernelEntry& kernelOf(InstructionClass instructionClass, Operation operation) {
  for (const KernelEntry& entry : kernelTable()) {
    if (entry.instructionClass == instructionClass && entry.operation == operation) return entry;
  }
  return *kernelTable().begin();
}

void pause(long count) {
  for (long i = 0; i < count; ++i) __builtin_ia32_pause();
}

}  // namespace

LoadedLatency measureLoadedLatency(WorkerPool& pool, std::uint64_t bytes,
                                   InstructionClass instructionClass, double stepSeconds,
                                   Kernel chaser) {
  LoadedLatency result;
  result.bytes = bytes;
  result.instructionClass = instructionClass;
  std::vector<LoadState> states(pool.size());
  pool.run([&](std::size_t worker) {
    LoadState& state = states[worker];
    state.error = state.buffer.map(bytes, PageSize::Large);
    if (!state.error.empty()) return;
    state.buffer.touch();
    if (worker != 0) return;
    linkChase(state.buffer.data(), bytes, 0x5eed);
    state.lanes.words[0] = reinterpret_cast<std::uintptr_t>(state.buffer.data());
  });
  for (const LoadState& state : states) {
    if (!state.error.empty()) {
      result.error = state.error;
      return result;
    }
  }

  // Loads of the chase per step: what the idle chase makes in the step's time. The chase is
  // timed on its thread's processor time, as the latency points are: while the system runs
  // another task on the core the chase makes no load, and that time is no memory latency.
  LoadState& chasing = states.front();
  std::uint64_t loads = 64 * 1024;
  {
    const double begin = threadCpuSeconds();
    chaser(chasing.buffer.data(), nullptr, bytes, loads, chasing.lanes);
    const double seconds = threadCpuSeconds() - begin;
    const double wanted = seconds > 0 ? double(loads) * stepSeconds / seconds : double(loads);
    loads = std::max<std::uint64_t>(kChaseUnroll, std::uint64_t(wanted) / kChaseUnroll * kChaseUnroll);
  }

  const KernelEntry& read = kernelOf(instructionClass, Operation::Read);
  const KernelEntry& write = kernelOf(instructionClass, Operation::Write);
  const std::size_t blockBytes = std::min<std::uint64_t>(kBlock, bytes);
  const std::size_t blocks = bytes / blockBytes;
  for (const bool mixed : {false, true}) {
    LoadedCurve curve;
    curve.mix = mixed ? "read_write_2_1" : "read";
    for (const long delay : kDelays) {
      std::atomic<bool> stop{false};
      SpinBarrier start(pool.size());
      LoadedStep step;
      step.delay = delay;
      pool.run([&](std::size_t worker) {
        LoadState& state = states[worker];
        start.arriveAndWait();
        if (worker == 0) {
          const double begin = threadCpuSeconds();
          chaser(state.buffer.data(), nullptr, bytes, loads, state.lanes);
          step.nsPerLoad = (threadCpuSeconds() - begin) * 1e9 / double(loads);
          stop.store(true, std::memory_order_release);
          return;
        }
        state.bytes = state.seconds = 0;
        if (delay < 0) return;
        // The streaming cores' bandwidth is of their whole window on the wall clock.
        const Stopwatch stopwatch;
        std::size_t block = 0;
        char* const base = state.buffer.data();
        do {
          // Read blocks, and with the mix every third block written.
          const bool writes = mixed && block % 3 == 2;
          (writes ? write : read).run(base + block * blockBytes, nullptr, blockBytes, 1,
                                      state.lanes);
          state.bytes += blockBytes;
          block = (block + 1) % blocks;
          pause(delay);
        } while (!stop.load(std::memory_order_acquire));
        state.seconds = stopwatch.seconds();
      });
      double slowest = 0;
      for (std::size_t worker = 1; worker < states.size(); ++worker) {
        step.bytesPerSecond += states[worker].bytes;
        slowest = std::max(slowest, states[worker].seconds);
      }
      step.bytesPerSecond = slowest > 0 ? step.bytesPerSecond / slowest : 0;
      curve.steps.push_back(step);
    }
    result.curves.push_back(curve);
  }
  return result;
}

}  // namespace vbench
