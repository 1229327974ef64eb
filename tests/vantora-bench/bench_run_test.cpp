// The program run in-process on a synthetic Zen 5 class processor that offers int64 and SSE (so
// every kernel it picks runs on any x86-64 machine) with a clock the test chooses: the JSON, CSV
// and table shapes, the peak guard, the progress line and the errors.
#include "bench_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "captured_output.h"
#include "cores.h"
#include "cpuid_builders.h"
#include "json_value.h"
#include "mapped_buffer.h"

namespace vbench {
namespace {

using engine_test::CapturedOutput;
using engine_test::FakeCpuid;
using vbench_test::JsonValue;
using vbench_test::parseJson;

// The only feature bit given to the fake leaf 1, bit 25 (SSE), so sse is the only class found
// beside int64.
constexpr std::uint32_t kSse = 1u << 25;

// A cache of 64-byte lines for leaf 0x8000001D: type 1 data, 3 unified.
engine::CpuidRegisters cache(unsigned type, unsigned level, unsigned ways, unsigned sets) {
  // Counts are stored one less than they are, with 63 for the 64-byte line. cache(1, 1, 12, 64)
  // gives EAX 0x21, EBX 11 << 22 | 63 and ECX 63. 12 ways × 64 sets × 64 bytes make the 48 KB
  // level-1 data cache the JSON test reads back.
  return {type | (level << 5), (ways - 1) << 22 | 63, sets - 1, 0};
}

// 48 KB L1 data, 1 MB L2, 32 MB L3; no XSAVE, so neither AVX2 nor AVX-512.
FakeCpuid zen5WithSseOnly() {
  // Family 0x1A, model 2, stepping 1, the values the machine description test expects and that
  // name the core "AMD Zen 5".
  FakeCpuid cpu = engine_test::amd(0x1A, 2, 1);
  cpu.leaf1(0, 0, kSse)
      .brand("Test \"Zen 5\" Processor")
      .set(0x8000001Du, cache(1, 1, 12, 64), 0)
      .set(0x8000001Du, cache(3, 2, 16, 1024), 1)
      .set(0x8000001Du, cache(3, 3, 16, 32768), 2);
  return cpu;
}

struct Result {
  int exitCode;
  std::string out;
  std::string err;
};

class BenchRunTest : public ::testing::Test {
 protected:
  // Output and errors go to captured files, so each test reads what the run printed. The CPU list
  // and free memory are this machine's, so tests branch on how many cores there are.
  BenchRunTest() : cpu_(zen5WithSseOnly()) {
    env_.out = out_.file();
    env_.err = err_.file();
    env_.progress = false;
    env_.cpuid = &cpu_;
    // An XCR0 of zero enables no extended register state, keeping AVX classes off along with the
    // missing XSAVE bit.
    env_.xcr0 = 0;
    env_.cpus = coreCpus();
    env_.availableMemory = availableMemory();
    // Tiny minimum and chase times keep every point quick.
    env_.minSeconds = 0.001;
    env_.maxChaseSeconds = 0.01;
    // No system files, so no core types and the same points whatever this machine is.
    env_.systemRoot = MACHINE_FIXTURES "/none";
    // Starts at 3 GHz, and tests that check peak shares set their own clock.
    setClock(3e9);
  }

  void setClock(double hz) {
    // runBench reads the clock through this function, so the fake frequency drives every cycle and
    // peak figure.
    env_.clockHz = [hz] { return hz; };
  }

  Result run(const std::vector<std::string>& args) {
    const int exitCode = runBench(args, env_);
    // The captured text holds everything written since the fixture was built. A second run in one
    // test sees the first run's output too, which is why later tests cut with substr.
    return {exitCode, out_.text(), err_.text()};
  }

