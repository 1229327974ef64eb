// The desktop program and the results service end to end: vantora-results on 127.0.0.1 with SQLite
// in the sandbox, a "Run ALL" in the main window offscreen, and the user's answer to the question
// before the first submission.
#include <sys/stat.h>

#include <QCheckBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <regex>

#include "main_window_fixture.h"
#include "profile_store.h"
#include "results_submission.h"
#include "running_server.h"
#include "show_modal.h"
#include "submission_consent.h"

namespace {

namespace fs = std::filesystem;
using results_server::Request;

// Sends a GET to the service on the local port and expects 200; a body that is not a JSON object
// comes back as an empty object, so later lookups in it find nothing.
QJsonObject Get(quint16 port, const std::string& target) {
  const results_server::Reply reply = Request(port, "GET", target);
  EXPECT_EQ(reply.status, 200) << target << ": " << reply.body;
  return QJsonDocument::fromJson(QByteArray::fromStdString(reply.body)).object();
}

// Order matters here: the service starts first so its port is known, the results server variable
// is then set to its address, and only then is the window built and loaded, so the window sees the
// service. The modal handler is installed last, after Load.
class ResultsServiceTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    // The store is an SQLite file inside the sandbox; the service's failure text is shown if it
    // does not start.
    ASSERT_TRUE(service.Start("sqlite:" + sandbox / "service/results.sqlite", {"--tcp", "off"}))
        << service.failure;
    address = "http://127.0.0.1:" + std::to_string(service.httpPort());
    // Overrides the fixture's unset VANTORA_RESULTS_SERVER for the rest of the test; it is an
    // optional because the address exists only once the port is known.
    configured.emplace("VANTORA_RESULTS_SERVER", address);
    // The window as the program makes it, with the service set beforehand.
    window = std::make_unique<startup::frmMain>(state);
    PlaceFakeEngine();
    // The summary files are written into the sandbox TEMP before Load so the window starts with a
    // known processor, memory and host name.
    WriteFile(sandbox / "temp/Data.dat",
              "[Processor]\r\nName=AMD EPYC 9454\r\nSpeed=3800 MHz\r\nSock=SP5\r\nNumber=1\r\n"
              "[Memory]\r\nTotal=24,032\r\nFree=20,001\r\nSlots=2\r\nSimms=1\r\n"
              "Slot1=Slot 1   17 GB  Speed: 4800 Mhz   (P0 CHANNEL A)\r\n");
    WriteFile(sandbox / "temp/SystemInfo.txt", "Host Name:                 bench\r\n");
    ASSERT_TRUE(Load());
    // Stands in for showing the consent dialog: counts each question, keeps its text, presses
    // ShowSent and checks the sent text becomes visible, keeps that text, then presses the button
    // the test chose and returns the dialog's result. The handler it replaces is kept for
    // TearDown.
    previous = widgets::SetModalHandler([this](QDialog& dialog) {
      ++asked;
      question = dialog.findChild<QLabel*>(QStringLiteral("Question"))->text().toStdString();
      dialog.findChild<QPushButton*>(QStringLiteral("ShowSent"))->click();
      auto* sent = dialog.findChild<QPlainTextEdit*>(QStringLiteral("SentText"));
      EXPECT_TRUE(sent->isVisibleTo(&dialog));
      shown = sent->toPlainText().toStdString();
      dialog.findChild<QPushButton*>(QString::fromStdString(button))->click();
      return dialog.result();
    });
  }
  // Puts the earlier handler back so this test's lambda, which captures the fixture, is not called
  // after the fixture is gone.
  void TearDown() override { widgets::SetModalHandler(previous); }

  // Box 0 is Run ALL; Command1 starts the series, which must leave a Full Test file path behind.
  void RunAll() {
    Control<QCheckBox>("RunTEST_0")->click();
    Control<QPushButton>("Command1")->click();
    ASSERT_FALSE(state.FullTestFilePath.empty());
  }

  // The stored answer is read from the Send key of the Results Service section in the sandbox
  // Settings.ini, empty when nothing was stored.
  std::string Consent() const {
    return settings::ReadProfileString(sandbox / "config/vantora/Settings.ini", "Results Service",
                                       "Send", "", 16);
  }

  results_server::RunningServer service;
  std::string address;
  std::optional<ScopedEnvironment> configured;
  widgets::ModalHandler previous;
  std::string button;  // the answer: "Send" or "DontSend"
  int asked = 0;
  std::string question;
  std::string shown;
};

