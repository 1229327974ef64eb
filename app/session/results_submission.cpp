#include "results_submission.h"

#include "cpu/cpuid_source.h"
#include "message_box.h"
#include "profile_store.h"
#include "submission_consent.h"
#include "whole_file.h"

namespace session {
namespace {

// After a post has ended: where the result is, or why it is not there; nothing is removed.
void ReportPost(const PostOutcome& outcome, const ResultsAddress& address,
                const std::string& fullTestFilePath) {
  if (!outcome.accepted) {
    platform::MsgBox("The Full Test was not sent to the results service.\r\n" + address.Shown() +
                         ": " + outcome.problem + ".\r\n\r\nIt stays in\r\n" + fullTestFilePath,
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return;
  }
  const std::string page = address.PageUrl(outcome.page);
  // The token is the only way to remove the result again: kept private beside the Full Test, or
  // shown when it cannot be kept.
  const std::string record = SubmissionRecordPath(fullTestFilePath);
  const bool kept =
      settings::WriteProfileString(record, "Results Service", "Page", page, 0600) &&
      settings::WriteProfileString(record, "Results Service", "Id", outcome.id, 0600) &&
      settings::WriteProfileString(record, "Results Service", "Deletion token",
                                   outcome.deletionToken, 0600);
  platform::MsgBox("The Full Test is on the results service:\r\n" + page + "\r\n\r\n" +
                   (kept ? "The token that removes it is kept in\r\n" + record
                         : "The token that removes it (it could not be kept in a file):\r\n" +
                               outcome.deletionToken));
}

machine::MachineDescription ThisMachine() {
  engine::ProcessorCpuid processor;
  return machine::describeMachine(engine::CpuidReader(processor), "");
}

}  // namespace

Submission ConfiguredSubmission(const state::ProgramState& state) {
  Submission submission;
  submission.server = ConfiguredResultsAddress();
  submission.programWriteFolder = state.ProgramWriteFolder;
  submission.email = VANTORA_RESULTS_EMAIL;
  submission.product = state.Edition == 1 ? "Pellisto" : "Vantora";
  submission.settingsFile = SettingsFile();
  submission.describeMachine = ThisMachine;
  return submission;
}

std::string SubmissionRecordPath(const std::string& fullTestFilePath) {
  return fullTestFilePath + ".submission";
}

std::string ScrambleResults(std::string_view text) {
  std::string scrambled;
  scrambled.reserve(text.size());
  for (const char c : text) {
    const int code = static_cast<unsigned char>(c);
    if (code <= 205) {
      scrambled += static_cast<char>(205 - code);
    }
  }
  return scrambled;
}

void SubmitFullTest(const std::string& fullTestFilePath, const FullTestFacts& facts,
                    const Submission& submission, frmSend& sender, ResultsPoster& poster,
                    const AskToSend& ask) {
  // A series that recorded nothing has no file; one created empty would be listed as a past Full
  // Test with no figures in it.
  const platform::FileRead file = platform::ReadWholeFile(fullTestFilePath);
  const std::string text =
      file.status == platform::FileRead::Status::Ok ? file.content : std::string();
  if (!submission.tcpAvailable) {
    const std::string path = submission.programWriteFolder + "/Results.txt";
    platform::ReplaceWholeFile(path, ScrambleResults(text));
    platform::MsgBox("Please send the file \r\n" + path + "\r\nto " + submission.email +
                     " with the subject " + submission.product);
    return;
  }
  if (!submission.server) {
    return;
  }
  const ResultsAddress& address = *submission.server;
  const bool http = address.protocol == ResultsAddress::Protocol::Http;
  FullTestDocument document;
  if (http) {
    const std::vector<FullTestFigure> figures = ReadFullTestFile(fullTestFilePath);
    if (figures.empty()) {
      return;  // a series cancelled before its first figure: nothing to ask about or send
    }
    document = BuildFullTestDocument(figures, facts, submission.describeMachine());
  }
  const std::string content = http ? document.json : "MM" + text;

  Consent consent = StoredConsent(submission.settingsFile, address.Shown());
  if (consent == Consent::Ask && !document.problem.empty()) {
    return;  // nothing to show; the question waits for a Full Test that can go
  }
  if (consent == Consent::Ask && !ask) {
    // Nobody to ask (a series run for a script): the question waits for the window.
    platform::MsgBox("The Full Test was not sent to " + address.Shown() +
                     ": the program asks once in its window whether Full Tests go there (Options, "
                     "\"Send Full Tests to " + address.Shown() + "\").");
    return;
  }
  if (consent == Consent::Ask) {
    const bool yes = ask(address.Shown(), content);
    if (!RememberConsent(submission.settingsFile, address.Shown(), yes)) {
      platform::MsgBox(NotKeptText(submission.settingsFile), platform::MsgButtons::OK,
                       platform::MsgIcon::Exclamation);
    }
    consent = yes ? Consent::Send : Consent::DontSend;
  }
  if (consent != Consent::Send) {
    return;
  }
  if (!http) {
    sender.SendR(content, address.tcp.host, address.tcp.port);
    return;
  }
  if (!document.problem.empty()) {
    ReportPost({false, {}, {}, {}, document.problem}, address, fullTestFilePath);
    return;
  }
  poster.Post(address.SubmitUrl(), document.json,
              [address, fullTestFilePath](const PostOutcome& outcome) {
                ReportPost(outcome, address, fullTestFilePath);
              });
}

}  // namespace session
