// vantora-plot as a person runs it, on vantora-bench's own output.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The outcome of one shell command. The code is -1 when the pipe could not open or the command did
// not exit normally; the output is everything it printed.
struct Ran {
  int code = -1;
  std::string output;  // standard output and error
};

Ran RunCommand(const std::string& command) {
  Ran ran;
  // Appending 2>&1 sends standard error into the same pipe, so error messages are captured along
  // with normal output.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return ran;
  char buffer[4096];
  while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) {
    ran.output.append(buffer, got);
  }
  const int status = pclose(pipe);
  // Only a normal exit gives a code; a command ended by a signal counts as -1.
  ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

// A missing file reads as an empty string, so the searches below fail rather than crash.
std::string Text(const QString& path) {
  std::ifstream file(path.toStdString());
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

const std::string kPlot = VANTORA_PLOT;
const std::string kBench = VANTORA_BENCH;

TEST(VantoraPlotProgram, DrawsARunPipedFromVantoraBench) {
  QTemporaryDir folder;
  const QString svg = folder.filePath("run.svg");
  // vantora-bench's JSON goes straight into vantora-plot through a pipe, which reads it as "-"
  // from standard input.
  const Ran ran = RunCommand(kBench +
                      " --size 16K --class sse --op read --op latency --repeat 1 --json | " +
                      kPlot + " - -o " + svg.toStdString());
  ASSERT_EQ(ran.code, 0) << ran.output;
  // Exit code 0 alone is not enough: a message prefixed "vantora-plot:" would show a complaint
  // even on success.
  EXPECT_EQ(ran.output.find("vantora-plot:"), std::string::npos) << ran.output;
  const std::string text = Text(svg);
  // Each label is searched between > and <, so it must be a whole SVG text node rather than part
  // of a longer one.
  for (const char* shown : {">Read<", ">sse<", ">Latency of dependent loads<", ">4K pages<",
                            ">2M pages<", ">L1<", ">GB/s<", ">ns per load<"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  }
}

TEST(VantoraPlotProgram, WritesAPngOfTheChartsSideBySide) {
  QTemporaryDir folder;
  const QString csv = folder.filePath("run.csv");
  // These rows make three charts: Read with two sizes, Write, and Latency. Empty CSV fields stand
  // for figures not measured.
  std::ofstream(csv.toStdString())
      << "class,op,bytes,threads,pages,best_bps,median_bps,cv,ns_per_load,error\n"
         "sse,read,1024,1,4K,100000000000,,,,\n"
         "sse,read,2048,1,4K,90000000000,,,,\n"
         "sse,write,1024,1,4K,50000000000,,,,\n"
         "int64,latency,1024,1,4K,,,,1.1,\n";
  const QString png = folder.filePath("run.png");
  // --size sets each chart's size, not the picture's: 2 columns of 400 and 2 rows of 300 give 800
  // by 600.
  const Ran ran = RunCommand(kPlot + " " + csv.toStdString() + " -o " + png.toStdString() +
                      " --size 400x300 --columns 2");
  ASSERT_EQ(ran.code, 0) << ran.output;
  EXPECT_EQ(QImage(png).size(), QSize(800, 600));  // three charts, two to a row, no heading
}

TEST(VantoraPlotProgram, DrawsTheLoadedLatencyCurveAndTheCoreToCoreMatrix) {
  QTemporaryDir folder;
  // The two fixtures give one loaded-latency chart and one matrix chart.
  const std::string runs = std::string(VANTORA_PLOT_FIXTURES) + "/loaded-latency.json " +
                           VANTORA_PLOT_FIXTURES + "/core-to-core.json";
  const QString svg = folder.filePath("both.svg");
  const Ran drawn = RunCommand(kPlot + " " + runs + " -o " + svg.toStdString());
  ASSERT_EQ(drawn.code, 0) << drawn.output;
  const std::string text = Text(svg);
  for (const char* shown :
       {">Loaded latency, AMD EPYC<", ">Reads<", ">2 reads : 1 write<",
        ">Other cores idle: 105.2 ns<", ">Core-to-core round trip, AMD EPYC<", ">85<", ">141<"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  }
  const QString png = folder.filePath("both.png");
  const Ran written = RunCommand(kPlot + " " + runs + " -o " + png.toStdString() +
                                 " --size 500x400 --columns 2");
  ASSERT_EQ(written.code, 0) << written.output;
  EXPECT_EQ(QImage(png).size(), QSize(1000, 400));  // side by side, no heading
}

TEST(VantoraPlotProgram, SaysWhatIsWrongAndWritesNothing) {
  QTemporaryDir folder;
  const QString bad = folder.filePath("bad.json");
  // An array that is opened but never closed, so the file can be read but does not parse as JSON.
  std::ofstream(bad.toStdString()) << "{\"points\": [";
  const std::string out = folder.filePath("run.svg").toStdString();
  const std::pair<std::string, std::string> cases[] = {
      {kPlot + " " + folder.filePath("missing.json").toStdString() + " -o " + out,
       "missing.json: cannot be read."},
      {kPlot + " " + bad.toStdString() + " -o " + out, "bad.json: not JSON"},
      {kPlot + " " + bad.toStdString(), "-o FILE"},
      {"echo '{\"core_to_core\": {\"cpus\": [0, 1], \"round_trip_ns\": [[null]]}}' | " +
           kPlot + " - -o " + out,
       "-: \"core_to_core\" has 1 rows of \"round_trip_ns\" for 2 processors."},
      {"echo '{\"points\": []}' | " + kPlot + " - -o " + out, "no figures"},
  };
  for (const auto& [command, says] : cases) {
    const Ran ran = RunCommand(command);
    EXPECT_EQ(ran.code, 2) << command;
    EXPECT_EQ(ran.output.rfind("vantora-plot: ", 0), 0u) << ran.output;
    EXPECT_NE(ran.output.find(says), std::string::npos) << ran.output;
  }
  // No failing run may leave the output picture behind, not even a partial one.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));
}

TEST(VantoraPlotProgram, ShowsHowItIsUsed) {
  const Ran ran = RunCommand(kPlot + " --help");
  EXPECT_EQ(ran.code, 0);
  // --help is not an error: it exits with 0, unlike the code 2 for bad arguments.
  EXPECT_EQ(ran.output.rfind("Usage: vantora-plot RUN...", 0), 0u) << ran.output;
}

}  // namespace
