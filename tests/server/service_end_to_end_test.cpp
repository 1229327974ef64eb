// The service as its users meet it: the program started on a database, submissions over HTTP and
// over the desktop program's TCP protocol, the read API, deletion - and hostile input on both
// ports. Runs on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <set>
#include <thread>

#include "database_fixture.h"
#include "fixture_file.h"
#include "running_server.h"

namespace results_server {
namespace {

// Mixes markup, quotes and SQL comment text, so one value probes escaping in answers and quoting
// in the database at once.
const std::string kHostile = "<script>alert('x')</script>'); DROP TABLE results; -- \"&amp;%_";

// Takes the machine object from the bench.json fixture and changes only its processor, so each
// submission can be told apart in listings and rankings.
QJsonObject Machine(const std::string& processor) {
  QJsonObject machine = QJsonDocument::fromJson(QByteArray::fromStdString(Fixture("bench.json")))
                            .object()["machine"]
                            .toObject();
  machine["processor"] = QString::fromStdString(processor);
  return machine;
}

// Builds a small Full Test with two figures. The sse read at 64 KB is later looked up as
// "sse.read.64k". bps is a parameter so a test can push it out of range.
std::string FullTestJson(const std::string& processor, double bps = 61e9) {
  QJsonObject object;
  object["schema"] = 1;
  object["kind"] = "full-test";
  object["edition"] = "Vantora";
  object["program_version"] = "0.10";
  object["test_size_gb"] = 8;
  object["prefetch"] = "auto";
  object["machine"] = Machine(processor);
  QJsonArray figures;
  figures.append(QJsonObject{{"family", "sse"}, {"direction", "read"}, {"block_kb", 64}, {"bps", bps}});
  figures.append(QJsonObject{{"family", "integer"}, {"subtest", "copy"}, {"bps", 8.5e9}});
  object["figures"] = figures;
  return QJsonDocument(object).toJson().toStdString();
}

// Inserts the schema and kind fields right after the fixture's first '{'. That brace must
// therefore open the top-level object.
std::string BenchJson() {
  std::string json = Fixture("bench.json");
  json.insert(json.find('{') + 1, "\"schema\": 1, \"kind\": \"vantora-bench\",");
  return json;
}

// An unparsable body gives an empty object, so any lookup on it reads as null or zero instead of
// failing.
QJsonObject Parsed(const Reply& reply) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(reply.body)).object();
}

class ServiceTest : public ::testing::TestWithParam<std::string> {
 protected:
  // Prepare returns an empty address, with a reason in skip, when that database kind is
  // unavailable; the test is then skipped. The server runs with the submission rate off, so tests
  // may post many results quickly.
  void SetUp() override {
    std::string skip;
    address_ = database_.Prepare(GetParam(), skip);
    if (address_.empty()) GTEST_SKIP() << skip;
    ASSERT_TRUE(server_.Start(address_, {"--rate", "off"})) << server_.failure;
  }

  // A port of 0 means the fixture's own server. The rate tests pass the port of a second server.
  Reply Post(const std::string& body, quint16 port = 0) {
    return Request(port ? port : server_.httpPort(), "POST", "/api/v1/results", body,
                   {"Content-Type: application/json"});
  }

  // 200 is the largest limit the read API accepts, as ReadApiChecksItsParameters shows.
  std::vector<std::int64_t> Listed() {
    const Reply reply = Request(server_.httpPort(), "GET", "/api/v1/results?limit=200");
    EXPECT_EQ(reply.status, 200) << reply.body;
    std::vector<std::int64_t> ids;
    for (const QJsonValue entry : Parsed(reply)["results"].toArray()) {
      ids.push_back(entry.toObject()["id"].toInteger());
    }
    return ids;
  }

  // Waits for a TCP submission to be stored (the protocol sends no answer).
  std::vector<std::int64_t> ListedOnceThereAre(std::size_t count) {
    std::vector<std::int64_t> ids;
    // Polls up to 100 times, 50 ms apart, and returns the last listing even when it is short, so
    // the caller checks the count itself.
    for (int i = 0; i < 100 && (ids = Listed()).size() < count; ++i) QThread::msleep(50);
    return ids;
  }

