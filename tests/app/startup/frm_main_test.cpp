/*
 * Drives the main window through its controls as a person would, using the fixture's sandbox,
 * program state and a fake engine whose report, pauses and log come from environment variables.
 * Most tests start with StoredStart, which places a stored summary so loading skips the summary
 * tool, then tick boxes, press RUN and read labels, menu texts, stored values and accessible
 * names. Pressing RUN returns only after the whole series, so the checks that follow see finished
 * figures. Tests that open dialogs or pages swap in a handler through widgets::SetModalHandler or
 * SetWebPageHandler and put the previous one back afterwards. A few tests listen on a local TCP
 * server to see what is sent.
 */
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <regex>
#include <set>

#include "accessible_names.h"
#include "folders.h"
#include "frm_chart.h"
#include "frm_compare.h"
#include "main_window_fixture.h"
#include "screen_fit.h"
#include "show_modal.h"
#include "web_page.h"
#include "win32_processor.h"

namespace {

namespace fs = std::filesystem;

// Data.dat as an earlier start left it: a Processor section, and a Memory section with totals in
// MB and lines for slots 1, 12 and 13. Tests compare the file afterwards to show that loading
// leaves it unchanged.
constexpr char kStoredSummary[] =
    "[Processor]\r\nName=AMD EPYC 9454\r\nSpeed=3800 MHz\r\nSock=SP5\r\nNumber=1\r\n"
    "[Memory]\r\nTotal=24,032\r\nFree=20,001\r\nSlots=14\r\nSimms=2\r\n"
    "Slot1=Slot 1   17 GB  Speed: 4800 Mhz   (P0 CHANNEL A)\r\n"
    "Slot12=Slot 12   17 GB  Speed: 4800 Mhz   (P0 CHANNEL L)\r\n"
    "Slot13=Slot 13   17 GB  Speed: 4800 Mhz   (P1 CHANNEL A)\r\n";

// Adds to the fixture a start from a stored summary and short names for clicking a box, pressing
// RUN and asking whether a page is shown.
class MainWindowTest : public MainWindowFixture {
 protected:
  // A start with the summary stored by an earlier one, so the summary tool is not run.
  void StoredStart() {
    PlaceFakeEngine();
    fs::create_directories(sandbox / "temp");
    WriteFile(sandbox / "temp/Data.dat", kStoredSummary);
    WriteFile(sandbox / "temp/SystemInfo.txt", "Host Name:                 bench\r\n");
    // An ASSERT inside this void helper ends only the helper, but a failed Load still fails the
    // test.
    ASSERT_TRUE(Load());
  }

