// The quick run's plan: its levels from the cache sizes, and its points.
#include "plan.h"

#include <gtest/gtest.h>

#include "core_types.h"
#include "sizes.h"
#include "thread_groups.h"

namespace vbench {
namespace {

// First row: each level sits at half its cache (48 KB → 24 KB, 1 MB → 512 KB, 32 MB → 16 MB).
// Across these rows memory is the larger of 256 MB and four times the last cache: 4 × 32 MB = 128
// MB gives 256 MB, and 4 × 128 MB gives 512 MB. With every cache 0, only memory remains.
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
    // Only names and sizes are compared.
    for (const Level& level : quickLevels(row.caches)) levels.push_back({level.name, level.bytes});
    EXPECT_EQ(levels, row.levels);
  }
}

// With int64, sse and avx2 offered, two levels and two processors at one thread, each level gets
// six points. These are read, the all-core read, write, copy, and latency on small and then on
// large pages, for 2 × 6 = 12 points.
TEST(Plan, QuickRunTakesTheWidestClassAndAddsTheAllCoreRead) {
  ClassSet classes;
  classes.int64 = classes.sse = classes.avx2 = true;
  const std::vector<Level> levels = {{"L1", 16 * kKilobyte}, {"memory", 256 * kMegabyte}};
  const std::vector<PlannedPoint> points = planQuick(Options{}, classes, levels, threadGroups({0, 1}, {}, 1));
  ASSERT_EQ(points.size(), 12u);
  const struct {
    Operation operation;
    bool allCoreRead;
    PageSize pages;
  } expected[] = {{Operation::Read, false, PageSize::Small},    {Operation::Read, true, PageSize::Small},
                  {Operation::Write, false, PageSize::Small},   {Operation::Copy, false, PageSize::Small},
                  {Operation::Latency, false, PageSize::Small}, {Operation::Latency, false, PageSize::Large}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    // i % 6 is the place within a level, and i / 6 the level.
    const auto& want = expected[i % 6];
    EXPECT_EQ(points[i].kernel.operation, want.operation);
    EXPECT_EQ(points[i].allCoreRead, want.allCoreRead);
    // Only the all-core read runs on both processors; every other point runs on processor 0 alone.
    const std::vector<int> cpus = want.allCoreRead ? std::vector<int>{0, 1} : std::vector<int>{0};
    EXPECT_EQ(points[i].threads.cpus, cpus);
    EXPECT_EQ(points[i].threads.coreType, "");
    EXPECT_EQ(points[i].level, int(i / 6));
    if (want.operation == Operation::Latency) {
      EXPECT_EQ(points[i].pages, want.pages);
    } else {
      // The bandwidth points take avx2, the widest offered class. They use small pages at L1 (the
      // first six) and large pages at memory, while latency measures both page sizes at every
      // level.
      EXPECT_EQ(points[i].kernel.instructionClass, InstructionClass::Avx2);
      EXPECT_EQ(points[i].pages, i < 6 ? PageSize::Small : PageSize::Large);
    }
  }
  // Asking for sse ntwrite alone gives one point per level. No all-core read and no latency is
  // added, and the class asked for wins over the widest.
  Options narrowed;
  narrowed.classes = {InstructionClass::Sse};
  narrowed.operations = {Operation::NtWrite};
  const std::vector<PlannedPoint> ntwrite = planQuick(narrowed, classes, levels, threadGroups({0}, {}, 1));
  ASSERT_EQ(ntwrite.size(), 2u);
  EXPECT_EQ(ntwrite[0].kernel.operation, Operation::NtWrite);
  EXPECT_EQ(ntwrite[0].kernel.instructionClass, InstructionClass::Sse);
}

using Groups = std::vector<std::pair<std::vector<int>, std::string>>;

// Keeps each group's processors and core type, so whole lists can be compared with ==.
Groups described(const std::vector<ThreadGroup>& groups) {
  Groups list;
  for (const ThreadGroup& group : groups) list.push_back({group.cpus, group.coreType});
  return list;
}

// The fixture's hybrid processor: cpu_core lists processors 0-3, cpu_atom 4-5.
std::vector<machine::CoreType> hybridTypes() {
  // MACHINE_FIXTURES is the directory of the fixture trees; the types are read from the fixture's
  // sysfs tree, not from the machine running the test.
  return machine::coreTypesFromSysfs(MACHINE_FIXTURES "/hybrid/sys/devices");
}