  TestDatabase database_;
  std::string address_;
  RunningServer server_;
};

TEST_P(ServiceTest, AFullTestPostedIsListedShownRankedAndDeletedWithItsToken) {
  const Reply created = Post(FullTestJson("Test CPU 9000"));
  ASSERT_EQ(created.status, 201) << created.body;
  const QJsonObject answer = Parsed(created);
  const std::int64_t id = answer["id"].toInteger();
  EXPECT_EQ(answer["page"].toString().toStdString(), "/results/" + std::to_string(id));
  EXPECT_EQ(created.headers.at("location"), "/results/" + std::to_string(id));
  const std::string token = answer["deletion_token"].toString().toStdString();
  // Only a lower bound on the token's length is checked, not its form.
  EXPECT_GE(token.size(), 40u);

  const Reply shown = Request(server_.httpPort(), "GET", "/api/v1/results/" + std::to_string(id));
  ASSERT_EQ(shown.status, 200) << shown.body;
  const QJsonObject result = Parsed(shown);
  EXPECT_EQ(result["kind"].toString(), "full-test");
  EXPECT_EQ(result["machine"].toObject()["processor"].toString(), "Test CPU 9000");
  EXPECT_FALSE(result["machine"].toObject().contains("host"));
  // The raw body is searched too, so the fixture's host name cannot survive under some other key.
  EXPECT_EQ(shown.body.find("build-host-7"), std::string::npos) << "the host name is never kept";
  EXPECT_DOUBLE_EQ(result["figures"].toObject()["sse.read.64k"].toDouble(), 61e9);
  EXPECT_EQ(result["test_size_gb"].toInt(), 8);

  EXPECT_EQ(Listed(), std::vector<std::int64_t>{id});
  const Reply ranked = Request(server_.httpPort(), "GET", "/api/v1/rankings?test=sse.read.64k");
  ASSERT_EQ(ranked.status, 200) << ranked.body;
  const QJsonArray rankings = Parsed(ranked)["rankings"].toArray();
  ASSERT_EQ(rankings.size(), 1);
  EXPECT_EQ(rankings[0].toObject()["processor"].toString(), "Test CPU 9000");
  EXPECT_EQ(rankings[0].toObject()["machines"].toInt(), 1);

  const std::string target = "/api/v1/results/" + std::to_string(id);
  // Four wrong headers are tried: a short token, the token with one character added, a token of
  // the right length but wrong content, and the right token under the Basic scheme. Each must get
  // 403.
  for (const std::string& wrong : {std::string("Bearer x"), "Bearer " + token + "x",
                                   "Bearer " + std::string(token.size(), 'A'), "Basic " + token}) {
    const Reply refused = Request(server_.httpPort(), "DELETE", target, "", {"Authorization: " + wrong});
    EXPECT_EQ(refused.status, 403) << wrong;
  }
  // Sending no Authorization header at all also gives 403, and the result is still listed
  // afterwards.
  EXPECT_EQ(Request(server_.httpPort(), "DELETE", target).status, 403);
  EXPECT_EQ(Listed(), std::vector<std::int64_t>{id});
  EXPECT_EQ(Request(server_.httpPort(), "DELETE", target, "", {"Authorization: Bearer " + token}).status, 204);
  // Once deleted, the result is gone from lookup, from the listing and from the rankings.
  EXPECT_EQ(Request(server_.httpPort(), "GET", target).status, 404);
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(Parsed(Request(server_.httpPort(), "GET", "/api/v1/rankings?test=sse.read.64k"))["rankings"]
                  .toArray()
                  .isEmpty());
}

