/*
 * Checks reading of one process's status text into pid, name and resident bytes, and the refusal
 * of kernel threads and malformed text. FullProcessName completes a name the kernel cut by using
 * the command line. ReadTopProcesses walks a /proc tree, ranks processes by resident memory and
 * counts those it could not read.
 */
#include "process_status.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "proc_file.h"
#include "proc_fixture.h"

namespace {

using namespace memorymonitor;

// value() throws when the fixture status is missing, failing the test at once.
std::string Status(const std::string& pid) {
  return ReadProcFile(kData + "/proc/" + pid + "/status").value();
}

// VmRSS is given in kB and returned in bytes. The live status of this test process must carry its
// own pid.
TEST(ProcessStatus, ReadsNamePidAndResidentMemory) {
  const std::optional<ProcessMemory> process = ParseProcessStatus(Status("903"));
  ASSERT_TRUE(process);
  EXPECT_EQ(process->pid, 903);
  EXPECT_EQ(process->name, "Web Content");
  EXPECT_EQ(process->residentBytes, std::uint64_t{402112} * 1024);

  const std::optional<ProcessMemory> self =
      ParseProcessStatus(ReadProcFile("/proc/self/status").value());
  ASSERT_TRUE(self);
  EXPECT_EQ(self->pid, ::getpid());
  EXPECT_GT(self->residentBytes, 0u);
}

// Missing name, pid or unit, a non-numeric pid, a kernel thread's status and an empty text all
// give no process.
TEST(ProcessStatus, RefusesKernelThreadsAndMalformedStatus) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"kernel thread", Status("2")},
      {"malformed VmRSS", Status("77")},
      {"no unit", "Name:\ta\nPid:\t5\nVmRSS:\t100\n"},
      {"no name", "Pid:\t5\nVmRSS:\t100 kB\n"},
      {"no pid", "Name:\ta\nVmRSS:\t100 kB\n"},
      {"bad pid", "Name:\ta\nPid:\tfive\nVmRSS:\t100 kB\n"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ParseProcessStatus(c.text));
  }
}

// Every cut name here is 15 characters long. It is completed by the base name of the first
// command-line argument when that name begins with it, so "firefox-bin" does not replace "Isolated
// Web Co". "bash" is shorter and stays as it is. A command line without NULs, as in the last case,
// is taken up to its first space.
TEST(FullProcessName, TheCommandLineCompletesANameTheKernelCut) {
  struct Case {
    std::string kernelName;
    std::string cmdline;
    std::string expected;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"gnome-shell-cal", "/usr/libexec/gnome-shell-calendar-server\0"s,
       "gnome-shell-calendar-server"},
      {"chromium-driver", "chromium-driver-helper --port=1\0--verbose\0"s,
       "chromium-driver-helper"},
      {"Isolated Web Co", "/usr/lib/firefox/firefox-bin\0-contentproc\0"s, "Isolated Web Co"},
      {"bash", "/usr/bin/bash-static\0"s, "bash"},
      {"kworker/0:1-eve", ""s, "kworker/0:1-eve"},
      {"postgres-server", "postgres-server-17: writer process   "s, "postgres-server-17:"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FullProcessName(c.kernelName, c.cmdline), c.expected) << c.kernelName;
  }
}

// The order is checked exactly, including the tie between pids 1 and 1500 at 24000 kB. Of the
// fixture's eleven readable processes only the ten largest are listed.
TEST(TopProcesses, TheMostResidentFirstSkippingWhatCannotBeRead) {
  ProcFixture proc;
  const TopProcesses top = ReadTopProcesses(proc.root(), 10);
  std::vector<std::pair<long, std::uint64_t>> listed;
  for (const ProcessMemory& p : top.processes) listed.emplace_back(p.pid, p.residentBytes / 1024);
  const std::vector<std::pair<long, std::uint64_t>> expected = {
      {902, 1812004}, {1200, 700000}, {1400, 520000}, {903, 402112}, {1001, 380000},
      {1201, 250000}, {415, 145000},  {1600, 38000},  {1, 24000},    {1500, 24000}};
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(top.unreadable, 2) << "3000 without status, 3001 with a folder for one";
}

// Asking for more than exist gives all eleven, and 0 gives none. A missing root gives an empty
// list and counts nothing as unreadable.
TEST(TopProcesses, FewerProcessesThanAskedForAndAnUnreadableRoot) {
  ProcFixture proc;
  EXPECT_EQ(ReadTopProcesses(proc.root(), 50).processes.size(), 11u);
  EXPECT_TRUE(ReadTopProcesses(proc.root(), 0).processes.empty());
  const TopProcesses none = ReadTopProcesses(proc / "absent", 10);
  EXPECT_TRUE(none.processes.empty());
  EXPECT_EQ(none.unreadable, 0);
}

// On the live /proc only a non-empty list in falling order can be checked.
TEST(TopProcesses, ListsThisMachinesProcesses) {
  const TopProcesses top = ReadTopProcesses("/proc", 10);
  ASSERT_FALSE(top.processes.empty());
  for (std::size_t i = 1; i < top.processes.size(); ++i) {
    EXPECT_GE(top.processes[i - 1].residentBytes, top.processes[i].residentBytes);
  }
}

}  // namespace
