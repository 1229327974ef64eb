// The memory devices of tables assembled here, and table files that can and cannot be read.
#include "memory_devices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dmi_tables.h"
#include "smbios_builder.h"

namespace {

using Device = SmbiosBuilder::MemoryDevice;

// Each case builds a table of one type-17 structure and an end structure. Sizes are in megabytes:
// 16384 gives 16 GiB. 0x7FFF defers to the extended size, where 32768 gives 32 GiB. A size of 0 is
// an empty slot, which has no size and no type even with type 0x02. 0xFFFF is a module of unknown
// size. Types 0, 0x01, 0x16 and 0x7F give an empty type.
TEST(MemoryDevices, EveryDeviceWithItsTypeAndWhetherAModuleIsIn) {
  const struct {
    const char* name;
    Device device;
    bool installed;
    std::optional<std::uint64_t> sizeBytes;
    const char* type;
  } cases[] = {
      {"DDR4", {"DIMM_A1", "BANK 0", 16384, 3200, 0, 0, 0x28, 0x1A}, true, 16ull << 30, "DDR4"},
      {"DDR5",
       {"DIMM_A2", "BANK 1", 0x7FFF, 5600, 32768, 0, 0x5C, 0x22},
       true,
       32ull << 30,
       "DDR5"},
      {"LPDDR5",
       {"Controller0-ChannelA", "BANK 0", 8192, 6400, 0, 0, 0x5C, 0x23},
       true,
       8ull << 30,
       "LPDDR5"},
      {"DDR3 of the first layout", {"J1", "", 2048, 0, 0, 0, 0x15, 0x18}, true, 2ull << 30, "DDR3"},
      {"an empty slot", {"DIMM_B1", "BANK 2", 0, 0, 0, 0, 0x28, 0x02}, false, std::nullopt, ""},
      {"a module of unknown size",
       {"DIMM_B2", "BANK 3", 0xFFFF, 0, 0, 0, 0x28, 0x1A},
       true,
       std::nullopt,
       "DDR4"},
      {"type not given", {"DIMM_C1", "", 4096, 0, 0, 0, 0x28, 0}, true, 4ull << 30, ""},
      {"type Other", {"DIMM_C2", "", 4096, 0, 0, 0, 0x28, 0x01}, true, 4ull << 30, ""},
      {"a reserved type", {"DIMM_C3", "", 4096, 0, 0, 0, 0x28, 0x16}, true, 4ull << 30, ""},
      {"a type newer than this list",
       {"DIMM_C4", "", 4096, 0, 0, 0, 0x28, 0x7F},
       true,
       4ull << 30,
       ""},
  };
  for (const auto& c : cases) {
    // Failures inside the loop name the case they came from.
    SCOPED_TRACE(c.name);
    SmbiosBuilder table;
    table.Memory(c.device).End();
    const std::vector<smbios::MemoryDevice> devices =
        smbios::MemoryDevices(smbios::ParseSmbiosTable(table.Bytes()));
    // The end-of-table structure is not a memory device, so exactly one device is expected.
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].deviceLocator, c.device.locator);
    EXPECT_EQ(devices[0].bankLocator, c.device.bank);
    EXPECT_EQ(devices[0].installed, c.installed);
    EXPECT_EQ(devices[0].sizeBytes, c.sizeBytes);
    EXPECT_EQ(devices[0].type, c.type);
  }
}

// Tables that cannot be read are told apart from tables that list nothing.
TEST(DmiTables, ReadTablesAndTablesThatCannotBe) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / "smbios-dmi-tables";
  // Clears anything left by an earlier run, so the folder holds only what this test writes.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "a folder");
  SmbiosBuilder table;
  // The memory device and the end structure give the two structures read back below. The unnamed
  // fields keep their defaults: length 0x28 and no type.
  table.Memory({"DIMM 0", "", 1024, 0}).End();
  std::ofstream(folder / "DMI", std::ios::binary) << table.Bytes();
  // A zero-length file: readable, with no structures, which differs from unreadable.
  std::ofstream(folder / "empty", std::ios::binary).flush();

  const auto read = smbios::ReadDmiTables((folder / "DMI").string());
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ(read->at(0).type, 17);
  const auto empty = smbios::ReadDmiTables((folder / "empty").string());
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  // A missing path, a folder and /dev/zero must each give no table at all, not an empty one.
  for (const std::string& path :
       {(folder / "missing").string(), (folder / "a folder").string(), std::string("/dev/zero")}) {
    EXPECT_FALSE(smbios::ReadDmiTables(path).has_value()) << path;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