TEST_P(ServiceTest, SubmissionsArrivingTogetherAreEachStoredAndAnswered) {
  // Submissions waiting at once are stored in one transaction; each still gets its own id and
  // token, and a Full Test over TCP joins them.
  std::vector<std::thread> senders;
  // Each thread writes only its own slot in answers, so no lock is needed. Each Post opens its own
  // socket.
  std::vector<QJsonObject> answers(12);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    senders.emplace_back([&, i] {
      // Odd indices send a bench run and even ones a Full Test, so both kinds arrive in the same
      // burst.
      const Reply reply = Post(i % 2 ? BenchJson() : FullTestJson("CPU " + std::to_string(i)));
      EXPECT_EQ(reply.status, 201) << reply.body;
      answers[i] = Parsed(reply);
    });
  }
  // Sent from the main thread while the posts are in flight. No id comes back over TCP, so this
  // submission is only counted.
  SendOverTcp(server_.tcpPort(), "MM" + Fixture("full_test.Tdv"));
  for (std::thread& sender : senders) sender.join();
  std::set<std::int64_t> ids;
  std::set<QString> tokens;
  for (const QJsonObject& answer : answers) {
    ids.insert(answer["id"].toInteger());
    tokens.insert(answer["deletion_token"].toString());
  }
  // Sets drop duplicates, so equal sizes show that every id and every token is distinct.
  EXPECT_EQ(ids.size(), answers.size());
  EXPECT_EQ(tokens.size(), answers.size());
  // The 12 posted answers plus the one TCP Full Test make 13 listed results.
  EXPECT_EQ(ListedOnceThereAre(answers.size() + 1).size(), answers.size() + 1);
  const std::int64_t id = answers[3]["id"].toInteger();
  EXPECT_EQ(Request(server_.httpPort(), "DELETE", "/api/v1/results/" + std::to_string(id), "",
                    {"Authorization: Bearer " + answers[3]["deletion_token"].toString().toStdString()})
                .status,
            204);
}

TEST_P(ServiceTest, AFullTestOverTcpIsStoredWithoutMachine) {
  // Each desktop message starts with "MM", followed here by the fixture text.
  SendOverTcp(server_.tcpPort(), "MM" + Fixture("full_test.Tdv"));
  const auto ids = ListedOnceThereAre(1);
  // On failure, the server's standard error is printed, since TCP problems are reported only
  // there.
  ASSERT_EQ(ids.size(), 1u) << server_.Errors();
  const QJsonObject result =
      Parsed(Request(server_.httpPort(), "GET", "/api/v1/results/" + std::to_string(ids[0])));
  // A Full Test sent over TCP carries no machine, so the stored machine reads as null.
  EXPECT_TRUE(result["machine"].isNull());
  EXPECT_EQ(result["figures"].toObject().size(), 222);
  EXPECT_DOUBLE_EQ(result["figures"].toObject()["integer.memory.copy"].toDouble(), 8500000000);
}

TEST_P(ServiceTest, AVantoraBenchRunIsStored) {
  const Reply created = Post(BenchJson());
  ASSERT_EQ(created.status, 201) << created.body;
  const QJsonObject result = Parsed(
      Request(server_.httpPort(), "GET", "/api/v1/results/" + std::to_string(Parsed(created)["id"].toInteger())));
  EXPECT_EQ(result["kind"].toString(), "vantora-bench");
  EXPECT_EQ(result["document"].toObject()["repeat"].toInt(), 5);
  EXPECT_DOUBLE_EQ(result["figures"].toObject()["bench.int64.latency.32768b.1t.2M"].toDouble(), 1.1);
  const QJsonArray rankings =
      Parsed(Request(server_.httpPort(), "GET", "/api/v1/rankings?test=bench.int64.latency.32768b.1t.4K"))["rankings"]
          .toArray();
  ASSERT_EQ(rankings.size(), 1);
  EXPECT_DOUBLE_EQ(rankings[0].toObject()["median"].toDouble(), 1.16);
}

