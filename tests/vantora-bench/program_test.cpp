// The built program as a user runs it: the help, an error, and one real measurement.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine_process.h"

namespace {

using engine_test::runProcess;
using engine_test::splitLines;

TEST(Program, HelpListsTheOptionsAndExitsWith0) {
  const auto result = runProcess(VANTORA_BENCH_PATH, {"--help"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out.rfind("Usage: vantora-bench [options]\n", 0), 0u);
  for (const char* option : {"--class", "--op", "--size", "--sweep", "--from", "--to", "--threads",
                             "--repeat", "--full-cycle", "--json", "--csv", "--version"}) {
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(result.err, "");
}

TEST(Program, VersionIsOneLine) {
  const auto result = runProcess(VANTORA_BENCH_PATH, {"--version"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(std::regex_match(result.out, std::regex("vantora-bench [0-9]+\\.[0-9]+[^\n]*\n")))
      << result.out;
  EXPECT_EQ(result.err, "");
}

TEST(Program, BadOptionExitsWith2OnStandardErrorOnly) {
  const auto result = runProcess(VANTORA_BENCH_PATH, {"--size", "1K", "--op", "triad"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err.rfind("vantora-bench: unknown operation 'triad'", 0), 0u) << result.err;
}

// Limits that leave too little for the threads or the buffers: each run stops before measuring
// with one line and exit code 2, never aborting and never writing half a sweep. Thread stacks
// are as large as the stack limit, so a 1 GB stack limit under a 500 MB address space leaves no
// room for a thread; 300 MB of address space leave none for a 512 MB working set.
TEST(Program, LimitsTooSmallStopBeforeMeasuringWithOneLine) {
  const struct {
    const char* limits;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"ulimit -s 1000000 && ulimit -v 500000",
       {"--size", "1K", "--op", "read", "--class", "int64"},
       "^vantora-bench: cannot start 1 thread: "},
      {"ulimit -v 300000",
       {"--csv", "--size", "512M", "--op", "read", "--class", "int64"},
       "^vantora-bench: the largest working set, 512 MB, cannot be had: "},
      {"ulimit -v 300000",
       {"--csv", "--from", "64M", "--to", "512M", "--op", "read", "--class", "int64"},
       "^vantora-bench: the largest working set, 512 MB, cannot be had: "},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.limits);
    std::vector<std::string> arguments = {
        "-c", std::string(row.limits) + " && exec \"$0\" \"$@\"", VANTORA_BENCH_PATH};
    arguments.insert(arguments.end(), row.args.begin(), row.args.end());
    const auto result = runProcess("/bin/sh", arguments);
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(std::regex_search(result.err, std::regex(row.message))) << result.err;
    EXPECT_EQ(splitLines(result.err).size(), 1u) << result.err;
  }
}

TEST(Program, MeasuresOnThisMachine) {
  const auto result = runProcess(VANTORA_BENCH_PATH, {"--csv", "--size", "1K", "--repeat", "1",
                                                      "--class", "int64", "--op", "read"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto lines = splitLines(result.out);
  ASSERT_EQ(lines.size(), 2u) << result.out;
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(int64,read,1024,1,4K,[0-9]+,[0-9]+,.*)")))
      << lines[1];
}

}  // namespace
