/*
 * Checks how the cache monitor learns the sizes of the level 1 data, level 2 and level 3 caches:
 * from the kernel's size text, from sysfs cache folders, from recorded CPUID dumps, and by
 * choosing for each level the first source that describes it. The recorded fixtures under
 * CACHE_MONITOR_TEST_DATA make the values independent of the machine running the tests. A size of
 * 0 in LevelSizes marks a level its source left undescribed. ChooseCacheSizes also records where
 * each size came from, which the table test checks level by level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cache_level_sizes.h"
#include "cpu/cpuid_dump.h"
#include "cpuid_level_sizes.h"
#include "sandbox.h"

namespace {

using namespace cachemonitor;

// Root of the recorded fixtures: CPUID dumps sit under "cpuid/" and sysfs cache folders under
// "sysfs/".
const std::string kData = CACHE_MONITOR_TEST_DATA;

// Reads the level sizes from a recorded dump as if it were the running processor, so the CPUID
// path is tested against known processors.
LevelSizes FromDump(const std::string& name) {
  const engine::CpuidDump dump = engine::CpuidDump::load(kData + "/cpuid/" + name);
  return CpuidLevelSizes(engine::CpuidReader(dump));
}

// All three levels are compared in bytes; 0 is expected wherever a source gives no size for a
// level.
void ExpectSizes(const LevelSizes& sizes, std::uint64_t l1, std::uint64_t l2, std::uint64_t l3) {
  EXPECT_EQ(sizes.level1Data, l1);
  EXPECT_EQ(sizes.level2, l2);
  EXPECT_EQ(sizes.level3, l3);
}

// Accepted text is a positive decimal count with an optional K or M suffix, surrounding whitespace
// allowed: "8M\n" gives 8 * 1024 * 1024 = 8388608. Zero, a sign, a fraction, a space before the
// unit, "KB" and counts past the 64-bit range are refused.
TEST(CacheSizeText, ReadsTheKernelsSizesAndRefusesTheRest) {
  const struct {
    const char* text;
    std::optional<std::uint64_t> bytes;
  } cases[] = {
      {"48K\n", 48 * 1024},
      {"1024K", 1024 * 1024},
      {"8M\n", 8 * 1024 * 1024},
      {" 32K \n", 32 * 1024},
      {"65536", 65536},
      {"", std::nullopt},
      {"K", std::nullopt},
      {"0K", std::nullopt},
      {"-1K", std::nullopt},
      {"12.5K", std::nullopt},
      {"32 K", std::nullopt},
      {"32KB", std::nullopt},
      {"18014398509481984K", std::nullopt},  // 2^64 bytes
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    // Names the failing input in the report, since one loop covers every case.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseCacheSizeText(c.text), c.bytes);
  }
}

// Level 1 takes the data cache and levels 2 and 3 the unified ones; a folder with no level 3
// description leaves level 3 at 0.
TEST(SysfsCacheSizes, TakesDataAndUnifiedCachesPerLevel) {
  ExpectSizes(ReadSysfsCacheSizes(kData + "/sysfs/epyc-vm"), 48 * 1024, 1024 * 1024,
              32 * 1024 * 1024);
  ExpectSizes(ReadSysfsCacheSizes(kData + "/sysfs/core2-no-level3"), 32 * 1024, 4 * 1024 * 1024, 0);
}

// Malformed sizes and levels, a missing size file and an instruction cache at level 3 leave
// their levels undescribed; the one whole description still counts.
TEST(SysfsCacheSizes, SkipsDamagedAndUnreadableDescriptions) {
  ExpectSizes(ReadSysfsCacheSizes(kData + "/sysfs/damaged"), 0, 512 * 1024, 0);
  ExpectSizes(ReadSysfsCacheSizes(kData + "/sysfs/absent"), 0, 0, 0);

  // Copies the good epyc-vm tree into a scratch folder and swaps index3/size for a directory, so
  // the name exists but cannot be read as a file.
  Sandbox sandbox;
  std::filesystem::copy(kData + "/sysfs/epyc-vm", sandbox.path(),
                        std::filesystem::copy_options::recursive);
  std::filesystem::remove(sandbox / "index3/size");
  std::filesystem::create_directory(sandbox / "index3/size");
  // Only level 3 is lost; the other levels keep their sizes.
  ExpectSizes(ReadSysfsCacheSizes(sandbox.path()), 48 * 1024, 1024 * 1024, 0);
}

// An Intel and an AMD dump give all three levels; the Coppermine dump gives none, so every level
// is 0.
TEST(CpuidCacheSizes, ComeFromLeaf4OrLeaf8000001D) {
  ExpectSizes(FromDump("intel-062A-sandybridge.txt"), 32 * 1024, 256 * 1024, 6 * 1024 * 1024);
  ExpectSizes(FromDump("amd-1501-zambezi.txt"), 16 * 1024, 2 * 1024 * 1024, 8 * 1024 * 1024);
  ExpectSizes(FromDump("intel-0608-coppermine.txt"), 0, 0, 0);
}

// Each level is chosen on its own. In "a damaged sysfs", CPUID gives nothing and sysfs only 512
// KiB at level 2, so levels 1 and 3 fall to the defaults of 32 KiB and 8 MiB. The default for
// level 2 is 1 MiB.
TEST(ChosenCacheSizes, EachLevelFromCpuidThenSysfsThenTheDefault) {
  // All zeros, so sysfs or the default decide every level in the cases that use it.
  const LevelSizes noCpuid = FromDump("intel-0608-coppermine.txt");
  const struct {
    const char* name;
    LevelSizes cpuid;
    std::string sysfs;
    LevelSizes bytes;
    SizeSource l1, l2, l3;
  } cases[] = {
      {"CPUID describes all",
       FromDump("intel-062A-sandybridge.txt"),
       "epyc-vm",
       {32 * 1024, 256 * 1024, 6 * 1024 * 1024},
       SizeSource::kCpuid,
       SizeSource::kCpuid,
       SizeSource::kCpuid},
      {"CPUID describes none",
       noCpuid,
       "epyc-vm",
       {48 * 1024, 1024 * 1024, 32 * 1024 * 1024},
       SizeSource::kSysfs,
       SizeSource::kSysfs,
       SizeSource::kSysfs},
      {"no level 3 anywhere",
       noCpuid,
       "core2-no-level3",
       {32 * 1024, 4 * 1024 * 1024, 8 * 1024 * 1024},
       SizeSource::kSysfs,
       SizeSource::kSysfs,
       SizeSource::kDefault},
      {"a damaged sysfs",
       noCpuid,
       "damaged",
       {32 * 1024, 512 * 1024, 8 * 1024 * 1024},
       SizeSource::kDefault,
       SizeSource::kSysfs,
       SizeSource::kDefault},
      {"nothing described",
       noCpuid,
       "absent",
       {32 * 1024, 1024 * 1024, 8 * 1024 * 1024},
       SizeSource::kDefault,
       SizeSource::kDefault,
       SizeSource::kDefault},
      {"CPUID without level 3",
       {16 * 1024, 512 * 1024, 0},
       "epyc-vm",
       {16 * 1024, 512 * 1024, 32 * 1024 * 1024},
       SizeSource::kCpuid,
       SizeSource::kCpuid,
       SizeSource::kSysfs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The sysfs folder is read afresh for each case and handed in beside the CPUID sizes.
    const CacheLevelSizes chosen =
        ChooseCacheSizes(c.cpuid, ReadSysfsCacheSizes(kData + "/sysfs/" + c.sysfs));
    ExpectSizes(chosen.bytes, c.bytes.level1Data, c.bytes.level2, c.bytes.level3);
    EXPECT_EQ(chosen.level1DataSource, c.l1);
    EXPECT_EQ(chosen.level2Source, c.l2);
    EXPECT_EQ(chosen.level3Source, c.l3);
  }
}

// Every level gets a size, from the processor, the kernel or the default; how the sizes compare
// is the machine's affair (recorded dumps and sysfs folders check the values).
TEST(ChosenCacheSizes, ThisMachineHasEveryLevel) {
  // Reads the host itself, so only that each size is above 0 can be asserted.
  const CacheLevelSizes sizes = MachineCacheSizes();
  EXPECT_GT(sizes.bytes.level1Data, 0u);
  EXPECT_GT(sizes.bytes.level2, 0u);
  EXPECT_GT(sizes.bytes.level3, 0u);
}

}  // namespace
