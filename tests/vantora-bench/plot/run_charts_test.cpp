/*
 * Checks how RunCharts turns the points of one or more runs into line charts. Each operation gets
 * its own chart, ordered Read, Write, latency, then any unknown operation under its own name. Each
 * chart has a line per class, thread count and core type, or per page size for latency. Points are
 * sorted by working set, and cache bands come from a run that names its caches.
 */
#include "run_charts.h"

#include <gtest/gtest.h>

namespace vplot {
namespace {

// gbps is scaled by 1e9 because the point stores bytes per second; the latency field stays 0.
RunPoint Bandwidth(const char* cls, const char* op, double bytes, double gbps, int threads = 1) {
  return {cls, op, bytes, threads, "4K", gbps * 1e9, 0, ""};
}

// An int64 point on one thread with no bandwidth, whose value is ns per load.
RunPoint Latency(const char* pages, double bytes, double ns) {
  return {"int64", "latency", bytes, 1, pages, 0, ns, ""};
}

// Returns null when no series has that name, so callers ASSERT before using it.
const charts::LineSeries* Named(const charts::LineChart& chart, const std::string& name) {
  for (const charts::LineSeries& series : chart.series) {
    if (series.name == name) return &series;
  }
  return nullptr;
}

TEST(RunCharts, DrawsEachOperationWithALinePerClassAndTheLatencyPerPageSize) {
  BenchRun single;
  single.caches = {32768, 1048576, 33554432};
  // The points are unsorted and mixed across operations, so the charts must group and sort them.
  single.points = {Latency("4K", 4096, 1.1),           Bandwidth("sse", "write", 1024, 60),
                   Bandwidth("sse", "read", 65536, 80),  Bandwidth("sse", "read", 1024, 120),
                   Bandwidth("avx2", "read", 1024, 240), Latency("2M", 4096, 1.0),
                   {"int64", "loaded", 4096, 1, "4K", 0, 90, ""}};
  BenchRun allCores;  // a --threads all run without caches
  allCores.points = {Bandwidth("avx2", "read", 1024, 470, 2)};

  const std::vector<charts::LineChart> charts = RunCharts({single, allCores});
  ASSERT_EQ(charts.size(), 4u);
  EXPECT_EQ(charts[0].title, "Read");
  EXPECT_EQ(charts[1].title, "Write");
  EXPECT_EQ(charts[2].title, "Latency of dependent loads");
  EXPECT_EQ(charts[3].title, "loaded");  // an operation of a later vantora-bench
  EXPECT_EQ(charts[0].valueTitle, "GB/s");
  EXPECT_EQ(charts[2].valueTitle, "ns per load");

  const charts::LineSeries* sse = Named(charts[0], "sse");
  ASSERT_NE(sse, nullptr);
  ASSERT_EQ(sse->points.size(), 2u);
  EXPECT_EQ(sse->points[1].bytes, 65536);
  EXPECT_EQ(sse->points[0].bytes, 1024);  // sorted by working set
  EXPECT_DOUBLE_EQ(sse->points[0].value, 120);
  const charts::LineSeries* avx2 = Named(charts[0], "avx2");
  const charts::LineSeries* avx2All = Named(charts[0], "avx2, 2 threads");
  ASSERT_NE(avx2, nullptr);
  ASSERT_NE(avx2All, nullptr);
  // The two-thread line keeps its class's colour and is told apart by its dashed style alone.
  EXPECT_EQ(avx2All->colour, avx2->colour);
  EXPECT_NE(avx2->colour, sse->colour);
  EXPECT_EQ(avx2->style, charts::LineStyle::Solid);
  EXPECT_EQ(avx2All->style, charts::LineStyle::Dashed);

  ASSERT_NE(Named(charts[2], "4K pages"), nullptr);
  ASSERT_NE(Named(charts[2], "2M pages"), nullptr);
  EXPECT_DOUBLE_EQ(Named(charts[2], "2M pages")->points[0].value, 1.0);

  // The bands come from the run that names its caches, up to the chart's largest working set.
  ASSERT_EQ(charts[0].bands.size(), 2u);
  EXPECT_EQ(charts[0].bands[0].label, "L1");
  EXPECT_EQ(charts[0].bands[0].to, 32768);
  EXPECT_EQ(charts[0].bands[1].label, "L2");
  // The L2 band ends at 65536, the largest working set charted, not at the 1 MB L2 size. The 32 MB
  // level lies wholly beyond and adds no band.
  EXPECT_EQ(charts[0].bands[1].to, 65536);
}

// A hybrid processor's points on each core type are curves of their own, not one zigzag.
TEST(RunCharts, EachCoreTypeIsALineOfItsOwn) {
  BenchRun hybrid;
  for (const char* type : {"core", "atom"}) {
    for (const double bytes : {1024.0, 2048.0}) {
      // "core" cores read at 200 GB/s and "atom" cores at 90, so a single shared line would zigzag
      // between them.
      RunPoint point = Bandwidth("avx2", "read", bytes, type[0] == 'c' ? 200 : 90);
      point.coreType = type;
      hybrid.points.push_back(point);
    }
  }
  const std::vector<charts::LineChart> charts = RunCharts({hybrid});
  ASSERT_EQ(charts.size(), 1u);
  ASSERT_EQ(charts[0].series.size(), 2u);
  const charts::LineSeries* atom = Named(charts[0], "avx2 (atom)");
  ASSERT_NE(atom, nullptr);
  ASSERT_EQ(atom->points.size(), 2u);
  EXPECT_DOUBLE_EQ(atom->points[1].value, 90);
  ASSERT_NE(Named(charts[0], "avx2 (core)"), nullptr);
}

TEST(RunCharts, PutLatencyFromL1ToMemoryOnALogarithmicAxis) {
  BenchRun sweep;
  sweep.points = {Latency("4K", 16384, 1.1), Latency("4K", 524288, 4.3),
                  Latency("4K", 268435456, 160), Bandwidth("sse", "read", 16384, 120),
                  Bandwidth("sse", "read", 268435456, 11)};
  const std::vector<charts::LineChart> swept = RunCharts({sweep});
  ASSERT_EQ(swept.size(), 2u);
  EXPECT_EQ(swept[0].scale, charts::ValueScale::Linear);  // bandwidth stays linear
  EXPECT_EQ(swept[1].scale, charts::ValueScale::Logarithmic);
  // Values from 1.1 to 160 ns get a log axis widened out to 1 and 200.
  EXPECT_DOUBLE_EQ(swept[1].logValues.from, 1);
  EXPECT_DOUBLE_EQ(swept[1].logValues.to, 200);

  // Latency within one level reads best from 0.
  BenchRun memory;
  // These 120 to 160 ns span far less than the sweep's 1.1 to 160, and the scale stays linear.
  memory.points = {Latency("4K", 268435456, 160), Latency("2M", 268435456, 120)};
  EXPECT_EQ(RunCharts({memory}).front().scale, charts::ValueScale::Linear);
}

TEST(RunCharts, DrawNothingForARunWithoutFigures) {
  // A run with no points yields no charts at all, not empty ones.
  EXPECT_TRUE(RunCharts({BenchRun{}}).empty());
}

}  // namespace
}  // namespace vplot
