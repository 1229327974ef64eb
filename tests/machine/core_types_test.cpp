// Core types of hybrid processors from the kernel's device folders and from CPUID leaf 0x1A, and
// the processor lists they are written in.
#include "core_types.h"

#include <gtest/gtest.h>

#include "cpu_list.h"
#include "cpuid_builders.h"

namespace machine {
namespace {

// Items may come in any order and the result is sorted ascending, so "8,0-1,10-11" gives 0, 1, 8,
// 10, 11. A trailing line end is accepted, and a text of only "\n" gives an empty list rather than
// nullopt. A reversed range, an open range, a letter, an empty item or a number too large makes
// the whole list nullopt.
TEST(CpuList, ReadsRangesAndSinglesInOrder) {
  const struct {
    const char* text;
    std::optional<std::vector<int>> cpus;
  } cases[] = {
      {"0-3\n", std::vector<int>{0, 1, 2, 3}},
      {"8,0-1,10-11", std::vector<int>{0, 1, 8, 10, 11}},
      {"5", std::vector<int>{5}},
      {"\n", std::vector<int>{}},
      {"3-1", std::nullopt},
      {"0-", std::nullopt},
      {"a", std::nullopt},
      {"0,,1", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(parseCpuList(row.text), row.cpus);
  }
}

// The fixture gives "core" before "atom". coreTypeOf returns an empty string for a CPU that no
// type lists, and a folder that does not exist gives an empty list rather than an error.
TEST(CoreTypes, FromTheKernelsDeviceFolders) {
  const std::vector<CoreType> types = coreTypesFromSysfs(MACHINE_FIXTURES "/hybrid/sys/devices");
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].name, "core");
  EXPECT_EQ(types[0].cpus, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(types[1].name, "atom");
  EXPECT_EQ(types[1].cpus, (std::vector<int>{4, 5}));
  EXPECT_EQ(coreTypeOf(types, 5), "atom");
  EXPECT_EQ(coreTypeOf(types, 6), "");
  EXPECT_TRUE(coreTypesFromSysfs(MACHINE_FIXTURES "/missing").empty());
}

// The table shows EAX 0x40000001 read as "core", 0x20000001 as "atom" and 0x10000000 as unnamed.
// Without the leaf 7 bit, or without leaf 0x1A, the type is empty.
TEST(CoreTypes, FromLeaf1AOnHybridProcessorsOnly) {
  constexpr std::uint32_t kHybrid = 1u << 15;
  const struct {
    std::uint32_t leaf7Edx;
    std::uint32_t leaf1AEax;
    bool leaf1A;
    const char* type;
  } cases[] = {
      {kHybrid, 0x40000001, true, "core"},
      {kHybrid, 0x20000001, true, "atom"},
      {kHybrid, 0x10000000, true, ""},
      {0, 0x40000001, true, ""},
      {kHybrid, 0, false, ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.leaf1AEax);
    // Each row builds a new fake processor, so one row's leaves never reach the next.
    engine_test::FakeCpuid cpu = engine_test::intel(6, 0x97, 2);
    cpu.set(7, {0, 0, 0, row.leaf7Edx});
    if (row.leaf1A) cpu.set(0x1A, {row.leaf1AEax, 0, 0, 0});
    EXPECT_EQ(coreTypeFromCpuid(engine::CpuidReader(cpu)), row.type);
  }
}

// Input that starts with "atom" still comes out with "core" first, and each type's CPUs are
// ascending. One named type alone, or only unnamed CPUs, gives no grouping.
TEST(CoreTypes, GroupedOnlyWhenTwoTypesAreNamed) {
  const std::vector<CoreType> types =
      groupCoreTypes({{3, "atom"}, {0, "core"}, {2, "atom"}, {1, "core"}});
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].name, "core");
  EXPECT_EQ(types[0].cpus, (std::vector<int>{0, 1}));
  EXPECT_EQ(types[1].cpus, (std::vector<int>{2, 3}));
  EXPECT_TRUE(groupCoreTypes({{0, "core"}, {1, "core"}}).empty());
  EXPECT_TRUE(groupCoreTypes({{0, ""}, {1, ""}}).empty());
}

}  // namespace
}  // namespace machine
