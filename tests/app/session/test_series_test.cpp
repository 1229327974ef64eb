/*
 * Drives a TestSeries through SeriesFixture against the fake engine and checks what each press of
 * the command button leads to: the engine runs and their arguments, the progress and captions
 * given to the view, the log text, the fields shown, the figures stored in Data.dat and the series
 * outcome. Tests that need to act while a run is going connect to DOSOutputs::ReceiveOutputs,
 * which fires as a run's output arrives, and from there inspect the view, press the button again
 * or ask to close. ScopedEnvironment variables steer the fake engine: a pause, a missing feature
 * or megabyte rates.
 */
#include <QLocale>
#include <regex>

#include "recorded_messages.h"
#include "series_fixture.h"

namespace {

// The main caption is always the last one a finished series shows; the cancel caption appears once
// cancel has been pressed during a run.
constexpr char kMainCaption[] = "Memory and Cache Benchmark Utility";
constexpr char kCancelCaption[] = "Cancel In-Progress ... This may Take a Minute!!";

// Overlapping matches count, because each search resumes one past the last match: "aaa" holds "aa"
// twice.
std::size_t CountOf(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

using TestSeriesTest = SeriesFixture;

// Box 1 alone gives exactly two engine runs, -b1 then -b2, each with -g2.
TEST_F(TestSeriesTest, OneBoxRunsItsTwoRunsAndShowsStoresAndLogsTheirFigures) {
  view.runTest[1].checked = true;  // "Integer Cache"
  bool lockedDuringRun = false;
  // The handler runs on every output of a run, so it samples the view mid-run; each call
  // overwrites the flag, so the result reflects the last output received.
  QObject::connect(&objDOSB, &runner::DOSOutputs::ReceiveOutputs, [&](const std::string&) {
    lockedDuringRun = view.Locked() && view.command1 == "Cancel" && view.busy;
  });
  series.PressCommand1();

  EXPECT_EQ(Runs(), (std::vector<std::string>{"-b1 -g2", "-b2 -g2"}));
  EXPECT_EQ(view.progress, (std::vector<std::string>{"1 of 2: Integer Write Test In Progress",
                                                     "2 of 2: Integer Read Test In Progress",
                                                     "end"}));
  EXPECT_TRUE(lockedDuringRun);
  EXPECT_EQ(view.captions,
            (std::vector<std::string>{"Integer Write Test In Progress",
                                      "Integer Read Test In Progress", kMainCaption}));
  const std::string log = view.allResults;
  // rfind with position 0 can only match at the start, so this checks that the log begins with the
  // write block: a blank line, the caption, then the 1 KB figure.
  EXPECT_EQ(log.rfind("\r\n\r\nInteger Write Test In Progress\r\nWrite 1 KB: 1,000,000,000 Bps "
                      "(1,000 MB)\r\n",
                      0),
            0u)
      << log;
  EXPECT_NE(log.find("\r\nInteger Read Test In Progress\r\nRead 1 KB: 2,000,000,000 Bps (2 GB)"
                     "\r\n"),
            std::string::npos);
  // Each run reports 16 sizes, one log line and one field per size.
  EXPECT_EQ(CountOf(log, "\r\nWrite "), 16u);
  EXPECT_EQ(CountOf(log, "\r\nRead "), 16u);
  EXPECT_EQ(view.writeFields.size(), 16u);
  EXPECT_EQ(view.readFields.size(), 16u);
  // Field {0, 15} is the last of the 16 read sizes; the view shows it with separators and a
  // rounded unit, while the store keeps the plain 2015000000 under "32768 Kb".
  EXPECT_EQ((view.readFields[{0, 15}]), "2,015,000,000 Bps (2 GB)");
  EXPECT_EQ(Stored("Integer1", "1 Kb"), "1000000000");
  EXPECT_EQ(Stored("Integer2", "32768 Kb"), "2015000000");

  // Only page 0 ends up shown and checked; pages 1 to 8 stay hidden and unchecked.
  EXPECT_TRUE(view.page[0].enabled && view.page[0].checked && view.page[0].visible);
  for (int index = 1; index < 9; ++index) {
    EXPECT_FALSE(view.page[index].visible || view.page[index].checked) << index;
  }
  EXPECT_EQ(view.command1, "RUN");
  EXPECT_TRUE(view.Unlocked());
  EXPECT_FALSE(view.busy);
  // A single box is not a Full Test: no Full Test path is set, nothing is submitted and the Full
  // Test folder stays empty.
  EXPECT_TRUE(state.FullTestFilePath.empty());
  EXPECT_TRUE(submitted.empty());
  EXPECT_TRUE(std::filesystem::is_empty(state.ProgramWriteFolder + "/Full Test"));
  EXPECT_EQ(series.Outcome(), session::SeriesOutcome::Completed);
}

// Box 0 runs all 18 engine runs in this fixed order even with HasMMX and HasSSE false; only -b15
// and -b18 also carry -t2.
TEST_F(TestSeriesTest, RunAllRecordsAFullTestRefreshesTheListAndSubmitsIt) {
  view.runTest[0].checked = true;
  view.prefetch = 2;
  state.HasMMX = false;  // Run ALL runs the gated groups all the same
  state.HasSSE = false;
  state.CompareFilePath = sandbox / "older.Tdv";
  series.PressCommand1();

  EXPECT_EQ(Runs(),
            (std::vector<std::string>{"-b1 -g2", "-b2 -g2", "-b4 -g2", "-b5 -g2", "-b7 -g2",
                                      "-b8 -g2", "-b13 -g2", "-b14 -g2", "-b10 -g2", "-b11 -g2",
                                      "-b16 -g2", "-b17 -g2", "-b3 -g2", "-b6 -g2", "-b9 -g2",
                                      "-b15 -t2 -g2", "-b12 -g2", "-b18 -t2 -g2"}));
  const std::string fullTest = state.FullTestFilePath;
  // Only the shape of the name is checked: computer name, "Speed Test", a dotted time, a day, the
  // month text and a two-digit year.
  EXPECT_TRUE(std::regex_match(
      fullTest, std::regex(".*/program/Full Test/BENCH Speed Test [0-2][0-9]\\.[0-5][0-9]\\."
                           "[0-5][0-9] [0-3][0-9] .+ [0-9][0-9]\\.Tdv")))
      << fullTest;
  const std::string recorded = ReadFile(fullTest);
  for (const char* section :
       {"[Integer1]", "[Integer2]", "[Float1]", "[MMX NT2]", "[SSE NT1]", "[MEM Test]"}) {
    EXPECT_NE(recorded.find(section), std::string::npos) << section;
  }
  // Twelve figure sections of 16 sizes each give 192 " Kb=" keys.
  EXPECT_EQ(CountOf(recorded, " Kb="), 12u * 16u);
  EXPECT_NE(recorded.find("MMX NT Average=15150000000"), std::string::npos);
  // The new Full Test becomes the only entry in the old-test list, and the compare caption counts
  // it as (1).
  EXPECT_EQ(view.oldTest,
            (std::vector<std::string>{std::filesystem::path(fullTest).filename().string()}));
  EXPECT_TRUE(view.compareEnabled);
  EXPECT_EQ(view.compareCaption, "Compare to Past Full Test (1)");
  EXPECT_TRUE(state.CompareFilePath.empty()) << "the next runs compare with the last results";
  EXPECT_EQ(submitted, std::vector<std::string>{fullTest});
  // The submitted facts carry the series' size "2" and the prefetch of 2 set above.
  EXPECT_EQ(submittedFacts.testSize, "2") << "the series' own size and prefetch go with it";
  EXPECT_EQ(submittedFacts.prefetchMode, 2);
  EXPECT_EQ(submittedFacts.programVersion, "0.10");
  EXPECT_TRUE(view.page[6].visible) << "the last page turn shows the memory page";
  // The memory page holds 30 fields once every memory run has been made.
  EXPECT_EQ(view.memoryFields.size(), 30u);
  EXPECT_EQ(series.Outcome(), session::SeriesOutcome::Completed);
}

TEST_F(TestSeriesTest, CancelEndsTheSeriesAfterTheRunningEngineRunAndRunStartsAgain) {
  // The pause slows the fake engine so that the nested press lands while the first run is still
  // going.
  ScopedEnvironment pause("FAKE_ENGINE_PAUSE_MS", "5");
  view.runTest[1].checked = true;
  bool pressed = false;
  const auto connection =
      QObject::connect(&objDOSB, &runner::DOSOutputs::ReceiveOutputs, [&](const std::string&) {
        // The flag keeps the handler to one press; later outputs of the same run would otherwise
        // press again.
        if (!pressed) {
          pressed = true;
          series.PressCommand1();  // reads "Cancel"
        }
      });
  series.PressCommand1();
  // Disconnecting keeps the second series below from being cancelled as well.
  QObject::disconnect(connection);

  EXPECT_EQ(Runs(), std::vector<std::string>{"-b1 -g2"});
  EXPECT_EQ(view.progress,
            (std::vector<std::string>{"1 of 2: Integer Write Test In Progress", "end"}));
  // The read caption still appears after cancel, yet no -b2 run is launched, as the Runs check
  // above shows.
  EXPECT_EQ(view.captions,
            (std::vector<std::string>{"Integer Write Test In Progress", kCancelCaption,
                                      "Integer Read Test In Progress", kMainCaption}));
  EXPECT_EQ(view.writeFields.size(), 16u) << "the run in progress is shown and stored";
  // The run that was going when cancel came finishes and is stored; Integer2 gets nothing.
  EXPECT_EQ(Stored("Integer1", "32768 Kb"), "1015000000");
  EXPECT_EQ(Stored("Integer2", "1 Kb"), "");
  EXPECT_EQ(view.command1, "RUN");
  EXPECT_TRUE(view.Unlocked());
  EXPECT_EQ(series.Outcome(), session::SeriesOutcome::Cancelled);

  // A new press starts a fresh series: CancelRequested is cleared and both runs are made.
  series.PressCommand1();
  EXPECT_FALSE(state.CancelRequested);
  EXPECT_EQ(Runs(), (std::vector<std::string>{"-b1 -g2", "-b1 -g2", "-b2 -g2"}));
  EXPECT_EQ(series.Outcome(), session::SeriesOutcome::Completed);
}

TEST_F(TestSeriesTest, ClosingDuringASeriesEndsItAfterTheRunningEngineRun) {
  // With no series running, RequestClose returns true; during a run it returns false and the
  // series closes the view itself once the running engine run ends.
  EXPECT_TRUE(series.RequestClose()) << "no series: the window may close";
  view.runTest[5].checked = true;  // "Integer MEM": one run
  view.runTest[6].checked = true;  // "Float MEM"
  QObject::connect(&objDOSB, &runner::DOSOutputs::ReceiveOutputs, [&](const std::string&) {
    // The closed check stops the request once the view has been closed.
    if (view.closed == 0 && series.Running()) {
      EXPECT_FALSE(series.RequestClose());
    }
  });
  series.PressCommand1();
  // Boxes 5 and 6 would give two runs, but the close request stops the series after -b3.
  EXPECT_EQ(Runs(), std::vector<std::string>{"-b3 -g2"});
  EXPECT_EQ(Stored("MEM Test", "Interger Average"), "3150000000") << "nothing measured is lost";
  EXPECT_EQ(view.closed, 1);
  EXPECT_EQ(view.command1, "RUN");
  EXPECT_EQ(series.Outcome(), session::SeriesOutcome::Cancelled);
}

TEST_F(TestSeriesTest, WithoutABoxOnlyTheOpeningAndClosingStepsRun) {
  series.PressCommand1();
  EXPECT_TRUE(Runs().empty());
  // With no box checked no engine runs; the log gets only "\r\n" and the view only the main
  // caption.
  EXPECT_EQ(view.allResults, "\r\n");
  EXPECT_EQ(view.captions, std::vector<std::string>{kMainCaption});
  EXPECT_EQ(view.command1, "RUN");
  EXPECT_TRUE(view.Unlocked());
}

TEST_F(TestSeriesTest, AGroupRunsOnlyWithItsFeatureUnlessRunAllIsChecked) {
  state.HasSSE = false;
  view.runTest[8].checked = true;  // "SSE MEM"
  view.runTest[5].checked = true;  // "Integer MEM"
  series.PressCommand1();
  // With HasSSE false, box 8 is skipped and left out of the count, so the progress reads "1 of 1".
  EXPECT_EQ(Runs(), std::vector<std::string>{"-b3 -g2"});
  EXPECT_EQ(view.progress, (std::vector<std::string>{
                               "1 of 1: Integer Memory Test In Progress", "end"}))
      << "the runs the processor cannot make are not counted";
  EXPECT_TRUE(view.page[6].visible);
}

// Every error line of the engine reaches the user: in the log under its run's caption, and in one
// message once the series has ended, each different line once.
TEST_F(TestSeriesTest, EngineErrorsGiveNoFiguresButTheSeriesGoesOnAndSaysWhy) {
  // Two causes make the engine fail: every run refuses size 6, and the missing-feature setting
  // makes -b16 report no SSE support.
  RecordedMessages messages;
  ScopedEnvironment missing("FAKE_ENGINE_MISSING", "16");  // SSE NT Write lacks its feature
  view.testSize = "6";  // not a power of two: the engine refuses it
  view.runTest[1].checked = true;
  view.runTest[4].checked = true;
  series.PressCommand1();
  // Boxes 1 and 4 give six runs, each logging its caption followed by the refusal line.
  EXPECT_EQ(Runs().size(), 6u);
  EXPECT_TRUE(view.writeFields.empty());
  const std::string refused = "ERROR: invalid pass size\r\n";
  EXPECT_EQ(view.allResults, "\r\n\r\nInteger Write Test In Progress\r\n" + refused +
                                 "\r\nInteger Read Test In Progress\r\n" + refused +
                                 "\r\nSSE Write Test In Progress\r\n" + refused +
                                 "\r\nSSE Read Test In Progress\r\n" + refused +
                                 "\r\nSSE NT Write Test In Progress\r\n" + refused +
                                 "\r\nSSE NT Read Test In Progress\r\n" + refused);
  EXPECT_TRUE(view.page[0].enabled) << "the page button opens once its routine ran";
  EXPECT_TRUE(view.page[5].enabled);
  ASSERT_EQ(messages.shown.size(), 1u);
  // Six identical refusals appear in the message only once.
  EXPECT_EQ(messages.shown[0].text,
            "The engine measured nothing in some tests:\r\nERROR: invalid pass size");
  EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Exclamation);
  EXPECT_EQ(series.Outcome(), session::SeriesOutcome::Incomplete);

  // At size 8 only the -b16 run fails, so the second message holds only that error and the log
  // holds it once.
  view.testSize = "8";
  series.PressCommand1();
  ASSERT_EQ(messages.shown.size(), 2u) << "a series' message holds its own errors only";
  EXPECT_EQ(messages.shown[1].text,
            "The engine measured nothing in some tests:\r\nERROR: no SSE support available");
  EXPECT_EQ(CountOf(view.allResults, "ERROR: no SSE support available\r\n"), 1u);
  EXPECT_EQ(series.Outcome(), session::SeriesOutcome::Incomplete) << "one run of six failed";
}

// An engine that cannot be started prints nothing: the series goes on and has not measured.
TEST_F(TestSeriesTest, ARunWithoutFiguresLeavesTheSeriesIncomplete) {
  RecordedMessages messages;
  // The engine path points into a folder that does not exist, so no run can start and nothing is
  // measured.
  state.EnginePath = sandbox / "no engine/ram.exe";
  view.runTest[5].checked = true;  // "Integer MEM": one run
  series.PressCommand1();
  EXPECT_EQ(messages.shown.size(), 1u) << "the runner says it cannot start the engine";
  EXPECT_TRUE(view.memoryFields.empty());
  EXPECT_EQ(series.Outcome(), session::SeriesOutcome::Incomplete);
}

// The earlier engine build reports megabytes per second; the figures come out in bytes.
TEST_F(TestSeriesTest, MegabyteRatesAreShownAndStoredInBytes) {
  // With megabyte rates the fake engine reports MB/s, yet the store and the view hold bytes per
  // second.
  ScopedEnvironment megabytes("FAKE_ENGINE_MBS", "1");
  view.runTest[7].checked = true;  // "MMX MEM": -b9 and -b15
  series.PressCommand1();
  EXPECT_EQ(Stored("MEM Test", "Float Copy"), "9000000000");
  EXPECT_EQ(Stored("MEM Test", "MMX NT Triad"), "15300000000");
  // Field {1, 0} shows the same 9000000000 as the stored "Float Copy".
  EXPECT_EQ((view.memoryFields[{1, 0}]), "9,000,000,000 Bps (9 GB)");
}

}  // namespace
