/*
 * Drives MemoryMonitorWindow over a fixture /proc tree with a clock the test controls. The first
 * test checks the labels, the top-process table and the chart from the first sample, then rewrites
 * vmstat and waits for the next sample to see rates. The second checks the accessible role, the
 * fit on the screen and the chart theme following palette changes. The third shows what the window
 * displays when nothing can be read.
 */
#include "memory_monitor_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTableWidget>

#include "accessible_names.h"
#include "proc_fixture.h"
#include "screen_fit.h"

namespace {

using namespace memorymonitor;
using namespace std::chrono_literals;

// Returns a visible placeholder instead of dereferencing null, so a renamed label shows up in the
// assertion message.
QString LabelText(const QWidget& window, const QString& name) {
  const auto* label = window.findChild<QLabel*>(name);
  return label != nullptr ? label->text() : QStringLiteral("<no label %1>").arg(name);
}

TEST(MemoryMonitorWindow, OpensDrawsItsFirstSampleAndCloses) {
  ProcFixture proc;
  // Each call of the clock moves it on 2 s, so the rates between samples do not depend on real
  // time.
  auto now = std::make_shared<std::chrono::nanoseconds>(0s);
  auto sampler = std::make_unique<MemorySampler>(
      proc.root(), [now] { return *now += 2s; }, 4096);
  // A 30 ms interval lets drawn.wait see a second sample quickly.
  auto window = std::make_unique<MemoryMonitorWindow>(std::move(sampler), 30ms);
  QSignalSpy drawn(window.get(), &MemoryMonitorWindow::sampleDrawn);
  window->show();
  // The first sample is drawn within show(), before any event loop runs.
  ASSERT_EQ(drawn.count(), 1) << "the first sample is drawn as the window opens";
  EXPECT_EQ(UnnamedControls(*window), std::vector<std::string>{});

  // Page faults show "-" because a rate needs two samples; "problem" counts the fixture processes
  // 3000 and 3001, which cannot be read.
  EXPECT_EQ(LabelText(*window, "total"), "15.55 GiB");
  EXPECT_EQ(LabelText(*window, "used"), "6.13 GiB (39.4%)");
  EXPECT_EQ(LabelText(*window, "available"), "9.42 GiB (60.6%)");
  EXPECT_EQ(LabelText(*window, "cached"), "8.13 GiB (52.3%)");
  EXPECT_EQ(LabelText(*window, "swapUsed"), "512.0 MiB of 2.00 GiB (25.0%)");
  EXPECT_EQ(LabelText(*window, "pageFaults"), "-");
  EXPECT_EQ(LabelText(*window, "problem"), "2 processes could not be read and are left out.");

  // The table holds the ten processes with the most resident memory, largest first.
  const auto* table = window->findChild<QTableWidget*>("topProcesses");
  ASSERT_EQ(table->rowCount(), 10);
  EXPECT_EQ(table->item(0, 0)->text(), "902");
  EXPECT_EQ(table->item(0, 1)->text(), "firefox");
  EXPECT_EQ(table->item(0, 2)->text(), "1.73 GiB");
  EXPECT_EQ(table->item(3, 1)->text(), "Web Content");
  EXPECT_EQ(table->item(9, 0)->text(), "1500");

  const QList<QAbstractSeries*> series =
      window->findChild<QChartView*>("memoryChart")->chart()->series();
  ASSERT_EQ(series.size(), 3);
  const auto* used = qobject_cast<QLineSeries*>(series[0]);
  ASSERT_EQ(used->count(), 1);
  // The first series is used memory in GiB: 6426740 kB / 1048576 ≈ 6.13, matching the "used"
  // label.
  EXPECT_NEAR(used->at(0).y(), (16303284 - 9876544) / 1048576.0, 1e-9);

  // Only the vmstat counters change; the 1,250/s page-fault rate means a rise of 2500 over the 2 s
  // step, and an unchanged pswpout gives 0 B/s.
  WriteFile(proc / "vmstat", "pswpin 1456\npswpout 3400\npgfault 15988736\npgmajfault 3009\n");
  ASSERT_TRUE(drawn.wait(5000));
  EXPECT_EQ(LabelText(*window, "pageFaults"), "1,250/s");
  EXPECT_EQ(LabelText(*window, "majorPageFaults"), "5/s");
  EXPECT_EQ(LabelText(*window, "swapIn"), "512.0 KiB/s");
  EXPECT_EQ(LabelText(*window, "swapOut"), "0 B/s");
  // Each sample appends one point to the series.
  EXPECT_EQ(used->count(), 2);

  window->close();
  // The window is destroyed while the fixture tree it samples still exists.
  window.reset();
}

// The monitor is read as a window, opens inside the screen and draws its chart in the palette's
// colours, dark on a dark desktop, and light again once the desktop turns light.
TEST(MemoryMonitorWindow, IsAWindowInsideTheScreenFollowingThePalette) {
  ProcFixture proc;
  const QPalette previous = QApplication::palette();
  QPalette dark = previous;
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  // The dark palette is set before construction, so the chart must take the dark theme from the
  // start.
  QApplication::setPalette(dark);
  auto window = std::make_unique<MemoryMonitorWindow>(
      std::make_unique<MemorySampler>(proc.root(), [] { return std::chrono::nanoseconds(0); },
                                      4096),
      1h);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window.get())->role(), QAccessible::Window);
  // The window's size must fit within the room the screen offers.
  const QSize room = screenfit::Room(*window);
  EXPECT_LE(window->width(), room.width());
  EXPECT_LE(window->height(), room.height());
  const QChart* chart = window->findChild<QChartView*>("memoryChart")->chart();
  EXPECT_EQ(chart->theme(), QChart::ChartThemeDark);
  window->show();
  QApplication::setPalette(previous);
  QApplication::processEvents();  // the change reaches the windows as a posted event
  EXPECT_EQ(chart->theme(), QChart::ChartThemeLight);
  QApplication::setPalette(dark);
  QApplication::processEvents();
  EXPECT_EQ(chart->theme(), QChart::ChartThemeDark);
  // Restores the palette so later tests see the original one.
  QApplication::setPalette(previous);
}

// An empty root has neither meminfo nor vmstat. Figures show "-", the problem label names both
// paths in that order, and the table stays empty.
TEST(MemoryMonitorWindow, ShowsWhatItCannotRead) {
  Sandbox empty;
  auto window =
      std::make_unique<MemoryMonitorWindow>(std::make_unique<MemorySampler>(empty.path()));
  window->show();
  EXPECT_EQ(LabelText(*window, "total"), "-");
  EXPECT_EQ(LabelText(*window, "problem").toStdString(),
            "Cannot read " + empty / "meminfo" + ". Cannot read " + empty / "vmstat" + ".");
  EXPECT_EQ(window->findChild<QTableWidget*>("topProcesses")->rowCount(), 0);
}

}  // namespace