  // click toggles, so calling Check twice on the same box clears it again.
  void Check(const std::string& box) { Control<QCheckBox>(box)->click(); }
  void PressRun() { Control<QPushButton>("Command1")->click(); }
  // isVisibleTo the window rather than isVisible, so the answer holds whether or not the window
  // itself has been shown.
  bool PageShown(int index) const {
    return Control<QWidget>("TestPage_" + std::to_string(index))->isVisibleTo(window.get());
  }
};

TEST_F(MainWindowTest, AStartWithAStoredSummaryShowsItWithoutRunningTheTool) {
  fs::create_directories(state.ProgramFolder + "/Full Test");
  WriteFile(state.ProgramFolder + "/Full Test/BENCH Speed Test 10.00.00 01 Jan 27.Tdv", "");
  // One Full Test ends in .Tdv and one in .TDV; the compare entry counts both, so the extension is
  // matched in any letter case.
  WriteFile(state.ProgramFolder + "/Full Test/notes.TDV", "");
  StoredStart();

  // No message box was shown while loading.
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
  EXPECT_EQ(window->WinBoxText(), "Host Name:                 bench\r\n");
  EXPECT_TRUE(Control<QToolButton>("SelectP_8")->isEnabled());
  EXPECT_EQ(state.ProcName, "AMD EPYC 9454");
  EXPECT_EQ(state.SlotText[11], "Slot 12   17 GB  Speed: 4800 Mhz   (P0 CHANNEL L)");

  // The free memory is this machine's now, not the stored one; the store keeps its summary.
  const std::string cpuInfo = Control<QPlainTextEdit>("CPUInfo")->toPlainText().toStdString();
  const std::regex header(
      "^PROCESSOR/MEMORY INFORMATION\nMemory   Total: 24,032   Free: [1-9][^\n]*\n"
      "   Slot1 : Slot 1   17 GB");
  EXPECT_TRUE(std::regex_search(cpuInfo, header)) << cpuInfo;
  // The stored free memory was 20,001; the panel shows a figure read from this machine, while the
  // store keeps its own.
  EXPECT_NE(state.MemFree, "20,001");
  EXPECT_EQ(ReadFile(sandbox / "temp/Data.dat"), kStoredSummary);
  EXPECT_NE(cpuInfo.find("\nLevel 1\nI-cache: 32Kb"), std::string::npos);
  EXPECT_TRUE(PageShown(7));
  // rfind from position 0 checks only the start of the results log.
  EXPECT_EQ(window->AllResults().rfind("PROCESSOR/MEMORY INFORMATION\r\n", 0), 0u)
      << "the results log starts with the CPU panel, in CR LF lines";
  EXPECT_EQ(Text("Label5"),
            "Total Memory: 24,032 MB\nDimms: 2/14 Slots\nL1: 32Kb L2: 256Kb L3: 8192Kb");

  auto* sizes = Control<QComboBox>("Combo1");
  EXPECT_EQ(sizes->currentText(), "8");
  // The size list holds the eight sizes 2 to 16 in steps of 2, with 8 chosen at start.
  ASSERT_EQ(sizes->count(), 8);
  EXPECT_EQ(sizes->itemText(7), "16");
  EXPECT_EQ(Menu("mnucompare")->text(), "Compare to Past Full Test (2)");
  EXPECT_TRUE(Menu("mnucompare")->isEnabled());
  // Result pages 0 to 6 cannot be chosen before any results exist.
  for (int page = 0; page < 7; ++page) {
    EXPECT_FALSE(Control<QToolButton>("SelectP_" + std::to_string(page))->isEnabled()) << page;
  }
}

TEST_F(MainWindowTest, AFirstStartGathersTheSummaryWithTheTool) {
  PlaceFakeEngine();
  // With no stored summary, the summary tool copied into the system folder is run, and its output
  // is shown and saved to the temp folder.
  fs::copy_file(SYSTEMINFO_EXE, sandbox / "win/System32/SystemInfo.exe");
  ASSERT_TRUE(Load());
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
  EXPECT_NE(window->WinBoxText().find("Total Physical Memory:     "), std::string::npos);
  EXPECT_EQ(ReadFile(state.TempFolder + "/SystemInfo.txt"), window->WinBoxText());
  // The total memory stored from the tool's output is digits with separators.
  EXPECT_TRUE(std::regex_match(Stored("Memory", "Total"), std::regex("[0-9][0-9,.]*")))
      << Stored("Memory", "Total");
  EXPECT_EQ(Menu("mnucompare")->text(), "Compare to Past Full Test (0)");
  EXPECT_FALSE(Menu("mnucompare")->isEnabled());
}

TEST_F(MainWindowTest, TestsOfAMissingFeatureCannotBeChosen) {
  WriteFile(sandbox / "report.txt", "\nI-cache: 16Kb, 4-way\nD-cache: 16Kb, 4-way\nVector: MMX \n");
  // The fake engine reports only MMX and a 16 Kb L1, so the tests needing SSE cannot be chosen.
  ScopedEnvironment report("FAKE_ENGINE_REPORT", sandbox / "report.txt");
  StoredStart();
  EXPECT_TRUE(state.HasMMX);
  EXPECT_FALSE(state.HasSSE);
  for (const int box : {4, 8}) {
    auto* check = Control<QCheckBox>("RunTEST_" + std::to_string(box));
    // Boxes 4 and 8 are both disabled and unchecked.
    EXPECT_FALSE(check->isEnabled() || check->isChecked()) << box;
  }
  EXPECT_TRUE(Control<QCheckBox>("RunTEST_3")->isEnabled());
  // The label shows only the cache level the report names.
  EXPECT_EQ(Text("Label5"), "Total Memory: 24,032 MB\nDimms: 2/14 Slots\nL1: 16Kb ");
}

TEST_F(MainWindowTest, ASeriesFillsItsPageAndTheLog) {
  StoredStart();
  Check("RunTEST_1");
  // The status bar says which run of how many is under way, its caption and the time taken.
  std::set<std::string> progress;
  // ReceiveOutputs fires for each engine output while the series runs; the handler samples the
  // status bar at those moments, so the set gains one entry per run caption seen.
  QObject::connect(&window->objDOSB(), &runner::DOSOutputs::ReceiveOutputs,
                   [&](const std::string&) {
                     auto* bar = Control<QProgressBar>("ProgressBar");
                     progress.insert(bar->text().toStdString() + ", " + Text("ProgressCaption") +
                                     (bar->isVisibleTo(window.get()) ? "" : " (hidden)"));
                     EXPECT_TRUE(std::regex_match(Text("Elapsed"), std::regex("[0-9]:[0-5][0-9]")))
                         << Text("Elapsed");
                   });
  PressRun();
  // Integer Cache runs twice, first write and then read, as runs 1 and 2 of 2.
  EXPECT_EQ(progress, (std::set<std::string>{"Run 1 of 2, Integer Write Test In Progress",
                                             "Run 2 of 2, Integer Read Test In Progress"}));
  // After the series the bar hides and the caption gives the time the series took.
  EXPECT_FALSE(Control<QProgressBar>("ProgressBar")->isVisibleTo(window.get()));
  EXPECT_TRUE(std::regex_match(Text("ProgressCaption"),
                               std::regex("The series took [0-9]:[0-5][0-9]\\.")))
      << Text("ProgressCaption");
  for (int row = 1; row <= 16; ++row) {
    EXPECT_FALSE(Text("Write" + std::to_string(row) + "_0").empty()) << row;
    EXPECT_FALSE(Text("Read" + std::to_string(row) + "_0").empty()) << row;
  }
  // The fake engine's figure for the 1 KB write: bytes per second with MB in brackets.
  EXPECT_EQ(Text("Write1_0"), "1,000,000,000 Bps (1,000 MB)");
  EXPECT_NE(window->AllResults().find("\r\n\r\nInteger Write Test In Progress\r\nWrite 1 KB: "),
            std::string::npos);
  EXPECT_TRUE(PageShown(0));
  EXPECT_FALSE(PageShown(7));
  EXPECT_TRUE(Control<QToolButton>("SelectP_0")->isChecked());
  EXPECT_EQ(Control<QPushButton>("Command1")->text(), "RUN");
  EXPECT_EQ(window->windowTitle(), "Memory and Cache Benchmark Utility");
  // The figures are also kept in Data.dat under their section and row.
  EXPECT_EQ(Stored("Integer2", "16 Kb"), "2004000000");
}

// A screen reader walking the window after a series reads every figure of the shown page as its
// row, its column and the figure, follows each new figure, reads the pages as named groups and the
// page buttons as buttons pressed or not.
TEST_F(MainWindowTest, AScreenReaderReadsEveryFigureAfterASeries) {
  StoredStart();
  // The accessible name a screen reader gets for the named control.
  const auto reads = [&](const std::string& name) {
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(Control<QWidget>(name));
    return read->text(QAccessible::Name).toStdString();
  };
  // Before any run a field is named only by its row and column.
  EXPECT_EQ(reads("Write1_0"), "Write 1 KB") << "no figure yet";
  ASSERT_TRUE(PageShown(7)) << "CPU/RAM at the start";
  EXPECT_TRUE(
      QAccessible::queryAccessibleInterface(Control<QWidget>("SelectP_7"))->state().pressed);
  Check("RunTEST_1");
  Check("RunTEST_5");  // Integer MEM
  PressRun();
  // After Integer Cache and then Integer MEM, the page of the last test, Memory, is the one shown.
  ASSERT_TRUE(PageShown(6));
  // UnreadTexts lists fields whose figure is missing from their accessible name, so an empty list
  // means every shown figure is read.
  EXPECT_EQ(UnreadTexts(*window), std::vector<std::string>{});
  EXPECT_EQ(reads("MemRC_0"), "Integer Copy: " + Text("MemRC_0"));
  Control<QToolButton>("SelectP_0")->click();
  EXPECT_EQ(UnreadTexts(*window), std::vector<std::string>{});
  EXPECT_EQ(reads("Write1_0"), "Write 1 KB: 1,000,000,000 Bps (1,000 MB)");
  EXPECT_EQ(reads("Write1_1"), "Write 1 KB") << "a page never run";

  PressRun();
  EXPECT_EQ(reads("Write1_0"), "Write 1 KB: " + Text("Write1_0"));
  // The second run is compared with the first, and the bracketed comparison is part of the name.
  EXPECT_NE(reads("Write1_0").find(" ["), std::string::npos) << "the comparison is read too";

  QAccessibleInterface* page = QAccessible::queryAccessibleInterface(Control<QWidget>("TestPage_6"));
  EXPECT_EQ(page->role(), QAccessible::Grouping);
  EXPECT_EQ(page->text(QAccessible::Name), "Memory");
  for (const int index : {0, 6}) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(
        Control<QWidget>("SelectP_" + std::to_string(index)));
    EXPECT_EQ(button->role(), QAccessible::Button) << index;
    EXPECT_TRUE(button->state().checkable) << index;
    // A page button reads as pressed exactly when its page is shown.
    EXPECT_EQ(bool(button->state().pressed), PageShown(index)) << index;
  }
}

