/*
 * Runs the results database against each kind TestDatabaseKinds lists, skipping any the test
 * database cannot prepare. Each test opens a ResultsDatabase, stores submissions built from
 * fixtures, and reads them back through Load, List, RankingFigures and BenchTests. The tests cover
 * schema creation, migration from version 1, refusal of a newer schema, one row per machine, batch
 * ranking and deletion by token. Some set up or alter tables directly through a separate Qt SQL
 * connection.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "database_fixture.h"
#include "fixture_file.h"
#include "pages.h"
#include "result_chart.h"
#include "results_database.h"
#include "schema.h"
#include "submission_json.h"

namespace results_server {
namespace {

Submission Bench() {
  std::string json = Fixture("bench.json");
  // Adds "schema": 1 and "kind": "vantora-bench" right after the first "{" of the fixture, inside
  // its top-level object.
  json.insert(json.find('{') + 1, "\"schema\": 1, \"kind\": \"vantora-bench\",");
  auto submission = ParseSubmissionJson(json);
  EXPECT_TRUE(submission.ok()) << submission.problem();
  return submission.value();
}

// The run of a hybrid processor: the bench fixture's two read points on a big core and on an
// efficient core, and its first latency point on an efficient core.
Submission HybridBench() {
  QJsonObject document =
      QJsonDocument::fromJson(QByteArray::fromStdString(Fixture("bench.json"))).object();
  document["schema"] = 1;
  document["kind"] = "vantora-bench";
  const QJsonArray sent = document["points"].toArray();
  QJsonArray points;
  // Points 0 and 1 are sent once as "core" and once as "atom", and point 3 as "atom", giving the
  // order core, core, atom, atom, atom.
  for (const char* type : {"core", "atom"}) {
    for (const int i : {0, 1}) {
      QJsonObject point = sent[i].toObject();
      point["core_type"] = type;
      points.append(point);
    }
  }
  QJsonObject latency = sent[3].toObject();
  latency["core_type"] = "atom";
  points.append(latency);
  document["points"] = points;
  auto submission = ParseSubmissionJson(QJsonDocument(document).toJson().toStdString());
  EXPECT_TRUE(submission.ok()) << submission.problem();
  return submission.value();
}

Submission TcpFullTest() { return SubmissionFromFullTestText(Fixture("full_test.Tdv")).value(); }

// A Full Test whose every text field carries markup and SQL.
Submission HostileFullTest() {
  Submission submission = TcpFullTest();
  Machine machine;
  // The text holds a closing quote and an SQL comment, a script tag, a double quote, and LIKE's %
  // and _ wildcards plus a backslash.
  const std::string hostile = "x'); DROP TABLE results; -- <script>alert(1)</script> \"%_\\";
  machine.processor = "Evil " + hostile;
  machine.vendor = hostile;
  machine.microcode = hostile;
  machine.kernel = hostile;
  machine.distribution = hostile;
  machine.memoryModules = {{hostile, 1, 2, hostile}};
  submission.machine = machine;
  submission.edition = "Vantora";
  submission.programVersion = hostile;
  submission.prefetch = "nta";
  submission.testSizeGb = 8;
  return submission;
}

// A connection of its own to the test's database, past the service's code.
QSqlDatabase RawConnection(const DatabaseAddress& address, const char* name) {
  // Each connection is registered under its own name so it stays apart from the service's
  // connection. The caller must let every handle go before removeDatabase.
  const bool sqlite = address.kind == DatabaseAddress::Kind::Sqlite;
  QSqlDatabase database = QSqlDatabase::addDatabase(sqlite ? "QSQLITE" : "QPSQL", name);
  if (sqlite) {
    database.setDatabaseName(QString::fromStdString(address.path));
  } else {
    database.setHostName(QString::fromStdString(address.host));
    database.setUserName(QString::fromStdString(address.user));
    database.setDatabaseName(QString::fromStdString(address.database));
  }
  return database;
}

class ResultsDatabaseTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::string skip;
    // An empty address means this kind is unavailable here, and skip gives the reason.
    address_ = database_.Prepare(GetParam(), skip);
    if (address_.empty()) GTEST_SKIP() << skip;
    Reopen();
  }

  void Reopen() {
    // The old database is released before Open, so at most one service instance holds the
    // database.
    results_.reset();
    auto opened = ResultsDatabase::Open(address_, "test");
    ASSERT_TRUE(opened.ok()) << opened.problem();
    results_ = std::move(opened.value());
  }

  std::int64_t Stored(const Submission& submission, const std::string& token = "digest") {
    // Every result is stored as received at 1700000000. On failure, 0 is returned after the
    // failure is recorded.
    const auto id = results_->Store(submission, token, 1700000000);
    EXPECT_TRUE(id.ok()) << id.problem();
    return id.ok() ? id.value() : 0;
  }

  TestDatabase database_;
  std::string address_;
  std::unique_ptr<ResultsDatabase> results_;
};

TEST_P(ResultsDatabaseTest, CreatesTheSchemaOnceAndKeepsItsVersion) {
  // Version 5 after creation. After reopening a database that holds data, the schema is neither
  // rebuilt nor emptied.
  EXPECT_EQ(results_->SchemaVersion(), 5);
  const std::int64_t id = Stored(TcpFullTest());
  Reopen();
  EXPECT_EQ(results_->SchemaVersion(), 5);
  EXPECT_EQ(results_->ResultCount().value(), 1);
  EXPECT_TRUE(results_->Load(id).value().has_value());
}

TEST_P(ResultsDatabaseTest, MigratesAnOlderDatabaseAndRefusesANewerOne) {
  // A database of version 1 holding a vantora-bench figure and a Full Test of a machine, as the
  // first service left it.
  results_.reset();
  const auto address = ParseDatabaseAddress(address_).value();
  {
    QSqlDatabase database = RawConnection(address, "older");
    ASSERT_TRUE(database.open());
    QSqlQuery query(database);
    // The tables of every version are dropped, so only version 1's tables exist afterwards.
    for (const char* table : {"ranked_figures", "unranked", "bench_tests", "bench_points", "figures",
                              "results", "machines", "schema_version"}) {
      ASSERT_TRUE(query.exec(QString("DROP TABLE IF EXISTS ") + table));
    }
    for (const std::string& statement :
         SpelledFor(SchemaMigrations()[0], address.kind == DatabaseAddress::Kind::Postgresql)) {
      ASSERT_TRUE(query.exec(QString::fromStdString(statement))) << statement;
    }
    ASSERT_TRUE(query.exec("CREATE TABLE schema_version (version BIGINT NOT NULL)"));
    ASSERT_TRUE(query.exec("INSERT INTO schema_version (version) VALUES (1)"));
    ASSERT_TRUE(query.exec(
        "INSERT INTO results (kind, received_at, processor, kernel, distribution, edition, "
        "program_version, prefetch, bench_document) VALUES ('vantora-bench', 1, '', '', '', '', '', '', '{}')"));
    ASSERT_TRUE(query.exec("INSERT INTO figures (result_id, test, value) VALUES (1, 'bench.sse.read.32768b.1t', 5)"));
    ASSERT_TRUE(query.exec(
        "INSERT INTO bench_points (result_id, position, class, op, bytes, threads, pages, best, median, "
        "cv, unit) VALUES (1, 0, 'sse', 'read', 32768, 1, '4K', 6, 5, 0.01, 'B/s')"));
    ASSERT_TRUE(query.exec(
        "INSERT INTO machines (fingerprint, processor, vendor, memory_modules) VALUES ('f', 'CPU', '', '[]')"));
    ASSERT_TRUE(query.exec(
        "INSERT INTO results (kind, received_at, machine_id, processor, kernel, distribution, edition, "
        "program_version, prefetch, bench_document) VALUES ('full-test', 1, 1, 'CPU', '', '', 'Vantora', "
        "'0.10', 'auto', '')"));
    // Result 2 is a full test linked to machine 1, which the migration must make rankable.
    ASSERT_TRUE(query.exec("INSERT INTO figures (result_id, test, value) VALUES (2, 'sse.read.64k', 7e10)"));
  }
  // The block above has destroyed the query and connection handles, so the named connection can be
  // removed.
  QSqlDatabase::removeDatabase("older");
  Reopen();
  EXPECT_EQ(results_->SchemaVersion(), 5);
  EXPECT_EQ(results_->BenchTests().value(), std::vector<std::string>{"bench.sse.read.32768b.1t"});
  const auto ranked = results_->RankingFigures("sse.read.64k").value();
  // The figure stored under version 1 reaches RankingFigures after the migration.
  ASSERT_EQ(ranked.size(), 1u) << "the figures stored before are ranked";
  EXPECT_EQ(ranked[0].processor, "CPU");
  EXPECT_EQ(ranked[0].value, 7e10);
  ASSERT_EQ(results_->Load(1).value()->figures.size(), 1u);
  EXPECT_EQ(results_->Load(1).value()->figures[0].value, 5);
  const std::vector<BenchPoint> points = results_->Load(1).value()->points;
  ASSERT_EQ(points.size(), 1u) << "the points stored before are kept";
  EXPECT_EQ(points[0].median, 5);
  EXPECT_EQ(points[0].coreType, "") << "a point stored before core types has none";
  // The migrated point shows its 32768 bytes as 32 KiB, one thread and 4K pages.
  EXPECT_NE(ResultPage(*results_->Load(1).value(), "").find("<td>32 KiB</td><td>1</td><td>4K</td>"), std::string::npos);

  results_.reset();
  {
    QSqlDatabase database = RawConnection(address, "newer");
    ASSERT_TRUE(database.open());
    QSqlQuery query(database);
    // Version 99 stands above what the service knows, so Open must refuse.
    ASSERT_TRUE(query.exec("UPDATE schema_version SET version = 99"));
  }
  QSqlDatabase::removeDatabase("newer");
  const auto refused = ResultsDatabase::Open(address_, "test");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.problem(), "the database has schema version 99, newer than this service's 5");
}

TEST_P(ResultsDatabaseTest, KeepsEveryFieldAsSent) {
  const Submission sent = HostileFullTest();
  const std::int64_t id = Stored(sent);
  const auto loaded = results_->Load(id);
  ASSERT_TRUE(loaded.ok()) << loaded.problem();
  ASSERT_TRUE(loaded.value().has_value());
  const StoredResult& result = *loaded.value();
  EXPECT_EQ(result.summary.kind, "full-test");
  EXPECT_EQ(result.summary.receivedAt, 1700000000);
  EXPECT_EQ(result.summary.processor, sent.machine->processor);
  ASSERT_TRUE(result.machine.has_value());
  EXPECT_EQ(result.machine->vendor, sent.machine->vendor);
  EXPECT_EQ(result.machine->microcode, sent.machine->microcode);
  EXPECT_EQ(result.machine->kernel, sent.machine->kernel);
  EXPECT_EQ(result.machine->distribution, sent.machine->distribution);
  ASSERT_EQ(result.machine->memoryModules.size(), 1u);
  // The locator and the type were set to the same hostile text as vendor, so vendor serves as the
  // expected value.
  EXPECT_EQ(result.machine->memoryModules[0].locator, sent.machine->vendor);
  EXPECT_EQ(result.machine->memoryModules[0].type, sent.machine->vendor);
  EXPECT_EQ(result.programVersion, sent.programVersion);
  EXPECT_EQ(result.prefetch, "nta");
  EXPECT_EQ(result.testSizeGb, 8);
  ASSERT_EQ(result.figures.size(), sent.figures.size());
  // Figures are matched by test name, because only the set is compared, not its order.
  for (const Figure& figure : sent.figures) {
    const auto found = std::find_if(result.figures.begin(), result.figures.end(),
                                    [&](const Figure& f) { return f.test == figure.test; });
    ASSERT_NE(found, result.figures.end()) << figure.test;
    EXPECT_DOUBLE_EQ(found->value, figure.value) << figure.test;
  }
}

TEST_P(ResultsDatabaseTest, KeepsABenchRunsPoints) {
  const Submission sent = Bench();
  const std::int64_t id = Stored(sent);
  const auto loaded = results_->Load(id).value();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->summary.kind, "vantora-bench");
  ASSERT_EQ(loaded->points.size(), 5u);
  EXPECT_EQ(loaded->points[3].operation, "latency");
  EXPECT_TRUE(loaded->points[3].nanoseconds);
  // The median comes back exactly as in the fixture's first point.
  EXPECT_DOUBLE_EQ(loaded->points[0].median, 498370000000);
  EXPECT_EQ(loaded->benchDocument, sent.benchDocument);
  // Each of the five points gives one bench test name.
  EXPECT_EQ(results_->BenchTests().value().size(), 5u);
}

// A hybrid processor's points keep their core types: the result page's threads cell names it and
// the chart draws each type's points as a curve of its own.
TEST_P(ResultsDatabaseTest, KeepsAndShowsTheCoreTypesOfAHybridRunsPoints) {
  const std::int64_t id = Stored(HybridBench());
  const auto loaded = results_->Load(id).value();
  ASSERT_TRUE(loaded.has_value());
  std::vector<std::string> types;
  for (const BenchPoint& point : loaded->points) types.push_back(point.coreType);
  EXPECT_EQ(types, (std::vector<std::string>{"core", "core", "atom", "atom", "atom"}));
  EXPECT_EQ(loaded->points[4].operation, "latency");

  const std::string page = ResultPage(*loaded, "");
  // The threads cell names the core type after the count, as "1 core" or "1 atom".
  EXPECT_NE(page.find("<td>avx512</td><td>read</td><td>32 KiB</td><td>1 core</td>"), std::string::npos) << page;
  EXPECT_NE(page.find("<td>avx512</td><td>read</td><td>32 KiB</td><td>1 atom</td>"), std::string::npos) << page;
  EXPECT_NE(page.find("<td>int64</td><td>latency</td><td>32 KiB</td><td>1 atom</td>"), std::string::npos) << page;

  const auto charts = ResultCharts(*loaded);
  ASSERT_EQ(charts.size(), 1u);
  std::vector<std::string> names;
  for (const charts::LineSeries& series : charts[0].series) {
    names.push_back(series.name);
    // Each core type's two read points form their own curve; the one latency point forms none.
    EXPECT_EQ(series.points.size(), 2u) << series.name;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"avx512 read (atom)", "avx512 read (core)"}));
}

TEST_P(ResultsDatabaseTest, OneMachineIsStoredOnce) {
  const std::int64_t first = Stored(Bench());
  Submission again = Bench();
  // Microcode is left out of the fingerprint, so this second run links to the same machine row.
  again.machine->microcode = "0xa101150";  // updated microcode: still the same machine
  const std::int64_t second = Stored(again);
  EXPECT_EQ(results_->Load(first).value()->summary.machineId,
            results_->Load(second).value()->summary.machineId);
  // Each result still shows the microcode it was sent with.
  EXPECT_EQ(results_->Load(second).value()->machine->microcode, "0xa101150");
  const auto figures = results_->RankingFigures("bench.avx512.read.32768b.1t").value();
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0].machine, figures[1].machine);
}

TEST_P(ResultsDatabaseTest, RankingsHoldEveryResultWithAMachineRankedInBatchesOrNot) {
  const std::string test = "bench.avx512.read.32768b.1t";
  const std::int64_t first = Stored(Bench(), "first");
  // The first batch ranks the pending result; the second finds nothing left to rank.
  EXPECT_GT(results_->RankPending(100).value(), 0);
  EXPECT_EQ(results_->RankPending(100).value(), 0) << "nothing is ranked twice";
  Stored(Bench(), "second");
  Stored(TcpFullTest());
  // The second bench run is found without another batch. The full test from text has no machine,
  // so it never enters a ranking.
  EXPECT_EQ(results_->RankingFigures(test).value().size(), 2u)
      << "a result stored since the last batch is ranked too; one without a machine is not";
  Reopen();
  // Deleting a result that has been ranked also removes its ranking figure.
  EXPECT_EQ(results_->Delete(first, "first").value(), ResultsDatabase::Deletion::Deleted);
  EXPECT_EQ(results_->RankingFigures(test).value().size(), 1u) << "a ranked result leaves with it";
  const std::int64_t third = Stored(Bench(), "third");
  // A result stored after the last batch is deleted before any batch ranks it, and the count stays
  // at one.
  EXPECT_EQ(results_->Delete(third, "third").value(), ResultsDatabase::Deletion::Deleted)
      << "a result not ranked yet";
  EXPECT_EQ(results_->RankingFigures(test).value().size(), 1u);
}

TEST_P(ResultsDatabaseTest, ListsNewestFirstWithFilters) {
  const std::int64_t tcp = Stored(TcpFullTest());
  const std::int64_t bench = Stored(Bench());
  const std::int64_t hostile = Stored(HostileFullTest());
  const auto ids = [&](const ResultFilter& filter) {
    std::vector<std::int64_t> list;
    const auto listed = results_->List(filter);
    for (const ResultSummary& summary : listed.value()) list.push_back(summary.id);
    return list;
  };
  // With no filter, the newest id comes first.
  EXPECT_EQ(ids({}), (std::vector<std::int64_t>{hostile, bench, tcp}));
  // The fields are search text, kind, a received time, an id to list below, and a limit.
  EXPECT_EQ(ids({"epyc", "", std::nullopt, std::nullopt, 50}), (std::vector<std::int64_t>{bench}));
  EXPECT_EQ(ids({"%_\\", "", std::nullopt, std::nullopt, 50}), (std::vector<std::int64_t>{hostile}))
      << "LIKE's wildcards in the search are plain characters";
  EXPECT_EQ(ids({"", "full-test", std::nullopt, std::nullopt, 50}),
            (std::vector<std::int64_t>{hostile, tcp}));
  // Results below the hostile id, limit 1: two come back, the extra one showing that more follow.
  EXPECT_EQ(ids({"", "", std::nullopt, hostile, 1}), (std::vector<std::int64_t>{bench, tcp}))
      << "a page holds one more than its limit when more follow";
  // Every result was received at 1700000000, so a time one second later leaves none.
  EXPECT_TRUE(ids({"", "", 1700000001, std::nullopt, 50}).empty());
}

TEST_P(ResultsDatabaseTest, DeletesOnlyWithTheToken) {
  // An empty token is stored, and no request can delete this result.
  const std::int64_t kept = Stored(TcpFullTest(), "");
  const std::int64_t id = Stored(Bench(), "right");
  using Deletion = ResultsDatabase::Deletion;
  EXPECT_EQ(results_->Delete(id, "wrong").value(), Deletion::WrongToken);
  EXPECT_EQ(results_->Delete(id, "").value(), Deletion::WrongToken);
  EXPECT_EQ(results_->Delete(kept, "").value(), Deletion::WrongToken)
      << "a result received without a token cannot be deleted";
  EXPECT_EQ(results_->Delete(id + 100, "right").value(), Deletion::NotFound);
  EXPECT_TRUE(results_->Load(id).value().has_value());
  EXPECT_EQ(results_->Delete(id, "right").value(), Deletion::Deleted);
  EXPECT_FALSE(results_->Load(id).value().has_value());
  EXPECT_TRUE(results_->RankingFigures("bench.avx512.read.32768b.1t").value().empty());
  // Test names stay after the deletion, because they fill the rankings' list.
  EXPECT_EQ(results_->BenchTests().value().size(), 5u) << "test names stay for the rankings' list";
  EXPECT_EQ(results_->Delete(id, "right").value(), Deletion::NotFound);
  const std::int64_t next = Stored(Bench());
  // Ids keep rising after a deletion, so a link to a deleted result never reaches a new one.
  EXPECT_GT(next, id) << "a deleted result's id is never given again";
}

// The database kind string becomes the suffix of each test name.
INSTANTIATE_TEST_SUITE_P(Databases, ResultsDatabaseTest, ::testing::ValuesIn(TestDatabaseKinds()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace results_server

// Creates the Qt application object before any test opens a database connection.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
