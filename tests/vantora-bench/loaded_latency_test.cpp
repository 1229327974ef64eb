// The loaded latency measured on real worker threads with a stand-in chase whose work and idle
// time are known: the chase's steps are timed on its thread's processor time.
#include "loaded_latency.h"

#include <gtest/gtest.h>

#include <chrono>

#include "busy_then_idle_kernel.h"
#include "cores.h"

namespace vbench {
namespace {

constexpr int kWorkNanoseconds = 100;
constexpr int kIdleMilliseconds = 20;
constexpr double kWorkSecondsPerLoad = kWorkNanoseconds * 1e-9;
constexpr Kernel standIn = busyThenIdle<kWorkNanoseconds, kIdleMilliseconds>;

// A step of some 20000 loads sleeps 20 ms, hundreds of ns per load on the wall clock: counted,
// it would multiply the latency several times over. The streaming cores still stream on every loaded step.
TEST(LoadedLatency, ChaseStepsCountProcessorTimeNotTheTimeOffTheCore) {
  const std::vector<int> cpus = coreCpus();
  WorkerPool pool({cpus.front(), cpus.back()});
  ASSERT_EQ(pool.error(), "");
  const LoadedLatency result =
      measureLoadedLatency(pool, 64 * 1024, InstructionClass::Int64, 0.002, standIn);
  ASSERT_EQ(result.error, "");
  ASSERT_EQ(result.curves.size(), 2u);
  const double workNs = kWorkSecondsPerLoad * 1e9;
  for (const LoadedCurve& curve : result.curves) {
    ASSERT_FALSE(curve.steps.empty());
    for (const LoadedStep& step : curve.steps) {
      EXPECT_GT(step.nsPerLoad, 0) << curve.mix << " delay " << step.delay;
      EXPECT_LT(step.nsPerLoad, 1.5 * workNs)
          << curve.mix << " delay " << step.delay << ": the idle time counted as load latency";
      if (step.delay < 0) {
        EXPECT_EQ(step.bytesPerSecond, 0) << curve.mix;
      } else {
        EXPECT_GT(step.bytesPerSecond, 0) << curve.mix << " delay " << step.delay;
      }
    }
  }
}

}  // namespace
}  // namespace vbench