TEST_F(MainWindowTest, CancelDuringARunAndRunAgain) {
  StoredStart();
  // Each engine output is delayed 5 ms, so the series is still running when the handler clicks RUN
  // again.
  ScopedEnvironment pause("FAKE_ENGINE_PAUSE_MS", "5");
  Check("RunTEST_2");  // "Float Cache": -b4, -b5
  std::string titleAfterCancel;
  const auto connection = QObject::connect(
      &window->objDOSB(), &runner::DOSOutputs::ReceiveOutputs, [&](const std::string&) {
        // RUN pressed during a series cancels it; the title is read right after the click, and
        // only at the first output.
        if (titleAfterCancel.empty()) {
          Control<QPushButton>("Command1")->click();
          titleAfterCancel = window->windowTitle().toStdString();
        }
      });
  PressRun();
  QObject::disconnect(connection);
  EXPECT_EQ(titleAfterCancel, "Cancel In-Progress ... This may Take a Minute!!");
  // The run already under way finishes and its figures count; the read run after it never starts.
  EXPECT_FALSE(Text("Write1_1").empty()) << "the run in progress still counts";
  EXPECT_TRUE(Text("Read1_1").empty()) << "the next run never started";
  EXPECT_TRUE(Control<QCheckBox>("RunTEST_2")->isEnabled());

  // After a cancel the same box runs again in full.
  PressRun();
  EXPECT_FALSE(Text("Read1_1").empty());
}

TEST_F(MainWindowTest, ClosingDuringASeriesKeepsItsFiguresAndThenCloses) {
  StoredStart();
  window->show();
  Check("RunTEST_5");
  Check("RunTEST_6");
  bool closeRefused = false;
  QObject::connect(&window->objDOSB(), &runner::DOSOutputs::ReceiveOutputs,
                   [&](const std::string&) {
                     if (!closeRefused) {
                       // close returns false while the series runs; it is tried only until it has
                       // been refused once.
                       closeRefused = !window->close();
                     }
                   });
  std::string notice;
  QObject::connect(&window->objDOSB(), &runner::DOSOutputs::ReceiveOutputs,
                   [&](const std::string&) { notice = Text("ProgressCaption"); });
  PressRun();
  EXPECT_TRUE(closeRefused);
  // The caption at the last output tells the user the window will close after the current test.
  EXPECT_EQ(notice, "The series ends after the current test; then the window closes.");
  EXPECT_FALSE(window->isVisible());
  // Integer MEM finished and stored its figure; Float MEM, next in line, never ran; and the engine
  // file in the temp folder is removed at close.
  EXPECT_EQ(Stored("MEM Test", "Interger Copy"), "3000000000");
  EXPECT_EQ(Stored("MEM Test", "SSE Copy"), "") << "Float MEM never ran";
  EXPECT_FALSE(fs::exists(state.TempFolder + "/RAM.exe")) << "the engine file goes at close";
}