TEST_P(ServiceTest, MarkupAndSqlInEveryTextFieldAreKeptAsText) {
  QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(FullTestJson(kHostile))).object();
  QJsonObject machine = document["machine"].toObject();
  const QString hostile = QString::fromStdString(kHostile);
  // Every free-text machine field gets the hostile text, including host, which the service does
  // not keep.
  for (const char* key : {"vendor", "microcode", "kernel", "distribution", "host"}) machine[key] = hostile;
  machine["memory_modules"] = QJsonArray{QJsonObject{{"locator", hostile}, {"type", hostile}}};
  document["machine"] = machine;
  document["program_version"] = hostile.left(32);
  const Reply created = Post(QJsonDocument(document).toJson().toStdString());
  ASSERT_EQ(created.status, 201) << created.body;
  const Reply shown =
      Request(server_.httpPort(), "GET", "/api/v1/results/" + std::to_string(Parsed(created)["id"].toInteger()));
  const QJsonObject stored = Parsed(shown)["machine"].toObject();
  for (const char* key : {"processor", "vendor", "microcode", "kernel", "distribution"}) {
    EXPECT_EQ(stored[key].toString(), hostile) << key;
  }
  EXPECT_EQ(stored["memory_modules"].toArray()[0].toObject()["locator"].toString(), hostile);
  EXPECT_EQ(shown.body.find('<'), std::string::npos) << "markup is escaped even in JSON";
  // The search takes the same text as a plain string.
  const Reply found = Request(server_.httpPort(), "GET",
                              "/api/v1/results?processor=%27%29%3B%20DROP%20TABLE%20results%3B%20--");
  EXPECT_EQ(Parsed(found)["results"].toArray().size(), 1) << found.body;
  EXPECT_EQ(Listed().size(), 1u) << "the results table is still there";
}

TEST_P(ServiceTest, ABadSubmissionIsRefusedWithItsFirstProblemAndNothingStored) {
  const std::string good = FullTestJson("Test CPU");
  const struct {
    std::string body;
    std::vector<std::string> headers;
    int status;
    const char* error;
  } cases[] = {
      {good.substr(0, good.size() / 2), {"Content-Type: application/json"}, 400, "not JSON"},
      {"{}", {"Content-Type: application/json"}, 400, "schema is missing"},
      {"nonsense", {"Content-Type: application/json"}, 400, "not JSON"},
      {FullTestJson("Test CPU", 5e15), {"Content-Type: application/json"}, 400,
       "figures[0].bps is out of range"},
      {good, {"Content-Type: text/plain"}, 415, "send the submission as application/json"},
      {good, {}, 415, "send the submission as application/json"},
  };
  // The rfind at position 0 is a prefix test: the error must begin with the expected text. Half a
  // good document and plain words are both "not JSON", and a missing Content-Type counts as the
  // wrong type.
  for (const auto& c : cases) {
    const Reply reply = Request(server_.httpPort(), "POST", "/api/v1/results", c.body, c.headers);
    EXPECT_EQ(reply.status, c.status) << c.error;
    EXPECT_EQ(Parsed(reply)["error"].toString().toStdString().rfind(c.error, 0), 0u) << reply.body;
  }
  EXPECT_TRUE(Listed().empty());
}

