// GetCPU with recorded engine reports of several processors, report lines made up to reach the
// rarer cases, and the real engine.

#include "cpu_panel.h"

#include <regex>

#include "sysinfo_fixture.h"

namespace {

using sysinfo::MousePointer;

// The start every cpuInfo must have, built from the state the fixture sets: the memory line, one
// line per filled slot, a blank line, then the processor name, counts, speed and socket, all with
// CRLF endings.
const char kHeader[] =
    "PROCESSOR/MEMORY INFORMATION\r\n"
    "Memory   Total: 8,192   Free: 5,731\r\n"
    "   Slot1 : Slot 1   4 GB  Speed: 1333 Mhz   (BANK0)\r\n"
    "   Slot2 : Slot 2   4 GB  Speed: 1333 Mhz   (BANK1)\r\n"
    "\r\n"
    "Intel(R) Core(TM) i7 CPU 965 @ 3.20GHz\r\n"
    "Physical Processors: 1   Cores: 8\r\n"
    "Speed: 3200 MHz\r\n"
    "Socket: LGA1366\r\n";

// The state stands for a stored summary, and the engine path points into the temp folder, where
// each test writes a program that prints the report it wants.
class CpuPanelTest : public SysinfoFixture {
 protected:
  CpuPanelTest() {
    state.MemTotal = "8,192";
    state.MemFree = "5,731";
    state.SlotCount = "2";
    state.SlotText[0] = "Slot 1   4 GB  Speed: 1333 Mhz   (BANK0)";
    state.SlotText[1] = "Slot 2   4 GB  Speed: 1333 Mhz   (BANK1)";
    state.ProcName = "Intel(R) Core(TM) i7 CPU 965 @ 3.20GHz";
    state.ProcCount = "1";
    state.CoreCount = "8";
    state.ProcSpeed = "3200 MHz";
    state.ProcSocket = "LGA1366";
    state.EnginePath = TempFolder() + "/ram.exe";
    // A line is put in list1 so ExpectShown can see that GetCPU empties it.
    window.list1 = {"a summary line"};
  }