// Closing during a "Run ALL" ends the series and submits its Full Test (the user says yes when
// asked); the window waits for that send before the program ends, so the results server receives
// the whole of it.
TEST_F(MainWindowTest, ClosingDuringARunAllStillDeliversTheFullTest) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  // The results server address comes from this environment variable, here the local server.
  ScopedEnvironment address("VANTORA_RESULTS_SERVER",
                            "127.0.0.1:" + std::to_string(server.serverPort()));
  QByteArray received;
  bool closed = false;
  // Collects every byte a client sends and notes when it disconnects.
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    QTcpSocket* client = server.nextPendingConnection();
    QObject::connect(client, &QTcpSocket::readyRead,
                     [&, client] { received += client->readAll(); });
    QObject::connect(client, &QTcpSocket::disconnected, [&] { closed = true; });
  });
  StoredStart();
  window->show();
  Check("RunTEST_0");
  bool closeAsked = false;
  QObject::connect(&window->objDOSB(), &runner::DOSOutputs::ReceiveOutputs,
                   [&](const std::string&) {
                     if (!closeAsked) {
                       closeAsked = true;
                       window->close();
                     }
                   });
  // The question asked at close is answered by clicking Send.
  const widgets::ModalHandler previous = widgets::SetModalHandler([](QDialog& dialog) {
    dialog.findChild<QPushButton*>(QStringLiteral("Send"))->click();
    return dialog.result();
  });
  PressRun();
  widgets::SetModalHandler(previous);
  const std::string fullTest = ReadFile(state.FullTestFilePath);
  // Destroying the window ends the program; the test then waits up to 5 seconds for the server to
  // see the connection close.
  window.reset();  // the program ends
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000));
  EXPECT_FALSE(fullTest.empty()) << "the first run's figures were recorded";
  // The server receives "MM" followed by the whole recorded Full Test file.
  EXPECT_EQ(received.toStdString(), "MM" + fullTest);
}

// A page button pressed and then released outside it still leaves its page shown and itself
// pressed in; released inside, likewise.
TEST_F(MainWindowTest, APageButtonReleasedAnywhereShowsItsPage) {
  StoredStart();
  window->show();
  for (const bool inside : {false, true}) {
    for (const int index : {8, 7}) {
      SCOPED_TRACE(std::to_string(index) + (inside ? " inside" : " outside"));
      auto* button = Control<QToolButton>("SelectP_" + std::to_string(index));
      QTest::mousePress(button, Qt::LeftButton);
      const QPoint release = inside ? button->rect().center() : QPoint(-20, button->height() + 20);
      // Released 20 pixels left of and below the button, the click still counts and its page
      // shows.
      QTest::mouseRelease(button, Qt::LeftButton, {}, release);
      // Of the nine pages only the chosen one is shown, and only its button is checked.
      for (int page = 0; page < 9; ++page) {
        EXPECT_EQ(PageShown(page), page == index) << page;
        EXPECT_EQ(Control<QToolButton>("SelectP_" + std::to_string(page))->isChecked(),
                  page == index)
            << page;
      }
    }
  }
}

// Enter in the size box uses the typed size; the list keeps offering its own sizes. A size the
// engine will refuse is named beside the box before RUN.
TEST_F(MainWindowTest, TheSizeBoxKeepsItsListAndTellsARefusedSize) {
  StoredStart();
  window->show();
  auto* combo = Control<QComboBox>("Combo1");
  auto* note = Control<QLabel>("SizeNote");
  const QStringList offered = {"2", "4", "6", "8", "10", "12", "14", "16"};
  const auto items = [combo] {
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) {
      shown << combo->itemText(i);
    }
    return shown;
  };
  EXPECT_FALSE(note->isVisibleTo(window.get())) << "8 is taken";
  // Each typed text plus Enter becomes the current text without being added to the list, so the
  // list stays as offered.
  for (const char* typed : {"40", "40abc", "6"}) {
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), QString::fromUtf8(typed));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(items(), offered) << typed;
    EXPECT_EQ(combo->currentText().toStdString(), typed);
  }
  // After 6, a size the engine does not take, the note appears; picking 16 from the list hides it.
  EXPECT_TRUE(note->isVisibleTo(window.get()));
  EXPECT_EQ(note->text().toStdString(),
            "The engine refuses a test size of 6 GB: it takes 2, 4, 8 or 16.");
  combo->setCurrentIndex(offered.indexOf("16"));
  EXPECT_FALSE(note->isVisibleTo(window.get()));
}

TEST_F(MainWindowTest, PanelRulesThroughTheControls) {
  StoredStart();
  Check("RunTEST_3");
  Check("RunTEST_0");
  // Run ALL unchecks the other boxes, and a box clicked after it stays unchecked.
  EXPECT_FALSE(Control<QCheckBox>("RunTEST_3")->isChecked()) << "Run ALL clears the others";
  Check("RunTEST_5");
  EXPECT_FALSE(Control<QCheckBox>("RunTEST_5")->isChecked()) << "and keeps them clear";

  auto* winButton = Control<QToolButton>("SelectP_8");
  winButton->click();
  // A second click on the pressed page button does not unpress it.
  winButton->click();  // the pressed button stays pressed
  EXPECT_TRUE(winButton->isChecked());
  EXPECT_TRUE(PageShown(8));
  EXPECT_FALSE(PageShown(7));
  // Page 0's button is disabled while there are no results, so the click changes nothing.
  Control<QToolButton>("SelectP_0")->click();  // no results yet: disabled
  EXPECT_TRUE(PageShown(8));
}