  FakeCpuid cpu_;
  CapturedOutput out_, err_;
  BenchEnvironment env_;
};

TEST_F(BenchRunTest, JsonHoldsTheMachineAndEveryPointInTableOrder) {
  // 10 GHz: no real figure comes near the peak, and even a slow copy on a busy machine keeps a
  // share of it that shows in the one decimal written.
  setClock(1e10);
  // The ops are given as latency, copy, read, yet the points come out read then copy per class,
  // then latency, so the order is the program's own.
  const Result result = run({"--json", "--size", "1K", "--repeat", "2", "--op", "latency", "--op",
                             "copy", "--op", "read"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const JsonValue json = parseJson(result.out);
  const JsonValue& machine = json["machine"];
  EXPECT_EQ(machine["processor"].text, "Test \"Zen 5\" Processor");
  EXPECT_EQ(machine["clock_hz"].number, 1e10);
  EXPECT_EQ(machine["caches"]["l1d_bytes"].number, 48 * 1024);
  EXPECT_EQ(machine["caches"]["l2_bytes"].number, 1024 * 1024);
  EXPECT_EQ(machine["caches"]["l3_bytes"].number, 32 * 1024 * 1024);
  EXPECT_EQ(machine["core"].text, "AMD Zen 5");
  ASSERT_EQ(machine["classes"].items.size(), 2u);
  EXPECT_EQ(machine["classes"].items[1].text, "sse");
  EXPECT_EQ(json["repeat"].number, 2);
  EXPECT_TRUE(json["errors"].items.empty());
  // Two classes × two bandwidth ops, plus latency on two page sizes, make 6 points.
  EXPECT_EQ(json["summary"]["points"].number, 6);
  EXPECT_TRUE(json["summary"]["levels"].items.empty()) << "one size is not the quick run";

  // Latency is run on int64 alone, once per page size.
  const char* const expected[][2] = {{"int64", "read"}, {"int64", "copy"},    {"sse", "read"},
                                     {"sse", "copy"},   {"int64", "latency"}, {"int64", "latency"}};
  const std::vector<JsonValue>& points = json["points"].items;
  ASSERT_EQ(points.size(), std::size(expected));
  for (std::size_t i = 0; i < points.size(); ++i) {
    const JsonValue& point = points[i];
    SCOPED_TRACE(expected[i][0] + std::string(" ") + expected[i][1]);
    EXPECT_EQ(point["class"].text, expected[i][0]);
    EXPECT_EQ(point["op"].text, expected[i][1]);
    EXPECT_EQ(point["bytes"].number, 1024);
    EXPECT_EQ(point["threads"].number, 1);
    EXPECT_GE(point["cv"].number, 0);
    // cv_high is true exactly when the coefficient of variation is above 0.05.
    EXPECT_EQ(point["cv_high"].boolean, point["cv"].number > 0.05);
    EXPECT_GE(point["runs"].number, 2);
    if (point["op"].text == "latency") {
      EXPECT_EQ(point["best_bps"].kind, JsonValue::Kind::Null);
      EXPECT_EQ(point["median_bps"].kind, JsonValue::Kind::Null);
      EXPECT_GT(point["ns_per_load"].number, 0);
      // The best per-load time is the smallest, so the median is never below it.
      EXPECT_GE(point["median_ns_per_load"].number, point["ns_per_load"].number);
      // Cycles at the 10 GHz clock: ten per nanosecond.
      EXPECT_NEAR(point["cycles_per_load"].number, point["ns_per_load"].number * 10, 0.1);
      EXPECT_FALSE(point.has("peak_percent"));
    } else {
      EXPECT_GT(point["median_bps"].number, 0);
      EXPECT_GE(point["best_bps"].number, point["median_bps"].number);
      // A level-1 point: its share of a peak taken at 10 GHz is small but present.
      EXPECT_GT(point["peak_percent"].number, 0);
      EXPECT_LT(point["peak_percent"].number, 100);
      EXPECT_FALSE(point.has("ns_per_load"));
    }
  }
  // Both the first bandwidth point and the first latency point are on 4 KB pages.
  EXPECT_EQ(points[4]["pages"].text, "4K");
  EXPECT_EQ(points[0]["pages"].text, "4K");
}

// With the clock faked to 1 MHz every bandwidth figure is far above the core's peak: each is an
// error, none a result, and the exit code says so.
TEST_F(BenchRunTest, FigureAboveThePeakIsAnErrorNotAResult) {
  // At 1 MHz the sse read peak is 32 bytes × 1e6 = 32 MB/s, far below any real figure. The message
  // shows the clock as 0.00 GHz at two decimals.
  setClock(1e6);
  const Result json = run({"--json", "--size", "1K", "--repeat", "1", "--class", "sse", "--op",
                           "read", "--op", "write", "--op", "latency"});
  EXPECT_EQ(json.exitCode, 1);
  EXPECT_NE(json.err.find("2 figures above the core's peak"), std::string::npos) << json.err;
  const JsonValue document = parseJson(json.out);
  const std::vector<JsonValue>& errors = document["errors"].items;
  // Only read and write have a peak, so two errors. The two latency points, one per page size,
  // remain as results.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0]["op"].text, "read");
  EXPECT_EQ(errors[1]["op"].text, "write");
  EXPECT_TRUE(std::regex_search(errors[0]["message"].text,
                                std::regex(R"(^[0-9.]+ GB/s is above the peak of 1 core, )"
                                           R"([0-9.]+ GB/s at 0\.00 GHz$)")))
      << errors[0]["message"].text;
  ASSERT_EQ(document["points"].items.size(), 2u);
  for (const JsonValue& point : document["points"].items) EXPECT_EQ(point["op"].text, "latency");
}

TEST_F(BenchRunTest, TableShowsAnErrorRowInPlaceOfTheFigure) {
  setClock(1e6);
  // At 1 MHz int64 reads peak at 32 MB/s, so the one point turns into an error row.
  const Result result = run({"--size", "2K", "--repeat", "1", "--class", "int64", "--op", "read"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(std::regex_search(
      result.out, std::regex(R"(\nint64 +read +2 KB +1  4K +ERROR: [0-9.]+ GB/s is above)")))
      << result.out;
  // A printed figure would be followed by the GB/s unit and spaces, which the error row lacks.
  EXPECT_EQ(result.out.find("GB/s   "), std::string::npos) << "a figure was printed";
}

TEST_F(BenchRunTest, TableHasTheMachineLinesAndAlignedRows) {
  // At 1 THz the peaks are 32 TB/s and more, so no figure is refused.
  setClock(1e12);
  const Result result = run({"--from", "1K", "--to", "2K", "--repeat", "1", "--class", "sse",
                             "--op", "read,ntwrite,latency"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::istringstream lines(result.out);
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(lines, line) && !(rows.size() > 7 && line.empty())) rows.push_back(line);
  ASSERT_GE(rows.size(), 8u);
  EXPECT_EQ(rows[0], "Processor:   Test \"Zen 5\" Processor");
  EXPECT_EQ(rows[1].rfind("Core clock:  1000.00 GHz at start", 0), 0u) << rows[1];
  EXPECT_EQ(rows[2], "Caches:      L1d 48 KB, L2 1 MB, L3 32 MB");
  EXPECT_EQ(rows[3].rfind("Peak:        AMD Zen 5, bytes per core and cycle (read/write): "
                          "int64 32/16, sse 32/32",
                          0),
            0u)
      << rows[3];
  const std::size_t header = 7;
  ASSERT_EQ(rows[header].rfind("class", 0), 0u);
  // Three sizes of read and of ntwrite, then latency on both page sizes at each.
  ASSERT_EQ(rows.size(), header + 1 + 3 * 2 + 3 * 2);
  const std::size_t unit = rows[header].find("unit");
  for (std::size_t i = header + 1; i < rows.size(); ++i) {
    const bool latency = rows[i].find("latency") != std::string::npos;
    // Each row's unit starts in the header's "unit" column, which is what makes the rows aligned.
    EXPECT_EQ(rows[i].find(latency ? "ns" : "GB/s"), unit) << rows[i];
  }
  EXPECT_TRUE(std::regex_search(rows[header + 1],
                                std::regex(R"(^sse +read +1 KB +1  4K +[0-9.]+ +[0-9.]+  GB/s)")));
  EXPECT_TRUE(std::regex_search(rows[header + 2], std::regex(R"(^sse +read +1.5 KB )")));
  EXPECT_TRUE(std::regex_search(rows[header + 1], std::regex(R"([0-9.]+%$)"))) << "peak share";
  // The fourth data row is the first ntwrite, at 1 KB, after the three reads.
  EXPECT_TRUE(std::regex_search(rows[header + 4], std::regex(R"(^sse +ntwrite .*%$)")))
      << "cv only: ntwrite bypasses the level-1 cache";
  // The last row is latency at 2 KB on int64, even though the run asked for sse. It ends in a
  // figure with two decimals.
  EXPECT_TRUE(std::regex_search(rows.back(),
                                std::regex(R"(^int64 +latency +2 KB .* ns .* [0-9]+\.[0-9]{2}$)")))
      << rows.back();
}

TEST_F(BenchRunTest, CsvHasOneFieldPerColumnOnEveryLine) {
  setClock(1e12);
  const Result result = run({"--csv", "--size", "4K", "--repeat", "1", "--class", "int64", "--op",
                             "write", "--op", "latency"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::istringstream lines(result.out);
  std::string line;
  std::vector<std::vector<std::string>> rows;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, ',')) fields.push_back(cell);
    if (!line.empty() && line.back() == ',') fields.push_back("");
    rows.push_back(fields);
  }
  // Header, the write point, and latency on both page sizes.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"class", "op", "bytes", "threads", "pages",
                                               "best_bps", "median_bps", "cv", "ns_per_load",
                                               "median_ns_per_load", "cycles_per_load",
                                               "peak_percent", "clock_hz", "error", "cv_high",
                                               "runs", "core_type", "overlap", "retried_runs",
                                               "distinct_cpus"}));
  for (const auto& row : rows) EXPECT_EQ(row.size(), rows[0].size());
  EXPECT_EQ(rows[1][0], "int64");
  EXPECT_EQ(rows[1][1], "write");
  EXPECT_EQ(rows[1][2], "4096");
  EXPECT_GT(std::stod(rows[1][5]), 0);
  // ns_per_load is empty for a bandwidth point, and latency leaves the bandwidth columns empty
  // instead.
  EXPECT_EQ(rows[1][8], "");
  EXPECT_EQ(rows[2][1], "latency");
  EXPECT_EQ(rows[2][5], "");
  EXPECT_GT(std::stod(rows[2][8]), 0);
  // The clock is written as whole digits, 1e12 as "1000000000000".
  EXPECT_EQ(rows[2][12], "1000000000000");
}

// The JSON's description of the run and the machine, on a fixture of a hybrid machine's files.
TEST_F(BenchRunTest, JsonCarriesTheProgramTheTimeAndTheMachineDescription) {
  // The microcode, host, kernel, core counts and settings come from the fixture's files. The
  // processor name and family still come from the fake CPUID.
  env_.systemRoot = MACHINE_FIXTURES "/hybrid";
  setClock(1e12);
  const Result result = run({"--json", "--size", "1K", "--repeat", "1", "--op", "read"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const JsonValue json = parseJson(result.out);
  EXPECT_EQ(json["schema_version"].number, 2);
  EXPECT_TRUE(std::regex_match(json["program_version"].text, std::regex(R"([0-9]+\.[0-9]+.*)")));
  EXPECT_TRUE(std::regex_match(json["time_utc"].text,
                               std::regex(R"(20[0-9]{2}-[01][0-9]-[0-3][0-9]T[0-9:]{8}Z)")))
      << json["time_utc"].text;
  const JsonValue& machine = json["machine"];
  EXPECT_EQ(machine["processor"].text, "Test \"Zen 5\" Processor");
  EXPECT_EQ(machine["vendor"].text, "AuthenticAMD");
  EXPECT_EQ(machine["family"].number, 0x1A);
  EXPECT_EQ(machine["model"].number, 2);
  EXPECT_EQ(machine["stepping"].number, 1);
  EXPECT_EQ(machine["microcode"].text, "0x12b");
  EXPECT_EQ(machine["logical_cpus"].number, 6);
  EXPECT_EQ(machine["physical_cores"].number, 4);
  EXPECT_EQ(machine["host"].text, "bench-host");
  EXPECT_EQ(machine["kernel"].text, "Linux 6.12.9-test");
  EXPECT_EQ(machine["memory_modules"].kind, JsonValue::Kind::Null);
  // Fields the processor lacks are left out, not written as zero.
  EXPECT_FALSE(machine["caches"].has("l1i_bytes")) << "the synthetic processor has none";
  EXPECT_EQ(machine["core_types"].items.size(), 2u);
  EXPECT_EQ(machine["pages"]["transparent_huge_pages"].text, "never");
  EXPECT_EQ(machine["governor"].text, "powersave");
}

// Without sizes the quick run measures the middle of each cache level and memory at the sweep's
// end, then sums them up per level; the read is measured once more on all cores.
TEST_F(BenchRunTest, QuickRunSumsUpEveryLevel) {
  setClock(1e12);
  // No size is given, so this is the quick run.
  const Result result = run({"--json", "--repeat", "1", "--op", "read"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const JsonValue json = parseJson(result.out);
  const JsonValue& summary = json["summary"];
  EXPECT_EQ(summary["class"].text, "sse");
  const char* const names[] = {"L1", "L2", "L3", "memory"};
  // Half of each cache, 48 KB / 2, 1 MB / 2 and 32 MB / 2, and for memory 256 MB, the sweep's end
  // the --from error names.
  const double bytes[] = {24 * 1024, 512 * 1024, 16 * 1024 * 1024, 256 * 1024 * 1024};
  const std::vector<JsonValue>& levels = summary["levels"].items;
  ASSERT_EQ(levels.size(), 4u);
  // The all-core read exists only with more than one processor, giving 8 points rather than 4 and
  // a number rather than null.
  const bool severalCores = env_.cpus.size() > 1;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(levels[i]["level"].text, names[i]);
    EXPECT_EQ(levels[i]["bytes"].number, bytes[i]);
    EXPECT_GT(levels[i]["read_bps"].number, 0);
    EXPECT_EQ(levels[i]["write_bps"].kind, JsonValue::Kind::Null);
    EXPECT_EQ(levels[i]["all_core_read_bps"].kind,
              severalCores ? JsonValue::Kind::Number : JsonValue::Kind::Null);
  }
  const std::vector<JsonValue>& points = json["points"].items;
  ASSERT_EQ(points.size(), severalCores ? 8u : 4u);
  EXPECT_EQ(points[0]["class"].text, "sse");
  EXPECT_EQ(points[0]["threads"].number, 1);
  if (severalCores) {
    // Each level's single-thread point is followed by its all-core point.
    EXPECT_EQ(points[1]["threads"].number, double(env_.cpus.size()));
  }
  EXPECT_EQ(summary["points"].number, double(points.size()));
  double unsteady = 0;
  // A true cv_high adds 1, a false one adds 0.
  for (const JsonValue& point : points) unsteady += point["cv_high"].boolean;
  EXPECT_EQ(summary["cv_high_points"].number, unsteady);
}

// On a hybrid processor whose kernel names no core types, CPUID's types are used. One thread
// runs on the first core of each type, all cores together and then each type's, and every
// point carries its threads' type. (With one core to run on, there is one type.)
TEST_F(BenchRunTest, PointsRunOnEveryCoreTypeAndCarryIt) {
  setClock(1e12);
  env_.cpuidCoreTypes.clear();
  for (std::size_t i = 0; i < env_.cpus.size(); ++i) {
    // Processor 0 is "core" and every other one "atom", which makes a hybrid machine out of any
    // machine with two or more processors.
    env_.cpuidCoreTypes.push_back({env_.cpus[i], i == 0 ? "core" : "atom"});
  }
  // An entry for a processor outside env_.cpus must be ignored, so core_types still lists two
  // types.
  env_.cpuidCoreTypes.push_back({env_.cpus.back() + 1, "atom"});  // a processor not ours
  const bool hybrid = env_.cpus.size() > 1;
  const std::size_t cores = env_.cpus.size();
  using Typed = std::vector<std::pair<std::string, double>>;
  const auto typesOf = [](const JsonValue& document) {
    Typed types;
    for (const JsonValue& point : document["points"].items) {
      types.push_back({point["core_type"].text, point["threads"].number});
    }
    return types;
  };

  const Result one = run({"--json", "--size", "1K", "--repeat", "1", "--op", "read", "--class",
                          "int64"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  const JsonValue document = parseJson(one.out);
  ASSERT_EQ(document["machine"]["core_types"].items.size(), 2u);
  EXPECT_EQ(document["machine"]["core_types"].items[0]["type"].text, "core");
  // One thread on the first processor of each type, in type order.
  const Typed oneEach = hybrid ? Typed{{"core", 1}, {"atom", 1}} : Typed{{"core", 1}};
  EXPECT_EQ(typesOf(document), oneEach);
  EXPECT_EQ(document["cpus"].items.size(), hybrid ? 2u : 1u);

  const Result all = run({"--json", "--size", "1K", "--repeat", "1", "--op", "read", "--class",
                          "int64", "--threads", "all"});
  ASSERT_EQ(all.exitCode, 0) << all.err;
  const std::string allOut = all.out.substr(one.out.size());  // the output gathers every run's
  // On four processors: "mixed" with 4 threads, then "core" with 1, then "atom" with 3.
  const Typed together =
      hybrid ? Typed{{"mixed", double(cores)}, {"core", 1}, {"atom", double(cores - 1)}}
             : Typed{{"core", 1}};
  EXPECT_EQ(typesOf(parseJson(allOut)), together);

  const Result table = run({"--size", "1K", "--repeat", "1", "--op", "read", "--class", "int64"});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  // The threads column shows the count and the core type.
  EXPECT_TRUE(std::regex_search(table.out, std::regex(R"(\nint64 +read +1 KB +1 core  4K )")))
      << table.out;
  if (hybrid) {
    EXPECT_TRUE(std::regex_search(table.out, std::regex(R"(\nint64 +read +1 KB +1 atom  4K )")));
    // The Threads line names the processor used for each type, the first of each.
    EXPECT_NE(table.out.find("\nThreads:     core: 1 (processor " + std::to_string(env_.cpus[0]) +
                             "); atom: 1 (processor " + std::to_string(env_.cpus[1]) + ")\n"),
              std::string::npos)
        << table.out;
  }

  env_.cpuidCoreTypes.clear();
  const Result plain = run({"--csv", "--size", "1K", "--repeat", "1", "--op", "read", "--class",
                            "int64"});
  EXPECT_EQ(plain.out.substr(plain.out.size() - 2), ",\n") << "no type: the last field is empty";
  // The captured output holds every earlier run. table.out is all of it up to this run, so the
  // rest is this CSV: a header and one point.
  const std::string plainOut = plain.out.substr(table.out.size());
  EXPECT_EQ(std::count(plainOut.begin(), plainOut.end(), '\n'), 2) << "one point";
}

// Every thread's window is timed: a point of several threads says how much they overlapped and
// on how many processors they were seen; one thread has none of that.
TEST_F(BenchRunTest, AllThreadsRunOnePerCoreAndSayHowMuchTheyRanAtOnce) {
  setClock(1e12);
  // One thread per processor, on int64 at 1 KB with two runs.
  const Result result = run({"--json", "--threads", "all", "--size", "1K", "--repeat", "2",
                             "--class", "int64", "--op", "read"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const JsonValue json = parseJson(result.out);
  EXPECT_EQ(json["cpus"].items.size(), env_.cpus.size());
  const JsonValue& point = json["points"].items.at(0);
  EXPECT_EQ(point["threads"].number, double(env_.cpus.size()));
  if (env_.cpus.size() > 1) {
    EXPECT_GE(point["overlap"].number, 0);
    EXPECT_LE(point["overlap"].number, 1);
    EXPECT_GE(point["retried_runs"].number, 0);
    // Threads are pinned, so each is seen on its own processor.
    EXPECT_EQ(point["distinct_cpus"].number, double(env_.cpus.size())) << "pinned threads";
    // apart_points counts points whose threads overlapped less than 0.9 of the time.
    EXPECT_EQ(json["summary"]["apart_points"].number, point["overlap"].number < 0.9 ? 1 : 0);
  } else {
    // A single thread has no overlap field at all.
    EXPECT_FALSE(point.has("overlap"));
  }
}

// An affinity mask that leaves fewer cores than the machine has: "all" is said not to be all, in
// one line, and the run goes on with the cores it may use.
TEST_F(BenchRunTest, FewerCoresThanTheMachineHasAreNotCalledAllCores) {
  setClock(1e12);
  env_.systemRoot = MACHINE_FIXTURES "/hybrid";  // four cores
  // Keeping one processor mimics an affinity mask that hides three of the fixture's four cores.
  env_.cpus.resize(1);
  const Result result = run({"--csv", "--threads", "all", "--size", "1K", "--repeat", "1",
                             "--class", "int64", "--op", "read"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err,
            "vantora-bench: the affinity mask leaves 1 of the machine's 4 cores; the figures on "
            "one thread per core are not all-core figures\n");
  const Result one = run({"--csv", "--size", "1K", "--repeat", "1", "--class", "int64", "--op",
                          "read"});
  // Errors accumulate, so equal text means the second run added nothing.
  EXPECT_EQ(one.err, result.err) << "one thread asked for: nothing more said";
}

// The round trip between every pair of the cores, as a symmetric matrix with an empty diagonal.
TEST_F(BenchRunTest, CoreToCoreMatrixOfEveryPair) {
  setClock(1e12);
  const Result json = run({"--core-to-core", "--json", "--repeat", "2"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const JsonValue document = parseJson(json.out);
  EXPECT_TRUE(document["points"].items.empty());
  const JsonValue& matrix = document["core_to_core"];
  ASSERT_EQ(matrix["cpus"].items.size(), env_.cpus.size());
  const std::vector<JsonValue>& rows = matrix["round_trip_ns"].items;
  ASSERT_EQ(rows.size(), env_.cpus.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].items.size(), env_.cpus.size());
    for (std::size_t j = 0; j < rows.size(); ++j) {
      if (i == j) {
        EXPECT_EQ(rows[i].items[j].kind, JsonValue::Kind::Null);
      } else {
        EXPECT_GT(rows[i].items[j].number, 0);
        // Each pair's figure is written in both cells, so the matrix is exactly symmetric.
        EXPECT_EQ(rows[i].items[j].number, rows[j].items[i].number);
      }
    }
  }
  const Result table = run({"--core-to-core", "--repeat", "1"});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  EXPECT_EQ(table.out.find("class   op"), std::string::npos) << "no points table";
  // After the title line, a header row of processor numbers begins with "cpu". The first row
  // starts with its own number and "-" on the diagonal.
  EXPECT_TRUE(std::regex_search(
      table.out, std::regex("\nCore-to-core round trip of a cache line, ns, best of 1 runs:\ncpu +" +
                            std::to_string(env_.cpus.front()) + "[ 0-9]*\n" +
                            std::to_string(env_.cpus.front()) + " +-")))
      << table.out;
}

// The chase on the first core while the others stream: two curves from idle to no pause at
// all; with one core there is nothing to load it with, which one line says.
TEST_F(BenchRunTest, LoadedLatencyCurvesFromIdleToNoPause) {
  setClock(1e12);
  // With a single processor there is nothing to load the chase with, and the run is a usage error.
  if (env_.cpus.size() < 2) {
    const Result refused = run({"--loaded-latency", "--size", "64K"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, "vantora-bench: --loaded-latency needs two cores or more\n");
    return;
  }
  const Result json = run({"--loaded-latency", "--size", "64K", "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const JsonValue loaded = parseJson(json.out)["loaded_latency"];
  // The chase runs on the first processor, and every other processor streams.
  EXPECT_EQ(loaded["latency_cpu"].number, env_.cpus.front());
  EXPECT_EQ(loaded["load_cpus"].items.size(), env_.cpus.size() - 1);
  EXPECT_EQ(loaded["class"].text, "sse");
  EXPECT_EQ(loaded["bytes"].number, 64 * 1024);
  const std::vector<JsonValue>& curves = loaded["curves"].items;
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(curves[0]["mix"].text, "read");
  EXPECT_EQ(curves[1]["mix"].text, "read_write_2_1");
  for (const JsonValue& curve : curves) {
    const std::vector<JsonValue>& steps = curve["steps"].items;
    ASSERT_GE(steps.size(), 3u);
    // The first step is idle, with no delay and zero bandwidth. The last runs the load with no
    // pause.
    EXPECT_EQ(steps.front()["delay"].kind, JsonValue::Kind::Null) << "idle first";
    EXPECT_EQ(steps.front()["bandwidth_bps"].number, 0);
    EXPECT_EQ(steps.back()["delay"].number, 0) << "no pause last";
    EXPECT_GT(steps.back()["bandwidth_bps"].number, 0);
    for (const JsonValue& step : steps) EXPECT_GT(step["latency_ns"].number, 0);
  }
  const Result table = run({"--loaded-latency", "--size", "64K"});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  // The idle row of the table prints 0.00 for bandwidth.
  EXPECT_TRUE(std::regex_search(table.out, std::regex(R"(\nread +idle +0\.00 +[0-9.]+\n)")))
      << table.out;
  EXPECT_TRUE(std::regex_search(table.out, std::regex(R"(\nread_write_2_1 +0 +[0-9.]+ +[0-9.]+)")))
      << table.out;
}

TEST_F(BenchRunTest, ProgressLineOnlyOnATerminalAndOnlyForASweep) {
  setClock(1e12);
  env_.progress = true;
  // 1 KB and 1.5 KB make a two-point sweep.
  const Result sweep = run({"--from", "1K", "--to", "1.5K", "--repeat", "1", "--class", "int64",
                            "--op", "read", "--csv"});
  ASSERT_EQ(sweep.exitCode, 0);
  // Each point's line follows a carriage return and a clear-to-end-of-line, and a final clear
  // leaves nothing on screen.
  EXPECT_EQ(sweep.err,
            "\r\033[K[1/2] int64 read 1 KB\r\033[K\r\033[K[2/2] int64 read 1.5 KB"
            "\r\033[K");
}

TEST_F(BenchRunTest, NoProgressLineForOnePointOrWithoutATerminal) {
  setClock(1e12);
  env_.progress = true;
  // One point prints no progress even on a terminal.
  EXPECT_EQ(run({"--size", "1K", "--repeat", "1", "--class", "int64", "--op", "read"}).err, "");
  env_.progress = false;
  EXPECT_EQ(
      run({"--from", "1K", "--to", "2K", "--repeat", "1", "--class", "int64", "--op", "read"}).err,
      "");
}

TEST_F(BenchRunTest, BadUseExitsWithCode2AndOneMessage) {
  const struct {
    std::vector<std::string> args;
    std::uint64_t memory;
    const char* message;
  } cases[] = {
      {{"--size", "1K", "--bogus"},
       0,
       "vantora-bench: unknown option '--bogus' (see 'vantora-bench --help')\n"},
      {{"--class", "avx2"}, 0, "vantora-bench: this processor and system do not offer avx2\n"},
      {{"--class", "sse,avx512"},
       0,
       "vantora-bench: this processor and system do not offer avx512\n"},
      {{"--threads", "4097"},
       0,
       "vantora-bench: --threads takes a number or 'all' (see 'vantora-bench --help')\n"},
      {{"--size", "64M", "--class", "int64", "--op", "read"},
       16 * 1024 * 1024,
       "vantora-bench: the largest working set needs 66 MB of memory and the system has 16 MB "
       "free\n"},
      {{"--from", "512M", "--class", "int64"},
       0,
       "vantora-bench: --from 512 MB is above the sweep's end, 256 MB; give --to\n"},
      {{"--size", "1K", "--submit", "https://results.example.org"},
       0,
       "vantora-bench: --submit: https is not supported, vantora-bench sends over plain HTTP; "
       "give the service's http:// address (see 'vantora-bench --help')\n"},
      {{"--core-to-core", "--submit", "http://127.0.0.1:8080"},
       0,
       "vantora-bench: --submit sends a run's points; --core-to-core and --loaded-latency have "
       "none (see 'vantora-bench --help')\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    env_.availableMemory = row.memory;
    // Fresh captures for each row, so each message is compared on its own and standard output is
    // shown empty.
    CapturedOutput out, err;
    env_.out = out.file();
    env_.err = err.file();
    EXPECT_EQ(runBench(row.args, env_), 2);
    EXPECT_EQ(err.text(), row.message);
    EXPECT_EQ(out.text(), "");
  }
}

TEST_F(BenchRunTest, MoreThreadsThanCoresIsRefused) {
  // Three processors to run on, so four threads are too many.
  env_.cpus = {0, 1, 2};
  const Result result = run({"--threads", "4", "--size", "1K"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "vantora-bench: --threads 4: only 3 cores to run on\n");
  env_.cpus.resize(1);
  const Result one = run({"--threads", "2", "--size", "1K"});
  EXPECT_EQ(one.exitCode, 2);
  // Errors accumulate, so the second run's message is what follows the first.
  EXPECT_EQ(one.err.substr(result.err.size()),
            "vantora-bench: --threads 2: only 1 core to run on\n");
}

// A results service reached in-process: it keeps every request and gives one answer.
class SubmitTest : public BenchRunTest {
 protected:
  SubmitTest() {
    // Each submission records the raw request text, copies the preset answer, and returns
    // problem_. A non-empty problem_ is a failure to reach the service.
    env_.exchange = [this](const ServiceAddress&, const std::string& request, HttpAnswer& answer) {
      requests_.push_back(request);
      answer = answer_;
      return problem_;
    };
  }

  // The body of the request sent.
  std::string sent(std::size_t i) const {
    // The body starts after the blank line ending the head, and +4 skips "\r\n\r\n".
    return requests_.at(i).substr(requests_.at(i).find("\r\n\r\n") + 4);
  }

  // The words of an output with every number and truth value replaced, so two runs' texts
  // compare.
  static std::string withoutFigures(const std::string& text) {
    // Any token starting with a digit, such as 1.5, 12:30, 7%, or a date, becomes N, as do true
    // and false. Runs of blanks then shrink to one space, since column widths follow the figures'
    // widths.
    const std::string figures =
        std::regex_replace(text, std::regex("[0-9][0-9.:%*-]*|true|false"), "N");
    return std::regex_replace(figures, std::regex("[ \t]+"), " ");
  }

  std::vector<std::string> requests_;
  // The answer's page is a path that is joined to the submit address for the line printed to
  // standard error.
  HttpAnswer answer_{201, R"({"id": 4, "page": "/results/4", "deletion_token": "t0k"})"};
  std::string problem_;
};

TEST_F(SubmitTest, SendsTheDocumentJsonPrintsWithTheServiceSchemaFirst) {
  setClock(1e10);
  const std::vector<std::string> args = {"--json", "--size", "1K", "--repeat", "1", "--class",
                                         "int64", "--op", "read,latency"};
  std::vector<std::string> submitting = args;
  // The address ends in '/', yet the printed link and the request path have no doubled slash.
  submitting.insert(submitting.end(), {"--submit", "http://127.0.0.1:8080/"});
  const Result result = run(submitting);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err,
            "vantora-bench: submitted: http://127.0.0.1:8080/results/4 (deletion token t0k)\n");
  ASSERT_EQ(requests_.size(), 1u);
  // The POST goes to /api/v1/results, with a Host header taken from the address.
  EXPECT_EQ(requests_[0].rfind("POST /api/v1/results HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n", 0),
            0u);
  ASSERT_EQ(result.out.rfind("{\n", 0), 0u);
  // The sent document is the printed one with "schema" and "kind" put after the opening brace, and
  // substr(2) drops the printed "{\n".
  EXPECT_EQ(sent(0), "{\n  \"schema\": 1,\n  \"kind\": \"vantora-bench\",\n" + result.out.substr(2));
  const JsonValue document = parseJson(sent(0));
  EXPECT_EQ(document["program_version"].text, parseJson(result.out)["program_version"].text);
  EXPECT_FALSE(document["program_version"].text.empty());
  // Read, plus latency on two page sizes.
  EXPECT_EQ(document["points"].items.size(), 3u);

  // Standard output is the same with and without --submit, numbers aside.
  CapturedOutput out;
  env_.out = out.file();
  ASSERT_EQ(runBench(args, env_), 0);
  EXPECT_EQ(withoutFigures(out.text()), withoutFigures(result.out));
}

TEST_F(SubmitTest, TableAndCsvRunsSendTheJsonDocumentAndWriteTheirOwnFormat) {
  setClock(1e10);
  for (const char* format : {"--csv", "--table"}) {
    SCOPED_TRACE(format);
    std::vector<std::string> args = {"--size", "1K", "--repeat", "1", "--class", "int64",
                                     "--op", "read", "--submit", "http://127.0.0.1:8080/team"};
    // The table is written when no format is given, so only "--csv" is added.
    if (std::string(format) == "--csv") args.push_back(format);
    CapturedOutput out, err;
    env_.out = out.file();
    env_.err = err.file();
    ASSERT_EQ(runBench(args, env_), 0) << err.text();
    EXPECT_EQ(err.text(),
              "vantora-bench: submitted: http://127.0.0.1:8080/team/results/4 (deletion token "
              "t0k)\n");
    CapturedOutput plainOut;
    env_.out = plainOut.file();
    // Removes "--submit" and its address at positions 8 and 9, leaving a trailing "--csv" in
    // place.
    args.erase(args.begin() + 8, args.begin() + 10);
    ASSERT_EQ(runBench(args, env_), 0);
    EXPECT_EQ(withoutFigures(out.text()), withoutFigures(plainOut.text()));
    // The last request is the one this format's run sent, since the plain run sends nothing.
    const JsonValue document = parseJson(sent(requests_.size() - 1));
    EXPECT_EQ(document["schema"].number, 1);
    EXPECT_EQ(document["kind"].text, "vantora-bench");
    ASSERT_EQ(document["points"].items.size(), 1u);
    EXPECT_EQ(document["points"].items[0]["op"].text, "read");
  }
  EXPECT_EQ(requests_.size(), 2u);
}

TEST_F(SubmitTest, AFailedSubmissionIsOneLineAndLeavesTheExitCode) {
  setClock(1e10);
  const std::vector<std::string> args = {"--csv", "--size", "1K", "--repeat", "1", "--class",
                                         "int64", "--op", "read", "--submit", "http://127.0.0.1:9"};
  problem_ = "cannot connect to 127.0.0.1:9: Connection refused";
  const Result unreachable = run(args);
  EXPECT_EQ(unreachable.exitCode, 0);
  EXPECT_EQ(unreachable.err,
            "vantora-bench: the run was not submitted to http://127.0.0.1:9/api/v1/results: "
            "cannot connect to 127.0.0.1:9: Connection refused\n");
  // The CSV is still written, a header and one point.
  EXPECT_EQ(std::count(unreachable.out.begin(), unreachable.out.end(), '\n'), 2);

  problem_.clear();
  // The service's "error" text is shown after the status.
  answer_ = {400, "{\"error\": \"points[0].cv is out of range\"}"};
  CapturedOutput err;
  env_.err = err.file();
  EXPECT_EQ(runBench(args, env_), 0);
  EXPECT_EQ(err.text(),
            "vantora-bench: the run was not submitted to http://127.0.0.1:9/api/v1/results: "
            "refused (HTTP 400): points[0].cv is out of range\n");
}

TEST_F(SubmitTest, ARunWithAFigureAboveThePeakIsNotSent) {
  setClock(1e6);
  const Result result = run({"--csv", "--size", "1K", "--repeat", "1", "--class", "int64", "--op",
                             "read", "--submit", "http://127.0.0.1:8080"});
  EXPECT_EQ(result.exitCode, 1);
  // A figure above the peak stops the submission before the exchange is called.
  EXPECT_TRUE(requests_.empty());
  EXPECT_EQ(result.err,
            "vantora-bench: 1 figure above the core's peak, reported as errors\n"
            "vantora-bench: the run was not submitted, as a figure above the peak shows its "
            "measurement went wrong\n");
}

}  // namespace
}  // namespace vbench
