// The quick run's plan: its levels from the cache sizes, and its points.
#include "plan.h"

#include <gtest/gtest.h>

#include "sizes.h"

namespace vbench {
namespace {

TEST(Plan, QuickLevelsSitInTheMiddleOfEachLevel) {
  const struct {
    engine::CacheSizes caches;
    std::vector<std::pair<std::string, std::uint64_t>> levels;
  } cases[] = {
      {{48 * kKilobyte, kMegabyte, 32 * kMegabyte},
       {{"L1", 24 * kKilobyte}, {"L2", 512 * kKilobyte}, {"L3", 16 * kMegabyte},
        {"memory", 256 * kMegabyte}}},
      // Half of a level no larger than twice the one below lies halfway between them.
      {{32 * kKilobyte, 48 * kKilobyte, 0}, {{"L1", 16 * kKilobyte}, {"L2", 40 * kKilobyte},
                                             {"memory", 256 * kMegabyte}}},
      // A level no larger than the one below is left out; memory is four times the last level.
      {{32 * kKilobyte, 16 * kKilobyte, 128 * kMegabyte},
       {{"L1", 16 * kKilobyte}, {"L3", 64 * kMegabyte}, {"memory", 512 * kMegabyte}}},
      {{0, 0, 0}, {{"memory", 256 * kMegabyte}}},
  };
  for (const auto& row : cases) {
    std::vector<std::pair<std::string, std::uint64_t>> levels;
    for (const Level& level : quickLevels(row.caches)) levels.push_back({level.name, level.bytes});
    EXPECT_EQ(levels, row.levels);
  }
}

TEST(Plan, QuickRunTakesTheWidestClassAndAddsTheAllCoreRead) {
  ClassSet classes;
  classes.int64 = classes.sse = classes.avx2 = true;
  const std::vector<Level> levels = {{"L1", 16 * kKilobyte}, {"memory", 256 * kMegabyte}};
  const std::vector<PlannedPoint> points = planQuick(Options{}, classes, levels, true);
  ASSERT_EQ(points.size(), 12u);
  const struct {
    Operation operation;
    bool allCores;
    PageSize pages;
  } expected[] = {{Operation::Read, false, PageSize::Small},    {Operation::Read, true, PageSize::Small},
                  {Operation::Write, false, PageSize::Small},   {Operation::Copy, false, PageSize::Small},
                  {Operation::Latency, false, PageSize::Small}, {Operation::Latency, false, PageSize::Large}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& want = expected[i % 6];
    EXPECT_EQ(points[i].kernel.operation, want.operation);
    EXPECT_EQ(points[i].allCores, want.allCores);
    EXPECT_EQ(points[i].level, int(i / 6));
    if (want.operation == Operation::Latency) {
      EXPECT_EQ(points[i].pages, want.pages);
    } else {
      EXPECT_EQ(points[i].kernel.instructionClass, InstructionClass::Avx2);
      EXPECT_EQ(points[i].pages, i < 6 ? PageSize::Small : PageSize::Large);
    }
  }
  Options narrowed;
  narrowed.classes = {InstructionClass::Sse};
  narrowed.operations = {Operation::NtWrite};
  const std::vector<PlannedPoint> ntwrite = planQuick(narrowed, classes, levels, false);
  ASSERT_EQ(ntwrite.size(), 2u);
  EXPECT_EQ(ntwrite[0].kernel.operation, Operation::NtWrite);
  EXPECT_EQ(ntwrite[0].kernel.instructionClass, InstructionClass::Sse);
}

}  // namespace
}  // namespace vbench