TEST_F(MainWindowTest, CompareWithAPastFullTest) {
  fs::create_directories(state.ProgramFolder + "/Full Test");
  const std::vector<std::string> names{"BENCH Speed Test 14.03.22 21 Sep 12.Tdv", "notes.TDV"};
  for (const std::string& name : names) {
    // Both files hold 500,000,000 for the 1 Kb row of Integer1.
    WriteFile(state.ProgramFolder + "/Full Test/" + name, "[Integer1]\r\n1 Kb=500000000\r\n");
  }
  StoredStart();
  // Triggers the compare entry with a handler that acts on the dialog and returns its result, then
  // puts the previous handler back.
  const auto choose = [&](std::function<void(QDialog&)> act) {
    const widgets::ModalHandler previous = widgets::SetModalHandler([&](QDialog& dialog) {
      act(dialog);
      return dialog.result();
    });
    Menu("mnucompare")->trigger();
    widgets::SetModalHandler(previous);
  };
  // Selects the list entry of exactly that text and presses Command1; the list shows names without
  // their extension.
  const auto pick = [](const std::string& entry) {
    return [entry](QDialog& dialog) {
      auto* list = dialog.findChild<QListWidget*>(QStringLiteral("List1"));
      const auto found = list->findItems(QString::fromStdString(entry), Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1) << entry;
      list->setCurrentItem(found.front());
      dialog.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    };
  };

  choose(pick("notes"));
  EXPECT_EQ(state.CompareFilePath, state.ProgramFolder + "/Full Test/notes.TDV");
  // Closing the dialog, or pressing Command1 with nothing selected, keeps the last choice;
  // Command2 clears it.
  choose([](QDialog& dialog) { dialog.reject(); });  // closed by its frame
  EXPECT_EQ(state.CompareFilePath, state.ProgramFolder + "/Full Test/notes.TDV");
  choose([](QDialog& dialog) {
    dialog.findChild<QPushButton*>(QStringLiteral("Command1"))->click();  // nothing selected
  });
  EXPECT_EQ(state.CompareFilePath, state.ProgramFolder + "/Full Test/notes.TDV");
  choose(
      [](QDialog& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("Command2"))->click(); });
  EXPECT_EQ(state.CompareFilePath, "");

  choose(pick("BENCH Speed Test 14.03.22 21 Sep 12"));
  Check("RunTEST_1");
  PressRun();
  // 1,000,000,000 measured against the 500,000,000 stored gives the 500MB and 50.0% in brackets.
  EXPECT_EQ(Text("Write1_0"), "1,000,000,000 Bps (1,000 MB) [500MB 50.0%]")
      << "compared with the chosen Full Test";
  // The mnulast entry clears the compare file.
  Menu("mnulast")->trigger();
  EXPECT_EQ(state.CompareFilePath, "");
}

// The chart window opens from the Tools menu (Alt+T, C) or with Ctrl+G, stays beside the main
// window, and follows each run of a series.
TEST_F(MainWindowTest, TheChartWindowFollowsEachRun) {
  StoredStart();
  QAction* chart = Menu("mnuchart");
  EXPECT_EQ(chart->text(), "&Chart");
  EXPECT_EQ(chart->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
  window->show();
  chart->trigger();
  auto* chartWindow = window->findChild<charts::frmChart*>(QStringLiteral("frmChart"));
  ASSERT_NE(chartWindow, nullptr);
  EXPECT_TRUE(chartWindow->isVisible());
  EXPECT_FALSE(chartWindow->isModal());
  // No series exists before any run.
  EXPECT_TRUE(chartWindow->BlockModel().series.empty());

  Check("RunTEST_1");
  PressRun();
  // After Integer Cache the chart holds two lines, read first, each with one point per row.
  const std::vector<charts::LineSeries>& series = chartWindow->BlockModel().series;
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0].name, "Integer read");
  EXPECT_EQ(series[1].name, "Integer write");
  ASSERT_EQ(series[1].points.size(), 16u);
  // Values are in units of 1,000,000,000 Bps, so the 1,000,000,000 Bps figure is 1.0.
  EXPECT_DOUBLE_EQ(series[1].points[0].value, 1.0);  // 1,000,000,000 Bps
  chart->trigger();
  // Triggering the entry again reuses the existing chart window.
  EXPECT_EQ(window->findChildren<charts::frmChart*>().size(), 1);
}

// A screen reader names every control a person uses as the person sees it, in the main window
// and in every dialog it opens.
TEST_F(MainWindowTest, EveryControlIsNamedAsItsCaption) {
  fs::create_directories(state.ProgramFolder + "/Full Test");
  WriteFile(state.ProgramFolder + "/Full Test/notes.Tdv", "");
  StoredStart();
  EXPECT_EQ(UnnamedControls(*window), std::vector<std::string>{});
  std::vector<std::string> dialogs;
  // Each dialog is checked for unnamed controls and then closed unanswered.
  const widgets::ModalHandler previous = widgets::SetModalHandler([&](QDialog& dialog) {
    dialogs.push_back(dialog.windowTitle().toStdString());
    EXPECT_EQ(UnnamedControls(dialog), std::vector<std::string>{})
        << dialog.windowTitle().toStdString();
    return int(QDialog::Rejected);
  });
  // Each of the five entries opens one dialog, the compare one because a Full Test exists; About
  // opens once more with Edition set to 1, making six.
  for (const char* entry : {"mnusave", "mnuprint", "mnucompare", "mnutestinfo", "mnuabout"}) {
    Menu(entry)->trigger();
  }
  state.Edition = 1;
  Menu("mnuabout")->trigger();
  widgets::SetModalHandler(previous);
  EXPECT_EQ(dialogs.size(), 6u);
}