// The consent question is asked once and names the service address; after a yes the test waits up
// to 20 seconds for the one message that reports where the result went.
TEST_F(ResultsServiceTest, WithAYesTheRunAllIsListedAndRanked) {
  button = "Send";
  RunAll();
  ASSERT_EQ(asked, 1);
  EXPECT_NE(question.find(address), std::string::npos) << question;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.shown.empty(); }, 20000));

  // The user is told where the result is; its deletion token is kept, privately, beside the
  // Full Test.
  const std::string record = session::SubmissionRecordPath(state.FullTestFilePath);
  // Group 1 captures the result's numeric id on the service, group 2 the path of the record kept
  // beside the Full Test.
  const std::regex told("The Full Test is on the results service:\r\n" + address +
                        "/results/([0-9]+)\r\n\r\nThe token that removes it is kept in\r\n(.*)");
  std::smatch match;
  ASSERT_EQ(messages.Texts().size(), 1u);
  const std::string text = messages.Texts()[0];
  ASSERT_TRUE(std::regex_match(text, match, told)) << text;
  const std::string id = match[1];
  EXPECT_EQ(match[2], record);
  EXPECT_EQ(settings::ReadProfileString(record, "Results Service", "Page", "", 256),
            address + "/results/" + id);
  EXPECT_FALSE(settings::ReadProfileString(record, "Results Service", "Deletion token", "", 256)
                   .empty());
  // The record holding the deletion token must be readable and writable by its owner only.
  struct stat info {};
  ASSERT_EQ(::stat(record.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // OldTEST still lists a single entry, so the record file is not mistaken for a second Full Test.
  EXPECT_TRUE(window->OldTEST().size() == 1u) << "the record is not listed as a Full Test";

  // What the question showed is what the service holds.
  const QJsonObject sent = QJsonDocument::fromJson(QByteArray::fromStdString(shown)).object();
  ASSERT_FALSE(sent.isEmpty()) << shown;
  // The service must list exactly one full-test result, with the id from the message and the
  // processor that was sent.
  const QJsonArray listed =
      Get(service.httpPort(), "/api/v1/results?kind=full-test")["results"].toArray();
  ASSERT_EQ(listed.size(), 1);
  EXPECT_EQ(std::to_string(listed[0].toObject()["id"].toInteger()), id);
  const std::string processor = sent["machine"].toObject()["processor"].toString().toStdString();
  EXPECT_EQ(listed[0].toObject()["processor"].toString().toStdString(), processor);
  const QJsonObject stored = Get(service.httpPort(), "/api/v1/results/" + id);
  const QJsonObject figures = stored["figures"].toObject();
  // The service keeps the figures as an object keyed by name while the sent text holds them as an
  // array; their counts must match.
  EXPECT_EQ(figures.size(), sent["figures"].toArray().size());
  // The integer write figure for 1 Kb in the Full Test file must reach the service unchanged and,
  // as the only result, be the ranking's median.
  const std::string integerWrite = settings::ReadProfileString(state.FullTestFilePath, "Integer1",
                                                               "1 Kb", "", 64);
  EXPECT_DOUBLE_EQ(figures["integer.write.1k"].toDouble(), std::stod(integerWrite));

  const QJsonArray ranked =
      Get(service.httpPort(), "/api/v1/rankings?test=integer.write.1k")["rankings"].toArray();
  ASSERT_EQ(ranked.size(), 1);
  EXPECT_EQ(ranked[0].toObject()["results"].toInt(), 1);
  EXPECT_DOUBLE_EQ(ranked[0].toObject()["median"].toDouble(), std::stod(integerWrite));

  EXPECT_EQ(Consent(), "Yes");
  EXPECT_TRUE(Menu("mnusend")->isChecked());
}

// After a no, half a second passes with no message, no stored result, no record file and "No"
// stored. Triggering the switch then stores "Yes", and StoredConsent reads it back as Send for
// this service address.
TEST_F(ResultsServiceTest, WithANoNothingArrivesUntilTheOptionsSwitchSaysYes) {
  button = "DontSend";
  RunAll();
  EXPECT_EQ(asked, 1);
  QTest::qWait(500);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
  EXPECT_EQ(Get(service.httpPort(), "/api/v1/results")["results"].toArray().size(), 0);
  EXPECT_FALSE(fs::exists(session::SubmissionRecordPath(state.FullTestFilePath)));
  EXPECT_EQ(Consent(), "No");

  QAction* sendSwitch = Menu("mnusend");
  EXPECT_TRUE(sendSwitch->isEnabled());
  EXPECT_FALSE(sendSwitch->isChecked());
  EXPECT_EQ(sendSwitch->text().toStdString(), "Send Full Tests to " + address);
  sendSwitch->trigger();
  EXPECT_EQ(Consent(), "Yes");
  EXPECT_EQ(session::StoredConsent(sandbox / "config/vantora/Settings.ini", address),
            session::Consent::Send);
}

// Without a results server there is nothing to agree to: the switch says so and cannot be used.
class WithoutAResultsServer : public MainWindowFixture {};

// The base fixture unsets VANTORA_RESULTS_SERVER, so the switch is disabled, unchecked and says no
// server is set.
TEST_F(WithoutAResultsServer, TheSwitchIsOffAndDisabled) {
  QAction* sendSwitch = Menu("mnusend");
  EXPECT_FALSE(sendSwitch->isEnabled());
  EXPECT_FALSE(sendSwitch->isChecked());
  EXPECT_EQ(sendSwitch->text().toStdString(), "Send Full Tests (no results server set)");
}

}  // namespace
