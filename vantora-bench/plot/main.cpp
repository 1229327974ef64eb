// vantora-plot: draws vantora-bench runs into a PNG or SVG picture, without a window.
#include <QApplication>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "bench_run_file.h"
#include "chart_sheet.h"
#include "core_to_core_chart.h"
#include "loaded_latency_chart.h"
#include "plot_options.h"
#include "run_charts.h"

namespace {

// Prints the message to standard error after the program name and returns the exit code, which
// main then returns.
int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "vantora-plot: %s\n", message.c_str());
  return code;
}

// Reads a whole file in binary, or standard input for "-", into text. Returns false when the file
// cannot be opened or the stream reports a read error.
bool ReadAll(const std::string& name, std::string& text) {
  std::ostringstream content;
  if (name == "-") {
    content << std::cin.rdbuf();
    text = content.str();
    return !std::cin.bad();
  }
  std::ifstream file(name, std::ios::binary);
  if (!file) return false;
  content << file.rdbuf();
  text = content.str();
  return !file.bad();
}

// "AMD EPYC: L1d 32 KB, L2 1 MB, L3 32 MB"
QString Heading(const std::vector<vplot::BenchRun>& runs) {
  // The heading comes from the first run that names its processor, so CSV runs, which carry none,
  // are passed over. Cache levels of 0 are left out, and with no named processor the heading is
  // empty.
  for (const vplot::BenchRun& run : runs) {
    if (run.processor.empty()) continue;
    std::string heading = run.processor;
    std::string separator = ": ";
    for (const auto& [name, bytes] : {std::pair{"L1d ", run.caches.level1},
                                      std::pair{"L2 ", run.caches.level2},
                                      std::pair{"L3 ", run.caches.level3}}) {
      if (bytes > 0) {
        heading += separator + name + charts::SizeText(bytes);
        separator = ", ";
      }
    }
    return QString::fromStdString(heading);
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  vplot::PlotOptions options;
  const std::string wrong =
      vplot::ParsePlotOptions(std::vector<std::string>(argv + 1, argv + argc), options);
  // Help is honoured before any parse error, so -h with a bad option still prints the usage and
  // exits with 0.
  if (options.help) {
    std::fputs(vplot::PlotUsage().c_str(), stdout);
    return 0;
  }
  // Exit code 2 covers bad arguments, unreadable input and runs with nothing to draw; 1 is kept
  // for a failed save.
  if (!wrong.empty()) return Fail(wrong, 2);

  std::vector<vplot::BenchRun> runs;
  // Any input that cannot be read or parsed stops the whole program, and no picture is drawn.
  for (const std::string& input : options.inputs) {
    std::string text;
    if (!ReadAll(input, text)) return Fail(input + ": cannot be read.", 2);
    vplot::BenchRun run;
    const std::string error = vplot::ReadBenchRun(text, run);
    if (!error.empty()) return Fail(input + ": " + error + ".", 2);
    runs.push_back(std::move(run));
  }
  const std::vector<charts::LineChart> charts = vplot::RunCharts(runs);
  const std::vector<charts::CurveChart> loaded = vplot::LoadedLatencyCharts(runs);
  const std::vector<charts::MatrixChart> matrices = vplot::CoreToCoreCharts(runs);
  if (charts.empty() && loaded.empty() && matrices.empty()) {
    return Fail("the runs hold no figures to draw.", 2);
  }

  // Drawn without a window, whatever display there is, unless a platform is chosen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The platform must be chosen before QApplication is constructed, which is why the environment
  // variable is set on the line before.
  QApplication application(argc, argv);
  charts::ChartSheet sheet(QSize(options.width, options.height), options.columns,
                           options.dark ? charts::Shade::Dark : charts::Shade::Light);
  // The heading names the caches behind the working-set charts' bands; the others name their
  // processor in their own titles.
  if (!charts.empty()) sheet.SetHeading(Heading(runs));
  // Charts are added in a fixed order: the working-set charts first, then loaded latency, then
  // core to core.
  for (const charts::LineChart& chart : charts) sheet.Add(chart);
  for (const charts::CurveChart& chart : loaded) sheet.Add(chart);
  for (const charts::MatrixChart& chart : matrices) sheet.Add(chart);
  // Save returns an empty string on success; any other text is reported with exit code 1.
  const QString error = sheet.Save(QString::fromStdString(options.output),
                                   QStringLiteral("vantora-bench run"));
  if (!error.isEmpty()) return Fail(error.toStdString(), 1);
  return 0;
}
