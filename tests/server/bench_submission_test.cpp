// vantora-bench --submit against the real service on loopback with SQLite: a run measured on
// this machine (every class it offers, reads and the latency on both page sizes) is stored,
// listed, shown on its page, ranked, and deleted with the token the run printed; with large
// pages as the system gives them, and without any.
#include <sys/prctl.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <map>
#include <regex>

#include "engine_process.h"
#include "running_server.h"

namespace results_server {
namespace {

QJsonObject Parsed(const std::string& json) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
}

// The name the service files a point under.
std::string TestName(const QJsonObject& point) {
  std::string name = "bench." + point["class"].toString().toStdString() + "." +
                     point["op"].toString().toStdString() + "." +
                     std::to_string(point["bytes"].toInteger()) + "b." +
                     std::to_string(point["threads"].toInteger()) + "t";
  if (point["op"].toString() == "latency") name += "." + point["pages"].toString().toStdString();
  return name;
}

double Median(const QJsonObject& point) {
  return point["op"].toString() == "latency" ? point["median_ns_per_load"].toDouble()
                                             : point["median_bps"].toDouble();
}

// Runs vantora-bench with `arguments`; without large pages when `largePages` is false, as on a
// system whose transparent huge pages are off (the setting passes to the child process).
engine_test::ProcessResult RunBench(const std::vector<std::string>& arguments, bool largePages) {
  if (!largePages && prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) != 0) {
    ADD_FAILURE() << "cannot turn transparent huge pages off";
  }
  engine_test::ProcessResult result = engine_test::runProcess(VANTORA_BENCH_PATH, arguments);
  if (!largePages) prctl(PR_SET_THP_DISABLE, 0, 0, 0, 0);
  return result;
}

class BenchSubmission : public ::testing::TestWithParam<bool> {};

TEST_P(BenchSubmission, ARealRunIsStoredListedShownRankedAndDeletable) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  RunningServer server;
  ASSERT_TRUE(server.Start("sqlite:" + folder.path().toStdString() + "/results.sqlite",
                           {"--tcp", "off"}))
      << server.failure;
  const quint16 port = server.httpPort();
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  // 256 KB is above every level-1 data cache, so no figure is held to the core's peak, which a
  // loaded machine's clock reading could make look exceeded.
  const auto run = RunBench({"--json", "--size", "256K", "--repeat", "1", "--op", "read,latency",
                             "--submit", base + "/"},
                            GetParam());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::smatch match;
  ASSERT_TRUE(std::regex_match(
      run.err, match,
      std::regex("vantora-bench: submitted: http://127\\.0\\.0\\.1:" + std::to_string(port) +
                 "/results/([0-9]+) \\(deletion token ([A-Za-z0-9_-]+)\\)\n")))
      << run.err;
  const std::string id = match[1];
  const std::string token = match[2];

  const QJsonObject printed = Parsed(run.out);
  const QJsonArray classes = printed["machine"].toObject()["classes"].toArray();
  const QJsonArray points = printed["points"].toArray();
  ASSERT_GE(classes.size(), 2) << "every x86-64 processor offers int64 and sse";
  ASSERT_EQ(points.size(), classes.size() + 2) << run.out;
  if (!GetParam()) {
    EXPECT_EQ(points[points.size() - 2].toObject()["pages"], "4K");
    EXPECT_EQ(points.last().toObject()["pages"], "4K") << "the latency asked for on 2 MB pages";
  }

  const Reply stored = Request(port, "GET", "/api/v1/results/" + id);
  ASSERT_EQ(stored.status, 200) << stored.body;
  const QJsonObject result = Parsed(stored.body);
  EXPECT_EQ(result["kind"].toString(), "vantora-bench");
  EXPECT_EQ(result["program_version"], printed["program_version"]);
  // Each test's figure is its point's median; where the system gives no large pages both
  // latency points say 4K, and the first one's counts.
  std::map<std::string, double> expected;
  for (const QJsonValue value : points) {
    expected.emplace(TestName(value.toObject()), Median(value.toObject()));
  }
  const QJsonObject figures = result["figures"].toObject();
  EXPECT_EQ(figures.size(), static_cast<qsizetype>(expected.size()));
  for (const auto& [test, median] : expected) {
    SCOPED_TRACE(test);
    ASSERT_TRUE(figures.contains(QString::fromStdString(test)));
    EXPECT_DOUBLE_EQ(figures[QString::fromStdString(test)].toDouble(), median);
  }
  EXPECT_EQ(result["document"].toObject()["points"].toArray(), points);

  const Reply listed = Request(port, "GET", "/api/v1/results?kind=vantora-bench");
  ASSERT_EQ(listed.status, 200);
  const QJsonArray list = Parsed(listed.body)["results"].toArray();
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].toObject()["id"].toInteger(), std::stoll(id));
  const std::string processor = list[0].toObject()["processor"].toString().toStdString();
  EXPECT_FALSE(processor.empty());

  for (const auto& [test, median] : expected) {
    SCOPED_TRACE(test);
    const Reply ranked = Request(port, "GET", "/api/v1/rankings?test=" + test);
    ASSERT_EQ(ranked.status, 200) << ranked.body;
    const QJsonArray rankings = Parsed(ranked.body)["rankings"].toArray();
    ASSERT_EQ(rankings.size(), 1) << ranked.body;
    const QJsonObject ranking = rankings[0].toObject();
    EXPECT_EQ(ranking["processor"].toString().toStdString(), processor);
    EXPECT_EQ(ranking["machines"].toInteger(), 1);
    EXPECT_EQ(ranking["results"].toInteger(), 1);
    EXPECT_DOUBLE_EQ(ranking["median"].toDouble(), median);
  }

  const Reply page = Request(port, "GET", "/results/" + id);
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("<h2>vantora-bench points</h2>"), std::string::npos);
  const std::string latency = TestName(points.last().toObject());
  const Reply rankingPage = Request(port, "GET", "/rankings?test=" + latency);
  EXPECT_EQ(rankingPage.status, 200);
  EXPECT_NE(rankingPage.body.find("<option value=\"" + latency + "\" selected>"), std::string::npos);

  const Reply deleted = Request(port, "DELETE", "/api/v1/results/" + id, "",
                                {"Authorization: Bearer " + token});
  EXPECT_EQ(deleted.status, 204) << deleted.body;
  EXPECT_EQ(Request(port, "GET", "/api/v1/results/" + id).status, 404);
}

INSTANTIATE_TEST_SUITE_P(Pages, BenchSubmission, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "AsTheSystemGivesThem" : "WithoutLargePages");
});

}  // namespace
}  // namespace results_server

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
