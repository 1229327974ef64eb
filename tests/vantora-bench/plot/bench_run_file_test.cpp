/*
 * Checks ReadBenchRun, which fills a BenchRun from the text of a run and returns an error message,
 * empty on success. The text may be JSON or CSV. In JSON the machine and the points are read, and
 * a run may instead hold the loaded-latency curves or the core-to-core matrix, each kept in an
 * optional that stays empty when its key is absent. In CSV the columns are found by their header
 * names, not by their places. The last test covers refused texts, whose messages are matched only
 * by a part they must contain.
 */
#include "bench_run_file.h"

#include <gtest/gtest.h>

#include "fixture_text.h"

namespace vplot {
namespace {

// vantora-bench's JSON with keys a later vantora-bench may add (run metadata, core types, a
// list of its own), which the reader passes over.
const char kJson[] = R"({
  "machine": {
    "processor": "AMD EPYC",
    "clock_hz": 3694371994,
    "caches": {"l1d_bytes": 32768, "l2_bytes": 1048576, "l3_bytes": 33554432},
    "core": "AMD Zen 3/Zen 4",
    "core_types": [{"name": "performance", "cpus": [0, 1]}],
    "classes": ["int64", "sse"]
  },
  "metadata": {"kernel": "6.1.0", "started": "2026-12-12T22:00:00Z"},
  "cpus": [0],
  "repeat": 2,
  "points": [
    {"class": "sse", "op": "read", "bytes": 16384, "threads": 1, "pages": "4K", "best_bps": 59864971926, "median_bps": 49971135333, "cv": 0.28, "peak_percent": 50.6, "clock_hz": 3694508483, "core_type": "performance"},
    {"class": "int64", "op": "latency", "bytes": 16384, "threads": 1, "pages": "2M", "best_bps": null, "median_bps": null, "cv": 0.17, "ns_per_load": 1.142, "median_ns_per_load": 1.299, "cycles_per_load": 4.22, "clock_hz": 3694371994}
  ],
  "bandwidth_latency": [{"bytes": 1073741824, "ns_per_load": 95.5}],
  "errors": [{"class": "avx512", "op": "read", "bytes": 16384, "threads": 1, "pages": "4K", "message": "above the peak"}]
})";

// Keys the reader does not know (metadata, core_types, bandwidth_latency) are skipped without an
// error. Entries of "errors" never become points, which is why two points come out of a text with
// three entries.
TEST(BenchRunFile, ReadsTheMachineAndThePointsOfTheJson) {
  BenchRun run;
  ASSERT_EQ(ReadBenchRun(kJson, run), "");
  EXPECT_EQ(run.processor, "AMD EPYC");
  EXPECT_EQ(run.caches.level1, 32768);
  EXPECT_EQ(run.caches.level2, 1048576);
  EXPECT_EQ(run.caches.level3, 33554432);
  ASSERT_EQ(run.points.size(), 2u);  // the error is not a point
  EXPECT_EQ(run.points[0].instructionClass, "sse");
  EXPECT_EQ(run.points[0].operation, "read");
  EXPECT_EQ(run.points[0].bytes, 16384);
  EXPECT_EQ(run.points[0].bestBps, 59864971926.0);
  EXPECT_EQ(run.points[0].coreType, "performance");
  // The latency point has no core_type key, so its coreType reads as the empty string.
  EXPECT_EQ(run.points[1].coreType, "");
  EXPECT_EQ(run.points[1].pages, "2M");
  // A null best_bps is read as 0, not refused, so a latency point needs no bandwidth.
  EXPECT_EQ(run.points[1].bestBps, 0);
  EXPECT_DOUBLE_EQ(run.points[1].nsPerLoad, 1.142);
  // Neither loaded_latency nor core_to_core is in kJson, so both optionals stay empty.
  EXPECT_FALSE(run.loadedLatency);
  EXPECT_FALSE(run.coreToCore);
}

TEST(BenchRunFile, ReadsTheLoadedLatencyCurves) {
  BenchRun run;
  // --loaded-latency's JSON: no points, the curves of both mixes from idle to no pause.
  ASSERT_EQ(ReadBenchRun(FixtureText("loaded-latency.json"), run), "");
  EXPECT_EQ(run.processor, "AMD EPYC");
  EXPECT_TRUE(run.points.empty());
  ASSERT_TRUE(run.loadedLatency);
  const LoadedLatencyRun& loaded = *run.loadedLatency;
  EXPECT_EQ(loaded.latencyCpu, 0);
  EXPECT_EQ(loaded.loadCpus, (std::vector<int>{1, 2}));
  EXPECT_EQ(loaded.instructionClass, "avx2");
  EXPECT_EQ(loaded.bytes, 268435456);
  ASSERT_EQ(loaded.curves.size(), 2u);
  EXPECT_EQ(loaded.curves[0].mix, "read");
  ASSERT_EQ(loaded.curves[0].steps.size(), 3u);
  // The idle step's delay is an empty optional, not 0, so an idle step and a step with no pause
  // stay distinct.
  EXPECT_FALSE(loaded.curves[0].steps[0].delay);  // idle
  EXPECT_EQ(loaded.curves[0].steps[1].delay, 200);
  EXPECT_EQ(loaded.curves[0].steps[2].bandwidthBps, 41e9);
  EXPECT_DOUBLE_EQ(loaded.curves[0].steps[2].latencyNs, 240.25);
  EXPECT_EQ(loaded.curves[1].mix, "read_write_2_1");
  EXPECT_EQ(loaded.curves[1].steps.size(), 2u);
}

