// "RAM.exe -i" on the processor running the tests: a complete report in the report's format that
// lists what every x86-64 processor has. Exact values are checked against recorded dumps.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine_process.h"

namespace {

using engine_test::runProcess;
using engine_test::splitLines;

bool matches(const std::string& line, const char* pattern) {
  return std::regex_match(line, std::regex(pattern));
}

bool isCacheOrTlbLine(const std::string& line) {
  return matches(line,
                 R"(([1-9][0-9]*x )?[IDST]-cache: ([0-9]+Kb, [0-9]+-way(, [0-9]+ line\(s\) per )"
                 R"(tag)?, [0-9]+ bytes per line|[0-9]+Kuops, [0-9]+-way))") ||
         matches(line, R"([IDST]-cache: \[unknown\])") ||
         matches(line,
                 R"(([1-9][0-9]*x )?[IDS]-TLB \(4[KM]b pages\): [0-9]+ entries, [0-9]+-way)") ||
         matches(line, R"([IDS]-TLB \(4[KM]b pages\): \[unknown\])");
}

const char* const kFeatureLines[] = {
    "Scalar: ((FPU|CMOV|CX8|CX16|AMD64) )*",
    "Vector: "
    "((MMX|MMX\\+|3DNow!|3DNow!\\+|SSE|SSE2|SSE3|SSSE3|SSE4\\.1|SSE4\\.2|AVX|FMA|AVX2|AVX512F|"
    "AVX512DQ|AVX512BW|AVX512VL) )*",
    "General: ((MSR|FXSR|CLFSH|SENTER|SCALL|VMX|SVM) )*",
    "Addressing: ((PSE|PSE36|PAE|PGE|PAT|MTRR) )*",
    "Monitoring: ((TSC|TMSC|TM|TM2|MNTR) )*",
    "Other: ((VME|DE|MCE|MCA|APIC|DS|SS|NX|DCA) )*",
};

// Checks the report line by line; returns the problem, or "" when it is well-formed.
std::string formatProblem(const std::vector<std::string>& lines) {
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return k < lines.size() ? lines[k] : std::string("<end>"); };
  if (at(i++) != "") return "no empty first line";
  if (!matches(at(i++), ".{1,12} family [0-9A-F]+ model [0-9A-F]+ stepping [0-9A-F]")) {
    return "no vendor and signature line: " + at(i - 1);
  }
  if (matches(at(i), ".+ processor") && !isCacheOrTlbLine(at(i))) ++i;
  if (matches(at(i), "BIOS name string: \".*\"")) ++i;
  while (isCacheOrTlbLine(at(i))) ++i;
  for (const char* pattern : kFeatureLines) {
    if (!matches(at(i++), pattern)) return "not a feature line: " + at(i - 1);
  }
  if (i < lines.size() && matches(at(i), "HTT: [0-9A-F]+ logical core\\(s\\) supported")) ++i;
  if (i != lines.size()) return "unexpected line: " + at(i);
  return "";
}

TEST(MachineReport, IsCompleteAndWellFormed) {
  const auto result = runProcess(RAM_ENGINE_PATH, {"-i"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  const std::vector<std::string> lines = splitLines(result.out);
  EXPECT_EQ(formatProblem(lines), "") << result.out;
  // The two vendors every x86-64 machine of today comes from are named, with their brand string.
  ASSERT_GE(lines.size(), 4u);
  if (matches(lines[1], "(GenuineIntel|AuthenticAMD) .*")) {
    EXPECT_TRUE(matches(lines[2], "(Intel|AMD) .+ processor")) << lines[2];
    EXPECT_TRUE(matches(lines[3], "BIOS name string: \".*\"")) << lines[3];
  }
}

// The report lists every member the x86-64 architecture requires; which of the optional ones a
// processor has depends on the machine.
TEST(MachineReport, ListsWhatEveryX86_64ProcessorHas) {
  const std::string report = runProcess(RAM_ENGINE_PATH, {"-i"}).out;
  EXPECT_TRUE(std::regex_search(report, std::regex("\nScalar: FPU CMOV CX8 (CX16 )?AMD64 \n")))
      << report;
  EXPECT_TRUE(std::regex_search(report, std::regex("\nVector: MMX MMX\\+ (3DNow!\\+? )*SSE SSE2 ")))
      << report;
  EXPECT_TRUE(std::regex_search(report, std::regex("\n([1-9][0-9]*x )?D-cache: [1-9][0-9]*Kb, ")))
      << report;
  EXPECT_NE(report.find("\nGeneral: MSR FXSR "), std::string::npos) << report;
}

}  // namespace
