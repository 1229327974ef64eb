// The report of processors whose leaf 2 points elsewhere: descriptor 0xFF (caches in leaf 4) and
// 0xFE (TLBs in leaf 0x18), and the wide vector extensions of the "Vector:" line. The recorded
// dumps show the usual case; these show the decisions the dumps do not reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpu/processor_report.h"
#include "cpuid_builders.h"
#include "engine_process.h"

namespace {

using engine_test::FakeCpuid;
using engine_test::intel;
using engine_test::leaf2;
using engine_test::splitLines;
using Lines = std::vector<std::string>;

enum : unsigned { kData = 1, kInstruction = 2, kUnified = 3, kLoadOnly = 4, kStoreOnly = 5 };
enum : unsigned { k4K = 1, k2M = 2, k4M = 4 };

// A leaf 4 subleaf; `cores` is the cores field (EAX bits 31..26) the name identification reads.
engine::CpuidRegisters cache(unsigned level, unsigned type, unsigned ways, unsigned sets,
                             unsigned partitions = 1, unsigned cores = 0) {
  return {(cores << 26) | (level << 5) | type, ((ways - 1) << 22) | ((partitions - 1) << 12) | 63,
          sets - 1, 0};
}

// A leaf 0x18 subleaf.
engine::CpuidRegisters tlb(unsigned level, unsigned type, unsigned pages, unsigned ways,
                           unsigned sets, bool fullyAssociative = false) {
  return {0, (ways << 16) | pages, sets, (fullyAssociative ? 1u << 8 : 0u) | (level << 5) | type};
}

Lines cacheLines(const engine::CpuidSource& cpu) {
  Lines found;
  for (const std::string& line : splitLines(engine::processorReport(cpu))) {
    if (line.find("-cache: ") != std::string::npos || line.find("-TLB (") != std::string::npos) {
      found.push_back(line);
    }
  }
  return found;
}

std::string vectorLine(const engine::CpuidSource& cpu) {
  for (const std::string& line : splitLines(engine::processorReport(cpu))) {
    if (line.compare(0, 7, "Vector:") == 0) return line;
  }
  return "(none)";
}

TEST(DeterministicCaches, Leaf4GivesEveryCacheLineWithTheCountPrefixes) {
  // Core i7 (Nehalem) with a cores field of 3: two level-1 and two level-2 instances.
  FakeCpuid cpu = intel(6, 0x1A, 5);
  // Trace cache and level-1 descriptors too: with 0xFF none of them is used.
  cpu.set(2, leaf2({0xFF, 0x70, 0x2C, 0xCA, 0xB0}));
  cpu.set(4, cache(1, kData, 8, 64, 1, 3), 0);
  cpu.set(4, cache(1, kInstruction, 4, 128), 1);
  cpu.set(4, cache(1, kData, 12, 64), 2);  // a second level-1 data cache: the first one wins
  cpu.set(4, cache(2, kData, 8, 512), 3);  // no unified level 2: the data one stands for it
  cpu.set(4, cache(3, kUnified, 16, 8192, 2), 4);
  const Lines expected = {
      "2x I-cache: 32Kb, 4-way, 64 bytes per line",
      "2x D-cache: 32Kb, 8-way, 64 bytes per line",
      "2x I-TLB (4Kb pages): 128 entries, 4-way",
      "I-TLB (4Mb pages): [unknown]",
      "D-TLB (4Kb pages): [unknown]",
      "D-TLB (4Mb pages): [unknown]",
      "2x S-cache: 256Kb, 8-way, 64 bytes per line",
      "2x S-TLB (4Kb pages): 512 entries, 4-way",
      "T-cache: 16384Kb, 16-way, 64 bytes per line",
  };
  EXPECT_EQ(cacheLines(cpu), expected);
}

TEST(DeterministicCaches, NoLevel2InLeaf4EndsTheDecoding) {
  FakeCpuid cpu = intel(6, 0x2A, 7);
  cpu.set(2, leaf2({0xFF, 0xCA, 0x03}));
  cpu.set(4, cache(1, kInstruction, 8, 64), 0);
  cpu.set(4, cache(3, kUnified, 12, 8192), 1);
  const Lines expected = {
      "I-cache: 32Kb, 8-way, 64 bytes per line",
      "D-cache: [unknown]",
      "I-TLB (4Kb pages): [unknown]",
      "I-TLB (4Mb pages): [unknown]",
      "D-TLB (4Kb pages): 64 entries, 4-way",
      "D-TLB (4Mb pages): [unknown]",
  };
  EXPECT_EQ(cacheLines(cpu), expected);
}

TEST(DeterministicCaches, Leaf4AboveTheMaximumLeafDescribesNothing) {
  FakeCpuid cpu = intel(6, 0x2A, 7);
  cpu.set(2, leaf2({0xFF, 0x2C, 0x7D}));
  const Lines expected = {
      "I-cache: [unknown]",           "D-cache: [unknown]",
      "I-TLB (4Kb pages): [unknown]", "I-TLB (4Mb pages): [unknown]",
      "D-TLB (4Kb pages): [unknown]", "D-TLB (4Mb pages): [unknown]",
  };
  EXPECT_EQ(cacheLines(cpu), expected);
}

TEST(DeterministicTlbs, Leaf18GivesTheTlbLinesUpToItsLastSubleaf) {
  FakeCpuid cpu = intel(6, 0x8F, 8);
  // Caches from descriptors; the TLB descriptors and 0xCA give way to leaf 0x18.
  cpu.set(2, leaf2({0xFE, 0x30, 0x2C, 0x7D, 0xCA, 0xB0, 0x03}));
  cpu.set(0x18, {6, 0, 0, 0}, 0);
  cpu.set(0x18, tlb(1, kStoreOnly, k4K, 16, 1, true), 1);
  cpu.set(0x18, tlb(1, kInstruction, k2M | k4M, 8, 2, true), 2);
  cpu.set(0x18, tlb(1, kLoadOnly, k4K, 4, 16), 3);
  cpu.set(0x18, tlb(1, kData, k4M, 4, 8), 4);
  cpu.set(0x18, tlb(2, kUnified, k2M, 8, 128), 5);
  cpu.set(0x18, tlb(2, kUnified, k4K, 12, 128), 6);
  cpu.set(0x18, tlb(1, kInstruction, k4K, 8, 32), 7);  // past the last subleaf: never read
  const Lines expected = {
      "I-cache: 32Kb, 8-way, 64 bytes per line",
      "D-cache: 32Kb, 8-way, 64 bytes per line",
      "I-TLB (4Kb pages): [unknown]",
      "I-TLB (4Mb pages): 16 entries, 16-way",
      "D-TLB (4Kb pages): 64 entries, 4-way",
      "D-TLB (4Mb pages): 32 entries, 4-way",
      "S-cache: 2048Kb, 8-way, 64 bytes per line",
      "S-TLB (4Kb pages): 1536 entries, 12-way",
  };
  EXPECT_EQ(cacheLines(cpu), expected);
}

TEST(DeterministicTlbs, AUnifiedTlbFillsBothSidesAndLeaf18AboveTheMaximumNothing) {
  FakeCpuid cpu = intel(6, 0x8F, 8);
  cpu.set(2, leaf2({0xFE, 0xCA, 0x7D}));  // EAX bit 31 clear
  cpu.set(0x18, {1, 0, 0, 0}, 0);
  cpu.set(0x18, tlb(1, kUnified, k4K | k2M, 4, 16), 1);
  EXPECT_EQ(cacheLines(cpu), (Lines{
                                 "I-cache: [unknown]",
                                 "D-cache: [unknown]",
                                 "I-TLB (4Kb pages): 64 entries, 4-way",
                                 "I-TLB (4Mb pages): 64 entries, 4-way",
                                 "D-TLB (4Kb pages): 64 entries, 4-way",
                                 "D-TLB (4Mb pages): 64 entries, 4-way",
                                 "S-cache: 2048Kb, 8-way, 64 bytes per line",
                             }));

  engine::CpuidRegisters leaf0 = cpu.query(0, 0);
  leaf0.eax = 0x17;
  cpu.set(0, leaf0);
  EXPECT_EQ(cacheLines(cpu), (Lines{
                                 "I-cache: [unknown]",
                                 "D-cache: [unknown]",
                                 "I-TLB (4Kb pages): [unknown]",
                                 "I-TLB (4Mb pages): [unknown]",
                                 "D-TLB (4Kb pages): [unknown]",
                                 "D-TLB (4Mb pages): [unknown]",
                                 "S-cache: 2048Kb, 8-way, 64 bytes per line",
                             }));
}

TEST(VectorLine, ListsTheWideExtensionsAfterSse3InOrder) {
  const std::uint32_t every = 0xFFFFFFFFu;
  const std::string all =
      "Vector: MMX MMX+ 3DNow! 3DNow!+ SSE SSE2 SSE3 SSSE3 SSE4.1 SSE4.2 AVX FMA AVX2 AVX512F "
      "AVX512DQ AVX512BW AVX512VL ";
  FakeCpuid cpu = intel(6, 0x8F, 8);
  cpu.leaf1(0, every, every).set(0x80000001u, {0, 0, every, every});
  cpu.set(7, {0, every, every, every});
  EXPECT_EQ(vectorLine(cpu), all);

  // Leaf 7 above the maximum leaf reads as zeros, whatever the processor answers there.
  engine::CpuidRegisters leaf0 = cpu.query(0, 0);
  leaf0.eax = 6;
  cpu.set(0, leaf0);
  EXPECT_EQ(vectorLine(cpu),
            "Vector: MMX MMX+ 3DNow! 3DNow!+ SSE SSE2 SSE3 SSSE3 SSE4.1 SSE4.2 AVX FMA ");

  // Leaf 1 ECX of a "tead" vendor is not read; leaf 7 is.
  FakeCpuid cyrix("CyrixInstead", engine_test::signature(6, 0, 0));
  cyrix.leaf1(0, every, every).set(7, {0, every, every, every});
  EXPECT_EQ(vectorLine(cyrix),
            "Vector: MMX MMX+ SSE SSE2 AVX2 AVX512F AVX512DQ AVX512BW AVX512VL ");

  // Each wide member from its own bit alone.
  const struct {
    std::uint32_t ecx1;
    std::uint32_t ebx7;
    const char* member;
  } bits[] = {
      {1u << 9, 0, "SSSE3"},     {1u << 19, 0, "SSE4.1"},   {1u << 20, 0, "SSE4.2"},
      {1u << 28, 0, "AVX"},      {1u << 12, 0, "FMA"},      {0, 1u << 5, "AVX2"},
      {0, 1u << 16, "AVX512F"},  {0, 1u << 17, "AVX512DQ"}, {0, 1u << 30, "AVX512BW"},
      {0, 1u << 31, "AVX512VL"},
  };
  for (const auto& bit : bits) {
    FakeCpuid one = intel(6, 0x8F, 8);
    one.leaf1(0, bit.ecx1, 0).set(7, {0, bit.ebx7, 0, 0});
    EXPECT_EQ(vectorLine(one), std::string("Vector: ") + bit.member + " ") << bit.member;
  }
}

}  // namespace
