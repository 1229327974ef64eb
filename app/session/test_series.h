#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dos_outputs.h"
#include "full_test_document.h"
#include "ini_read_write.h"
#include "program_state.h"
#include "run_catalogue.h"
#include "series_view.h"

namespace session {

// How the last series ended: every engine run measured; cancelled (by Cancel or a close) before
// its last run; or run to its end with a run that measured nothing or reported an engine error.
enum class SeriesOutcome { Completed, Cancelled, Incomplete };

// A test series: everything from a press of RUN to the moment the button reads "RUN" again. It runs
// on the user-interface thread with events flowing (the engine's output, the pauses), so the
// window's handlers (Cancel, page buttons, close) run in the middle of it.
class TestSeries {
 public:
  // Sends the Full Test file of a finished or cancelled "Run ALL" series to the results server,
  // with what the file does not record about the series.
  using Submit =
      std::function<void(const std::string& fullTestFilePath, const FullTestFacts& facts)>;

  TestSeries(state::ProgramState& state, runner::DOSOutputs& objDOSB, settings::INIReadWrite& ini,
             SeriesView& view, Submit submit);

  // Command1: starts a series when it reads "RUN", asks the running one to stop otherwise. Returns
  // once the series it started has ended.
  void PressCommand1();

  // The window (or Done) asks to close. Outside a series it may; during one the series is asked
  // to stop and the window closes once the current engine run's figures are stored.
  bool RequestClose();

  bool Running() const { return running_; }
  SeriesOutcome Outcome() const { return outcome_; }

 private:
  void GetCache();
  // Steps R1 to R8 of one engine run; false when a cancel ends the series at its check.
  bool Run(const EngineRun& run, const std::string& testSize, int prefetchMode);
  void ShowResults(const EngineRun& run);
  void Close();

  state::ProgramState& state_;
  runner::DOSOutputs& objDOSB_;
  settings::INIReadWrite& ini_;
  SeriesView& view_;
  Submit submit_;
  bool running_ = false;
  int run_ = 0;   // the engine run under way, from 1
  int runs_ = 0;  // the engine runs the series makes when nothing cancels it
  bool closeRequested_ = false;
  FullTestFacts facts_;  // of the series under way
  SeriesOutcome outcome_ = SeriesOutcome::Completed;
  int unmeasuredRuns_ = 0;  // engine runs of the series that gave no figure
  std::vector<std::string> engineErrors_;  // the series' distinct engine error lines, in order
};

}  // namespace session
