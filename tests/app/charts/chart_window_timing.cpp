// Times the chart window with all six block-test families and the memory tests stored, compared
// with a Full Test: opening it (built, shown and painted) and its redraw after an engine run
// (figures read from the stores again, charts and tables rebuilt and painted). Prints the median
// and the best of each in milliseconds.
// Usage: chart-window-timing [ROUNDS]

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "frm_chart.h"
#include "sandbox.h"

namespace {

std::string Stores(double scale) {
  const char* families[] = {"Integer", "Float", "MMX", "SSE", "MMX NT", "SSE NT"};
  std::string text = "[Processor]\r\nName=Timing\r\n";
  for (int family = 0; family < 6; ++family) {
    for (int rw = 1; rw <= 2; ++rw) {
      text += "[" + std::string(families[family]) + std::to_string(rw) + "]\r\n";
      for (int row = 0; row < 16; ++row) {
        text += std::to_string(1 << row) + " Kb=" +
                std::to_string(scale * (family + 1) * 1e10 / (1 + row / 4)) + "\r\n";
      }
    }
  }
  text += "[MEM Test]\r\n";
  for (const char* prefix : {"Interger", "Float", "MMX", "SSE", "MMX NT", "SSE NT"}) {
    for (const char* subtest : {"Copy", "Scale", "Add", "Triad", "Average"}) {
      text += std::string(prefix) + " " + subtest + "=" + std::to_string(scale * 1.2e10) + "\r\n";
    }
  }
  return text;
}

void Report(const char* what, std::vector<double> ms, int goal) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-28s median %6.1f ms, best %6.1f ms (goal < %d ms)\n", what, ms[ms.size() / 2],
              ms.front(), goal);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  Sandbox sandbox;
  state::ProgramState state;
  state.TempFolder = sandbox.path();
  state.CacheL1 = " 32Kb";
  state.CacheL2 = " 1024Kb";
  state.CacheL3 = " 32768Kb";
  WriteFile(sandbox / "Data.dat", Stores(1.0));
  WriteFile(sandbox / "Speed Test 01.02.03 04 Dec 26.Tdv", Stores(0.9));
  state.CompareFilePath = sandbox / "Speed Test 01.02.03 04 Dec 26.Tdv";
  charts::FigureHistory history(state);

  std::vector<double> open;
  std::vector<double> redraw;
  for (int round = 0; round < rounds; ++round) {
    QElapsedTimer timer;
    timer.start();
    charts::frmChart window(history);
    window.show();
    window.repaint();
    open.push_back(timer.nsecsElapsed() / 1e6);

    for (int run = 0; run < 3; ++run) {
      WriteFile(sandbox / "Data.dat", Stores(1.0 + 0.01 * run));
      timer.restart();
      window.Refresh();
      window.repaint();
      redraw.push_back(timer.nsecsElapsed() / 1e6);
    }
    if (window.BlockModel().series.size() != 24) {
      std::fprintf(stderr, "expected 24 curves, drew %zu\n", window.BlockModel().series.size());
      return 1;
    }
  }
  Report("chart window open:", open, 300);
  Report("chart window redraw after a run:", redraw, 50);
  return 0;
}
