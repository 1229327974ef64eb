/*
 * The benchmark's main window. The constructor stacks nine pages in one grid cell (six block
 * pages, one memory page, a CPU/RAM page and a WIN page) and adds a row of nine toggle buttons
 * that choose between them. Below these come the panel of test boxes, size and prefetch, then the
 * menus and status bar, all inside a scroll area. TestSeries receives this window as its view,
 * together with objDOSB_ and ini_, and drives each run through the Set... methods and ShowProgress
 * and EndProgress. eventFilter schedules FitFigures, which scales the figures to the room the
 * pages have. closeEvent first lets a running series end and then waits a while for submissions.
 */
#include "frm_main.h"

#include <QAction>
#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "about_menu.h"
#include "accessible_roles.h"
#include "carried_files.h"
#include "control_names.h"
#include "frm_ask_send.h"
#include "frm_chart.h"
#include "frm_compare.h"
#include "main_procedure.h"
#include "main_window_load.h"
#include "message_box.h"
#include "result_pages.h"
#include "read_only_text.h"
#include "results_menu.h"
#include "results_submission.h"
#include "run_catalogue.h"
#include "run_parameters.h"
#include "screen_fit.h"
#include "selection_panel.h"
#include "show_files.h"
#include "show_modal.h"
#include "start_detached.h"
#include "submission_consent.h"

