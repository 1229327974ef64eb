/*
 * Checks that JSON submissions become `Submission` values, and that each bad document is refused
 * with the exact message for its first problem. `BenchDocument` and `FullTestDocument` each give a
 * valid document, one for each kind. A test edits one of them and turns it into text with `Json`.
 * It then passes that text to `ParseSubmissionJson` and inspects the kind, the machine, the points
 * and the test names of the figures drawn from them. A last test reads a Full Test text file
 * through `SubmissionFromFullTestText`.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

#include "fixture_file.h"
#include "figure_catalogue.h"
#include "submission_json.h"

namespace results_server {
namespace {

// The bench fixture as vantora-bench --submit sends it: its document with schema and kind.
QJsonObject BenchDocument() {
  // Schema and kind are overwritten whether or not the fixture holds them, so every bench test
  // starts from schema 1 of the bench kind.
  QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(Fixture("bench.json"))).object();
  object["schema"] = 1;
  object["kind"] = "vantora-bench";
  return object;
}

// A Full Test document built in code, with two figures of different shapes: one named by family,
// direction and block size, and one named by family and subtest.
QJsonObject FullTestDocument() {
  QJsonObject object;
  object["schema"] = 1;
  object["kind"] = "full-test";
  object["edition"] = "Vantora";
  object["program_version"] = "0.10";
  object["test_size_gb"] = 8;
  object["prefetch"] = "auto";
  // The machine object is borrowed from the bench fixture, so both kinds are checked against the
  // same machine fields.
  object["machine"] = BenchDocument()["machine"];
  object["figures"] = QJsonDocument::fromJson(R"([
      {"family": "sse", "direction": "read", "block_kb": 64, "bps": 61000000000},
      {"family": "integer", "subtest": "copy", "bps": 8500000000.5}])")
                          .array();
  return object;
}

// The parser is given text, not a `QJsonObject`, so every test goes through the same byte-level
// reading as a real request.
std::string Json(const QJsonObject& object) {
  return QJsonDocument(object).toJson().toStdString();
}

// The names are built from each figure's keys: sse, read and 64 give "sse.read.64k", while integer
// and copy give "integer.memory.copy". The fractional bps survives unrounded.
TEST(SubmissionJson, ReadsAFullTest) {
  const auto submission = ParseSubmissionJson(Json(FullTestDocument()));
  ASSERT_TRUE(submission.ok()) << submission.problem();
  const Submission& s = submission.value();
  EXPECT_EQ(s.kind, Kind::FullTest);
  EXPECT_EQ(s.edition, "Vantora");
  EXPECT_EQ(s.testSizeGb, 8);
  EXPECT_EQ(s.prefetch, "auto");
  ASSERT_EQ(s.figures.size(), 2u);
  EXPECT_EQ(s.figures[0].test, "sse.read.64k");
  EXPECT_EQ(s.figures[1].test, "integer.memory.copy");
  EXPECT_DOUBLE_EQ(s.figures[1].value, 8500000000.5);
  ASSERT_TRUE(s.machine.has_value());
  EXPECT_EQ(s.machine->processor, "AMD EPYC 9R14 96-Core Processor");
  // Both machine values come from the bench fixture's machine object, which `FullTestDocument`
  // copied.
  EXPECT_EQ(s.machine->l2Bytes, 1048576);
}

// Each of the fixture's five points gives one figure. The name joins the op, the byte count with
// "b", the thread count with "t" and, for latency points, the page size, as in
// "bench.int64.latency.32768b.1t.4K".
TEST(SubmissionJson, ReadsAVantoraBenchRunWithoutItsHostName) {
  const auto submission = ParseSubmissionJson(Json(BenchDocument()));
  ASSERT_TRUE(submission.ok()) << submission.problem();
  const Submission& s = submission.value();
  EXPECT_EQ(s.kind, Kind::VantoraBench);
  ASSERT_EQ(s.points.size(), 5u);
  ASSERT_EQ(s.figures.size(), 5u);
  EXPECT_EQ(s.figures[0].test, "bench.avx512.read.32768b.1t");
  EXPECT_DOUBLE_EQ(s.figures[0].value, 498370000000);
  EXPECT_EQ(s.figures[3].test, "bench.int64.latency.32768b.1t.4K");
  EXPECT_EQ(s.figures[4].test, "bench.int64.latency.32768b.1t.2M");
  // Point 3 is a latency point, so its median is a time in nanoseconds rather than a rate.
  EXPECT_TRUE(s.points[3].nanoseconds);
  EXPECT_DOUBLE_EQ(s.points[3].median, 1.16);
  // The stored bench document drops the machine's host name, both its value and its key.
  EXPECT_EQ(s.benchDocument.find("build-host-7"), std::string::npos);
  EXPECT_EQ(s.benchDocument.find("\"host\""), std::string::npos);
  EXPECT_NE(s.benchDocument.find("\"core\":\"AMD Zen 3/4\""), std::string::npos)
      << "the run's own keys are kept";
}

// A hybrid processor's points differ by their cores' type alone, so the type is in the test name.
TEST(SubmissionJson, KeepsTheCoreTypesOfAHybridProcessorsPointsApart) {
  // Builds seven points in a fixed order: points 0 and 3 each copied with core types core, atom
  // and mixed, then an untyped copy of point 0. The figures must come out in that same order.
  QJsonObject document = BenchDocument();
  QJsonArray points;
  for (const int i : {0, 3}) {
    for (const char* type : {"core", "atom", "mixed"}) {
      QJsonObject point = document["points"].toArray()[i].toObject();
      point["core_type"] = type;
      points.append(point);
    }
  }
  // The untyped copy of point 0 does not clash with its typed copies, because those carry a suffix
  // and it carries none.
  QJsonObject untyped = document["points"].toArray()[0].toObject();
  untyped["core_type"] = QJsonValue();
  points.append(untyped);
  document["points"] = points;
  const auto submission = ParseSubmissionJson(Json(document));
  ASSERT_TRUE(submission.ok()) << submission.problem();
  const Submission& s = submission.value();
  const std::vector<std::string> expected = {
      "bench.avx512.read.32768b.1t.core",        "bench.avx512.read.32768b.1t.atom",
      "bench.avx512.read.32768b.1t.mixed",       "bench.int64.latency.32768b.1t.4K.core",
      "bench.int64.latency.32768b.1t.4K.atom",   "bench.int64.latency.32768b.1t.4K.mixed",
      "bench.avx512.read.32768b.1t"};
  ASSERT_EQ(s.figures.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(s.figures[i].test, expected[i]);
  EXPECT_EQ(s.points[1].coreType, "atom");
  // A null `core_type` reads as an empty core type, and its figure name gets no suffix.
  EXPECT_EQ(s.points[6].coreType, "");
  // `DescribeTest` reads the suffix back into a title. One thread gives "1 thread" and four give
  // "4 threads".
  EXPECT_EQ(DescribeTest("bench.int64.latency.32768b.1t.2M.atom")->title,
            "vantora-bench int64 latency, 32 KB, 1 thread, 2M pages, core type atom");
  EXPECT_EQ(DescribeTest("bench.avx512.read.32768b.4t.mixed")->title,
            "vantora-bench avx512 read, 32 KB, 4 threads, core type mixed");
  // Refused names: a page size on a read test, an upper-case core type, and an extra segment after
  // the core type.
  for (const char* malformed : {"bench.avx512.read.32768b.1t.4K.core", "bench.avx512.read.32768b.1t.Core",
                                "bench.int64.latency.32768b.1t.2M.core.x"}) {
    EXPECT_FALSE(IsTestName(malformed)) << malformed;
  }
}

TEST(SubmissionJson, ReadsWhatVantoraBenchPrints) {
  // A document saved from `vantora-bench --json`, with the two keys --submit adds.
  QJsonObject object =
      QJsonDocument::fromJson(QByteArray::fromStdString(Fixture("vantora_bench_run.json"))).object();
  object["schema"] = 1;
  object["kind"] = "vantora-bench";
  const auto submission = ParseSubmissionJson(Json(object));
  ASSERT_TRUE(submission.ok()) << submission.problem();
  // This fixture comes from the program's own `--json` output. It has three points, no memory
  // modules and a host key that must be dropped.
  EXPECT_EQ(submission.value().programVersion, "0.10");
  EXPECT_EQ(submission.value().machine->processor, "AMD EPYC");
  EXPECT_EQ(submission.value().machine->l1iBytes, 32768);
  EXPECT_TRUE(submission.value().machine->memoryModules.empty());
  EXPECT_EQ(submission.value().points.size(), 3u);
  EXPECT_EQ(submission.value().benchDocument.find("\"host\""), std::string::npos);
}

// Where the system gives no large pages, the latency asked for on 2 MB pages runs on 4 KB pages
// and says so: two points then name the same test, the first of them giving its figure.
TEST(SubmissionJson, ReadsALatencyOnSmallPagesTwice) {
  QJsonObject document = BenchDocument();
  QJsonArray points = document["points"].toArray();
  // Point 4, the 2M latency, now says 4K. It gets the same name as point 3, so five points yield
  // four figures.
  QJsonObject second = points[4].toObject();
  second["pages"] = "4K";
  points[4] = second;
  document["points"] = points;
  const auto submission = ParseSubmissionJson(Json(document));
  ASSERT_TRUE(submission.ok()) << submission.problem();
  const Submission& s = submission.value();
  ASSERT_EQ(s.points.size(), 5u);
  EXPECT_EQ(s.points[4].pages, "4K");
  ASSERT_EQ(s.figures.size(), 4u);
  EXPECT_EQ(s.figures[3].test, "bench.int64.latency.32768b.1t.4K");
  // 1.16 is the median of point 3, the first point with that name, so the later point 4 does not
  // replace it.
  EXPECT_DOUBLE_EQ(s.figures[3].value, 1.16);
}

// Each case makes a single edit to a valid document and expects the parse to fail with exactly the
// given message. `bench` picks the base document.
TEST(SubmissionJson, NamesTheFirstProblem) {
  using Edit = std::function<void(QJsonObject&)>;
  const auto machine = [](QJsonObject& o, const char* key, QJsonValue value) {
    QJsonObject m = o["machine"].toObject();
    m[key] = value;
    o["machine"] = m;
  };
  // Edits the first figure. An undefined value removes the key, while any other value, null
  // included, is stored.
  const auto figure = [](QJsonObject& o, const char* key, QJsonValue value) {
    QJsonArray list = o["figures"].toArray();
    QJsonObject f = list[0].toObject();
    if (value.isUndefined()) f.remove(key); else f[key] = value;
    list[0] = f;
    o["figures"] = list;
  };
  // Sets a key on the first point. A null `QJsonValue` stays in the point as null rather than
  // removing the key.
  const auto point = [](QJsonObject& o, const char* key, QJsonValue value) {
    QJsonArray list = o["points"].toArray();
    QJsonObject p = list[0].toObject();
    p[key] = value;
    list[0] = p;
    o["points"] = list;
  };
  const struct {
    bool bench;
    Edit edit;
    const char* problem;
  } cases[] = {
      {false, [](QJsonObject& o) { o.remove("schema"); }, "schema is missing"},
      {false, [](QJsonObject& o) { o["schema"] = 2; }, "schema 2 is not known; this service reads 1"},
      {false, [](QJsonObject& o) { o["schema"] = "1"; }, "schema must be a whole number"},
      {false, [](QJsonObject& o) { o["kind"] = "other"; }, "kind must be \"full-test\" or \"vantora-bench\""},
      {false, [](QJsonObject& o) { o["surprise"] = 1; }, "unknown key \"surprise\""},
      {false, [](QJsonObject& o) { o.remove("machine"); }, "machine must be an object"},
      {false, [&](QJsonObject& o) { machine(o, "processor", ""); }, "machine.processor is empty"},
      {false, [&](QJsonObject& o) { machine(o, "processor", 5); }, "machine.processor must be a text"},
      {false, [&](QJsonObject& o) { machine(o, "kernel", QString(300, 'x')); },
       "machine.kernel is longer than 256 characters"},
      {false, [&](QJsonObject& o) { machine(o, "vendor", "Authentic\nAMD"); },
       "machine.vendor holds a control character"},
      {false, [&](QJsonObject& o) { machine(o, "host", "a\tb"); }, "machine.host holds a control character"},
      {false, [&](QJsonObject& o) { machine(o, "model", 1.5); }, "machine.model must be a whole number"},
      {false, [&](QJsonObject& o) { machine(o, "logical_cpus", 0); },
       "machine.logical_cpus must be from 1 to 65536"},
      {false, [&](QJsonObject& o) { machine(o, "memory_modules", QJsonArray{QJsonObject{{"size_bytes", -1}}}); },
       "machine.memory_modules[0].size_bytes must be from 0 to 1125899906842624"},
      {false, [](QJsonObject& o) { o["edition"] = "Other"; }, "edition must be \"Vantora\" or \"Pellisto\""},
      {false, [](QJsonObject& o) { o["test_size_gb"] = 4096; }, "test_size_gb must be from 1 to 2048"},
      {false, [](QJsonObject& o) { o["prefetch"] = "T0"; }, "prefetch must be \"auto\", \"nta\" or \"t0\""},
      {false, [](QJsonObject& o) { o["figures"] = QJsonArray(); }, "figures is empty"},
      {false, [&](QJsonObject& o) { figure(o, "bps", -1); }, "figures[0].bps is out of range"},
      {false, [&](QJsonObject& o) { figure(o, "bps", 2e15); }, "figures[0].bps is out of range"},
      {false, [&](QJsonObject& o) { figure(o, "bps", "1"); }, "figures[0].bps must be a number"},
      {false, [&](QJsonObject& o) { figure(o, "block_kb", 3); },
       "figures[0].block_kb must be a power of two from 1 to 32768"},
      {false, [&](QJsonObject& o) { figure(o, "family", "avx"); }, "figures[0].family is not a Full Test family"},
      {false, [&](QJsonObject& o) { figure(o, "direction", "up"); },
       "figures[0].direction must be \"read\" or \"write\""},
      {false, [&](QJsonObject& o) { figure(o, "colour", "red"); }, "figures[0] has an unknown key \"colour\""},
      {false, [&](QJsonObject& o) {
         // The copy of figure 0 is appended after the two figures, so the message names index 2.
         QJsonArray list = o["figures"].toArray();
         list.append(list[0]);
         o["figures"] = list;
       }, "figures[2] repeats a figure"},
      {true, [](QJsonObject& o) { o["points"] = QJsonArray(); }, "points is empty"},
      {true, [&](QJsonObject& o) { point(o, "class", "AVX<b>"); },
       "points[0].class must be lower-case letters, digits, \"-\" or \"_\""},
      {true, [&](QJsonObject& o) { point(o, "median_bps", QJsonValue()); },
       "points[0] needs both best_bps and median_bps"},
      {true, [&](QJsonObject& o) { point(o, "threads", 0); }, "points[0].threads must be from 1 to 65536"},
      {true, [&](QJsonObject& o) { point(o, "pages", "4K.x"); }, "points[0].pages must be letters and digits"},
      {true, [&](QJsonObject& o) { point(o, "bytes", 65536); point(o, "op", "latency"); },
       "points[0] is a latency point without ns_per_load"},
      {true, [&](QJsonObject& o) { point(o, "core_type", "Big.Core"); },
       "points[0].core_type must be lower-case letters, digits, \"-\" or \"_\""},
      {true, [&](QJsonObject& o) {
         // The core type is set on point 0 before the copy, so the copy matches it exactly. A core
         // type gives no way out of a repeat.
         point(o, "core_type", "atom");
         QJsonArray list = o["points"].toArray();
         list.append(list[0]);
         o["points"] = list;
       }, "points[5] repeats another point"},
      {true, [](QJsonObject& o) { o["cpus"] = QJsonArray{-1}; }, "cpus must list processor numbers"},
      {true, [](QJsonObject& o) {
         // The bench fixture has five points, so the appended copy is index 5.
         QJsonArray list = o["points"].toArray();
         list.append(list[0]);
         o["points"] = list;
       }, "points[5] repeats another point"},
      {true, [](QJsonObject& o) {
         // Points 3 and 4 sharing a test name is accepted, as the test above shows. An exact copy
         // of point 4 appended at index 5 is still refused.
         QJsonArray list = o["points"].toArray();
         QJsonObject latency = list[4].toObject();
         latency["pages"] = "4K";
         list[4] = latency;
         list.append(latency);
         o["points"] = list;
       }, "points[5] repeats another point"},
  };
  for (const auto& c : cases) {
    QJsonObject document = c.bench ? BenchDocument() : FullTestDocument();
    c.edit(document);
    const auto submission = ParseSubmissionJson(Json(document));
    // `ASSERT` stops at the first case that parses, and shows the message that was expected.
    ASSERT_FALSE(submission.ok()) << c.problem;
    EXPECT_EQ(submission.problem(), c.problem);
  }
}

TEST(SubmissionJson, RefusesWhatIsNotAJsonObject) {
  // The inputs are an empty body, an array, a truncated object, bytes that are not JSON text, and
  // a number beyond the range of a double.
  for (const char* body : {"", "[1]", "{\"schema\": 1", "\xff\xfe", "{\"schema\": 1e999}"}) {
    const auto submission = ParseSubmissionJson(body);
    EXPECT_FALSE(submission.ok()) << body;
  }
}

TEST(SubmissionJson, ATcpFullTestHasNoMachine) {
  // A submission built from the Full Test text fixture has no machine. That fixture yields 222
  // figures.
  const auto submission = SubmissionFromFullTestText(Fixture("full_test.Tdv"));
  ASSERT_TRUE(submission.ok()) << submission.problem();
  EXPECT_FALSE(submission.value().machine.has_value());
  EXPECT_EQ(submission.value().figures.size(), 222u);
}

}  // namespace
}  // namespace results_server
