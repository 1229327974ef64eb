#include "point_runner.h"

#include <sched.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "kernels/pointer_chase.h"
#include "timer.h"

namespace vbench {
namespace {

// What one thread keeps for a point, a cache line apart from the others' so that recording a
// time does not disturb a thread still running.
struct alignas(64) ThreadState {
  MappedBuffer buffer;
  std::string error;
  Lanes lanes;
  double begin = 0, end = 0;  // seconds on the run's common stopwatch
  double processorSeconds = 0;  // the thread's own processor time over its window
  int cpus[2] = {-1, -1};     // where the thread ran at its window's start and end
};

constexpr std::uint64_t kChaseSeed = 0x5eed;

// What the write kernels store: neither zeros nor the bytes the touch left, which some cores
// could recognise and skip.
Lanes storedPattern() {
  Lanes lanes;
  for (int i = 0; i < 8; ++i) lanes.words[i] = 0x9E3779B97F4A7C15ull * std::uint64_t(i + 1);
  return lanes;
}

}  // namespace

PointMeasurement measurePoint(WorkerPool& pool, const PointRequest& request) {
  const KernelEntry& kernel = request.kernel;
  const bool copy = kernel.operation == Operation::Copy;
  const bool latency = kernel.operation == Operation::Latency;
  std::vector<ThreadState> threads(pool.size());
  for (ThreadState& state : threads) state.lanes = storedPattern();
  PointMeasurement measurement;

  // Each thread maps and touches its own buffer, so its pages are local to its core's memory.
  pool.run([&](std::size_t worker) {
    ThreadState& state = threads[worker];
    state.error = state.buffer.map(request.bytes, request.pages);
    if (!state.error.empty()) return;
    state.buffer.touch();
    if (!latency) return;
    linkChase(state.buffer.data(), request.bytes, kChaseSeed + worker);
    state.lanes.words[0] = reinterpret_cast<std::uintptr_t>(state.buffer.data());
  });
  for (const ThreadState& state : threads) {
    if (!state.error.empty()) {
      measurement.error = state.error;
      return measurement;
    }
    measurement.largePageBytes += state.buffer.largePageBytes();
  }

  const std::uint64_t kernelBytes = copy ? request.bytes / 2 : request.bytes;
  SpinBarrier start(pool.size());
  std::set<int> cpusSeen;
  const auto once = [&](std::uint64_t count, bool withClock) {
    RunTime time;
    const Stopwatch common;
    pool.run([&](std::size_t worker) {
      ThreadState& state = threads[worker];
      char* const a = state.buffer.data();
      const bool clock = withClock && worker == 0;
      const double before = clock ? request.clockHz() : 0;
      start.arriveAndWait();
      state.cpus[0] = sched_getcpu();
      state.begin = common.seconds();
      const double processorBegin = threadCpuSeconds();
      kernel.run(a, a + kernelBytes, kernelBytes, count, state.lanes);
      state.processorSeconds = threadCpuSeconds() - processorBegin;
      state.end = common.seconds();
      state.cpus[1] = sched_getcpu();
      if (clock) time.clockHz = std::max(before, request.clockHz());
    });
    double lastBegin = 0, firstEnd = threads.front().end;
    double longest = 0, shortest = threads.front().end - threads.front().begin;
    for (const ThreadState& state : threads) {
      const double seconds = state.end - state.begin;
      longest = std::max(longest, seconds);
      shortest = std::min(shortest, seconds);
      lastBegin = std::max(lastBegin, state.begin);
      firstEnd = std::min(firstEnd, state.end);
      // A load's latency is the time it holds its core: while the system runs another task on
      // the core, the chase makes no load, so its runs count the thread's processor time.
      time.seconds = std::max(time.seconds, latency ? state.processorSeconds : seconds);
    }
    if (longest > 0) time.overlap = std::max(0.0, firstEnd - lastBegin) / longest;
    const bool together = time.overlap >= kMinOverlap && longest <= kMaxThreadSpread * shortest;
    return std::make_pair(time, together);
  };
  // A timed run of several threads that did not run together is made again, a few times at
  // most; the run whose threads overlapped best counts.
  const TimedRun run = [&](std::uint64_t count, bool withClock) {
    auto [time, together] = once(count, withClock);
    for (int retry = 0; withClock && threads.size() > 1 && !together && retry < kRetries; ++retry) {
      ++measurement.retried;
      const auto [again, againTogether] = once(count, withClock);
      together = againTogether;
      if (again.overlap > time.overlap) time = again;
    }
    if (withClock) {
      for (const ThreadState& state : threads) cpusSeen.insert(state.cpus, state.cpus + 2);
    }
    return time;
  };
  RepeatPlan plan;
  plan.unit = latency ? kChaseUnroll : 1;
  plan.minSeconds = request.minSeconds;
  plan.repeat = request.repeat;
  if (latency) {
    plan.cycle = request.bytes / kLineBytes;
    plan.maxRunSeconds = request.maxChaseSeconds;
    plan.wholeCycles = request.wholeCycles;
  }
  measurement.repeats = measureRepeats(run, plan);
  measurement.distinctCpus = cpusSeen.size();
  return measurement;
}

}  // namespace vbench