// chosen holds the groups every point runs on; allCores holds those the all-core read adds. When
// chosen already spans all the cores, allCores is empty. With {2, 5} each type has a single core,
// already in chosen, so only the mixed group is added. A mask leaving one type adds no mixed
// group. With no types known, the core type is "".
TEST(Plan, ThreadGroupsRunEveryCoreTypeAloneAndTogether) {
  const std::vector<machine::CoreType> hybrid = hybridTypes();
  ASSERT_EQ(hybrid.size(), 2u);
  const std::vector<int> all = {0, 1, 2, 3, 4, 5};
  const struct {
    const char* what;
    std::vector<int> cpus;
    std::vector<machine::CoreType> types;
    std::size_t threads;
    Groups chosen, allCores;
  } cases[] = {
      {"one thread: the first core of each type", all, hybrid, 1,
       {{{0}, "core"}, {{4}, "atom"}},
       {{all, "mixed"}, {{0, 1, 2, 3}, "core"}, {{4, 5}, "atom"}}},
      {"all: together, then each type's", all, hybrid, 0,
       {{all, "mixed"}, {{0, 1, 2, 3}, "core"}, {{4, 5}, "atom"}}, {}},
      {"as many threads as cores is all", all, hybrid, 6,
       {{all, "mixed"}, {{0, 1, 2, 3}, "core"}, {{4, 5}, "atom"}}, {}},
      {"some threads: the first cores, of one type", all, hybrid, 3, {{{0, 1, 2}, "core"}},
       {{all, "mixed"}, {{0, 1, 2, 3}, "core"}, {{4, 5}, "atom"}}},
      {"some threads: the first cores, of both types", all, hybrid, 5, {{{0, 1, 2, 3, 4}, "mixed"}},
       {{all, "mixed"}, {{0, 1, 2, 3}, "core"}, {{4, 5}, "atom"}}},
      {"a type's only core is not measured twice", {2, 5}, hybrid, 1,
       {{{2}, "core"}, {{5}, "atom"}}, {{{2, 5}, "mixed"}}},
      {"a mask that leaves one type: no hybrid run", {0, 1}, hybrid, 1, {{{0}, "core"}},
       {{{0, 1}, "core"}}},
      {"no types known", {0, 1}, {}, 1, {{{0}, ""}}, {{{0, 1}, ""}}},
      {"no types known, all cores", {0, 1}, {}, 0, {{{0, 1}, ""}}, {}},
      {"one core", {3}, {}, 1, {{{3}, ""}}, {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    const ThreadGroups groups = threadGroups(row.cpus, row.types, row.threads);
    EXPECT_EQ(described(groups.chosen), row.chosen);
    EXPECT_EQ(described(groups.allCores), row.allCores);
  }
}

// The quick run on a hybrid processor: every operation on one core of each type, and the read
// also on all cores together and on each type's.
TEST(Plan, QuickRunOnAHybridProcessorMeasuresEveryCoreType) {
  // Of int64 and sse, sse is taken as the wider class. On one level with one thread per group
  // there are 13 points: each single-core point once per type, reads on core then atom, then three
  // all-core reads (6 mixed, 4 core, 2 atom), then write, copy, and latency at both page sizes per
  // type.
  ClassSet classes;
  classes.int64 = classes.sse = true;
  const std::vector<Level> levels = {{"L1", 16 * kKilobyte}};
  const std::vector<PlannedPoint> points =
      planQuick(Options{}, classes, levels, threadGroups({0, 1, 2, 3, 4, 5}, hybridTypes(), 1));
  const struct {
    Operation operation;
    PageSize pages;
    std::size_t threads;
    const char* coreType;
    bool allCoreRead;
  } expected[] = {
      {Operation::Read, PageSize::Small, 1, "core", false},
      {Operation::Read, PageSize::Small, 1, "atom", false},
      {Operation::Read, PageSize::Small, 6, "mixed", true},
      {Operation::Read, PageSize::Small, 4, "core", true},
      {Operation::Read, PageSize::Small, 2, "atom", true},
      {Operation::Write, PageSize::Small, 1, "core", false},
      {Operation::Write, PageSize::Small, 1, "atom", false},
      {Operation::Copy, PageSize::Small, 1, "core", false},
      {Operation::Copy, PageSize::Small, 1, "atom", false},
      {Operation::Latency, PageSize::Small, 1, "core", false},
      {Operation::Latency, PageSize::Large, 1, "core", false},
      {Operation::Latency, PageSize::Small, 1, "atom", false},
      {Operation::Latency, PageSize::Large, 1, "atom", false},
  };
  ASSERT_EQ(points.size(), std::size(expected));
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(points[i].kernel.operation, expected[i].operation);
    EXPECT_EQ(points[i].pages, expected[i].pages);
    EXPECT_EQ(points[i].threads.cpus.size(), expected[i].threads);
    EXPECT_EQ(points[i].threads.coreType, expected[i].coreType);
    EXPECT_EQ(points[i].allCoreRead, expected[i].allCoreRead);
    EXPECT_EQ(points[i].level, 0);
  }
  // The text gives class, operation and size, then the thread count with "thread" or "threads" to
  // match it, and the core type in parentheses when it is not empty.
  EXPECT_EQ(pointText(points[1]), "sse read 16 KB, 1 thread (atom)");
  EXPECT_EQ(pointText(points[2]), "sse read 16 KB, 6 threads (mixed)");
}

// A sweep runs each kernel's sizes on one group after the other, so each curve is whole.
TEST(Plan, SweepRunsEveryGroupsSizesInTurn) {
  // Two sizes on the two chosen groups (core, then atom) run in group order, with all sizes of a
  // group before the next. That gives 1 KB and 2 KB on core, then 1 KB and 2 KB on atom.
  ClassSet classes;
  classes.int64 = true;
  Options options;
  options.operations = {Operation::Read};
  const std::vector<PlannedPoint> points =
      planSweep(options, classes, {kKilobyte, 2 * kKilobyte},
                threadGroups({0, 1, 2, 3, 4, 5}, hybridTypes(), 1).chosen);
  const std::vector<std::pair<std::uint64_t, std::string>> expected = {
      {kKilobyte, "core"}, {2 * kKilobyte, "core"}, {kKilobyte, "atom"}, {2 * kKilobyte, "atom"}};
  std::vector<std::pair<std::uint64_t, std::string>> planned;
  for (const PlannedPoint& point : points) planned.push_back({point.bytes, point.threads.coreType});
  EXPECT_EQ(planned, expected);
  // With no core types and threads 0, both processors form one group whose core type is empty, so
  // no parentheses follow "2 threads".
  EXPECT_EQ(pointText(planSweep(options, classes, {kKilobyte}, threadGroups({0, 1}, {}, 0).chosen)[0]),
            "int64 read 1 KB, 2 threads");
}

}  // namespace
}  // namespace vbench
