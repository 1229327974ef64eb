#include "results_submission.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <filesystem>
#include <regex>

#include "recorded_messages.h"
#include "submission_consent.h"
#include "sandbox.h"

namespace {

TEST(ResultsSubmission, ServerAddressFromTheDeployment) {
  const struct {
    const char* text;
    bool valid;
    const char* host;
    unsigned port;
  } cases[] = {
      {"results.example.org", true, "results.example.org", 32531},
      {"127.0.0.1:4000", true, "127.0.0.1", 4000},
      {"", false, "", 0},
      {"host:", false, "", 0},
      {"host:70000", false, "", 0},
      {":4000", false, "", 0},
      {"host:40x", false, "", 0},
      {"::1", true, "::1", 32531},
      {"[::1]:4000", true, "::1", 4000},
      {"[::1]", true, "::1", 32531},
      {"[::1]x", false, "", 0},
      {"[]:4000", false, "", 0},
  };
  for (const auto& c : cases) {
    const auto server = session::ParseResultsServer(c.text);
    ASSERT_EQ(server.has_value(), c.valid) << c.text;
    if (server) {
      EXPECT_EQ(server->host, c.host);
      EXPECT_EQ(server->port, c.port);
    }
  }
}

// host[:port] keeps the TCP protocol; an http:// or https:// address is a results service.
TEST(ResultsSubmission, AnHttpAddressIsAResultsService) {
  using Protocol = session::ResultsAddress::Protocol;
  const struct {
    const char* text;
    bool valid;
    Protocol protocol;
    const char* shown;
  } cases[] = {
      {"results.example.org", true, Protocol::Tcp, "results.example.org:32531"},
      {"[::1]:4000", true, Protocol::Tcp, "[::1]:4000"},
      {"http://127.0.0.1:8080", true, Protocol::Http, "http://127.0.0.1:8080"},
      {"HTTPS://Results.Example.org/team/", true, Protocol::Http, "https://results.example.org/team"},
      {"http://[::1]:8080/", true, Protocol::Http, "http://[::1]:8080"},
      {"http://", false, Protocol::Http, ""},
      {"http://host:99999", false, Protocol::Http, ""},
      {"http://host/?key=1", false, Protocol::Http, ""},
      {"http://host/#part", false, Protocol::Http, ""},
      {"http://user:secret@host", false, Protocol::Http, ""},
      {"ftp://host", false, Protocol::Http, ""},
      {"host:8080/path", false, Protocol::Tcp, ""},
  };
  for (const auto& c : cases) {
    const auto address = session::ParseResultsAddress(c.text);
    ASSERT_EQ(address.has_value(), c.valid) << c.text;
    if (address) {
      EXPECT_EQ(address->protocol, c.protocol) << c.text;
      EXPECT_EQ(address->Shown(), c.shown) << c.text;
    }
  }
  const auto team = session::ParseResultsAddress("https://results.example.org/team/");
  EXPECT_EQ(team->SubmitUrl(), "https://results.example.org/team/api/v1/results");
  EXPECT_EQ(team->PageUrl("/results/17"), "https://results.example.org/team/results/17");

  ScopedEnvironment configured("VANTORA_RESULTS_SERVER", "localhost:5000");
  ASSERT_TRUE(session::ConfiguredResultsAddress());
  EXPECT_EQ(session::ConfiguredResultsAddress()->tcp.port, 5000);
}

TEST(ResultsSubmission, ScrambleTable) {
  EXPECT_EQ(session::ScrambleResults("abc"), "lkj");
  EXPECT_EQ(session::ScrambleResults("\r\n"), "\xC0\xC3");
  EXPECT_EQ(session::ScrambleResults("a\xD2z"), "lS") << "codes above 205 vanish";
  EXPECT_EQ(session::ScrambleResults("\xCD"), std::string(1, '\0'));
  EXPECT_EQ(session::ScrambleResults(""), "");
}

// A results server on this machine, and the user's answer to the question before the first send.
class Submitting : public testing::Test {
 protected:
  Submitting() {
    WriteFile(fullTest, kFullTest);
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
      QTcpSocket* client = server.nextPendingConnection();
      ++connections;
      QObject::connect(client, &QTcpSocket::readyRead,
                       [this, client] { received += client->readAll(); });
      QObject::connect(client, &QTcpSocket::disconnected, [this] { ++closed; });
    });
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    submission.server = session::ParseResultsAddress("127.0.0.1:" + std::to_string(server.serverPort()));
    submission.settingsFile = sandbox / "config/Settings.ini";
    submission.describeMachine = [] {
      machine::MachineDescription machine;
      machine.processor = "Test Processor";
      return machine;
    };
    ::mkdir((sandbox / "config").c_str(), 0700);
  }

  void Submit() {
    session::SubmitFullTest(fullTest, {0, "0.10", "8", 0}, submission, sender, poster,
                            [this](const std::string& address, const std::string& content) {
                              asked.push_back({address, content});
                              return answer;
                            });
  }

  static constexpr char kFullTest[] = "[Integer1]\r\n1 Kb=19046418164\r\n";
  Sandbox sandbox;
  const std::string fullTest = sandbox / "BENCH Speed Test 10.00.00 01 Jan 27.Tdv";
  QTcpServer server;
  int connections = 0;
  int closed = 0;
  QByteArray received;
  session::Submission submission;
  session::frmSend sender;
  session::ResultsPoster poster;
  RecordedMessages messages;
  bool answer = true;
  std::vector<std::pair<std::string, std::string>> asked;
};

