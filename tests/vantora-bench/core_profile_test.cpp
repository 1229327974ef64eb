// Which core's peak a recorded processor gets: the table names today's cores, the two cores of
// hybrid processors apart, and leaves cores it does not list without a peak.
#include "core_profile.h"

#include <gtest/gtest.h>

#include <string>

#include "cpu/cpuid_dump.h"

namespace vbench {
namespace {

const CoreProfile* profileOf(const std::string& dump, const std::string& coreType) {
  const engine::CpuidDump cpu =
      engine::CpuidDump::load(std::string(CPUID_DUMP_DIR) + "/" + dump + ".txt");
  return findCoreProfile(engine::readSignature(engine::CpuidReader(cpu)), coreType);
}

TEST(CoreProfile, TodaysCoresFromRecordedProcessors) {
  const struct {
    const char* dump;
    const char* coreType;
    const char* name;  // null: no peak
  } cases[] = {
      {"intel-068F-sapphirerapids", "", "Intel Golden Cove"},
      {"intel-0697-alderlake", "", "Intel Golden Cove"},
      {"intel-0697-alderlake", "core", "Intel Golden Cove"},
      {"intel-0697-alderlake", "atom", "Intel Gracemont"},
      {"intel-06B7-raptorlake", "core", "Intel Raptor Cove"},
      {"intel-06B7-raptorlake", "atom", "Intel Gracemont"},
      {"amd-1771-matisse", "", "AMD Zen 2"},
      {"amd-1961-raphael", "", "AMD Zen 4"},
      {"amd-1A44-graniteridge", "", "AMD Zen 5"},
      {"intel-062A-sandybridge", "", nullptr},
      {"intel-0608-coppermine", "", nullptr},
      {"amd-1501-zambezi", "", nullptr},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.dump) + " " + row.coreType);
    const CoreProfile* profile = profileOf(row.dump, row.coreType);
    if (row.name == nullptr) {
      EXPECT_EQ(profile, nullptr) << profile->name;
    } else {
      ASSERT_NE(profile, nullptr);
      EXPECT_STREQ(profile->name, row.name);
    }
  }
}

// Bytes per cycle of one core: Golden Cove loads three 32-byte or two 64-byte vectors and stores
// 64 bytes a cycle; Zen 4 splits 512-bit accesses; copy is held to the slower side, twice.
TEST(CoreProfile, PeakBytesPerCycle) {
  const CoreProfile& golden = *profileOf("intel-068F-sapphirerapids", "");
  EXPECT_EQ(peakBytesPerCycle(golden, InstructionClass::Avx2, Operation::Read), 96);
  EXPECT_EQ(peakBytesPerCycle(golden, InstructionClass::Avx512, Operation::Read), 128);
  EXPECT_EQ(peakBytesPerCycle(golden, InstructionClass::Avx512, Operation::Write), 64);
  EXPECT_EQ(peakBytesPerCycle(golden, InstructionClass::Avx2, Operation::Copy), 128);
  const CoreProfile& zen4 = *profileOf("amd-1961-raphael", "");
  EXPECT_EQ(peakBytesPerCycle(zen4, InstructionClass::Avx512, Operation::Read), 64);
  EXPECT_EQ(peakBytesPerCycle(zen4, InstructionClass::Avx512, Operation::Write), 32);
  EXPECT_EQ(peakBytesPerCycle(zen4, InstructionClass::Int64, Operation::Latency), 0);
}

}  // namespace
}  // namespace vbench
