// The machine description from a recorded Zen 4 dump and a fixture folder of a hybrid machine's
// /proc, /sys and /etc, and from a folder that says nothing; then its JSON members.
#include "machine_description.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cpu/cpuid_dump.h"
#include "json_value.h"
#include "machine_json.h"
#include "smbios_builder.h"

namespace machine {
namespace {

using vbench_test::JsonValue;
using vbench_test::parseJson;

// kFixture holds the hybrid machine's /proc, /sys and /etc. kNothing names a folder that does not
// exist, so every read under it fails.
constexpr char kFixture[] = MACHINE_FIXTURES "/hybrid";
constexpr char kNothing[] = MACHINE_FIXTURES "/missing";

// The processor's values come from the recorded dump in CPUID_DUMP_DIR, and everything else comes
// from files under `root`.
MachineDescription describe(const char* dump, const std::string& root) {
  const engine::CpuidDump cpu = engine::CpuidDump::load(std::string(CPUID_DUMP_DIR) + "/" + dump);
  return describeMachine(engine::CpuidReader(cpu), root);
}

// Joins the cache object and both member lists into one object text, so each member string must be
// a complete "key": value pair that can follow a comma.
JsonValue asJson(const MachineDescription& machine) {
  std::string text = "{\"caches\": " + cachesJson(machine);
  for (const std::string& member : machineJsonMembers(machine)) text += ", " + member;
  for (const std::string& member : benchJsonMembers(machine)) text += ", " + member;
  return parseJson(text + "}");
}

// Vendor through caches come from the Zen 4 dump, and microcode through governor come from the
// fixture's files.
TEST(MachineDescription, ProcessorFromCpuidTheRestFromTheSystemsFiles) {
  const MachineDescription machine = describe("amd-1961-raphael.txt", kFixture);
  EXPECT_EQ(machine.vendor, "AuthenticAMD");
  EXPECT_EQ(machine.family, 0x19u);
  EXPECT_EQ(machine.model, 0x61u);
  EXPECT_EQ(machine.stepping, 2u);
  EXPECT_NE(machine.processor.find("Ryzen"), std::string::npos) << machine.processor;
  EXPECT_EQ(machine.caches.level1Data, 32u * 1024);
  EXPECT_EQ(machine.level1Instruction, 32u * 1024);
  EXPECT_EQ(machine.caches.level2, 1024u * 1024);
  EXPECT_EQ(machine.caches.level3, 32u * 1024 * 1024);
  EXPECT_EQ(machine.microcode, "0x12b");
  EXPECT_EQ(machine.logicalCpus, 6u);
  // The fixture lists CPUs 0-3 as "core" and 4-5 as "atom". CPUs 0-3 are two cores of two threads
  // each, so 2 + 2 = 4.
  EXPECT_EQ(machine.physicalCores, 4u) << "two threads of each large core count once";
  // The memory total is read in kibibytes and stored in bytes: 32594420 × 1024.
  EXPECT_EQ(machine.memoryTotalBytes, 32594420ull * 1024);
  // The fixture has no firmware tables and the environment names none, so the memory modules stay
  // unknown.
  EXPECT_FALSE(machine.memoryModules.has_value());
  EXPECT_EQ(machine.kernel, "Linux 6.12.9-test");
  EXPECT_EQ(machine.distribution, "Debian GNU/Linux 13 (trixie)");
  EXPECT_EQ(machine.host, "bench-host");
  ASSERT_EQ(machine.coreTypes.size(), 2u);
  EXPECT_EQ(machine.coreTypes[1].cpus, (std::vector<int>{4, 5}));
  EXPECT_EQ(machine.pages.transparentHugePages, "never");
  EXPECT_EQ(machine.pages.hugePagesTotal, 16u);
  EXPECT_EQ(machine.pages.hugePageBytes, 2u * 1024 * 1024);
  EXPECT_EQ(machine.governor, "powersave");
}

TEST(MachineDescription, JsonMembersCarryEveryValueAndNullForTheUnknown) {
  const JsonValue json = asJson(describe("amd-1961-raphael.txt", kFixture));
  EXPECT_EQ(json["caches"]["l1i_bytes"].number, 32 * 1024);
  EXPECT_EQ(json["caches"]["l3_bytes"].number, 32 * 1024 * 1024);
  EXPECT_EQ(json["vendor"].text, "AuthenticAMD");
  EXPECT_EQ(json["family"].number, 0x19);
  EXPECT_EQ(json["model"].number, 0x61);
  EXPECT_EQ(json["stepping"].number, 2);
  EXPECT_EQ(json["microcode"].text, "0x12b");
  EXPECT_EQ(json["logical_cpus"].number, 6);
  EXPECT_EQ(json["physical_cores"].number, 4);
  // JSON numbers are doubles, so the byte count is compared as a double product.
  EXPECT_EQ(json["memory_total_bytes"].number, 32594420.0 * 1024);
  EXPECT_EQ(json["memory_modules"].kind, JsonValue::Kind::Null);
  EXPECT_EQ(json["kernel"].text, "Linux 6.12.9-test");
  EXPECT_EQ(json["distribution"].text, "Debian GNU/Linux 13 (trixie)");
  EXPECT_EQ(json["host"].text, "bench-host");
  const JsonValue& types = json["core_types"];
  ASSERT_EQ(types.items.size(), 2u);
  EXPECT_EQ(types.items[0]["type"].text, "core");
  EXPECT_EQ(types.items[0]["cpus"].items.size(), 4u);
  EXPECT_EQ(json["pages"]["transparent_huge_pages"].text, "never");
  EXPECT_EQ(json["pages"]["huge_pages_total"].number, 16);
  EXPECT_EQ(json["pages"]["huge_page_bytes"].number, 2 * 1024 * 1024);
  EXPECT_EQ(json["governor"].text, "powersave");

  // The Coppermine dump has no deterministic cache leaf, so l1i_bytes is absent and l1d_bytes is
  // 0. With nothing under the root, every member read from files is null, but core_types is an
  // empty array.
  const JsonValue nothing = asJson(describe("intel-0608-coppermine.txt", kNothing));
  EXPECT_FALSE(nothing["caches"].has("l1i_bytes")) << "no deterministic cache leaf";
  EXPECT_EQ(nothing["caches"]["l1d_bytes"].number, 0);
  for (const char* key : {"microcode", "logical_cpus", "physical_cores", "memory_total_bytes",
                          "memory_modules", "kernel", "distribution", "host", "governor"}) {
    EXPECT_EQ(nothing[key].kind, JsonValue::Kind::Null) << key;
  }
  EXPECT_TRUE(nothing["core_types"].items.empty());
  EXPECT_EQ(nothing["pages"]["transparent_huge_pages"].kind, JsonValue::Kind::Null);
}

// A table file written for the test, named in VANTORA_DMI_TABLES while the object lives.
class SavedTables {
 public:
  // Writes the bytes before setting the variable, and setenv's last argument 1 overwrites any
  // earlier value. describeMachine then reads these tables instead of the system's.
  explicit SavedTables(const std::string& bytes)
      : path_(std::filesystem::path(::testing::TempDir()) / "machine-description-DMI") {
    std::ofstream(path_, std::ios::binary) << bytes;
    ::setenv("VANTORA_DMI_TABLES", path_.c_str(), 1);
  }
  // Unsets the variable before removing the file, so no description made afterwards is pointed at
  // a missing file.
  ~SavedTables() {
    ::unsetenv("VANTORA_DMI_TABLES");
    std::filesystem::remove(path_);
  }