  void Run() { sysinfo::GetCPU(state, objDOSB, window); }
  // RunRecorded makes the engine print a recorded report file; RunReport makes it print the given
  // text. Both then run GetCPU once.
  void RunRecorded(const std::string& report) {
    WriteProgram(state.EnginePath, DataPath("report-" + report + ".txt"));
    Run();
  }
  void RunReport(const std::string& text) {
    WriteProgramPrinting(state.EnginePath, text);
    Run();
  }
  // A shown panel means no message box, page 7 shown and selected, list1 cleared, and the pointer
  // set to the hourglass and back to default, in that order and nothing else.
  void ExpectShown() {
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(window.testPage7Shown);
    EXPECT_TRUE(window.selectP7);
    EXPECT_TRUE(window.list1.empty());
    EXPECT_EQ(window.pointers,
              (std::vector<MousePointer>{MousePointer::Hourglass, MousePointer::Default}));
  }
};

// Report lines before the first I-cache line are dropped; from there on, lines are grouped under
// Level 1, 2 and 3 headings and each feature group follows a blank line.
TEST_F(CpuPanelTest, ReportFromTheFirstInstructionCacheLineOn) {
  RunRecorded("intel-061A-bloomfield");
  ExpectShown();
  EXPECT_EQ(window.cpuInfo, std::string(kHeader) +
                                "\r\nLevel 1\r\n"
                                "I-cache: 32Kb, 4-way, 64 bytes per line\r\n"
                                "D-cache: 32Kb, 8-way, 64 bytes per line\r\n"
                                "D-TLB (4Kb pages): 64 entries, 4-way\r\n"
                                "D-TLB (4Mb pages): 32 entries, 4-way\r\n"
                                "\r\nLevel 2\r\n"
                                "S-cache: 256Kb, 8-way, 64 bytes per line\r\n"
                                "S-TLB (4Kb pages): 512 entries, 4-way\r\n"
                                "\r\nLevel 3\r\n"
                                "T-cache: 8192Kb, 16-way, 64 bytes per line\r\n"
                                "\r\nScalar: FPU CMOV CX8 CX16 AMD64 \r\n"
                                "\r\nVector: MMX MMX+ SSE SSE2 SSE3 SSSE3 SSE4.1 SSE4.2 \r\n"
                                "\r\nGeneral: MSR FXSR CLFSH SENTER VMX \r\n"
                                "\r\nAddressing: PSE PSE36 PAE PGE PAT MTRR \r\n"
                                "\r\nMonitoring: TSC TMSC TM TM2 MNTR \r\n"
                                "\r\nOther: VME DE MCE MCA APIC DS SS NX \r\n"
                                "HTT: 10 logical core(s) supported\r\n");
  EXPECT_TRUE(state.HasMMX);
  EXPECT_TRUE(state.HasSSE);
  // The instruction cache comes first: the data cache line does not change level 1.
  EXPECT_EQ(state.CacheL1, " 32Kb");
  // Cache sizes are kept with the leading space the report line has after its colon.
  EXPECT_EQ(state.CacheL2, " 256Kb");
  EXPECT_EQ(state.CacheL3, " 8192Kb");
}

// Every recorded report gives MMX; only the Cyrix one lacks SSE and names no cache sizes, and the
// Prescott one has no level 3.
TEST_F(CpuPanelTest, RecordedReportsGiveTheirCacheSizesAndFlags) {
  const struct {
    const char* report;
    const char* l1;
    const char* l2;
    const char* l3;
    bool sse;
  } cases[] = {
      {"amd-1A02-turin-vm", " 32Kb", " 1024Kb", " 32768Kb", true},
      {"intel-061A-bloomfield", " 32Kb", " 256Kb", " 8192Kb", true},
      {"intel-0F04-prescott2m", " 16Kb", " 2048Kb", "", true},
      {"intel-062A-sandybridge", " 32Kb", " 256Kb", " 6144Kb", true},
      {"intel-068F-sapphirerapids", " 32Kb", " 2048Kb", " 38400Kb", true},
      {"cyrix-0600-mii", "", "", "", false},
  };
  for (const auto& c : cases) {
    // State persists between rows, so the flags and sizes are reset first; otherwise a report that
    // sets nothing would show the row before it.
    state.HasMMX = state.HasSSE = false;
    state.CacheL1 = state.CacheL2 = state.CacheL3 = "";
    RunRecorded(c.report);
    EXPECT_TRUE(messages.shown.empty()) << c.report;
    EXPECT_EQ(state.CacheL1, c.l1) << c.report;
    EXPECT_EQ(state.CacheL2, c.l2) << c.report;
    EXPECT_EQ(state.CacheL3, c.l3) << c.report;
    EXPECT_TRUE(state.HasMMX) << c.report;
    EXPECT_EQ(state.HasSSE, c.sse) << c.report;
  }
}

// The Prescott report's I-cache line gives a trace cache in Kuops, not Kb, so level 1 comes from
// the D-cache line (16Kb), yet the listing still starts at that I-cache line.
TEST_F(CpuPanelTest, TraceCacheWithoutKilobytesLeavesLevelOneToTheDataCache) {
  RunRecorded("intel-0F04-prescott2m");
  ExpectShown();
  EXPECT_EQ(state.CacheL1, " 16Kb");
  EXPECT_EQ(state.CacheL2, " 2048Kb");
  EXPECT_EQ(state.CacheL3, "");
  // rfind at position 0 returning 0 means the listing after the header starts with these lines.
  const std::string listed = window.cpuInfo.substr(std::string(kHeader).size());
  EXPECT_EQ(
      listed.rfind(
          "\r\nLevel 1\r\nI-cache: 12Kuops, 8-way\r\nD-cache: 16Kb, 8-way, 64 bytes per line\r\n",
          0),
      0u)
      << listed;
}

// A processor whose descriptors name neither its instruction cache nor a trace cache.
TEST_F(CpuPanelTest, UndecodedInstructionCacheNeverStartsTheListing) {
  // Preset to show that a report with no T-cache line leaves level 3 as it was.
  state.CacheL3 = " 6144Kb";
  RunReport(
      "\n"
      "GenuineIntel family 6 model 2A stepping 7\n"
      "Intel [Pentium Pro class] processor\n"
      "I-cache: [unknown]\n"
      "D-cache: [unknown]\n"
      "I-TLB (4Kb pages): 128 entries, 4-way\n"
      "Scalar: FPU CMOV CX8 CX16 AMD64 \n"
      "Vector: MMX MMX+ SSE SSE2 SSE3 \n"
      "General: MSR FXSR CLFSH SENTER VMX \n"
      "Addressing: PSE PSE36 PAE PGE PAT MTRR \n"
      "Monitoring: TSC TMSC TM TM2 MNTR \n"
      "Other: VME DE MCE MCA APIC DS SS NX \n");
  // With the I-cache unknown, no report line is listed and the panel is the header and six bare
  // line breaks, while MMX and SSE still come from the Vector line.
  ExpectShown();
  EXPECT_EQ(window.cpuInfo, std::string(kHeader) + "\r\n\r\n\r\n\r\n\r\n\r\n");
  EXPECT_TRUE(state.HasMMX);
  EXPECT_TRUE(state.HasSSE);
  EXPECT_EQ(state.CacheL1, "");
  EXPECT_EQ(state.CacheL2, "");
  EXPECT_EQ(state.CacheL3, " 6144Kb") << "not reset";
}

// Today's Intel processors describe their caches in leaf 4 and their TLBs in leaf 0x18; the
// panel lists all three levels and the wide vector extensions.
TEST_F(CpuPanelTest, AProcessorDescribingItsCachesInLeaf4ListsEveryLevel) {
  // All three levels, I-TLB and D-TLB lines for both page sizes, and the AVX and AVX512 names are
  // listed as the report gives them.
  RunRecorded("intel-068F-sapphirerapids");
  ExpectShown();
  EXPECT_EQ(window.cpuInfo,
            std::string(kHeader) +
                "\r\nLevel 1\r\n"
                "I-cache: 32Kb, 8-way, 64 bytes per line\r\n"
                "D-cache: 48Kb, 12-way, 64 bytes per line\r\n"
                "I-TLB (4Kb pages): 256 entries, 8-way\r\n"
                "I-TLB (4Mb pages): 32 entries, 8-way\r\n"
                "D-TLB (4Kb pages): 64 entries, 4-way\r\n"
                "D-TLB (4Mb pages): 32 entries, 4-way\r\n"
                "\r\nLevel 2\r\n"
                "S-cache: 2048Kb, 16-way, 64 bytes per line\r\n"
                "S-TLB (4Kb pages): 1024 entries, 8-way\r\n"
                "\r\nLevel 3\r\n"
                "T-cache: 38400Kb, 15-way, 64 bytes per line\r\n"
                "\r\nScalar: FPU CMOV CX8 CX16 AMD64 \r\n"
                "\r\nVector: MMX MMX+ SSE SSE2 SSE3 SSSE3 SSE4.1 SSE4.2 AVX FMA AVX2 AVX512F "
                "AVX512DQ AVX512BW AVX512VL \r\n"
                "\r\nGeneral: MSR FXSR CLFSH SENTER VMX \r\n"
                "\r\nAddressing: PSE PSE36 PAE PGE PAT MTRR \r\n"
                "\r\nMonitoring: TSC TMSC TM TM2 MNTR \r\n"
                "\r\nOther: VME DE MCE MCA APIC DS SS NX DCA \r\n");
  EXPECT_EQ(state.CacheL1, " 32Kb");
  EXPECT_EQ(state.CacheL2, " 2048Kb");
  EXPECT_EQ(state.CacheL3, " 38400Kb");
}

// MMX is set while SSE stays off, and the Cyrix report lists no level at all: only the header and
// six line breaks.
TEST_F(CpuPanelTest, AReportWithoutSseLeavesItsFlagOff) {
  RunRecorded("cyrix-0600-mii");
  ExpectShown();
  EXPECT_TRUE(state.HasMMX);
  EXPECT_FALSE(state.HasSSE);
  EXPECT_EQ(window.cpuInfo, std::string(kHeader) + "\r\n\r\n\r\n\r\n\r\n\r\n");
}

// A made-up report: cache lines lose any prefix before their name ("xx I-cache", "10x S-cache")
// while TLB lines keep theirs ("12x D-TLB"). Blank lines and CRs are dropped, a D-cache line after
// level 2 stays under level 2, a KB spelling still sets level 3, a line holding two group names
// gets two breaks, and the I-cache line's 64Kb replaces the 32Kb the earlier D-cache line set.
TEST_F(CpuPanelTest, PrefixesCachesAndFeatureGroupsLineByLine) {
  RunReport(
      "\n"
      "GenuineIntel family 6 model 2A stepping 7\n"
      "2x D-cache: 32Kb, 8-way, 64 bytes per line\r\n"
      "D-cache: [unknown]\n"
      "xx I-cache: 64Kb, 4-way\n"
      "12x D-TLB (4Kb pages): 64 entries, 4-way\n"
      "   \n"
      "10x S-cache: 512Kb, 8-way\r\n"
      "D-cache: 48Kb, 12-way\n"
      "T-cache: 16384KB, 16-way\n"
      "Scalar: FPU Other: VME\n"
      "Vector: MMX \n"
      "4x");
  ExpectShown();
  EXPECT_EQ(window.cpuInfo, std::string(kHeader) +
                                "\r\nLevel 1\r\n"
                                "I-cache: 64Kb, 4-way\r\n"
                                "12x D-TLB (4Kb pages): 64 entries, 4-way\r\n"
                                "\r\nLevel 2\r\n"
                                "S-cache: 512Kb, 8-way\r\n"
                                "D-cache: 48Kb, 12-way\r\n"
                                "\r\nLevel 3\r\n"
                                "T-cache: 16384KB, 16-way\r\n"
                                "\r\n\r\nScalar: FPU Other: VME\r\n"
                                "\r\nVector: MMX \r\n"
                                "\r\n");
  EXPECT_TRUE(state.HasMMX);
  EXPECT_FALSE(state.HasSSE);
  EXPECT_EQ(state.CacheL1, " 64Kb");
  EXPECT_EQ(state.CacheL2, " 512Kb");
  EXPECT_EQ(state.CacheL3, " 16384KB");
}

// State carries over between the two runs: the first D-cache line fills empty level 1, the second,
// with level 1 set, changes nothing.
TEST_F(CpuPanelTest, TheDataCacheSetsLevelOneOnlyWhileItIsEmpty) {
  RunReport("2x D-cache: 32Kb, 8-way, 64 bytes per line\n");
  EXPECT_EQ(state.CacheL1, " 32Kb");
  RunReport("D-cache: 48Kb, 12-way\n");
  EXPECT_EQ(state.CacheL1, " 32Kb");
}

// Slots are named by position and empty ones skipped, so the third text prints as Slot3. A count
// of 14 stops at Slot12, and an empty count prints no slot line.
TEST_F(CpuPanelTest, HeaderListsTheFilledSlotsOfTheTwelve) {
  state.SlotCount = "3";
  state.SlotText = {"first", "", "third"};
  RunReport("");
  EXPECT_EQ(
      window.cpuInfo.rfind("PROCESSOR/MEMORY INFORMATION\r\nMemory   Total: 8,192   Free: 5,731\r\n"
                           "   Slot1 : first\r\n   Slot3 : third\r\n\r\nIntel",
                           0),
      0u)
      << window.cpuInfo;
  state.SlotCount = "14";
  state.SlotText.fill("x");
  RunReport("");
  EXPECT_NE(window.cpuInfo.find("   Slot12 : x\r\n\r\nIntel"), std::string::npos);
  state.SlotCount = "";
  RunReport("");
  EXPECT_EQ(window.cpuInfo.find("Slot"), std::string::npos);
}

// An engine that cannot start shows "File or command not found" once; cpuInfo is just the header,
// both flags stay off, level 1 keeps its old value, and the page is still shown with the pointer
// back to default.
TEST_F(CpuPanelTest, AnEngineThatCannotStartLeavesTheHeaderOnly) {
  state.EnginePath = sandbox / "missing/ram.exe";
  state.CacheL1 = " 32Kb";
  Run();
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"File or command not found"}));
  EXPECT_EQ(window.cpuInfo, kHeader);
  EXPECT_FALSE(state.HasMMX);
  EXPECT_FALSE(state.HasSSE);
  EXPECT_EQ(state.CacheL1, " 32Kb");
  EXPECT_TRUE(window.testPage7Shown);
  EXPECT_EQ(window.pointers.back(), MousePointer::Default);
}

// Only what every x86-64 processor has: MMX, SSE and a level-1 cache. Whether the panel lists
// report lines depends on the report naming the instruction cache, which recorded reports cover.
TEST_F(CpuPanelTest, TheRealEngineOnThisMachine) {
  // RAM_EXE is the real engine, so only what any x86-64 machine gives is checked.
  state.EnginePath = RAM_EXE;
  Run();
  ExpectShown();
  EXPECT_TRUE(state.HasMMX);
  EXPECT_TRUE(state.HasSSE);
  EXPECT_TRUE(std::regex_match(state.CacheL1, std::regex(" [1-9][0-9]*Kb"))) << state.CacheL1;
  EXPECT_EQ(window.cpuInfo.compare(0, std::string(kHeader).size(), kHeader), 0) << window.cpuInfo;
  // The Vector line is checked only when the listing started, that is, when this machine's report
  // named its instruction cache.
  if (window.cpuInfo.find("\r\nLevel 1\r\n") != std::string::npos) {
    EXPECT_NE(window.cpuInfo.find("\r\nVector: MMX MMX+ "), std::string::npos) << window.cpuInfo;
  }
}

}  // namespace
