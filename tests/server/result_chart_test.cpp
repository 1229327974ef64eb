/*
 * Checks which charts ResultCharts draws for a stored result. A full test gives a Reading and a
 * Writing chart, with one series per family, x in bytes and values in GB/s. Cache-level bands come
 * from the machine's cache sizes, and a full test without a machine gets none. For a bench run,
 * curves are drawn only for sweeps of more than one point that are not latency.
 */
#include <gtest/gtest.h>

#include "figure_catalogue.h"
#include "result_chart.h"

namespace results_server {
namespace {

TEST(ResultChart, AFullTestDrawsReadingAndWritingWithTheCacheLevels) {
  StoredResult result;
  result.summary.kind = "full-test";
  Machine machine;
  machine.l1dBytes = 32768;
  machine.l2Bytes = 1048576;
  machine.l3Bytes = 33554432;
  result.machine = machine;
  // For each block size, SSE is read at 60e9 and Integer is written at 30e9. The SSE series lands
  // in the Reading chart, so true selects read.
  for (const int kb : kBlockKilobytes) {
    result.figures.push_back({CacheTestName(kFamilies[3], true, kb), 60e9});
    result.figures.push_back({CacheTestName(kFamilies[0], false, kb), 30e9});
  }
  // A memory-copy figure adds no chart of its own; the result still has exactly two.
  result.figures.push_back({"sse.memory.copy", 9e9});
  const auto charts = ResultCharts(result);
  ASSERT_EQ(charts.size(), 2u);
  EXPECT_EQ(charts[0].title, "Reading");
  ASSERT_EQ(charts[0].series.size(), 1u);
  EXPECT_EQ(charts[0].series[0].name, "SSE");
  ASSERT_EQ(charts[0].series[0].points.size(), 16u);
  // The last block, 32768 KB, is placed at 32768 * 1024 bytes, and 60e9 B/s is shown as 60.
  EXPECT_DOUBLE_EQ(charts[0].series[0].points.back().bytes, 32768.0 * 1024);
  EXPECT_DOUBLE_EQ(charts[0].series[0].points.back().value, 60);
  EXPECT_EQ(charts[1].title, "Writing");
  EXPECT_EQ(charts[1].series[0].name, "Integer");
  std::vector<std::string> bands;
  // All three levels appear because the blocks reach 32 MiB, the 33554432-byte L3 size.
  for (const charts::Band& band : charts[0].bands) bands.push_back(band.label);
  EXPECT_EQ(bands, (std::vector<std::string>{"L1", "L2", "L3"}))
      << "the blocks end at 32 MB, the level-3 size";
}

TEST(ResultChart, ATcpFullTestHasNoBandsAndABenchRunDrawsItsSweeps) {
  StoredResult tcp;
  tcp.summary.kind = "full-test";
  tcp.figures = {{"mmx.write.1k", 1e9}, {"mmx.write.2k", 2e9}};
  const auto tcpCharts = ResultCharts(tcp);
  ASSERT_EQ(tcpCharts.size(), 1u);
  // This result has no machine, so there are no cache sizes to draw bands from.
  EXPECT_TRUE(tcpCharts[0].bands.empty());

  StoredResult bench;
  bench.summary.kind = "vantora-bench";
  bench.points = {{"avx2", "read", 65536, 1, "4K", 1, 90e9, 0, false, ""},
                  {"avx2", "read", 32768, 1, "4K", 1, 100e9, 0, false, ""},
                  {"int64", "latency", 32768, 1, "4K", 1, 1.1, 0, true, ""},
                  {"sse", "copy", 32768, 1, "4K", 1, 50e9, 0, false, ""}};
  const auto benchCharts = ResultCharts(bench);
  ASSERT_EQ(benchCharts.size(), 1u);
  ASSERT_EQ(benchCharts[0].series.size(), 1u) << "latency and single points draw no curve";
  EXPECT_EQ(benchCharts[0].series[0].name, "avx2 read");
  // The two avx2 read points form one curve that starts at 32768 bytes, though they were sent in
  // reverse order.
  EXPECT_DOUBLE_EQ(benchCharts[0].series[0].points.front().bytes, 32768);

  StoredResult single = bench;
  single.points.resize(1);
  // With one point left, no curve can be drawn, so there is no chart at all.
  EXPECT_TRUE(ResultCharts(single).empty());
}

}  // namespace
}  // namespace results_server