 private:
  std::filesystem::path path_;
};

// The installed modules of the memory devices the firmware's tables list, from the table the
// environment names or else the system's under the root; unknown where neither can be read.
TEST(MachineDescription, MemoryModulesFromTheFirmwaresTables) {
  using Device = SmbiosBuilder::MemoryDevice;
  // Three devices are built. The empty slot A2 must be dropped, leaving two modules. DIMM_B1 gives
  // a speed but no size.
  SmbiosBuilder table;
  table.Memory(Device{"DIMM_A1", "P0 CHANNEL A", 0x7FFF, 5600, 32768, 0, 0x5C, 0x22})
      .Memory(Device{"DIMM_A2", "P0 CHANNEL A", 0, 0, 0, 0, 0x5C, 0x02})  // an empty slot
      .Memory(Device{"DIMM_B1", "P0 CHANNEL B", 0xFFFF, 4800, 0, 0, 0x5C, 0x22})
      .End();
  {
    // This block's scope bounds the variable's lifetime, so the later descriptions fall back to
    // the root's own table.
    const SavedTables saved(table.Bytes());
    const MachineDescription machine = describe("amd-1961-raphael.txt", kFixture);
    ASSERT_TRUE(machine.memoryModules.has_value());
    ASSERT_EQ(machine.memoryModules->size(), 2u);
    const MemoryModule& first = machine.memoryModules->at(0);
    EXPECT_EQ(first.locator, "DIMM_A1");
    EXPECT_EQ(first.sizeBytes, 32ull << 30);
    EXPECT_EQ(first.speedMts, 5600u);
    EXPECT_EQ(first.type, "DDR5");
    EXPECT_EQ(machine.memoryModules->at(1).locator, "DIMM_B1");
    // An unknown size stays unset here, and becomes null in the JSON below.
    EXPECT_FALSE(machine.memoryModules->at(1).sizeBytes.has_value());

    const JsonValue modules = asJson(machine)["memory_modules"];
    ASSERT_EQ(modules.items.size(), 2u);
    EXPECT_EQ(modules.items[0]["locator"].text, "DIMM_A1");
    EXPECT_EQ(modules.items[0]["size_bytes"].number, 32.0 * (1 << 30));
    EXPECT_EQ(modules.items[0]["speed_mts"].number, 5600);
    EXPECT_EQ(modules.items[0]["type"].text, "DDR5");
    EXPECT_EQ(modules.items[1]["size_bytes"].kind, JsonValue::Kind::Null);
  }
  // This is the second source: the table under <root>/sys/firmware/dmi/tables/DMI, read while
  // VANTORA_DMI_TABLES is unset.
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "machine-root";
  std::filesystem::create_directories(root / "sys/firmware/dmi/tables");
  std::ofstream(root / "sys/firmware/dmi/tables/DMI", std::ios::binary) << table.Bytes();
  // value() throws if the modules are unknown, which fails the test instead of reading an empty
  // optional.
  EXPECT_EQ(describe("amd-1961-raphael.txt", root.string()).memoryModules.value().size(), 2u);
  std::filesystem::remove_all(root);
  // With the variable unset and the temporary root removed, the fixture root gives no table at
  // all.
  EXPECT_FALSE(describe("amd-1961-raphael.txt", kFixture).memoryModules.has_value())
      << "the fixture has no tables";
}

// Whatever machine the tests run on, its own description has what every Linux x86-64 system
// tells: a vendor, a kernel, memory and at least one processor.
TEST(MachineDescription, ThisMachineHasTheBasics) {
  // Reads the real processor, and the empty root points the file reads at the running system
  // itself.
  const engine::ProcessorCpuid cpu;
  const MachineDescription machine = describeMachine(engine::CpuidReader(cpu), "");
  EXPECT_FALSE(machine.vendor.empty());
  EXPECT_TRUE(machine.kernel.has_value());
  // value_or(0) turns a missing value into a failed comparison instead of an exception.
  EXPECT_GT(machine.memoryTotalBytes.value_or(0), 0u);
  EXPECT_GE(machine.logicalCpus.value_or(0), 1u);
}

}  // namespace
}  // namespace machine
