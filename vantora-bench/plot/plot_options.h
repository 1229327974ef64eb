// vantora-plot's command line.
#pragma once

#include <string>
#include <vector>

namespace vplot {

struct PlotOptions {
  std::vector<std::string> inputs;  // files, "-" for standard input
  std::string output;               // ends in .png or .svg
  int width = 800;                  // of each chart
  int height = 480;
  int columns = 2;
  bool dark = false;
  bool help = false;
};

// Reads the arguments after the program name. Returns "" or what is wrong, in one sentence.
std::string ParsePlotOptions(const std::vector<std::string>& args, PlotOptions& options);

std::string PlotUsage();

}  // namespace vplot
