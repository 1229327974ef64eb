#include "cpuinfo.h"

#include <gtest/gtest.h>

namespace {

// Two processors as an x86-64 kernel lists them, the second with other values.
constexpr char kCpuinfo[] =
    "processor\t: 0\n"
    "vendor_id\t: GenuineIntel\n"
    "model\t\t: 183\n"
    "model name\t: 13th Gen Intel(R) Core(TM) i7-13700K  \n"
    "microcode\t: 0x12b\n"
    "cpu MHz\t\t: 5300.000\n"
    "flags\t\t: fpu vme: de\n"
    "power management:\n"
    "\n"
    "processor\t: 1\n"
    "model name\t: other\n"
    "cpu MHz\t\t: 800.000\n";

TEST(CpuInfo, TheFirstProcessorsValueOfTheKeyNamed) {
  const struct {
    const char* key;
    const char* value;
  } cases[] = {
      {"model name", "13th Gen Intel(R) Core(TM) i7-13700K"},
      {"model", "183"},  // the whole key, not the start of "model name"
      {"cpu MHz", "5300.000"},
      {"microcode", "0x12b"},
      {"flags", "fpu vme: de"},  // split at the first colon only
      {"power management", ""},
      {"stepping", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(procfs::CpuInfoValue(kCpuinfo, c.key), c.value) << c.key;
  EXPECT_EQ(procfs::CpuInfoValue("model name\t: A\r\nmicrocode\t: 0x1\r\n", "model name"), "A");
  EXPECT_EQ(procfs::CpuInfoValue("", "model name"), "");
}

}  // namespace