// The keyboard alone: Alt and a letter open each menu, the usual shortcuts save, print and exit, and
// Tab reaches every text box, whose text the keyboard selects and copies.
TEST_F(MainWindowTest, TheKeyboardAloneReachesEverything) {
  StoredStart();
  window->show();
  window->activateWindow();
  // Key clicks go to the active window, so the test waits until this one is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

  // Alt+O, Alt+T and Alt+A each show their menu, which is closed before the next key.
  for (const auto& [key, name] : std::vector<std::pair<Qt::Key, std::string>>{
           {Qt::Key_O, "m1"}, {Qt::Key_T, "m3"}, {Qt::Key_A, "m2"}}) {
    QTest::keyClick(window.get(), key, Qt::AltModifier);
    auto* menu = Control<QMenu>(name);
    EXPECT_TRUE(menu->isVisible()) << name;
    menu->close();
  }

  std::vector<std::string> titles;
  const widgets::ModalHandler previous = widgets::SetModalHandler([&](QDialog& dialog) {
    titles.push_back(dialog.windowTitle().toStdString());
    return int(QDialog::Rejected);
  });
  QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
  widgets::SetModalHandler(previous);
  // Ctrl+S and Ctrl+P open the save and print dialogs, whose titles are collected.
  EXPECT_EQ(titles, (std::vector<std::string>{"frmSave", "Print"}));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

  // Presses Tab up to 80 times from RUN and collects every control focused; the cap ends the loop
  // once focus has gone round.
  const auto tabbedTo = [&] {
    std::set<std::string> reached;
    Control<QWidget>("Command1")->setFocus();
    for (int press = 0; press < 80 && window->focusWidget(); ++press) {
      QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
      reached.insert(window->focusWidget()->objectName().toStdString());
    }
    return reached;
  };
  // Tab goes into each text box and on out of it, round the whole window.
  const std::set<std::string> cpuPage = tabbedTo();
  // The sum is 3 only if the text box, the first box and Command2 are each reached.
  EXPECT_EQ(cpuPage.count("CPUInfo") + cpuPage.count("RunTEST_0") + cpuPage.count("Command2"), 3u);
  Control<QToolButton>("SelectP_8")->click();
  Control<QToolButton>("SelectP_7")->setFocus();
  // Bold marks the pressed page button, not the one that only holds focus.
  EXPECT_TRUE(Control<QToolButton>("SelectP_8")->font().bold()) << "pressed";
  EXPECT_FALSE(Control<QToolButton>("SelectP_7")->font().bold()) << "focused only";
  const std::set<std::string> winPage = tabbedTo();
  EXPECT_EQ(winPage.count("WinBox") + winPage.count("RunTEST_0") + winPage.count("Command2"), 3u);

  // The arrows move through the text and select a part of it to copy.
  auto* winBox = Control<QPlainTextEdit>("WinBox");
  winBox->setFocus();
  // Ctrl+Home, Ctrl+Right past the first word, Shift+End to the line's end and Ctrl+C copy the
  // rest of the first line, without its line end.
  QTest::keyClick(winBox, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(winBox, Qt::Key_Right, Qt::ControlModifier);
  QTest::keyClick(winBox, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(winBox, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "Name:                 bench");

  // Ctrl+Q closes the window.
  QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window->isVisible());
}

// The menu entries open their windows over the main window, and the Exit entry closes it.
TEST_F(MainWindowTest, TheMenuEntriesOpenTheirWindows) {
  StoredStart();
  std::vector<std::string> titles;
  std::vector<std::string> keepTheirSize;  // no maximize button
  const widgets::ModalHandler previous = widgets::SetModalHandler([&](QDialog& dialog) {
    titles.push_back(dialog.windowTitle().toStdString());
    // Every dialog opens over the main window.
    EXPECT_EQ(dialog.parentWidget(), window.get());
    // Activating the layout sets the dialog's size limits, so an equal minimum and maximum marks a
    // dialog of fixed size.
    dialog.layout()->activate();
    if (dialog.minimumSize() == dialog.maximumSize()) {
      keepTheirSize.push_back(dialog.windowTitle().toStdString());
    }
    return int(QDialog::Rejected);  // closed: nothing saved, nothing printed
  });
  std::vector<std::string> pages;
  // The handler records the page instead of opening it.
  const widgets::WebPageHandler previousPage =
      widgets::SetWebPageHandler([&](const std::string& page) {
        pages.push_back(page);
        return true;
      });
  for (const char* entry :
       {"mnusave", "mnuprint", "mnutestinfo", "mnucpuid", "mnuabout", "mnuramdisk"}) {
    Menu(entry)->trigger();
  }
  widgets::SetModalHandler(previous);
  widgets::SetWebPageHandler(previousPage);
  // Six entries: five open dialogs, and the RAM disk entry shows one message and one web page
  // instead.
  EXPECT_EQ(titles, (std::vector<std::string>{"frmSave", "Print", "Test Information",
                                              "CPU ID Information", "About"}));
  EXPECT_EQ(keepTheirSize, (std::vector<std::string>{"frmSave", "Print", "About"}));
  EXPECT_EQ(state.InfoMode, 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind("As you may have seen, the speed of RAM", 0), 0u);
  EXPECT_EQ(pages.size(), 1u) << "the RAM disk vendor's page";

  window->show();
  Menu("mnuexit")->trigger();
  EXPECT_FALSE(window->isVisible());
  // Exit also removes the engine file from the temp folder.
  EXPECT_FALSE(fs::exists(state.TempFolder + "/RAM.exe"));
}

// A Run ALL series records a Full Test, lists it and sends it to the results server.
TEST_F(MainWindowTest, RunAllRecordsAndListsAFullTest) {
  StoredStart();
  Check("RunTEST_0");
  PressRun();
  ASSERT_FALSE(state.FullTestFilePath.empty());
  EXPECT_TRUE(fs::exists(state.FullTestFilePath));
  // The new Full Test is listed, so the compare entry counts 1.
  EXPECT_EQ(window->OldTEST().size(), 1u);
  EXPECT_EQ(Menu("mnucompare")->text(), "Compare to Past Full Test (1)");
  EXPECT_TRUE(PageShown(6));
}

// The series a command line asks for: its boxes and size set as a person would set them, run as
// RUN runs it.
TEST_F(MainWindowTest, ASeriesAskedForOnTheCommandLineRunsAsRunDoes) {
  ScopedEnvironment log("FAKE_ENGINE_LOG", sandbox / "runs.log");
  StoredStart();
  startup::SeriesRequest request;
  request.boxes[0] = true;
  // The boxes are applied as clicks would be, so with Run ALL checked the MEM box stays clear.
  request.boxes[5] = true;  // Run ALL takes every test in already
  request.testSize = "4";
  EXPECT_EQ(window->RunSeries(request), session::SeriesOutcome::Completed);
  EXPECT_TRUE(Control<QCheckBox>("RunTEST_0")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>("RunTEST_5")->isChecked()) << "the Run ALL rule holds";
  EXPECT_EQ(Control<QComboBox>("Combo1")->currentText(), "4");
  const std::string runs = ReadFile(sandbox / "runs.log");
  // The logged engine calls carry the requested size 4 as -g4.
  EXPECT_NE(runs.find("-b1 -g4\n"), std::string::npos) << runs;
  EXPECT_NE(runs.find("-b18 -t0 -g4\n"), std::string::npos) << runs;
  ASSERT_FALSE(state.FullTestFilePath.empty());
  EXPECT_TRUE(fs::exists(state.FullTestFilePath));
  EXPECT_EQ(window->OldTEST().size(), 1u);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
}

// Nobody answers a question in a series run for a script: a Full Test for a results server whose
// answer is not kept yet stays at home, and the window asks the next time.
TEST_F(MainWindowTest, ASeriesForAScriptAsksNothingAndSendsNothingUnasked) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  int connections = 0;
  QObject::connect(&server, &QTcpServer::newConnection, [&] { ++connections; });
  const std::string address = "127.0.0.1:" + std::to_string(server.serverPort());
  ScopedEnvironment results("VANTORA_RESULTS_SERVER", address);
  int dialogs = 0;
  // Any dialog is counted and closed; a series run for a script must open none.
  const widgets::ModalHandler previous = widgets::SetModalHandler([&](QDialog&) {
    ++dialogs;
    return int(QDialog::Rejected);
  });
  StoredStart();
  startup::SeriesRequest request;
  request.boxes[0] = true;
  request.testSize = "2";
  EXPECT_EQ(window->RunSeries(request), session::SeriesOutcome::Completed);
  widgets::SetModalHandler(previous);
  EXPECT_EQ(dialogs, 0);
  ASSERT_EQ(messages.Texts().size(), 1u);
  // One message tells the user that the Full Test was not sent, naming the server.
  EXPECT_EQ(messages.Texts()[0].rfind("The Full Test was not sent to " + address + ": ", 0), 0u)
      << messages.Texts()[0];
  // 300 ms gives a connection time to arrive; none does.
  QTest::qWait(300);
  EXPECT_EQ(connections, 0);
}

