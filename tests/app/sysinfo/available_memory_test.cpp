// The free memory the CPU/RAM page shows at a start with a stored summary, from /proc/meminfo.

#include "available_memory.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(AvailableMemory, WholeMegabytesOfWhatTheKernelCallsAvailable) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  const std::string meminfo =
      "MemTotal:       24608356 kB\nMemFree:         1203944 kB\n"
      "MemAvailable:   24265000 kB\nBuffers:          100000 kB\nCached:          9000000 kB\n";
  // 24,265,000 kB is 23,696.29 MB: cut, as the summary tool cuts it.
  EXPECT_EQ(sysinfo::AvailableMemoryText(meminfo, english), "23,696");
  EXPECT_EQ(sysinfo::AvailableMemoryText(meminfo, german), "23.696");
  // Kernels before 3.14 tell no MemAvailable: free memory, buffers and page cache.
  EXPECT_EQ(sysinfo::AvailableMemoryText("MemTotal: 4096000 kB\nMemFree: 1048576 kB\n"
                                         "Buffers: 0 kB\nCached: 1048576 kB\n",
                                         english),
            "2,048");
  EXPECT_EQ(sysinfo::AvailableMemoryText("", english), "");
  EXPECT_EQ(sysinfo::AvailableMemoryText("MemTotal: lots\nMemFree: 1 kB\n", english), "");
}

TEST(AvailableMemory, ThisMachineHasSome) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  EXPECT_TRUE(std::regex_match(sysinfo::AvailableMemoryNow(english), std::regex("[1-9][0-9,]*")));
}

}  // namespace
