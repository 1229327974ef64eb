/*
 * Checks what the machine fingerprint depends on and how processor names are normalized.
 * Fingerprint gives a 64-character text. It must stay the same when microcode, kernel,
 * distribution or module order change. It must differ when the stepping, a module, the total
 * memory or a cache size changes. Field texts are kept apart, so moving characters from one field
 * into the next changes the result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "machine.h"

namespace results_server {
namespace {

// Each case edits a fresh copy of this machine, so edits never add up.
Machine Sample() {
  Machine machine;
  machine.processor = "Intel(R) Core(TM) i7-2600 CPU @ 3.40GHz";
  machine.vendor = "GenuineIntel";
  machine.family = 6;
  machine.model = 42;
  machine.stepping = 7;
  machine.microcode = "0x2f";
  machine.logicalCpus = 8;
  machine.physicalCores = 4;
  machine.l1dBytes = 32768;
  machine.l2Bytes = 262144;
  machine.l3Bytes = 8388608;
  machine.memoryTotalBytes = 17179869184;
  machine.memoryModules = {{"DIMM A1", 8589934592, 1333, "DDR3"}, {"DIMM B1", 8589934592, 1333, "DDR3"}};
  machine.kernel = "6.1.0";
  machine.distribution = "Debian 12";
  return machine;
}

TEST(Machine, FingerprintIgnoresWhatUpdatesChange) {
  const std::string original = Fingerprint(Sample());
  EXPECT_EQ(original.size(), 64u);
  // These fields change with software updates, and module order does not identify a machine, so
  // the fingerprint must ignore all four edits.
  const std::function<void(Machine&)> same[] = {
      [](Machine& m) { m.microcode = "0x30"; },
      [](Machine& m) { m.kernel = "6.12.0"; },
      [](Machine& m) { m.distribution = "Debian 13"; },
      [](Machine& m) { std::swap(m.memoryModules[0], m.memoryModules[1]); },
  };
  for (const auto& edit : same) {
    Machine machine = Sample();
    edit(machine);
    EXPECT_EQ(Fingerprint(machine), original);
  }
  // Each edit changes the hardware. Resetting l3Bytes makes the optional empty, which must not
  // match the 8 MiB that was set.
  const std::function<void(Machine&)> other[] = {
      [](Machine& m) { m.stepping = 8; },
      [](Machine& m) { m.memoryModules[1].speedMts = 1600; },
      [](Machine& m) { m.memoryModules.pop_back(); },
      [](Machine& m) { m.memoryTotalBytes = 8589934592; },
      [](Machine& m) { m.l3Bytes.reset(); },
      // Texts cannot run into each other: "A|B" + "C" differs from "A" + "B|C".
      [](Machine& m) { m.processor += " x"; m.vendor = "Intel"; },
  };
  for (const auto& edit : other) {
    Machine machine = Sample();
    edit(machine);
    EXPECT_NE(Fingerprint(machine), original);
  }
}

// Runs of blanks shrink to one space and both ends are trimmed; input that is all tabs gives an
// empty text.
TEST(Machine, ProcessorModelCollapsesBlanks) {
  EXPECT_EQ(ProcessorModel("  Intel(R) Core(TM)   i7-2600 CPU @ 3.40GHz  "),
            "Intel(R) Core(TM) i7-2600 CPU @ 3.40GHz");
  EXPECT_EQ(ProcessorModel("\t\t"), "");
}

}  // namespace
}  // namespace results_server
