#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "frm_send.h"
#include "full_test_document.h"
#include "machine_description.h"
#include "program_state.h"
#include "results_address.h"
#include "results_poster.h"

namespace session {

// Every character c of the text becomes 205 - c; characters above 205 are left out.
std::string ScrambleResults(std::string_view text);

// Asks the user whether Full Tests may go to `address`, offering to show `content`, exactly what
// would be sent; true for yes.
using AskToSend = std::function<bool(const std::string& address, const std::string& content)>;

// How a finished "Run ALL" series submits its Full Test file.
struct Submission {
  bool tcpAvailable = true;              // every platform with sockets
  std::optional<ResultsAddress> server;  // nothing: the text is not sent
  std::string programWriteFolder;        // Results.txt goes here without TCP
  std::string email;                     // where the user mails Results.txt
  std::string product;                   // the subject of that mail
  std::string settingsFile;              // keeps the user's answer; empty: asked every time
  // The machine the figures were measured on, described when a document is built.
  std::function<machine::MachineDescription()> describeMachine;
};

// The submission of this build and environment for the program's edition.
Submission ConfiguredSubmission(const state::ProgramState& state);

// The file beside a Full Test that keeps where the service put it and the token that removes it.
std::string SubmissionRecordPath(const std::string& fullTestFilePath);

// Submits the Full Test file of a finished "Run ALL" series (a missing file, of a series that
// recorded nothing, reads as empty and is not created). To a server, only with the user's yes:
// asked through `ask` when the settings hold no answer for its address, the answer then kept;
// without `ask` (nobody to answer) it is not sent, nothing is kept, and a message says why.
// Over TCP "MM" and the file's text go through `sender` without waiting. Over HTTP the JSON
// document goes through `poster`; the user is told where the result is (and its deletion token is
// kept beside the Full Test) or, in one message, why it was not sent; a Full Test without
// figures is not offered there. Without TCP, writes the text scrambled to Results.txt and asks the
// user to mail it.
void SubmitFullTest(const std::string& fullTestFilePath, const FullTestFacts& facts,
                    const Submission& submission, frmSend& sender, ResultsPoster& poster,
                    const AskToSend& ask);

}  // namespace session