TEST_F(MainWindowTest, ASeriesOfATestTheProcessorCannotRunIsRefused) {
  // The report lists only MMX, so the SSE MEM test asked for cannot run.
  WriteFile(sandbox / "report.txt", "\nD-cache: 16Kb, 4-way\nVector: MMX \n");
  ScopedEnvironment report("FAKE_ENGINE_REPORT", sandbox / "report.txt");
  ScopedEnvironment log("FAKE_ENGINE_LOG", sandbox / "runs.log");
  StoredStart();
  startup::SeriesRequest request;
  request.boxes[1] = true;
  request.boxes[8] = true;
  // The whole series is refused before any test runs: only the processor report, "-i", appears in
  // the log, and RUN is ready again.
  EXPECT_EQ(window->RunSeries(request), session::SeriesOutcome::Incomplete);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"SSE MEM cannot run: the processor has no SSE."});
  EXPECT_EQ(ReadFile(sandbox / "runs.log"), "-i\n") << "only the processor report ran";
  EXPECT_EQ(Control<QPushButton>("Command1")->text(), "RUN");
}

// The real engine, carried and written as at every start: "Integer Cache" at size 2.
// A summary stored without a clock (before the clock was taken from the kernel) gets this
// machine's; the store keeps what it holds.
TEST_F(MainWindowTest, AStoredSummaryWithoutAClockShowsTheKernelsClock) {
  PlaceFakeEngine();
  fs::create_directories(sandbox / "temp");
  std::string stored = kStoredSummary;
  // The 14 characters of "Speed=3800 MHz" become "Speed=", leaving the stored clock empty.
  stored.replace(stored.find("Speed=3800 MHz"), 14, "Speed=");
  WriteFile(sandbox / "temp/Data.dat", stored);
  WriteFile(sandbox / "temp/SystemInfo.txt", "Host Name:                 bench\r\n");
  ASSERT_TRUE(Load());
  const bool known = sysinfo::SystemProcessorFallbacks().maxClockSpeed.has_value();
  // When the kernel gives no clock, the speed stays empty.
  EXPECT_TRUE(std::regex_match(state.ProcSpeed, std::regex(known ? "[1-9][0-9]* MHz" : "")))
      << state.ProcSpeed;
  const std::string cpuInfo = Control<QPlainTextEdit>("CPUInfo")->toPlainText().toStdString();
  EXPECT_NE(cpuInfo.find("\nSpeed: " + state.ProcSpeed + "\nSocket: SP5\n"), std::string::npos)
      << cpuInfo;
  // The clock shown comes from the kernel, but Data.dat keeps what it held.
  EXPECT_EQ(ReadFile(sandbox / "temp/Data.dat"), stored);
}