// After the user's yes the Full Test goes as "MM" and the file's text; the yes is kept, so the
// next one goes without asking.
TEST_F(Submitting, TheFullTestReachesTheServerAfterTheUsersYes) {
  Submit();
  EXPECT_TRUE(received.isEmpty()) << "the submission does not wait for the network";
  const std::string address = "127.0.0.1:" + std::to_string(server.serverPort());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, address);
  EXPECT_EQ(asked[0].second, std::string("MM") + kFullTest) << "exactly what is sent is shown";
  EXPECT_TRUE(QTest::qWaitFor([&] { return closed == 1; }, 5000));
  EXPECT_EQ(received.toStdString(), std::string("MM") + kFullTest);

  Submit();
  EXPECT_EQ(asked.size(), 1u) << "asked once";
  EXPECT_TRUE(QTest::qWaitFor([&] { return closed == 2; }, 5000));
  EXPECT_EQ(session::StoredConsent(submission.settingsFile, address), session::Consent::Send);
  struct stat info {};
  ASSERT_EQ(::stat(submission.settingsFile.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{}) << "TCP gives no outcome to tell";
}

TEST_F(Submitting, WithoutAYesNothingIsSent) {
  answer = false;
  Submit();
  Submit();
  EXPECT_EQ(asked.size(), 1u) << "the no is kept too";
  QTest::qWait(300);
  EXPECT_EQ(connections, 0);

  // An answer stands for the address it was given for only.
  session::RememberConsent(submission.settingsFile, "127.0.0.1:1", true);
  Submit();
  EXPECT_EQ(asked.size(), 2u);
  QTest::qWait(300);
  EXPECT_EQ(connections, 0);
  EXPECT_EQ(ReadFile(fullTest), kFullTest);
}

// An answer that cannot be kept is said so, and the yes still holds for this Full Test.
TEST_F(Submitting, AnAnswerThatCannotBeKeptIsToldAndAskedAgain) {
  submission.settingsFile = sandbox / "missing/Settings.ini";
  Submit();
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"The answer could not be kept in\r\n" + submission.settingsFile});
  EXPECT_TRUE(QTest::qWaitFor([&] { return closed == 1; }, 5000));
  EXPECT_EQ(received.toStdString(), std::string("MM") + kFullTest);
  Submit();
  EXPECT_EQ(asked.size(), 2u);
}

// A series run for a script has nobody to ask: nothing is sent and no answer is kept, so the
// window asks the next time.
TEST_F(Submitting, WithNobodyToAskNothingIsSentOrKept) {
  session::SubmitFullTest(fullTest, {0, "0.10", "8", 0}, submission, sender, poster, {});
  const std::string address = "127.0.0.1:" + std::to_string(server.serverPort());
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"The Full Test was not sent to " + address +
                                     ": the program asks once in its window whether Full Tests "
                                     "go there (Options, \"Send Full Tests to " +
                                     address + "\")."});
  EXPECT_EQ(session::StoredConsent(submission.settingsFile, address), session::Consent::Ask);
  QTest::qWait(300);
  EXPECT_EQ(connections, 0);

  Submit();
  EXPECT_EQ(asked.size(), 1u) << "the window asks";
  EXPECT_TRUE(QTest::qWaitFor([&] { return closed == 1; }, 5000));
}

// A service that cannot be reached: one message saying so, and the Full Test stays as it was.
TEST_F(Submitting, AFailedPostSaysWhyAndKeepsTheFullTest) {
  QTcpServer closedPort;
  ASSERT_TRUE(closedPort.listen(QHostAddress::LocalHost));
  const std::string base = "http://127.0.0.1:" + std::to_string(closedPort.serverPort());
  closedPort.close();
  submission.server = session::ParseResultsAddress(base);
  Submit();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, base);
  EXPECT_NE(asked[0].second.find("\"kind\": \"full-test\""), std::string::npos) << asked[0].second;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.shown.empty(); }, 20000));
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::regex text("The Full Test was not sent to the results service\\.\r\n" + base +
                        ": the service could not be reached \\(.+\\)\\.\r\n\r\nIt stays in\r\n" +
                        std::regex_replace(fullTest, std::regex("[.]"), "\\."));
  EXPECT_TRUE(std::regex_match(messages.shown[0].text, text)) << messages.shown[0].text;
  EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Exclamation);
  EXPECT_EQ(ReadFile(fullTest), kFullTest);
  EXPECT_FALSE(std::filesystem::exists(session::SubmissionRecordPath(fullTest)));
}

