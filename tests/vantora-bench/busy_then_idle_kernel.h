// A stand-in kernel whose work and idle time are known, for tests of which clock a run is timed on.
#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

#include "kernels/kernel.h"

namespace vbench {

// Keeps its processor busy for kWorkNanoseconds per count, then sleeps kIdleMilliseconds, as a run
// does when the system gives its core to another task for a while.
template <int kWorkNanoseconds, int kIdleMilliseconds>
void busyThenIdle(char*, char*, std::size_t, std::uint64_t count, Lanes&) {
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::nanoseconds(std::int64_t(count) * kWorkNanoseconds);
  while (std::chrono::steady_clock::now() < until) {
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMilliseconds));
}

}  // namespace vbench