TEST_F(MainWindowTest, TheRealEngineFillsTheIntegerPage) {
  // No fake engine is placed here: the real engine is written into the sandbox temp folder during
  // load.
  ASSERT_EQ(platform::TempFolder().path, sandbox / "temp") << "created private, used as it is";
  WriteFile(sandbox / "temp/Data.dat", kStoredSummary);
  WriteFile(sandbox / "temp/SystemInfo.txt", "Host Name:                 bench\r\n");
  ASSERT_TRUE(Load());
  ASSERT_EQ(messages.Texts(), std::vector<std::string>{});
  Check("RunTEST_1");
  Control<QComboBox>("Combo1")->setCurrentText("2");  // the smallest size listed: the fastest run
  PressRun();
  ASSERT_EQ(messages.Texts(), std::vector<std::string>{});
  // A figure with thousands separators, Bps, and MB or GB in brackets.
  const std::regex figure("[1-9][0-9]{0,2}(,[0-9]{3})* Bps \\([0-9,]+ [GM]B\\)");
  for (int row = 1; row <= 16; ++row) {
    for (const char* column : {"Write", "Read"}) {
      const std::string field = std::string(column) + std::to_string(row) + "_0";
      EXPECT_TRUE(std::regex_match(Text(field), figure)) << field << ": " << Text(field);
    }
  }
  // Rows double from 1 Kb, so row 16 is 1 Kb times 2^15, which is 32768 Kb; both sections must
  // hold a positive whole number for it.
  for (const char* section : {"Integer1", "Integer2"}) {
    EXPECT_TRUE(std::regex_match(Stored(section, "32768 Kb"), std::regex("[1-9][0-9]*")))
        << section;
  }
}

// The window opens at its design size where the screen has room for it, inside the screen where
// not, and can be made as small as the smallest screen at the largest scale factor (1024x768 at 3)
// leaves room for: its contents scroll.
TEST_F(MainWindowTest, TheWindowFitsTheScreen) {
  StoredStart();
  const QSize room = screenfit::Room(*window);
  // The design size of 612 by 555 is cut to the screen's room, so a room of 800 by 500 gives 612
  // by 500.
  EXPECT_EQ(window->size(), QSize(std::min(612, room.width()), std::min(555, room.height())));
  const QSize smallest = window->minimumSizeHint();
  EXPECT_LE(smallest.width(), 325);
  EXPECT_LE(smallest.height(), 208);

  // Shown, it keeps that size until figures need more: a window manager places a window resized
  // before it has drawn its frame as if the frame were not there, its title bar above a screen it
  // fills.
  const QSize opened = window->size();
  window->show();
  // Several rounds of events let any resize queued by showing take effect before the size is
  // checked.
  for (int round = 0; round < 5; ++round) QApplication::processEvents();
  EXPECT_EQ(window->size(), opened);
}

// Figures are right-aligned in a font of at least the system's size whose digits line up, and grow
// with the window.
TEST_F(MainWindowTest, FiguresAreReadableAndGrowWithTheWindow) {
  StoredStart();
  window->resize(612, 555);
  window->show();
  window->SetBlockField(true, 0, 0, "1,111,111,111 Bps (1,111 MB)");
  window->SetBlockField(true, 1, 0, "8,888,888,888 Bps (8,888 MB)");
  window->SetPageVisible(0, true);
  QApplication::processEvents();
  auto* one = Control<QLabel>("Read1_0");
  auto* eight = Control<QLabel>("Read2_0");
  EXPECT_TRUE(one->alignment() & Qt::AlignRight);
  EXPECT_GE(one->font().pointSizeF(), QApplication::font().pointSizeF());
  // 1,111,111,111 and 8,888,888,888 take the same width only if every digit advances alike.
  EXPECT_EQ(one->fontMetrics().horizontalAdvance(one->text()),
            eight->fontMetrics().horizontalAdvance(eight->text()))
      << "tabular digits";
  const double designSize = one->font().pointSizeF();
  window->resize(1224, 1110);
  QApplication::processEvents();
  // Doubling both sides grows the font by more than 1.3 times, and back at the design size the
  // font returns exactly.
  EXPECT_GT(one->font().pointSizeF(), designSize * 1.3);
  window->resize(612, 555);
  QApplication::processEvents();
  EXPECT_EQ(one->font().pointSizeF(), designSize);
}

// At the window's designed size the longest figures fit their fields: nothing is cut.
TEST_F(MainWindowTest, TheLongestFiguresFitAt612By555) {
  StoredStart();
  window->resize(612, 555);
  window->show();
  // The widest figure: a twelve-digit value, GB in brackets, and a negative comparison of -100.0%.
  const std::string widest = "888,888,888,888 Bps (889 GB) [-88,888MB -100.0%]";
  for (int page = 0; page < 6; ++page) {
    for (int row = 0; row < 16; ++row) {
      window->SetBlockField(true, row, page, widest);
      window->SetBlockField(false, row, page, widest);
    }
  }
  for (int row = 0; row < 6; ++row) {
    for (int subtest = 0; subtest < 5; ++subtest) {
      // Memory fields also carry " NTA", which makes them wider still.
      window->SetMemoryField(subtest, row, widest + " NTA");
    }
  }
  // Filling the fields must not make the window grow.
  EXPECT_LE(window->width(), 612);
  EXPECT_LE(window->height(), 555);
  for (const int page : {0, 5, 6}) {
    window->SetPageVisible(page, true);
    QApplication::processEvents();
    for (QLabel* label :
         Control<QWidget>("TestPage_" + std::to_string(page))->findChildren<QLabel*>()) {
      // A label at least as wide as its size hint shows its whole text.
      EXPECT_GE(label->width(), label->sizeHint().width())
          << label->objectName().toStdString() << " on page " << page;
    }
    window->SetPageVisible(page, false);
  }
}

}  // namespace