TEST_P(ServiceTest, OversizedTruncatedAndMalformedMessagesStoreNothing) {
  // HTTP: a body announced larger than 1 MB is refused before it is sent.
  const Reply large = Exchange(server_.httpPort(),
                               "POST /api/v1/results HTTP/1.1\r\nContent-Type: application/json\r\n"
                               "Content-Length: 1048577\r\n\r\n");
  EXPECT_EQ(large.status, 413);
  // HTTP: a body cut short by the sender closing.
  SendOverTcp(server_.httpPort(),
              "POST /api/v1/results HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 5000\r\n\r\n" +
                  FullTestJson("Cut CPU").substr(0, 100));
  // HTTP: malformed requests.
  EXPECT_EQ(Exchange(server_.httpPort(), "GARBAGE\r\n\r\n").status, 400);
  // A chunked body without Content-Length is answered with 411.
  EXPECT_EQ(Exchange(server_.httpPort(), "POST /api/v1/results HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n").status, 411);
  // A request target of 20000 characters is answered with 431.
  EXPECT_EQ(Exchange(server_.httpPort(), "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n").status, 431);
  // TCP: more than 1 MB, a message without "MM", a Full Test cut inside a line (also inside its
  // last number), markup.
  const std::string text = Fixture("full_test.Tdv");
  // 1,100,000 added newlines push an otherwise valid message past 1 MB.
  SendOverTcp(server_.tcpPort(), "MM" + text + std::string(1100000, '\n'));
  SendOverTcp(server_.tcpPort(), "XX" + text);
  // Cut four characters into the first "1024 Kb", so the message ends in the middle of a line.
  SendOverTcp(server_.tcpPort(), "MM" + text.substr(0, text.find("1024 Kb") + 4));
  SendOverTcp(server_.tcpPort(), "MM" + text.substr(0, text.size() - 7));
  // A figure whose value is markup rather than a number, then an empty message and a bare "MM".
  SendOverTcp(server_.tcpPort(), "MM[Integer1]\r\n1 Kb=<script>\r\n");
  SendOverTcp(server_.tcpPort(), "");
  SendOverTcp(server_.tcpPort(), "MM");
  // A good one last: once it is stored, every message before it has been dealt with.
  SendOverTcp(server_.tcpPort(), "MM[Integer1]\r\n1 Kb=5\r\n");
  const auto ids = ListedOnceThereAre(1);
  // The extra 300 ms gives any wrongly stored message time to appear before the count is taken
  // again.
  QThread::msleep(300);
  EXPECT_EQ(Listed().size(), 1u);
  ASSERT_EQ(ids.size(), 1u);
  const QJsonObject stored =
      Parsed(Request(server_.httpPort(), "GET", "/api/v1/results/" + std::to_string(ids[0])));
  // Only the good message's single figure is stored.
  EXPECT_EQ(stored["figures"].toObject().size(), 1);
  const std::string errors = server_.Errors();
  EXPECT_NE(errors.find("larger than 1 MB"), std::string::npos) << errors;
  EXPECT_NE(errors.find("does not begin with \"MM\""), std::string::npos) << errors;
  EXPECT_NE(errors.find("line 12: the line is cut off before its end"), std::string::npos) << errors;
  EXPECT_NE(errors.find("line 235: the line is cut off before its end"), std::string::npos) << errors;
}

// Each port gets a few bytes and then silence. Both must be cut off within 10 s, and the 14 s
// waits leave a margin.
TEST_P(ServiceTest, SlowSendersAreCutOffAfterTenSeconds) {
  // Both ports at once, each sending a little and then nothing.
  std::thread tcp([this] {
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", server_.tcpPort());
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write("MM[Integer1]\r\n1 Kb=5\r\n");
    socket.waitForBytesWritten(5000);
    // An ASSERT inside this lambda returns from the lambda only; it does not stop the test.
    EXPECT_TRUE(socket.waitForDisconnected(14000)) << "the server closes the connection";
  });
  // The 14000 ms timeout means the 408 must arrive before Exchange gives up.
  const Reply slow = Exchange(server_.httpPort(),
                              "POST /api/v1/results HTTP/1.1\r\nContent-Type: application/json\r\n"
                              "Content-Length: 500\r\n\r\n{\"schema\":",
                              14000);
  tcp.join();
  EXPECT_EQ(slow.status, 408);
  // The TCP message held a complete line, yet nothing is stored, because the server cut the
  // connection off.
  EXPECT_TRUE(Listed().empty()) << "the Full Test cut off is not stored";
}

// Unknown values, limits outside 1 to 200 and unknown parameters give 400. Ids that are absent or
// not numbers give 404. Every answer, errors included, must be JSON.
TEST_P(ServiceTest, ReadApiChecksItsParameters) {
  const struct {
    const char* target;
    int status;
  } cases[] = {
      {"/api/v1/results?kind=other", 400},  {"/api/v1/results?since=yesterday", 400},
      {"/api/v1/results?limit=0", 400},     {"/api/v1/results?limit=201", 400},
      {"/api/v1/results?before=x", 400},    {"/api/v1/results?colour=red", 400},
      {"/api/v1/results/0", 404},           {"/api/v1/results/abc", 404},
      {"/api/v1/results/99", 404},          {"/api/v1/rankings", 400},
      {"/api/v1/rankings?test=sse.read.3k", 400}, {"/api/v2/results", 404},
      {"/api/v1/results?since=2020-01-01&kind=full-test&processor=x", 200},
  };
  for (const auto& c : cases) {
    const Reply reply = Request(server_.httpPort(), "GET", c.target);
    EXPECT_EQ(reply.status, c.status) << c.target;
    EXPECT_EQ(reply.headers.at("content-type"), "application/json") << c.target;
  }
  // PUT on the collection gives 405.
  EXPECT_EQ(Request(server_.httpPort(), "PUT", "/api/v1/results").status, 405);
}

