/*
 * Checks the command-line reader. ParseProgramOptions turns an argument list into one action, a
 * series request (the checked test boxes and a test size) and the arguments it leaves for Qt, plus
 * an error text when it refuses. The tests also check that ProgramUsage names every test in lines
 * a terminal can show, and which exit code each series outcome gives.
 */
#include "program_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Action = startup::ProgramOptions::Action;

// The checked boxes as their indices, "0" for Run ALL.
std::string Boxes(const startup::SeriesRequest& series) {
  // Indices run together with no separator, so two checked boxes such as 3 and 6 read as "36", and
  // no checked box reads as "".
  std::string checked;
  for (int index = 0; index < session::kTestBoxCount; ++index) {
    checked += series.boxes[index] ? std::to_string(index) : "";
  }
  return checked;
}

// Each row gives the arguments and the expected action, checked boxes, size and leftovers. Toolkit
// options such as -platform pass through untouched in order, a repeated --run adds to the boxes
// already named, a trailing comma is ignored, --help after --run still asks for the usage yet
// keeps the boxes read so far, and a stray word leaves the window to be shown.
TEST(ProgramOptions, ReadsTheSeriesAndLeavesTheRestToTheToolkit) {
  const struct {
    std::vector<std::string> arguments;
    Action action;
    std::string boxes;
    std::string size;
    std::vector<std::string> others;
  } cases[] = {
      {{}, Action::ShowWindow, "", "", {}},
      {{"-platform", "offscreen", "-style", "fusion"},
       Action::ShowWindow, "", "", {"-platform", "offscreen", "-style", "fusion"}},
      {{"--run", "all"}, Action::RunSeries, "0", "", {}},
      {{"--run=all", "--size=2"}, Action::RunSeries, "0", "2", {}},
      {{"--size", "16", "--run", "integer-cache,sse-mem"}, Action::RunSeries, "18", "16", {}},
      {{"--run", "float-mem,", "--run", "mmx-cache"}, Action::RunSeries, "36", "", {}},
      {{"--run", "sse-cache", "-platform", "offscreen"},
       Action::RunSeries, "4", "", {"-platform", "offscreen"}},
      {{"--run", "integer-mem", "--help"}, Action::ShowUsage, "5", "", {}},
      {{"-h"}, Action::ShowUsage, "", "", {}},
      {{"stray"}, Action::ShowWindow, "", "", {"stray"}},
  };
  // The parser's error text is added to the failure so an unexpected action shows why it was
  // chosen.
  for (const auto& c : cases) {
    const startup::ProgramOptions options = startup::ParseProgramOptions(c.arguments);
    const std::string shown = testing::PrintToString(c.arguments);
    EXPECT_EQ(options.action, c.action) << shown << ": " << options.error;
    EXPECT_EQ(Boxes(options.series), c.boxes) << shown;
    EXPECT_EQ(options.series.testSize, c.size) << shown;
    EXPECT_EQ(options.others, c.others) << shown;
  }
}

// Every row must be refused with exactly this text. The size is matched as text, so "8.0", "8 GB"
// and an empty "--size=" are refused like 6 or 1, and the bad value is quoted back, empty ones as
// an empty string.
TEST(ProgramOptions, RefusesWhatItCannotRunAndSaysWhy) {
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"--run"}, "--run needs a value"},
      {{"--run", ","}, "--run needs the tests to run"},
      {{"--run", "all,memory"}, "--run: no test is named \"memory\""},
      {{"--run", "Run ALL"}, "--run: no test is named \"Run ALL\""},
      {{"--run", "all", "--size", "6"}, "--size 6: the test size is 2, 4, 8 or 16 (GB)"},
      {{"--run", "all", "--size", "1"}, "--size 1: the test size is 2, 4, 8 or 16 (GB)"},
      {{"--run", "all", "--size", "8.0"}, "--size 8.0: the test size is 2, 4, 8 or 16 (GB)"},
      {{"--run", "all", "--size", "8 GB"}, "--size 8 GB: the test size is 2, 4, 8 or 16 (GB)"},
      {{"--run", "all", "--size="}, "--size : the test size is 2, 4, 8 or 16 (GB)"},
      {{"--size", "8"}, "--size goes with --run"},
      {{"--help=yes"}, "--help takes no value"},
  };
  for (const auto& c : cases) {
    const startup::ProgramOptions options = startup::ParseProgramOptions(c.arguments);
    EXPECT_EQ(options.action, Action::Refuse) << testing::PrintToString(c.arguments);
    EXPECT_EQ(options.error, c.error);
  }
}

// Each test box name must appear with a space before it, and every line must be at most 80
// characters and end in a line break.
TEST(ProgramOptions, TheUsageNamesEveryTestAndFitsATerminal) {
  const std::string usage = startup::ProgramUsage("vantora");
  for (const session::TestBox& box : session::TestBoxes()) {
    EXPECT_NE(usage.find(std::string(" ") + box.name), std::string::npos) << box.name;
  }
  // Walks the usage one line at a time; a last line without a break stops the test at the ASSERT
  // instead of reading past the end.
  for (std::size_t at = 0; at < usage.size();) {
    const std::size_t end = usage.find('\n', at);
    ASSERT_NE(end, std::string::npos) << "the usage ends in a line break";
    EXPECT_LE(end - at, 80u) << usage.substr(at, end - at);
    at = end + 1;
  }
}

// Only a completed series gives 0; incomplete and cancelled both give 1, and a refused command
// line gives 2, apart from either.
TEST(ProgramOptions, OnlyACompletedSeriesExitsWithZero) {
  EXPECT_EQ(startup::SeriesExitCode(session::SeriesOutcome::Completed), 0);
  EXPECT_EQ(startup::SeriesExitCode(session::SeriesOutcome::Incomplete), 1);
  EXPECT_EQ(startup::SeriesExitCode(session::SeriesOutcome::Cancelled), 1);
  EXPECT_EQ(startup::kRefusedExitCode, 2);
}

}  // namespace
