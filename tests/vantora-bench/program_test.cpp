// The built program as a user runs it: the help, an error, and one real measurement.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
                             "--repeat", "--full-cycle", "--json", "--csv", "--submit", "--version"}) {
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
  // A line per core type on hybrid processors, one elsewhere.
  const auto lines = splitLines(result.out);
  ASSERT_GE(lines.size(), 2u) << result.out;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], std::regex(R"(int64,read,1024,1,4K,[0-9]+,[0-9]+,.*)")))
        << lines[i];
  }
}

// A port on 127.0.0.1 bound but not listening, so every connection to it is refused for as
// long as this object lives.
class RefusingPort {
 public:
  RefusingPort() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "cannot bind a socket on 127.0.0.1";
    }
    port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { close(fd_); }
  std::string port() const { return std::to_string(port_); }

 private:
  int fd_;
  unsigned port_ = 0;
};

TEST(Program, FailedSubmissionIsOneLineAndTheRunStillSucceeds) {
  const RefusingPort nothing;
  const std::string url = "http://127.0.0.1:" + nothing.port();
  const auto result = runProcess(VANTORA_BENCH_PATH, {"--csv", "--size", "256K", "--repeat", "1",
                                                      "--class", "int64", "--op", "read",
                                                      "--submit", url + "/"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(splitLines(result.out).size(), 2u) << result.out;
  EXPECT_EQ(result.err, "vantora-bench: the run was not submitted to " + url +
                            "/api/v1/results: cannot connect to 127.0.0.1:" + nothing.port() +
                            ": Connection refused\n");
}

TEST(Program, BadSubmitAddressIsRefusedBeforeTheRun) {
  const auto result = runProcess(VANTORA_BENCH_PATH, {"--csv", "--size", "256K", "--class",
                                                      "int64", "--submit", "results.lan:8080"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "vantora-bench: --submit takes an http:// address such as http://127.0.0.1:8080, not "
            "'results.lan:8080' (see 'vantora-bench --help')\n");
}

}  // namespace
