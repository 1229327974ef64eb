// One point measured on a real worker thread with a stand-in kernel whose work and idle time are
// known: which clock each operation's runs are timed on.
#include "point_runner.h"

#include <gtest/gtest.h>

#include <chrono>

#include "busy_then_idle_kernel.h"
#include "cores.h"

namespace vbench {
namespace {

constexpr int kWorkNanoseconds = 1000;
constexpr int kIdleMilliseconds = 50;
constexpr double kWorkSecondsPerCount = kWorkNanoseconds * 1e-9;
constexpr Kernel standIn = busyThenIdle<kWorkNanoseconds, kIdleMilliseconds>;

PointMeasurement measureWith(Operation operation) {
  WorkerPool pool({coreCpus().front()});
  EXPECT_EQ(pool.error(), "");
  PointRequest request{{InstructionClass::Int64, operation, standIn},
                       4096, PageSize::Small, 2, 0.005, 0.05, false, [] { return 1e9; }};
  return measurePoint(pool, request);
}

// The chase's runs leave out the time the thread was off its processor: it made no loads then.
// Bandwidth runs keep the whole window, as every other benchmark times them.
TEST(PointRunner, ChaseRunsCountProcessorTimeBandwidthRunsTheWholeWindow) {
  const double idle = kIdleMilliseconds * 1e-3;
  const PointMeasurement chase = measureWith(Operation::Latency);
  ASSERT_EQ(chase.error, "");
  ASSERT_FALSE(chase.repeats.runs.empty());
  const double work = double(chase.repeats.count) * kWorkSecondsPerCount;
  for (const RunTime& run : chase.repeats.runs) {
    EXPECT_GT(run.seconds, 0);
    EXPECT_LT(run.seconds, work + idle / 2) << "the idle time counted as load latency";
  }
  const PointMeasurement read = measureWith(Operation::Read);
  ASSERT_EQ(read.error, "");
  ASSERT_FALSE(read.repeats.runs.empty());
  for (const RunTime& run : read.repeats.runs) EXPECT_GE(run.seconds, idle);
}

}  // namespace
}  // namespace vbench
