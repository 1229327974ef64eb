// A point whose runs scatter more than 5% is marked in the table and flagged in CSV and JSON,
// from its runs' times alone; the table's summary counts such points.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "captured_output.h"
#include "json_value.h"
#include "output_text.h"
#include "point_result.h"

namespace vbench {
namespace {

using engine_test::CapturedOutput;

// A level-2 int64 read of 64 KB whose three runs took the given seconds.
Point readPoint(std::initializer_list<double> seconds) {
  // Each time given becomes one run, and the count 1000 and 3e9 are the same in every run. Whether
  // a point counts as scattered therefore follows from the times alone.
  PointMeasurement measurement;
  measurement.repeats.count = 1000;
  for (const double s : seconds) measurement.repeats.runs.push_back({s, 3e9});
  // The first kernel in the table is taken as the read; the table, CSV and JSON patterns below
  // expect it to print as int64 read.
  const KernelEntry& read = *kernelTable().begin();
  return makePoint(read, 64 * 1024, PageSize::Small, measurement, 1, PeakCheck{});
}

// Writes one point between begin and end. points and unsteady are set here, over the caller's
// summary, so the summary always counts this one point and marks it from its own cvHigh.
std::string written(Format format, const Point& point, RunSummary summary) {
  CapturedOutput out;
  const std::unique_ptr<Output> output = makeOutput(format, out.file());
  RunInfo run;
  run.classes.int64 = true;
  run.cpus = {0};
  output->begin(run);
  output->point(point);
  summary.points = 1;
  summary.unsteady = point.cvHigh;
  output->end(summary);
  return out.text();
}

TEST(Output, ScatteredRunsAreMarkedFlaggedAndCounted) {
  const struct {
    std::initializer_list<double> seconds;
    bool marked;
  } cases[] = {{{0.010, 0.0102, 0.0101}, false}, {{0.010, 0.012, 0.014}, true}};
  for (const auto& row : cases) {
    const Point point = readPoint(row.seconds);
    SCOPED_TRACE(point.bytesPerSecond.cv);
    EXPECT_EQ(point.cvHigh, row.marked);
    EXPECT_EQ(point.runs, 3u);

    const std::string table = written(Format::Table, point, {});
    // In the table, the point's row ends with the percentage, followed at once by "*" only when
    // the point is marked.
    EXPECT_EQ(std::regex_search(table, std::regex(R"(\nint64 +read +64 KB .* GB/s +[0-9.]+%\*)")),
              row.marked)
        << table;
    EXPECT_NE(table.find(row.marked ? "1 of 1 points varied by more than 5%"
                                    : "Every point varied by at most 5%"),
              std::string::npos)
        << table;

    const std::string csv = written(Format::Csv, point, {});
    // In the CSV row, the size is given in bytes (65536), the pages as 4K, then the flag, the run
    // count 3, and four empty fields at the end of the line.
    EXPECT_TRUE(std::regex_search(
        csv, std::regex(std::string(R"(\nint64,read,65536,1,4K,.*,)") +
                        (row.marked ? "true" : "false") + ",3,,,,\n")))
        << csv;

    const vbench_test::JsonValue json = vbench_test::parseJson(written(Format::Json, point, {}));
    // JSON gives the flag per point and the count of flagged points in the summary.
    EXPECT_EQ(json["points"].items.at(0)["cv_high"].boolean, row.marked);
    EXPECT_EQ(json["summary"]["cv_high_points"].number, row.marked ? 1 : 0);
  }
}

// Only L1's read and 4K latency are set. 250e9 prints as 250.00 and 1.04 as 1.0 ns, and write,
// copy, the all-core read and the 2M latency print as dashes. The all-core column's header takes
// its thread count, 8, from allCoreThreads.
TEST(Output, TableSummaryHasARowPerLevelWithDashesForWhatWasNotMeasured) {
  RunSummary summary;
  summary.instructionClass = "avx2";
  summary.allCoreThreads = 8;
  LevelFigures l1;
  l1.name = "L1";
  l1.bytes = 24 * 1024;
  l1.read = 250e9;
  l1.latency4K = 1.04;
  summary.levels = {l1};
  const std::string table = written(Format::Table, readPoint({0.01}), summary);
  EXPECT_NE(table.find("\nSummary: avx2, best of the runs"), std::string::npos) << table;
  EXPECT_TRUE(std::regex_search(table, std::regex(R"(\nlevel +working set +read +write +copy +)"
                                                  R"(read, 8 thr\. +latency 4K +latency 2M\n)")))
      << table;
  EXPECT_TRUE(std::regex_search(
      table, std::regex(R"(\nL1 +24 KB +250\.00 +- +- +- +1\.0 ns +-\n)")))
      << table;
}

}  // namespace
}  // namespace vbench