TEST_P(ServiceTest, PagesThroughResultsByCursor) {
  std::vector<std::int64_t> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(Parsed(Post(FullTestJson("CPU " + std::to_string(i))))["id"].toInteger());
  const QJsonObject first = Parsed(Request(server_.httpPort(), "GET", "/api/v1/results?limit=2"));
  ASSERT_EQ(first["results"].toArray().size(), 2);
  // Results come newest first, so the last posted id leads the first page.
  EXPECT_EQ(first["results"].toArray()[0].toObject()["id"].toInteger(), ids[4]);
  const std::string next = first["next"].toString().toStdString();
  // "next" is a complete target that already carries a query, so the limit is appended with '&'.
  const QJsonObject second = Parsed(Request(server_.httpPort(), "GET", next + "&limit=3"));
  ASSERT_EQ(second["results"].toArray().size(), 3);
  EXPECT_EQ(second["results"].toArray()[0].toObject()["id"].toInteger(), ids[2]);
  // The second page takes the last three of the five, so no further cursor is given.
  EXPECT_TRUE(second["next"].isNull());
}

TEST_P(ServiceTest, ASenderIsHeldToTheRate) {
  RunningServer limited;
  // A second server on the same database. Posts go to its port, while Listed asks the fixture's
  // server, which reads the same data.
  ASSERT_TRUE(limited.Start(address_, {"--rate", "3"})) << limited.failure;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Post(FullTestJson("CPU"), limited.httpPort()).status, 201);
  const Reply refused = Post(FullTestJson("CPU"), limited.httpPort());
  EXPECT_EQ(refused.status, 429);
  // The header is looked up in lower case, as Exchange stores names.
  EXPECT_EQ(refused.headers.count("retry-after"), 1u);
  // The TCP port counts too: a fifth Full Test is dropped.
  SendOverTcp(limited.tcpPort(), "MM[Integer1]\r\n1 Kb=5\r\n");
  QThread::msleep(500);
  EXPECT_EQ(Listed().size(), 3u);
}

TEST_P(ServiceTest, ChartsDrawnForASenderAreHeldToTheirRate) {
  RunningServer limited;
  // Submissions are unlimited, but only 2 charts per minute may be drawn.
  ASSERT_TRUE(limited.Start(address_, {"--rate", "off", "--chart-rate", "2"})) << limited.failure;
  std::vector<std::string> charts;
  for (int i = 0; i < 3; ++i) {
    const Reply stored = Post(FullTestJson("CPU"), limited.httpPort());
    ASSERT_EQ(stored.status, 201) << stored.body;
    charts.push_back(Parsed(stored)["page"].toString().toStdString() + "/chart.svg");
  }
  const auto chart = [&](const std::string& target) {
    return Request(limited.httpPort(), "GET", target);
  };
  EXPECT_EQ(chart(charts[0]).status, 200);
  EXPECT_EQ(chart(charts[1]).status, 200);
  const Reply refused = chart(charts[2]);
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.headers.count("retry-after"), 1u);
  // A chart already drawn is served again even after the allowance is spent.
  const Reply kept = chart(charts[0]);
  EXPECT_EQ(kept.status, 200) << "a chart already drawn is served without counting";
  EXPECT_NE(kept.body.find("<svg"), std::string::npos);
  EXPECT_EQ(chart("/results/999999/chart.svg").status, 404);
  // Dropping "/chart.svg" (10 characters) leaves the result page, which is served even though the
  // chart allowance is spent.
  EXPECT_EQ(Request(limited.httpPort(), "GET", charts[2].substr(0, charts[2].size() - 10)).status, 200)
      << "pages are not held by the charts' rate";
}

// Runs every test once per database kind from TestDatabaseKinds, each instance named by its kind.
INSTANTIATE_TEST_SUITE_P(Databases, ServiceTest, ::testing::ValuesIn(TestDatabaseKinds()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace results_server

int main(int argc, char** argv) {
  // A QCoreApplication must exist before the tests use QProcess and QTcpSocket.
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