namespace startup {
namespace {

// Index i captions both page i and page button i: 0 to 5 are block pages, 6 is memory, 7 is
// CPU/RAM and 8 is WIN.
constexpr const char* kPageCaptions[9] = {"Integer", "Float",  "MMX",     "SEE", "MMX NT",
                                          "SSE NT",  "Memory", "CPU/RAM", "WIN"};
// The order matches TOpt; index 0 is checked at start.
constexpr const char* kPrefetchCaptions[3] = {"Auto", "NTA", "TO"};
// How long a closing window waits for a Full Test submission still in progress.
constexpr int kSendGraceMs = 5000;

// The text boxes hold CR LF line ends as the program writes them; the box shows lines.
QString Shown(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return shown;
}

// A read-only text box, named for a screen reader as its page's button is captioned.
QPlainTextEdit* TextBox(QWidget* parent, const std::string& name, const std::string& caption) {
  auto* box = new QPlainTextEdit(parent);
  widgets::NameControl(*box, name, -1, caption);
  widgets::MakeReadOnlyText(*box);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont fixed(QStringLiteral("Liberation Mono"));
  fixed.setStyleHint(QFont::Monospace);
  fixed.setPointSize(8);
  box->setFont(fixed);
  return box;
}

}  // namespace

frmMain::frmMain(state::ProgramState& state, QWidget* parent)
    : QMainWindow(parent), state_(state), ini_(state) {
  widgets::NameControl(*this, "frmMain");
  setWindowTitle(QStringLiteral("Memory and Cache Benchmark Utility"));
  // Every piece of engine output is added to dosBox_. processEvents lets the window repaint and
  // take input between pieces.
  connect(&objDOSB_, &runner::DOSOutputs::ReceiveOutputs, this, [this](const std::string& piece) {
    dosBox_ += piece;
    QCoreApplication::processEvents();
  });
  // TestSeries calls this with a finished Full Test. Afterwards ShowSendAnswer brings the Send
  // menu entry back in line with the stored consent.
  series_ = std::make_unique<session::TestSeries>(
      state_, objDOSB_, ini_, *this,
      [this](const std::string& fullTestFilePath, const session::FullTestFacts& facts) {
        // A series run for a script has nobody to answer the question.
        session::AskToSend ask;
        // unattended_ is set by RunSeries before it presses RUN, so a series started from the
        // command line leaves `ask` empty.
        if (!unattended_) {
          ask = [this](const std::string& address, const std::string& content) {
            return session::AskToSendFullTests(this, address, content);
          };
        }
        session::SubmitFullTest(fullTestFilePath, facts, session::ConfiguredSubmission(state_),
                                frmSend_, resultsPoster_, ask);
        ShowSendAnswer();
      });

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(6);

  pageArea_ = new QWidget(central);
  auto* stack = new QGridLayout(pageArea_);
  stack->setContentsMargins(0, 0, 0, 0);
  // The block pages are kept twice: in blockPages_ for SetBlockField, and in TestPage for showing
  // and hiding.
  for (int page = 0; page < 6; ++page) {
    blockPages_[page] = new BlockPage(page, kPageCaptions[page], pageArea_);
    TestPage[page] = blockPages_[page];
  }
  memoryPage_ = new MemoryPage(kPageCaptions[6], pageArea_);
  TestPage[6] = memoryPage_;

  auto* cpuPage = new QFrame(pageArea_);
  widgets::NameControl(*cpuPage, "TestPage", 7, kPageCaptions[7]);
  widgets::ReadAsGroup(*cpuPage);
  auto* cpuLayout = new QVBoxLayout(cpuPage);
  cpuLayout->setContentsMargins(0, 0, 0, 0);
  CPUInfo = TextBox(cpuPage, "CPUInfo", "CPU/RAM");
  Label5 = new QLabel(cpuPage);
  widgets::NameControl(*Label5, "Label5");
  Label5->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  Label5->setTextInteractionFlags(Qt::TextSelectableByMouse);
  cpuLayout->addWidget(CPUInfo, 1);
  cpuLayout->addWidget(Label5);
  TestPage[7] = cpuPage;

  auto* winPage = new QFrame(pageArea_);
  widgets::NameControl(*winPage, "TestPage", 8, kPageCaptions[8]);
  widgets::ReadAsGroup(*winPage);
  auto* winLayout = new QVBoxLayout(winPage);
  winLayout->setContentsMargins(0, 0, 0, 0);
  WinBox = TextBox(winPage, "WinBox", "WIN");
  winLayout->addWidget(WinBox);
  TestPage[8] = winPage;

  // Every page shares cell (0,0), so the page area is as tall as the tallest page and switching
  // pages never changes the window's height. All pages start hidden.
  int pageHeight = 0;
  for (QWidget* page : TestPage) {
    stack->addWidget(page, 0, 0);
    pageHeight = std::max(pageHeight, page->sizeHint().height());
    page->hide();
  }
  pageArea_->setMinimumHeight(pageHeight);
  layout->addWidget(pageArea_, 1);

  auto* pageButtons = new QHBoxLayout;
  pageButtons->setSpacing(2);
  for (int index = 0; index < 9; ++index) {
    SelectP[index] = new QToolButton(central);
    widgets::ReadAsToggleButton(*SelectP[index]);
    SelectP[index]->setText(QString::fromUtf8(kPageCaptions[index]));
    widgets::NameControl(*SelectP[index], "SelectP", index, kPageCaptions[index]);
    SelectP[index]->setCheckable(true);
    SelectP[index]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Only the CPU/RAM and WIN buttons start enabled; SetPageButtonEnabled enables the others
    // later.
    SelectP[index]->setEnabled(index >= 7);
    // The pressed page button's caption is bold, so it never looks like the one that only has the
    // keyboard focus.
    connect(SelectP[index], &QToolButton::toggled, SelectP[index], [button = SelectP[index]](bool on) {
      QFont font = button->font();
      font.setBold(on);
      button->setFont(font);
    });
    // The press runs ClearME first, then the click shows and checks the chosen page.
    connect(SelectP[index], &QToolButton::pressed, this, [this] { session::ClearME(*this); });
    connect(SelectP[index], &QToolButton::clicked, this, [this, index] {
      SetPageVisible(index, true);
      SetPageButtonChecked(index, true);
    });
    // The filter catches a release outside the button, which makes no click.
    SelectP[index]->installEventFilter(this);
    pageButtons->addWidget(SelectP[index]);
  }
  layout->addLayout(pageButtons);
  layout->addWidget(BuildPanel());
  // On a screen too small for the whole window the contents scroll; the menus stay.
  central->setObjectName(QStringLiteral("frmMainContents"));
  setCentralWidget(screenfit::Scrolled(central, this));
  BuildMenus();
  BuildStatusBar();
  // The contents' need is measured before the scroll area can shrink them. With the menu bar's and
  // status bar's heights it is the size asked of FitToScreen.
  contentsNeed_ = central->minimumSizeHint();
  // A resize or layout request on either the viewport or the contents schedules FitFigures.
  static_cast<QScrollArea*>(centralWidget())->viewport()->installEventFilter(this);
  central->installEventFilter(this);
  screenfit::FitToScreen(
      *this, QSize(612, 555),
      contentsNeed_ + QSize(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height()));
}

void frmMain::FitFigures() {
  // The flag is cleared first, so any resize after this one can schedule a new fit.
  fitPending_ = false;
  if (!isVisible()) {
    return;  // sizes are known once the window is laid out on the screen
  }
  auto* area = static_cast<QScrollArea*>(centralWidget());
  // How far the contents stick out past the viewport, 0 in each direction where they fit.
  const QSize overflow = (area->widget()->size() - area->viewport()->size()).expandedTo({0, 0});
  QSize pageNeed;
  // The need is taken from the visible figure page. On the CPU/RAM or WIN page none of pages 0 to
  // 6 is visible, and nothing is fitted.
  for (int page = 0; page < 7; ++page) {
    if (TestPage[page]->isVisibleTo(this)) {
      pageNeed = TestPage[page]->minimumSizeHint();
    }
  }
  if (pageNeed.isEmpty()) {
    return;
  }
  // Figures that do not fit at the system's size widen the window where the screen has room. Only
  // figures do: a window resized as it opens, before the window manager has drawn its frame, is
  // placed as if it had none, its title bar above a screen it fills.
  const int wider = std::min(width() + overflow.width(), screenfit::Room(*this).width());
  if (figureScale_ == 1.0 && wider > width() && !isMaximized() && !isFullScreen()) {
    resize(wider, height());
  }
  // Text grows and shrinks in proportion to the font while margins stay, so a scale taken from
  // the room the page has never makes it overflow. In steps of a tenth, never below the system's.
  const QSize room = pageArea_->size() - overflow;
  const double fit = std::min(double(room.width()) / pageNeed.width(),
                              double(room.height()) / pageNeed.height());
  // The need is measured at the current scale, so `fit` is multiplied by it. At scale 1.0, a room
  // of 900x500 and a need of 600x400 give fit = min(1.5, 1.25) = 1.25, and floor(12.5)/10 gives a
  // scale of 1.2.
  const double scale = std::max(1.0, std::floor(10 * figureScale_ * fit) / 10);
  if (scale == figureScale_) {
    // An unchanged scale returns here, which stops rescaling from setting off another fit for
    // ever.
    return;
  }
  figureScale_ = scale;
  for (int page = 0; page < 7; ++page) {
    // All seven figure pages are scaled, not only the visible one, so every page shows one scale
    // when the user switches.
    ScaleFigures(*TestPage[page], scale);
  }
}

frmMain::~frmMain() = default;

QWidget* frmMain::BuildPanel() {
  auto* panel = new QWidget(this);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);

