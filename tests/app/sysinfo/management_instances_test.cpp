// The management service's instances from SMBIOS tables assembled here.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "cpu/cpuid_dump.h"
#include "dmi_tables.h"
#include "sandbox.h"
#include "smbios_builder.h"
#include "win32_physical_memory.h"
#include "win32_processor.h"

namespace {

using sysinfo::Win32_PhysicalMemory;
using sysinfo::Win32_Processor;

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kGiB = 1024 * kMiB;

std::vector<Win32_PhysicalMemory> MemoryOf(const SmbiosBuilder& table) {
  return sysinfo::Win32_PhysicalMemoryInstances(smbios::ParseSmbiosTable(table.Bytes()));
}

TEST(Win32PhysicalMemory, OneInstancePerDeviceWithItsSizeSpeedAndLocators) {
  using Device = SmbiosBuilder::MemoryDevice;
  // Device values go in this order: locator, bank, size word, speed word, then extended size in
  // MB, extended speed and the structure length, as the cases that set them show. A size word of
  // 0x8000 | 512 has bit 15 set, so the 512 counts kilobytes, which is 524288 bytes. A size of 0
  // is an empty slot with no capacity, and 0xFFFF is an unknown size. 0x7FFF sends the reader to
  // the extended size, so 65536 MB gives 64 GiB.
  const struct {
    const char* name;
    Device device;
    // Length 0x1B ends before the extended size at offset 0x1C, so 0x7FFF falls back to 32767 MiB.
    // Length 0x28 ends before the extended speed at offset 0x54, so a speed word of 0xFFFF leaves
    // no speed. Length 0x15 stops before the speed word at offset 0x15, so that layout has no
    // speed.
    std::optional<std::uint64_t> capacity;
    std::optional<std::uint32_t> speed;
  } cases[] = {
      {"megabytes", {"A1_DIMM0", "BANK 0", 4096, 1333}, 4 * kGiB, 1333},
      {"kilobytes", {"A1_DIMM1", "BANK 1", 0x8000 | 512, 66}, 512 * 1024, 66},
      {"empty slot", {"A2_DIMM0", "BANK 2", 0, 0}, std::nullopt, std::nullopt},
      {"unknown size", {"A2_DIMM1", "BANK 3", 0xFFFF, 800}, std::nullopt, 800},
      {"extended size", {"DIMM_A1", "P0 CHANNEL A", 0x7FFF, 3200, 65536, 0, 0x22}, 64 * kGiB, 3200},
      {"extended size without the field",
       {"DIMM_B1", "", 0x7FFF, 0, 65536, 0, 0x1B},
       32767 * kMiB,
       std::nullopt},
      {"extended speed", {"DIMM_C1", "", 16384, 0xFFFF, 0, 8400, 0x5C}, 16 * kGiB, 8400},
      {"extended speed without the field",
       {"DIMM_D1", "", 16384, 0xFFFF, 0, 0, 0x28},
       16 * kGiB,
       std::nullopt},
      {"first layout", {"J1", "", 256, 0, 0, 0, 0x15}, 256 * kMiB, std::nullopt},
  };
  for (const auto& c : cases) {
    // A fresh builder for each case keeps the device the only structure parsed, so exactly one
    // instance is expected.
    SmbiosBuilder table;
    table.Memory(c.device).End();
    const std::vector<Win32_PhysicalMemory> instances = MemoryOf(table);
    // ASSERT returns from the whole test, so a case that yields no instance ends the remaining
    // cases instead of indexing an empty vector.
    ASSERT_EQ(instances.size(), 1u) << c.name;
    EXPECT_EQ(instances[0].DeviceLocator, c.device.locator) << c.name;
    EXPECT_EQ(instances[0].BankLabel, c.device.bank) << c.name;
    EXPECT_EQ(instances[0].Capacity, c.capacity) << c.name;
    EXPECT_EQ(instances[0].Speed, c.speed) << c.name;
  }
}

TEST(Win32PhysicalMemory, DamagedStructuresAreLeftOut) {
  SmbiosBuilder table;
  // Bodies are sized without the 4-byte header, so each offset is written as the standard's offset
  // minus 4. This body makes a 0x14-byte structure, one byte short of the shortest layout of 0x15.
  std::vector<std::uint8_t> tooShort(0x14 - 4, 0);
  std::vector<std::uint8_t> badString(0x28 - 4, 0);
  // The size word is little-endian: 0x00 then 0x10 is 0x1000.
  badString[0x0C - 4] = 0x00;
  badString[0x0D - 4] = 0x10;  // 4096 MB
  // String indexes count from 1. The locator's index points to a string that exists, so only the
  // bank's index fails.
  badString[0x10 - 4] = 1;
  badString[0x11 - 4] = 3;  // the bank's string is missing
  // Good devices on both sides of the damaged ones, with a type 4 structure between them, show two
  // things: a bad structure is skipped without ending the walk, and other types never become
  // memory instances.
  table.Memory({"A1", "BANK 0", 2048, 800})
      .Add(17, tooShort, {"A2"})
      .Add(17, badString, {"A3", "BANK 2"})
      .Add(4, {}, {})  // a processor structure shorter than any layout
      .Memory({"A4", "BANK 3", 2048, 800})
      .End();
  const std::vector<Win32_PhysicalMemory> instances = MemoryOf(table);
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_EQ(instances[0].DeviceLocator, "A1");
  EXPECT_EQ(instances[1].DeviceLocator, "A4");
}

TEST(Win32Processor, PopulatedSocketsWithTheirNameClockAndSocket) {
  SmbiosBuilder table;
  // The arguments are socket, version, maximum speed and status. The three-argument calls count as
  // populated, since "CPU 2" becomes an instance. Status 0x00 is an unpopulated socket and is left
  // out. 0x41 sets the populated bit, bit 6, with CPU status 1. Surrounding spaces are trimmed
  // from the version.
  table
      .Processor("CPU 1", "", 0, 0x00)  // an empty socket
      .Processor("AM3", "  AMD Phenom(tm) II X4 955 Processor  ", 3200)
      .Processor("CPU 2", "", 0)
      .Processor("", "Intel(R) Xeon(R) CPU", 2400, 0x41)
      .End();
  // The fallbacks fill in only what the table lacks: the last socket has its own version, so its
  // name is not replaced.
  const sysinfo::ProcessorFallbacks fallbacks{"AMD EPYC", 3600};
  const std::vector<Win32_Processor> instances =
      sysinfo::Win32_ProcessorInstances(smbios::ParseSmbiosTable(table.Bytes()), fallbacks);
  ASSERT_EQ(instances.size(), 3u);
  EXPECT_EQ(instances[0].Name, "AMD Phenom(tm) II X4 955 Processor");
  EXPECT_EQ(instances[0].MaxClockSpeed, 3200u);
  EXPECT_EQ(instances[0].SocketDesignation, "AM3");
  // Neither a version string nor a maximum speed: the kernel's name and cpufreq maximum.
  EXPECT_EQ(instances[1].Name, "AMD EPYC");
  EXPECT_EQ(instances[1].MaxClockSpeed, 3600u);
  EXPECT_EQ(instances[1].SocketDesignation, "CPU 2");
  EXPECT_EQ(instances[2].Name, "Intel(R) Xeon(R) CPU");
  EXPECT_EQ(instances[2].SocketDesignation, "");

  SmbiosBuilder damaged;
  // Offsets 0x04, 0x10 and 0x18 hold the socket string index, the version string index and the
  // status. Here the version points to string 2, but only one string follows. The whole populated
  // processor is dropped, not just its name, so the list is empty even though fallbacks are at
  // hand.
  std::vector<std::uint8_t> badString(0x1A - 4, 0);
  badString[0x04 - 4] = 1;
  badString[0x10 - 4] = 2;  // one string only
  badString[0x18 - 4] = 0x41;
  damaged.Add(4, badString, {"CPU0"}).End();
  EXPECT_TRUE(
      sysinfo::Win32_ProcessorInstances(smbios::ParseSmbiosTable(damaged.Bytes()), fallbacks)
          .empty());
}

TEST(Win32Processor, KernelFallbacks) {
  // CpuInfoModelName takes only the first "model name" line and trims its trailing spaces. Text
  // with no such line gives an empty name.
  EXPECT_EQ(sysinfo::CpuInfoModelName("processor\t: 0\nvendor_id\t: AuthenticAMD\n"
                                      "model name\t: AMD EPYC 9654 96-Core Processor  \n"
                                      "processor\t: 1\nmodel name\t: other\n"),
            "AMD EPYC 9654 96-Core Processor");
  EXPECT_EQ(sysinfo::CpuInfoModelName("processor\t: 0\nCPU implementer\t: 0x41\n"), "");
  // CpufreqMegahertz reads kilohertz and rounds to megahertz: 2899999 kHz is 2899.999 MHz, which
  // gives 2900. Zero, empty text and non-numeric text give no value.
  EXPECT_EQ(sysinfo::CpufreqMegahertz("3600000\n"), 3600u);
  EXPECT_EQ(sysinfo::CpufreqMegahertz("2899999\n"), 2900u);
  EXPECT_EQ(sysinfo::CpufreqMegahertz("0\n"), std::nullopt);
  EXPECT_EQ(sysinfo::CpufreqMegahertz(""), std::nullopt);
  EXPECT_EQ(sysinfo::CpufreqMegahertz("fast\n"), std::nullopt);
}

TEST(Win32Processor, CpuInfoClock) {
  // The first "cpu MHz" line wins and is rounded half up: 2595.124 gives 2595 and 2595.500 gives
  // 2596. Each of these gives no value: zero, an empty value, a comma, a leading dot, or no such
  // line at all. A bogomips line is not taken as a clock.
  const struct {
    const char* cpuinfo;
    std::optional<std::uint32_t> megahertz;
  } cases[] = {
      {"processor\t: 0\ncpu MHz\t\t: 2595.124\nprocessor\t: 1\ncpu MHz\t\t: 3700.000\n", 2595u},
      {"cpu MHz\t\t: 2595.500\n", 2596u},
      {"cpu MHz\t\t: 3000\n", 3000u},
      {"cpu MHz\t\t: 0.000\n", std::nullopt},
      {"cpu MHz\t\t: \n", std::nullopt},
      {"cpu MHz\t\t: 2,595\n", std::nullopt},
      {"cpu MHz\t\t: .5\n", std::nullopt},
      {"model name\t: AMD EPYC\nbogomips\t: 5190.24\n", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sysinfo::CpuInfoMegahertz(c.cpuinfo), c.megahertz) << c.cpuinfo;
  }
}

// The clock where the tables tell none: cpufreq's maximum, else the base frequency of CPUID leaf
// 0x16, else the clock the kernel measured.
TEST(Win32Processor, KernelClockFallsBackInOrder) {
  // Leaf 0's EAX is the highest standard leaf. Here it is 0x16, so leaf 0x16 is read, and its EAX
  // of 0xBB8 gives a base frequency of 3000 MHz.
  std::istringstream withLeaf16(
      "CPUID 00000000: 00000016-756E6547-6C65746E-49656E69\n"
      "CPUID 00000016: 00000BB8-000016A8-00000064-00000000\n");
  // The same leaf 0x16 line under a highest leaf of 0x15 is not used, so this dump offers no base
  // frequency.
  std::istringstream belowLeaf16(
      "CPUID 00000000: 00000015-756E6547-6C65746E-49656E69\n"
      "CPUID 00000016: 00000BB8-000016A8-00000064-00000000\n");
  const engine::CpuidDump raptorLake = engine::CpuidDump::parse(withLeaf16);
  const engine::CpuidDump older = engine::CpuidDump::parse(belowLeaf16);
  const std::string cpuinfo = "model name\t: Some CPU\ncpu MHz\t\t: 2419.200\n";
  // The cases trace the order of fallbacks. A cpufreq of 5800000 kHz gives 5800. Without cpufreq,
  // leaf 0x16 gives 3000. Without both, the cpu MHz of 2419.200 rounds to 2419. With none of the
  // three there is no clock. The name comes from cpuinfo in every case.
  const struct {
    const char* cpufreq;
    const engine::CpuidDump& cpuid;
    const std::string cpuinfo;
    std::optional<std::uint32_t> megahertz;
  } cases[] = {
      {"5800000\n", raptorLake, cpuinfo, 5800u},
      {"", raptorLake, cpuinfo, 3000u},
      {"", older, cpuinfo, 2419u},
      {"", older, "model name\t: Some CPU\n", std::nullopt},
  };
  for (const auto& c : cases) {
    const sysinfo::ProcessorFallbacks fallbacks =
        sysinfo::ProcessorFallbacksFrom(c.cpuinfo, c.cpufreq, c.cpuid);
    EXPECT_EQ(fallbacks.name, "Some CPU");
    EXPECT_EQ(fallbacks.maxClockSpeed, c.megahertz) << c.cpufreq << c.cpuinfo;
  }
}

TEST(DmiTables, ReadFromTheFileTheEnvironmentNames) {
  Sandbox sandbox;
  SmbiosBuilder table;
  table.Processor("AM3", "AMD Phenom(tm) II X4 955 Processor", 3200)
      .Memory({"A1_DIMM0", "BANK 0", 4096, 1333})
      .Memory({"A1_DIMM1", "BANK 1", 0, 0})
      .End();
  WriteFile(sandbox / "DMI", table.Bytes());
  ::mkdir((sandbox / "folder").c_str(), 0700);

  {
    ScopedEnvironment unset("VANTORA_DMI_TABLES", std::nullopt);
    // With the variable unset, the path is the kernel's sysfs copy of the tables.
    EXPECT_EQ(smbios::DmiTablesPath(), "/sys/firmware/dmi/tables/DMI");
  }
  {
    ScopedEnvironment saved("VANTORA_DMI_TABLES", sandbox / "DMI");
    // Both queries read the file the variable names. The table holds one empty device among two,
    // and both are instances, so empty slots stay in the memory list.
    EXPECT_EQ(smbios::DmiTablesPath(), sandbox / "DMI");
    EXPECT_EQ(sysinfo::QueryWin32_PhysicalMemory().size(), 2u);
    const std::vector<Win32_Processor> processors = sysinfo::QueryWin32_Processor();
    ASSERT_EQ(processors.size(), 1u);
    EXPECT_EQ(processors[0].Name, "AMD Phenom(tm) II X4 955 Processor");
  }
  // Missing or unreadable tables (a virtual machine, a user without rights), or a device without
  // end named in their place, have no modules; the processor is the one the kernel names, without
  // a socket.
  const std::string kernelsName = sysinfo::SystemProcessorFallbacks().name;
  // Each path must yield no modules and no crash: a missing file, a directory, and /dev/zero,
  // whose reads never reach an end.
  for (const std::string& path :
       {sandbox / "missing", sandbox / "folder", std::string("/dev/zero")}) {
    ScopedEnvironment unreadable("VANTORA_DMI_TABLES", path);
    EXPECT_TRUE(sysinfo::QueryWin32_PhysicalMemory().empty()) << path;
    const std::vector<Win32_Processor> processors = sysinfo::QueryWin32_Processor();
    // The expected count depends on whether this machine's kernel names a processor, so the check
    // holds either way.
    ASSERT_EQ(processors.size(), kernelsName.empty() ? 0u : 1u) << path;
    if (!processors.empty()) {
      EXPECT_EQ(processors[0].Name, kernelsName);
      EXPECT_EQ(processors[0].SocketDesignation, "");
    }
  }
}

}  // namespace
