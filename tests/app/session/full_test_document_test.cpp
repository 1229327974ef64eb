// The JSON document of a Full Test, from a file as a series writes it, checked by the results
// service's own reader: accepted, and the same figures under the same names as the service reads
// from the same file's text over TCP.
#include "full_test_document.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "cache_results.h"
#include "cpu/cpuid_dump.h"
#include "memory_results.h"
#include "sandbox.h"
#include "submission_json.h"

namespace {

// A Full Test as the result routines write it, every figure different.
std::string EveryFigure() {
  std::string text;
  double figure = 1000000000;
  for (int page = 0; page < 6; ++page) {
    for (const int rw : {1, 2}) {
      text += "[" + results::CacheSection(page, rw) + "]\r\n";
      for (int row = 0; row < 16; ++row) {
        text += results::BlockKey(row) + "=" + std::to_string(static_cast<long long>(figure += 7)) +
                "\r\n";
      }
    }
  }
  text += "[MEM Test]\r\n";
  for (int ii = 0; ii < 6; ++ii) {
    for (int subtest = 0; subtest < 5; ++subtest) {
      text += results::MemoryKey(ii, subtest) + "=" +
              std::to_string(static_cast<long long>(figure += 7)) + ".5\r\n";
    }
  }
  return text;
}

machine::MachineDescription Zen4() {
  const engine::CpuidDump cpu =
      engine::CpuidDump::load(std::string(CPUID_DUMP_DIR) + "/amd-1961-raphael.txt");
  machine::MachineDescription machine =
      machine::describeMachine(engine::CpuidReader(cpu), MACHINE_FIXTURES "/hybrid");
  machine.memoryModules = std::vector<machine::MemoryModule>{
      {"DIMM 0", 16ull << 30, 5600, "DDR5"}, {"DIMM 1", 16ull << 30, 5600, "DDR5"}};
  return machine;
}

std::map<std::string, double> ByTest(const std::vector<results_server::Figure>& figures) {
  std::map<std::string, double> byTest;
  for (const results_server::Figure& figure : figures) byTest[figure.test] = figure.value;
  return byTest;
}

TEST(FullTestDocument, TheServiceTakesEveryFigureAsItReadsTheFile) {
  Sandbox sandbox;
  const std::string path = sandbox / "full.Tdv";
  WriteFile(path, EveryFigure());
  const std::vector<session::FullTestFigure> figures = session::ReadFullTestFile(path);
  ASSERT_EQ(figures.size(), 6u * 2 * 16 + 6 * 5);

  const session::FullTestFacts facts{1, "0.10", "8", 1};
  const session::FullTestDocument document = session::BuildFullTestDocument(figures, facts, Zen4());
  ASSERT_EQ(document.problem, "");
  const auto accepted = results_server::ParseSubmissionJson(document.json);
  ASSERT_TRUE(accepted.ok()) << accepted.problem() << "\n" << document.json;
  const results_server::Submission& submission = accepted.value();
  EXPECT_EQ(submission.edition, "Pellisto");
  EXPECT_EQ(submission.programVersion, "0.10");
  EXPECT_EQ(submission.testSizeGb, 8);
  EXPECT_EQ(submission.prefetch, "nta");
  ASSERT_TRUE(submission.machine.has_value());
  EXPECT_NE(submission.machine->processor.find("Ryzen"), std::string::npos);
  EXPECT_EQ(submission.machine->l2Bytes, 1024 * 1024);
  EXPECT_EQ(submission.machine->kernel, "Linux 6.12.9-test");
  ASSERT_EQ(submission.machine->memoryModules.size(), 2u);
  EXPECT_EQ(submission.machine->memoryModules[1].speedMts, 5600);

  const auto overTcp = results_server::SubmissionFromFullTestText(EveryFigure());
  ASSERT_TRUE(overTcp.ok()) << overTcp.problem();
  EXPECT_EQ(ByTest(submission.figures), ByTest(overTcp.value().figures));
}

TEST(FullTestDocument, FiguresByFamilyDirectionBlockAndSubtest) {
  const std::map<std::pair<std::string, std::string>, std::string> stored = {
      {{"SSE NT2", "64 Kb"}, " 1750000000.5 "},
      {{"Integer1", "1 Kb"}, "19046418164"},
      {{"Integer1", "2 Kb"}, "not a figure"},
      {{"Float2", "4 Kb"}, "-5"},
      {{"MEM Test", "Float Triad"}, "9690000000"},  // the MMX memory test's row
  };
  const auto figures = session::ReadFullTestFigures(
      [&stored](const std::string& section, const std::string& key) {
        const auto found = stored.find({section, key});
        return found == stored.end() ? std::string() : found->second;
      });
  EXPECT_EQ(figures, (std::vector<session::FullTestFigure>{
                         {"integer", "write", 1, "", 19046418164},
                         {"sse-nt", "read", 64, "", 1750000000.5},
                         {"mmx", "", 0, "triad", 9690000000},
                     }));
}

TEST(FullTestDocument, NoDocumentWithoutFiguresOrAWholeTestSize) {
  const std::vector<session::FullTestFigure> one = {{"integer", "write", 1, "", 1e9}};
  const struct {
    std::vector<session::FullTestFigure> figures;
    const char* size;
    const char* problem;
  } cases[] = {
      {{}, "8", "the Full Test holds no figures"},
      {one, "2.5", "the test size \"2.5\" is not a whole number of gigabytes"},
      {one, "", "the test size \"\" is not a whole number of gigabytes"},
  };
  for (const auto& c : cases) {
    const auto document =
        session::BuildFullTestDocument(c.figures, {0, "0.10", c.size, 0}, machine::MachineDescription{});
    EXPECT_EQ(document.problem, c.problem) << c.size;
    EXPECT_EQ(document.json, "");
  }
  const auto document = session::BuildFullTestDocument(one, {0, "0.10", "16", 2}, Zen4());
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(document.json)).object();
  EXPECT_EQ(json["edition"].toString(), "Vantora");
  EXPECT_EQ(json["prefetch"].toString(), "t0");
  EXPECT_EQ(json["figures"].toArray().size(), 1);
}

}  // namespace