// A series cancelled before its first figure has nothing to send: no question, no message, also
// after a yes.
TEST_F(Submitting, AFullTestWithoutFiguresIsNotOffered) {
  submission.server = session::ParseResultsAddress("http://127.0.0.1:1");
  std::filesystem::remove(fullTest);
  Submit();
  EXPECT_EQ(asked.size(), 0u);
  session::RememberConsent(submission.settingsFile, "http://127.0.0.1:1", true);
  Submit();
  QTest::qWait(300);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(fullTest));
}

TEST(ResultsSubmission, TheDecisionFromTheKeptAnswer) {
  using session::Consent;
  const struct {
    const char* storedAddress;
    const char* storedAnswer;
    Consent consent;
  } cases[] = {
      {"", "", Consent::Ask},
      {"http://results:8080", "Yes", Consent::Send},
      {"http://results:8080", "No", Consent::DontSend},
      {"http://results:8080", "", Consent::Ask},
      {"http://results:8080", "yes please", Consent::Ask},
      {"http://other:8080", "Yes", Consent::Ask},
      {"results:32531", "Yes", Consent::Ask},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(session::ConsentFor(c.storedAddress, c.storedAnswer, "http://results:8080"),
              c.consent)
        << c.storedAddress << " " << c.storedAnswer;
  }
  Sandbox sandbox;
  const std::string settings = sandbox / "Settings.ini";
  EXPECT_EQ(session::StoredConsent(settings, "http://results:8080"), Consent::Ask);
  EXPECT_TRUE(session::RememberConsent(settings, "http://results:8080", false));
  EXPECT_EQ(session::StoredConsent(settings, "http://results:8080"), Consent::DontSend);
  EXPECT_TRUE(session::RememberConsent(settings, "http://results:8080", true));
  EXPECT_EQ(session::StoredConsent(settings, "http://results:8080"), Consent::Send);
  EXPECT_FALSE(session::RememberConsent(sandbox / "missing/Settings.ini", "x:1", true));
  EXPECT_EQ(session::StoredConsent("", "x:1"), Consent::Ask) << "no settings: asked every time";
}

TEST(ResultsSubmission, TheServicesAnswer) {
  const struct {
    int status;
    const char* body;
    bool accepted;
    const char* problem;
  } cases[] = {
      {201, R"({"id": 17, "page": "/results/17", "deletion_token": "abc"})", true, ""},
      {201, R"({"id": 17, "page": "/results/17"})", false, "the service's answer could not be read"},
      {201, "<html>", false, "the service's answer could not be read"},
      {400, R"({"error": "figures[3].bps is out of range"})", false,
       "the service answered 400: figures[3].bps is out of range"},
      {400, "{\"error\": \"two\\nlines\\u0007\"}", false, "the service answered 400: two lines?"},
      {429, "", false, "the service answered 429"},
      {0, "", false, "the service could not be reached (Connection refused)"},
  };
  for (const auto& c : cases) {
    const session::PostOutcome outcome = session::ReadPostAnswer(c.status, c.body, "Connection refused");
    EXPECT_EQ(outcome.accepted, c.accepted) << c.body;
    EXPECT_EQ(outcome.problem, c.problem) << c.body;
    if (outcome.accepted) {
      EXPECT_EQ(outcome.id, "17");
      EXPECT_EQ(outcome.page, "/results/17");
      EXPECT_EQ(outcome.deletionToken, "abc");
    }
  }
}

class WithoutTcp : public testing::Test {
 protected:
  void SetUp() override {
    submission.tcpAvailable = false;
    submission.programWriteFolder = sandbox / "program";
    submission.email = "results@vantora.example";
    submission.product = "Vantora";
    ::mkdir(submission.programWriteFolder.c_str(), 0700);
  }

  Sandbox sandbox;
  session::Submission submission;
  session::frmSend sender;
  session::ResultsPoster poster;
  RecordedMessages messages;
};

TEST_F(WithoutTcp, TheScrambledTextIsLeftForTheUserToMail) {
  const std::string fullTest = sandbox / "cancelled.Tdv";  // a cancelled series may have none
  session::SubmitFullTest(fullTest, {}, submission, sender, poster, {});
  EXPECT_FALSE(std::filesystem::exists(fullTest)) << "an empty Full Test would be listed";
  const std::string results = submission.programWriteFolder + "/Results.txt";
  EXPECT_EQ(ReadFile(results), "");

  WriteFile(fullTest, "abc");
  session::SubmitFullTest(fullTest, {}, submission, sender, poster, {});
  EXPECT_EQ(ReadFile(results), "lkj");
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, "Please send the file \r\n" + results +
                                        "\r\nto results@vantora.example with the subject Vantora");
}

TEST_F(WithoutTcp, AResultsFileThatCannotBeWrittenGivesTheUsualMessage) {
  submission.programWriteFolder = sandbox / "missing folder";
  const std::string fullTest = sandbox / "full.Tdv";
  WriteFile(fullTest, "abc");
  session::SubmitFullTest(fullTest, {}, submission, sender, poster, {});
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Please send the file \r\n" + submission.programWriteFolder +
                                        "/Results.txt\r\nto results@vantora.example with the "
                                        "subject Vantora");
}

}  // namespace
