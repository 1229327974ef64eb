/*
 * Parses vantora-plot's arguments in one pass, filling PlotOptions and stopping at the first
 * problem with a one-sentence message. After the pass, it requires at least one input and a .png
 * or .svg output, unless help was asked for. Sizes and column counts go through a digits-only
 * check with bounds. The output's extension is matched without regard to case.
 */
#include "plot_options.h"

#include <cctype>

namespace vplot {
namespace {

// Compares the end of text against end, lowering only text's characters, so end must be given in
// lower case, as ".png" and ".svg" are.
bool EndsWithNoCase(const std::string& text, const std::string& end) {
  if (text.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i]) {
      return false;
    }
  }
  return true;
}

// A whole number within [low, high]; false otherwise.
bool Whole(const std::string& text, int low, int high, int& value) {
  // Allowing at most six digits keeps the number well inside int range before stoi, and the digit
  // check rejects signs and spaces; "800" gives 800 and passes when 800 lies in [low, high].
  if (text.empty() || text.size() > 6 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  value = std::stoi(text);
  return value >= low && value <= high;
}

}  // namespace

std::string ParsePlotOptions(const std::vector<std::string>& args, PlotOptions& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as the option's value and moves i past it; returns false when the
    // option is the last argument.
    const auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else if (arg == "-o" || arg == "--output") {
      if (!value(options.output)) return arg + " needs a file name.";
    } else if (arg == "--size") {
      std::string size;
      // "800x480" splits at the first x into "800" and "480"; a missing value, a missing x or an
      // empty side fails.
      const std::size_t x = value(size) ? size.find('x') : std::string::npos;
      if (x == std::string::npos || !Whole(size.substr(0, x), 200, 8000, options.width) ||
          !Whole(size.substr(x + 1), 150, 8000, options.height)) {
        return "--size needs WIDTHxHEIGHT in pixels, 200x150 to 8000x8000.";
      }
    } else if (arg == "--columns") {
      std::string columns;
      if (!value(columns) || !Whole(columns, 1, 8, options.columns)) {
        return "--columns needs a number from 1 to 8.";
      }
    } else if (arg == "--dark") {
      options.dark = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return "unknown option " + arg + ".";
    } else {
      options.inputs.push_back(arg);
    }
  }
  // Help skips the checks below, so it needs no input or output.
  if (options.help) return {};
  if (options.inputs.empty()) return "name a run: a JSON or CSV file of vantora-bench, or -.";
  if (options.output.empty()) return "name the picture to write with -o FILE.png or FILE.svg.";
  if (!EndsWithNoCase(options.output, ".png") && !EndsWithNoCase(options.output, ".svg")) {
    return options.output + ": the picture's name must end in .png or .svg.";
  }
  return {};
}

std::string PlotUsage() {
  return "Usage: vantora-plot RUN... -o FILE.png|FILE.svg [--size WxH] [--columns N] [--dark]\n"
         "Draws vantora-bench runs (--json or --csv output; - reads standard input): bandwidth\n"
         "per operation with a line per class, all-core runs dashed, and latency per page size,\n"
         "against working set with the cache levels shaded; a --loaded-latency run as latency\n"
         "against bandwidth, a line per traffic mix; a --core-to-core run as a heat map. Each\n"
         "chart is WxH pixels (default 800x480), N to a row (default 2); --dark draws on a dark\n"
         "background.\n";
}

}  // namespace vplot
