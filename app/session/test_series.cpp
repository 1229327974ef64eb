/*
 * Runs one benchmark series from the RUN button. It counts the engine runs the checked boxes call
 * for, runs each selected group's engine runs in turn, and shows and logs their figures. It then
 * restores the window and, for a Run ALL, lists the past Full Tests and submits the new one.
 * GetCache, Run, ShowResults and Close share the per-series counters and error list. Cancel and
 * close requests reach the series through state_.CancelRequested, which Run checks before each
 * engine run.
 */
#include "test_series.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>

#include "cache_results.h"
#include "figure_store.h"
#include "full_test_file.h"
#include "memory_results.h"
#include "message_box.h"
#include "output_lines.h"
#include "run_parameters.h"
#include "selection_panel.h"
#include "show_files.h"
#include "timing.h"

namespace session {
namespace {

constexpr char kMainCaption[] = "Memory and Cache Benchmark Utility";
constexpr char kCancelCaption[] = "Cancel In-Progress ... This may Take a Minute!!";
constexpr char kRun[] = "RUN";
constexpr int kPause = 50;

}  // namespace

// Only references are held, so the objects passed in must outlive the series.
TestSeries::TestSeries(state::ProgramState& state, runner::DOSOutputs& objDOSB,
                       settings::INIReadWrite& ini, SeriesView& view, Submit submit)
    : state_(state), objDOSB_(objDOSB), ini_(ini), view_(view), submit_(std::move(submit)) {}

void TestSeries::PressCommand1() {
  // Any caption but RUN means a series is under way: this press only flags a cancel, which Run
  // honours before the next engine run.
  if (view_.Command1Caption() != kRun) {
    state_.CancelRequested = true;
    view_.SetCaption(kCancelCaption);
    return;
  }
  state_.CancelRequested = false;
  // An empty path means no Run ALL, and Close then neither lists past Full Tests nor submits.
  state_.FullTestFilePath =
      view_.RunTestChecked(kRunAllBox)
          ? results::FullTestFilePath(state_.ProgramWriteFolder, state_.ComputerName,
                                      QDateTime::currentDateTime())
          : std::string();
  view_.SetCommand1Caption("Cancel");
  GetCache();
  // A close that RequestClose refused during the series is carried out now that the series has
  // ended.
  if (closeRequested_) {
    view_.CloseWindow();
  }
}

bool TestSeries::RequestClose() {
  if (!running_) {
    return true;
  }
  closeRequested_ = true;
  state_.CancelRequested = true;
  return false;
}

void TestSeries::GetCache() {
  running_ = true;
  engineErrors_.clear();
  unmeasuredRuns_ = 0;
  view_.SetBusy(true);
  LockC(view_, 1);
  const std::string testSize = TestSizeText(view_.TestSizeText());
  std::array<bool, kPrefetchModes> prefetch{};
  for (int index = 0; index < kPrefetchModes; ++index) {
    prefetch[index] = view_.PrefetchSelected(index);
  }
  const int prefetchMode = PrefetchMode(prefetch);
  facts_ = {state_.Edition, state_.ProgramVersion, testSize, prefetchMode};
  view_.AppendAllResults("\r\n");
  run_ = 0;
  runs_ = 0;
  {
    // The boxes are locked, so the runs counted now are the runs made unless a cancel ends them.
    std::array<bool, kTestBoxCount> checked{};
    for (int index = 0; index < kTestBoxCount; ++index) {
      checked[index] = view_.RunTestChecked(index);
    }
    for (const EngineRun& run : EngineRuns()) {
      // Example: with only Integer Cache checked, group 1's two runs count and runs_ is 2; with
      // Run ALL checked every run counts, giving 18.
      runs_ += GroupSelected(run.group, checked, state_.HasMMX, state_.HasSSE) ? 1 : 0;
    }
  }
  view_.SeriesStarting();

  bool cancelled = false;
  for (int group = 1; group <= kGroupCount && !cancelled; ++group) {
    // The boxes are read as the series reaches each group: they may change while it runs.
    std::array<bool, kTestBoxCount> checked{};
    for (int index = 0; index < kTestBoxCount; ++index) {
      checked[index] = view_.RunTestChecked(index);
    }
    if (!GroupSelected(group, checked, state_.HasMMX, state_.HasSSE)) {
      continue;
    }
    for (const EngineRun& run : EngineRuns()) {
      if (run.group == group && !Run(run, testSize, prefetchMode)) {
        cancelled = true;
        break;
      }
    }
  }
  // A cancel outranks missing figures and engine errors.
  outcome_ = cancelled                                          ? SeriesOutcome::Cancelled
             : unmeasuredRuns_ > 0 || !engineErrors_.empty() ? SeriesOutcome::Incomplete
                                                             : SeriesOutcome::Completed;
  Close();
  running_ = false;
}

bool TestSeries::Run(const EngineRun& run, const std::string& testSize, int prefetchMode) {
  view_.ClearDosBox();
  view_.ClearList1();
  view_.SetCaption(run.caption);
  if (run.preWait) {
    runner::Delay(kPause);
  }
  // The check comes after the pause, during which events run, so a Cancel or close pressed then
  // stops the series before this engine starts; run_ advances only for runs that start.
  if (state_.CancelRequested) {
    return false;
  }
  view_.ShowProgress(++run_, runs_, run.caption);
  objDOSB_.SetCommandLine(RunCommandLine(run, state_.EnginePath, testSize, prefetchMode));
  objDOSB_.ExecuteCommand();
  view_.AppendAllResults("\r\n" + std::string(run.caption) + "\r\n");
  // A run the engine refused shows no figures; its reason goes to the log and, once the series
  // has ended, to a message.
  for (const std::string& error : results::EngineErrorLines(view_.DosBoxText())) {
    view_.AppendAllResults(error + "\r\n");
    if (std::find(engineErrors_.begin(), engineErrors_.end(), error) == engineErrors_.end()) {
      engineErrors_.push_back(error);
    }
  }
  ShowResults(run);
  if (run.turnsPage) {
    ClearME(view_);
    view_.SetPageButtonChecked(run.page, true);
    view_.SetPageVisible(run.page, true);
    runner::Delay(kPause);
  }
  return true;
}

void TestSeries::ShowResults(const EngineRun& run) {
  results::FigureStore store(ini_, state_.TempFolder);
  const std::string output = view_.DosBoxText();
  view_.SetPageButtonEnabled(run.page, true);
  bool measured = false;
  if (run.routine == ResultRoutine::LogCache) {
    const results::CacheResults shown = results::LogCache(output, run.page, run.argument, store);
    for (std::size_t row = 0; row < shown.fields.size(); ++row) {
      if (shown.fields[row]) {
        measured = true;
        view_.SetBlockField(shown.readColumn, static_cast<int>(row), run.page, *shown.fields[row]);
      }
    }
    view_.AppendAllResults(shown.log);
  } else {
    const results::MemoryResults shown = results::LogMEM(output, run.argument, store);
    for (std::size_t subtest = 0; subtest < shown.fields.size(); ++subtest) {
      if (shown.fields[subtest]) {
        measured = true;
        view_.SetMemoryField(static_cast<int>(subtest), run.argument, *shown.fields[subtest]);
      }
    }
    view_.AppendAllResults(shown.log);
  }
  // A run counts as unmeasured when none of its fields received a figure, which makes the outcome
  // Incomplete.
  unmeasuredRuns_ += measured ? 0 : 1;
  view_.RunStored();
  // The new captions are painted before the series goes on.
  QCoreApplication::processEvents();
}

void TestSeries::Close() {
  view_.EndProgress();
  view_.SetCaption(kMainCaption);
  LockC(view_, 0);
  view_.SetCommand1Caption(kRun);
  // Only the path is tested, so a cancelled Run ALL series is also listed and submitted.
  if (!state_.FullTestFilePath.empty()) {
    const std::vector<std::string> oldTest =
        results::ShowFiles(results::FullTestFolder(state_.ProgramWriteFolder));
    view_.SetOldTest(oldTest);
    // The compare menu is enabled only when past files exist; otherwise it keeps its state.
    if (!oldTest.empty()) {
      view_.SetCompareMenu(true, results::CompareMenuCaption(oldTest.size()));
    }
    state_.CompareFilePath.clear();
    if (submit_) {
      submit_(state_.FullTestFilePath, facts_);
    }
  }
  // The hourglass is cleared before the modal error message appears.
  view_.SetBusy(false);
  if (!engineErrors_.empty()) {
    std::string text = "The engine measured nothing in some tests:";
    for (const std::string& error : engineErrors_) {
      text += "\r\n" + error;
    }
    platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
  }
}

}  // namespace session