  auto* tests = new QGroupBox(panel);
  auto* grid = new QGridLayout(tests);
  grid->setVerticalSpacing(2);
  for (const session::TestBox& box : session::TestBoxes()) {
    // Each box's `clicked` fires only for the user's clicks, not for setChecked, so
    // SetRunTestChecked does not apply the Run ALL rule by itself.
    RunTEST[box.index] = new QCheckBox(QString::fromUtf8(box.caption), tests);
    widgets::NameControl(*RunTEST[box.index], "RunTEST", box.index, box.caption);
    connect(RunTEST[box.index], &QCheckBox::clicked, this,
            [this] { session::ApplyRunAllRule(*this); });
    // Boxes fill three rows column by column: index 4 goes to row 1, column 1.
    grid->addWidget(RunTEST[box.index], box.index % 3, box.index / 3);
  }
  row->addWidget(tests);

  auto* options = new QGridLayout;
  options->setVerticalSpacing(4);
  auto* sizeLabel = new QLabel(QStringLiteral("Test Size (GB)"), panel);
  Combo1 = new QComboBox(panel);
  Combo1->setEditable(true);
  // A typed size is used as typed; the list keeps the sizes it offers.
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  widgets::NameControl(*Combo1, "Combo1", -1, "Test Size (GB)");
  sizeLabel->setBuddy(Combo1);
  options->addWidget(sizeLabel, 0, 0);
  options->addWidget(Combo1, 0, 1);
  // Says before RUN when the engine will refuse the size shown.
  SizeNote = new QLabel(panel);
  widgets::NameControl(*SizeNote, "SizeNote");
  SizeNote->setWordWrap(true);
  SizeNote->setStyleSheet(QStringLiteral("color: #b00000"));
  SizeNote->hide();
  options->addWidget(SizeNote, 3, 0, 1, 2);
  connect(Combo1, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    // An acceptable size gives an empty refusal, which hides the note and empties the tooltip and
    // the accessible description.
    const std::string refusal = session::TestSizeRefusal(text.toStdString());
    SizeNote->setText(QString::fromStdString(refusal));
    SizeNote->setVisible(!refusal.empty());
    Combo1->setToolTip(SizeNote->text());
    Combo1->setAccessibleDescription(SizeNote->text());
  });

  auto* prefetch = new QGroupBox(QStringLiteral("Prefetch (NT MEM)"), panel);
  widgets::NameControl(*prefetch, "Frame2", -1, "Prefetch (NT MEM)");
  auto* prefetchRow = new QHBoxLayout(prefetch);
  prefetchRow->setContentsMargins(6, 2, 6, 2);
  for (int index = 0; index < 3; ++index) {
    TOpt[index] = new QRadioButton(QString::fromUtf8(kPrefetchCaptions[index]), prefetch);
    widgets::NameControl(*TOpt[index], "TOpt", index, kPrefetchCaptions[index]);
    prefetchRow->addWidget(TOpt[index]);
  }
  TOpt[0]->setChecked(true);
  options->addWidget(prefetch, 1, 0, 1, 2);

  Command1 = new QPushButton(QStringLiteral("RUN"), panel);
  widgets::NameControl(*Command1, "Command1", -1, "RUN");
  Command2 = new QPushButton(QStringLiteral("Done"), panel);
  widgets::NameControl(*Command2, "Command2", -1, "Done");
  connect(Command1, &QPushButton::clicked, this, [this] { series_->PressCommand1(); });
  // Done goes through closeEvent, like every other way of closing the window.
  connect(Command2, &QPushButton::clicked, this, &QWidget::close);
  auto* commands = new QHBoxLayout;
  commands->addWidget(Command1);
  commands->addWidget(Command2);
  options->addLayout(commands, 2, 0, 1, 2);
  row->addLayout(options);
  return panel;
}