// Rows and columns of round_trip_ns follow the order of "cpus", not the processor numbers. So
// ns[1][2] is the pair 2-5, and ns[2][0] is the pair 5-0.
TEST(BenchRunFile, ReadsTheCoreToCoreMatrixWithItsGaps) {
  // Processors 0, 2 and 5 (an affinity mask), the pair 2-5 not run.
  const char json[] = R"({"machine": {"processor": "AMD EPYC"}, "cpus": [0, 2, 5], "points": [],
    "core_to_core": {"cpus": [0, 2, 5], "round_trip_ns": [
      [null, 85.2, 140.5], [85.2, null, null], [140.5, null, null]]}})";
  BenchRun run;
  ASSERT_EQ(ReadBenchRun(json, run), "");
  ASSERT_TRUE(run.coreToCore);
  EXPECT_EQ(run.coreToCore->cpus, (std::vector<int>{0, 2, 5}));
  const auto& ns = run.coreToCore->roundTripNs;
  ASSERT_EQ(ns.size(), 3u);
  // Each null, the diagonal included, becomes an empty optional rather than 0.
  EXPECT_FALSE(ns[0][0]);
  EXPECT_DOUBLE_EQ(ns[0][2].value(), 140.5);
  EXPECT_FALSE(ns[1][2]);
  EXPECT_DOUBLE_EQ(ns[2][0].value(), 140.5);
}

// The rows end in CRLF, and the blank last line adds no point. The quoted message keeps its comma
// inside one field instead of splitting it into two.
TEST(BenchRunFile, ReadsTheCsvByItsColumnNames) {
  // Columns in another order, one the reader does not know, and an error whose message holds a
  // comma.
  const char csv[] =
      "op,class,threads,bytes,pages,core_type,best_bps,ns_per_load,error\r\n"
      "write,avx2,2,65536,4K,performance,80000000000,,\r\n"
      "read,avx512,1,16384,4K,,,,\"above the peak, by 3%\"\r\n"
      "latency,int64,1,4096,4K,,,0.95,\r\n"
      "\r\n";
  BenchRun run;
  ASSERT_EQ(ReadBenchRun(csv, run), "");
  // CSV carries no machine section, so the cache sizes keep 0.
  EXPECT_EQ(run.caches.level1, 0);
  // Three data rows give two points: the avx512 row, whose error field is filled, is left out.
  // That makes the latency row points[1].
  ASSERT_EQ(run.points.size(), 2u);
  EXPECT_EQ(run.points[0].instructionClass, "avx2");
  EXPECT_EQ(run.points[0].threads, 2);
  EXPECT_EQ(run.points[0].bytes, 65536);
  EXPECT_EQ(run.points[0].bestBps, 8e10);
  EXPECT_EQ(run.points[0].coreType, "performance");
  EXPECT_EQ(run.points[1].coreType, "");
  EXPECT_DOUBLE_EQ(run.points[1].nsPerLoad, 0.95);
}

TEST(BenchRunFile, SaysWhatIsWrongWithTextThatIsNoRun) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "empty"},
      {"{\"points\": [", "not JSON"},
      {"{\"machine\": {}}", "no \"points\" list"},
      {"{\"points\": [{\"class\": \"sse\", \"op\": \"read\"}]}", "no \"bytes\""},
      {"name,value\n1,2\n", "no \"class\" column"},
      {"class,op,bytes\nsse,read,\n", "line 2"},
      {"{\"loaded_latency\": [1, 2]}", "\"loaded_latency\" is not an object"},
      {"{\"loaded_latency\": {\"curves\": []}}", "\"loaded_latency\" has no \"curves\""},
      {"{\"loaded_latency\": {\"curves\": [{\"steps\": []}]}}", "curve 1 has no \"mix\""},
      {"{\"loaded_latency\": {\"curves\": [{\"mix\": \"read\", \"steps\": [{\"delay\": "
       "null, \"bandwidth_bps\": 0, \"latency_ns\": 99}, {\"delay\": 0, \"latency_ns\": "
       "120}]}]}}",
       "curve 1 (read), step 2, has no \"bandwidth_bps\""},
      {"{\"core_to_core\": {\"cpus\": [0, 1], \"round_trip_ns\": [[null, 85]]}}",
       "1 rows of \"round_trip_ns\" for 2 processors"},
      {"{\"core_to_core\": {\"cpus\": [0, 1], \"round_trip_ns\": [[null, 85], [85]]}}",
       "row 2 has 1 figures for 2 processors"},
      {"{\"core_to_core\": {\"cpus\": [0, 1], \"round_trip_ns\": [[null, \"85\"], [85, "
       "null]]}}",
       "row 1, column 2, is neither a figure"},
      {"{\"core_to_core\": {\"cpus\": [0, 1], \"round_trip_ns\": [[null, -3], [-3, null]]}}",
       "row 1, column 2, is neither a figure"},
      {"{\"core_to_core\": {\"round_trip_ns\": []}}", "has no \"cpus\""},
  };
  // Only a part of the message is checked, so text added around it does not fail the test.
  for (const auto& [text, says] : cases) {
    BenchRun run;
    EXPECT_NE(ReadBenchRun(text, run).find(says), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace vplot