void frmMain::BuildMenus() {
  // `entry` returns the action so a caller can add a shortcut or keep it.
  const auto entry = [this](QMenu* menu, const char* caption, const char* name,
                            std::function<void()> handler) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(name));
    connect(action, &QAction::triggered, this, std::move(handler));
    return action;
  };

  // Each menu opens with Alt and the underlined first letter of its caption.
  m1 = menuBar()->addMenu(QStringLiteral("&Options"));
  m1->setObjectName(QStringLiteral("m1"));
  entry(m1, "Save Results", "mnusave",
        [this] { reports::SaveResults(this, state_, winBox_, allResults_); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  entry(m1, "Print Results", "mnuprint",
        [this] { reports::PrintResults(this, winBox_, allResults_); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  mnucompare = entry(m1, "Compare to Past Test", "mnucompare", [this] { CompareToPast(); });
  // An empty CompareFilePath compares with the last test.
  entry(m1, "Compare to Last Test", "mnulast", [this] { state_.CompareFilePath.clear(); });
  // Whether Full Tests go to the results server: the answer the user gave when first asked.
  mnusend = entry(m1, "", "mnusend", [this] {
    const std::string settingsFile = session::SettingsFile();
    const auto server = session::ConfiguredResultsAddress();
    // The new check state is stored as the consent for the address shown. Whether or not that
    // works, ShowSendAnswer then sets the check from what the settings file holds.
    if (server && !session::RememberConsent(settingsFile, server->Shown(), mnusend->isChecked())) {
      platform::MsgBox(session::NotKeptText(settingsFile), platform::MsgButtons::OK,
                       platform::MsgIcon::Exclamation);
    }
    ShowSendAnswer();
  });
  mnusend->setCheckable(true);
  // The entry is read again from the settings each time the Options menu opens.
  connect(m1, &QMenu::aboutToShow, this, &frmMain::ShowSendAnswer);
  ShowSendAnswer();
  entry(m1, "Exit", "mnuexit", [this] { close(); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  m3 = menuBar()->addMenu(QStringLiteral("&Tools"));
  m3->setObjectName(QStringLiteral("m3"));
  entry(m3, "Monitor Cache", "mnucache",
        [this] { StartMonitor(state_, kKovrinFile, platform::StartDetached); });
  entry(m3, "Monitor Memory", "mnuMemory",
        [this] { StartMonitor(state_, kTessalFile, platform::StartDetached); });
  entry(m3, "&Chart", "mnuchart", [this] { ShowChart(); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));

  m2 = menuBar()->addMenu(QStringLiteral("&About"));
  m2->setObjectName(QStringLiteral("m2"));
  // m2 is the About menu; SetLockedMenusEnabled locks it and m1 but leaves Tools (m3) usable.
  entry(m2, "CPU ID Info", "mnucpuid", [this] { ShowCpuIdInfo(this, state_); });
  entry(m2, "Test Info", "mnutestinfo", [this] { ShowTestInfo(this, state_); });
  entry(m2, "RAM Drive Software", "mnuramdisk", [] { ShowRamDriveSoftware(); });
  entry(m2, "About", "mnuabout", [this] { ShowAbout(this, state_); });
}

void frmMain::BuildStatusBar() {
  progressCaption_ = new QLabel(this);
  widgets::NameControl(*progressCaption_, "ProgressCaption");
  progressBar_ = new QProgressBar(this);
  widgets::NameControl(*progressBar_, "ProgressBar");
  progressBar_->setMaximumWidth(160);
  progressBar_->hide();
  elapsed_ = new QLabel(this);
  widgets::NameControl(*elapsed_, "Elapsed");
  elapsed_->setAccessibleDescription(QStringLiteral("Time since the series began"));
  elapsed_->hide();
  // The caption stretches across the bar. The progress bar and the elapsed time sit at the right
  // and stay hidden until the first run.
  statusBar()->addWidget(progressCaption_, 1);
  statusBar()->addPermanentWidget(progressBar_);
  statusBar()->addPermanentWidget(elapsed_);
  statusBar()->setSizeGripEnabled(false);
  // Without a size grip the last text would touch the window's edge; both ends get the margin the
  // controls above have.
  const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
  statusBar()->setContentsMargins(margin, 0, margin, 0);
  elapsedTicker_ = new QTimer(this);
  elapsedTicker_->setInterval(1000);
  connect(elapsedTicker_, &QTimer::timeout, this, &frmMain::ShowElapsed);
}

void frmMain::ShowProgress(int run, int runs, const std::string& caption) {
  // `run` counts from 1, so the clock starts with the first run of a series.
  if (run == 1) {
    seriesClock_.start();
    elapsedTicker_->start();
    progressBar_->show();
    elapsed_->show();
  }
  progressBar_->setRange(0, runs);
  // The bar shows the runs already done: on run 3 of 5 it is 2/5 full and reads "Run 3 of 5".
  progressBar_->setValue(run - 1);
  progressBar_->setFormat(QStringLiteral("Run %1 of %2").arg(run).arg(runs));
  progressBar_->setAccessibleName(progressBar_->format());
  progressCaption_->setText(QString::fromStdString(caption));
  ShowElapsed();
}

void frmMain::EndProgress() {
  elapsedTicker_->stop();
  progressBar_->hide();
  elapsed_->hide();
  // The time reported is the last text the ticker showed, so it can be up to a second behind. The
  // clock is invalidated afterwards, so a second EndProgress clears the caption.
  progressCaption_->setText(seriesClock_.isValid()
                                ? QStringLiteral("The series took %1.").arg(elapsed_->text())
                                : QString());
  seriesClock_.invalidate();
}

void frmMain::ShowElapsed() {
  // An invalid clock shows 0:00. 75 s gives "1:15". 3725 s gives "1:02:05", because the minutes
  // are padded to two digits only from an hour on.
  const qint64 seconds = seriesClock_.isValid() ? seriesClock_.elapsed() / 1000 : 0;
  const QString minutesSeconds = QStringLiteral("%1:%2")
                                     .arg(seconds / 60 % 60, seconds >= 3600 ? 2 : 1, 10, QLatin1Char('0'))
                                     .arg(seconds % 60, 2, 10, QLatin1Char('0'));
  elapsed_->setText(seconds >= 3600 ? QStringLiteral("%1:%2").arg(seconds / 3600).arg(minutesSeconds)
                                    : minutesSeconds);
}

void frmMain::CompareToPast() {
  std::vector<std::string> entries;
  for (const std::string& name : oldTest_) {
    entries.push_back(results::CompareListEntry(name));
  }
  results::frmcompare window(entries, this);
  widgets::ShowModal(window);
  // CompareFilePathAfter decides the new comparison file from the dialog's outcome, the past-test
  // list and the current path.
  state_.CompareFilePath = results::CompareFilePathAfter(
      window, oldTest_, state_.ProgramWriteFolder, state_.CompareFilePath);
}

void frmMain::ShowChart() {
  // The chart window is made once, as a child of this window, and later calls bring the same one
  // to the front.
  if (chartWindow_ == nullptr) {
    chartWindow_ = new charts::frmChart(chartHistory_, this);
  }
  chartWindow_->show();
  chartWindow_->raise();
  chartWindow_->activateWindow();
}

void frmMain::ShowSendAnswer() {
  const std::optional<session::ResultsAddress> server = session::ConfiguredResultsAddress();
  mnusend->setEnabled(server.has_value());
  // An "&" of the address is shown, not taken for a keyboard shortcut.
  const QString shown =
      server ? QString::fromStdString(server->Shown()).replace(QLatin1Char('&'), QLatin1String("&&"))
             : QString();
  mnusend->setText(server ? QStringLiteral("Send Full Tests to %1").arg(shown)
                          : QStringLiteral("Send Full Tests (no results server set)"));
  // Checked only when the stored consent for the address shown is Send.
  mnusend->setChecked(server && session::StoredConsent(session::SettingsFile(), server->Shown()) ==
                                    session::Consent::Send);
}

void frmMain::RunStored() {
  // Refreshes an open chart, for example after a run's figures are stored; no chart window is made
  // here.
  if (chartWindow_ != nullptr) {
    chartWindow_->Refresh();
  }
}

bool frmMain::Load(const std::string& exePath, const std::function<bool()>& getVer) {
  return LoadMainWindow(state_, objDOSB_, ini_, *this, exePath, getVer, engineUse_);
}

session::SeriesOutcome frmMain::RunSeries(const SeriesRequest& request) {
  for (const session::TestBox& box : session::TestBoxes()) {
    // A requested test whose box is disabled, because the processor lacks its feature, ends the
    // series before RUN is pressed. The message names MMX or else SSE. Boxes before it in the list
    // may already have been set.
    if (request.boxes[box.index] && !RunTEST[box.index]->isEnabled()) {
      platform::MsgBox(std::string(box.caption) + " cannot run: the processor has no " +
                           (box.gate == session::CpuFeature::MMX ? "MMX." : "SSE."),
                       platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
      return session::SeriesOutcome::Incomplete;
    }
    SetRunTestChecked(box.index, request.boxes[box.index]);
  }
  session::ApplyRunAllRule(*this);
  unattended_ = true;
  if (!request.testSize.empty()) {
    // Setting the text also triggers currentTextChanged, which updates SizeNote.
    Combo1->setCurrentText(QString::fromStdString(request.testSize));
  }
  series_->PressCommand1();
  // The outcome is read as soon as PressCommand1 returns.
  return series_->Outcome();
}

bool frmMain::RunTestChecked(int index) const { return RunTEST.at(index)->isChecked(); }
void frmMain::SetRunTestChecked(int index, bool checked) { RunTEST.at(index)->setChecked(checked); }
void frmMain::SetRunTestEnabled(int index, bool enabled) { RunTEST.at(index)->setEnabled(enabled); }
void frmMain::SetTestSizeEnabled(bool enabled) { Combo1->setEnabled(enabled); }
void frmMain::SetPrefetchEnabled(int index, bool enabled) { TOpt.at(index)->setEnabled(enabled); }

void frmMain::SetLockedMenusEnabled(bool enabled) {
  m1->setEnabled(enabled);
  m2->setEnabled(enabled);
}

void frmMain::SetPageButtonChecked(int index, bool checked) {
  SelectP.at(index)->setChecked(checked);
}

void frmMain::SetPageVisible(int index, bool visible) { TestPage.at(index)->setVisible(visible); }

void frmMain::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void frmMain::SetBusy(bool busy) {
  if (busy) {
    setCursor(Qt::WaitCursor);
  } else {
    unsetCursor();
  }
}

void frmMain::SetMousePointer(sysinfo::MousePointer pointer) {
  // Only the hourglass pointer shows the wait cursor; every other pointer restores the normal one.
  SetBusy(pointer == sysinfo::MousePointer::Hourglass);
}

std::string frmMain::TestSizeText() const { return Combo1->currentText().toStdString(); }
bool frmMain::PrefetchSelected(int index) const { return TOpt.at(index)->isChecked(); }
std::string frmMain::Command1Caption() const { return Command1->text().toStdString(); }

void frmMain::SetCommand1Caption(const std::string& caption) {
  Command1->setText(QString::fromStdString(caption));
  // The accessible name follows the caption as it changes.
  Command1->setAccessibleName(Command1->text());
}

void frmMain::SetPageButtonEnabled(int index, bool enabled) {
  SelectP.at(index)->setEnabled(enabled);
}

// allResults_ is the text that Save Results and Print Results use.
void frmMain::AppendAllResults(const std::string& text) { allResults_ += text; }
void frmMain::SetAllResults(const std::string& text) { allResults_ = text; }

void frmMain::SetBlockField(bool read, int row, int page, const std::string& text) {
  // `page` indexes the six block pages only. `read` picks the row's read field, otherwise its
  // write field.
  BlockPage* target = blockPages_.at(page);
  (read ? target->ReadField(row) : target->WriteField(row))
      ->SetFigure(QString::fromStdString(text));
}

void frmMain::SetMemoryField(int subtest, int row, const std::string& text) {
  memoryPage_->Field(subtest, row)->SetFigure(QString::fromStdString(text));
}

void frmMain::SetCompareMenu(bool enabled, const std::string& caption) {
  mnucompare->setEnabled(enabled);
  mnucompare->setText(QString::fromStdString(caption));
}

void frmMain::CloseWindow() { close(); }

void frmMain::SetWinBoxText(const std::string& text) {
  // The raw text, with its CR LF line ends, is kept for Save Results and Print Results; the box
  // shows it line by line.
  winBox_ = text;
  WinBox->setPlainText(Shown(text));
}

void frmMain::SetCPUInfo(const std::string& text) {
  cpuInfo_ = text;
  CPUInfo->setPlainText(Shown(text));
}

void frmMain::SetTestSizeItems(const std::vector<std::string>& items, const std::string& text) {
  // clear() and setCurrentText each trigger currentTextChanged. The current text can be a size
  // that is not in `items`, because the box is editable.
  Combo1->clear();
  for (const std::string& item : items) {
    Combo1->addItem(QString::fromStdString(item));
  }
  Combo1->setCurrentText(QString::fromStdString(text));
}

void frmMain::SetLabel5(const std::string& text) { Label5->setText(Shown(text)); }

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  // A page button shows its page on the mouse button's release wherever it is released: its press
  // has hidden every page, and a release outside the button makes no click.
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* release = static_cast<QMouseEvent*>(event);
    for (int index = 0; index < 9; ++index) {
      QToolButton* button = SelectP[index];
      if (watched == button && button->isEnabled() && release->button() == Qt::LeftButton &&
          !button->rect().contains(release->position().toPoint())) {
        SetPageVisible(index, true);
        SetPageButtonChecked(index, true);
      }
    }
  }
  // Whenever the window or the figures change size, the figures are fitted again, once the layout
  // has settled.
  auto* area = qobject_cast<QScrollArea*>(centralWidget());
  if (area && (watched == area->viewport() || watched == area->widget()) &&
      (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) &&
      !fitPending_) {
    // fitPending_ lets only one fit wait in the queue. The zero-delay timer runs it after the
    // pending layout work.
    fitPending_ = true;
    QTimer::singleShot(0, this, &frmMain::FitFigures);
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent* event) {
  // During a series the window closes once the running engine run's figures are stored.
  if (!series_->RequestClose()) {
    progressCaption_->setText(
        QStringLiteral("The series ends after the current test; then the window closes."));
    event->ignore();
    return;
  }
  // unloaded_ makes the unload and the waits happen once, even if close is called again.
  if (!unloaded_) {
    unloaded_ = true;
    UnloadMainWindow(state_, engineUse_);
    // A Full Test sent at the end of the series is still on its way; the process ends after this.
    hide();
    // Each submission gets its own time limit: the Full Test sender kSendGraceMs and the results
    // poster its kTimeoutMs.
    frmSend_.Finish(kSendGraceMs);
    resultsPoster_.Finish(session::ResultsPoster::kTimeoutMs);
  }
  event->accept();
}

}  // namespace startup
