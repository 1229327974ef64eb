/*
 * Builds heat-map models. MakeMatrixChart squares up the cell grid to its labels, writes each
 * figure's text and derives a colour scale of round ticks from the lowest and highest figures.
 * ScaleFraction places a figure on that scale. LayOutMatrix sets the cell size, whether figures
 * fit inside the cells, and how sparsely rows and columns are labelled.
 */
#include "matrix_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace charts {
namespace {

// %g writes at most six significant digits and drops trailing zeros.
std::string Short(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

ColourScale ColourScaleAround(double lowest, double highest) {
  if (!std::isfinite(lowest) || !std::isfinite(highest) || highest < lowest) {
    return {0, 1, {{0, "0"}, {1, "1"}}};
  }
  // Nearly equal figures get room around them: 100 and 101 become 95 to 106, and 0 and 0 become 0
  // to 1. This keeps the span from being zero, whose logarithm is not finite.
  if (highest - lowest <= highest * 0.02) {
    const double room = std::max(highest * 0.05, 1.0);
    lowest = std::max(lowest - room, 0.0);
    highest += room;
  }
  const double span = highest - lowest;
  const double magnitude = std::pow(10.0, std::floor(std::log10(span / 5)));
  double step = magnitude * 10;
  // Picks the smallest multiple that gives at most five steps. For 95 to 106 (magnitude 1),
  // multiples 1 and 2 need 11 and 6 steps and 2.5 needs 5, so the ticks run 95, 97.5 up to 107.5.
  for (const double multiple : {1.0, 2.0, 2.5, 5.0}) {
    if (std::ceil(highest / (multiple * magnitude)) - std::floor(lowest / (multiple * magnitude)) <=
        5) {
      step = multiple * magnitude;
      break;
    }
  }
  ColourScale scale;
  const long first = static_cast<long>(std::floor(lowest / step));
  const long last = static_cast<long>(std::ceil(highest / step));
  for (long at = first; at <= last; ++at) {
    // Printing and re-parsing drops floating-point noise such as 3 × 0.1 giving
    // 0.30000000000000004.
    const double value = std::stod(Short(static_cast<double>(at) * step));
    scale.ticks.push_back({value, Short(value)});
  }
  scale.from = scale.ticks.front().value;
  scale.to = scale.ticks.back().value;
  return scale;
}

double ScaleFraction(const ColourScale& scale, double value) {
  // A scale with no width places every figure in the middle.
  if (!(scale.to > scale.from)) return 0.5;
  return std::clamp((value - scale.from) / (scale.to - scale.from), 0.0, 1.0);
}

std::string CellText(double value) {
  char text[32];
  // Below 9.95 a figure gets one decimal; from there %.1f would print "10.0", so it is written
  // whole.
  std::snprintf(text, sizeof text, value < 9.95 ? "%.1f" : "%.0f", value);
  return text;
}

MatrixChart MakeMatrixChart(std::string title, std::string rowTitle, std::string columnTitle,
                            std::string unit, std::vector<std::string> rowLabels,
                            std::vector<std::string> columnLabels,
                            std::vector<std::vector<std::optional<double>>> cells) {
  MatrixChart chart{std::move(title), std::move(rowTitle), std::move(columnTitle),
                    std::move(unit),  std::move(rowLabels), std::move(columnLabels),
                    std::move(cells), {}, {}};
  // Rows and columns are padded with empty cells or cut to match the labels.
  chart.cells.resize(chart.rowLabels.size());
  double lowest = 0;
  double highest = 0;
  bool any = false;
  for (auto& row : chart.cells) {
    row.resize(chart.columnLabels.size());
    std::vector<std::string> texts;
    for (const std::optional<double>& cell : row) {
      texts.push_back(cell ? CellText(*cell) : std::string());
      if (!cell) continue;
      // The first present figure seeds both bounds, so neither bound starts from an arbitrary 0.
      lowest = any ? std::min(lowest, *cell) : *cell;
      highest = any ? std::max(highest, *cell) : *cell;
      any = true;
    }
    chart.texts.push_back(std::move(texts));
  }
  // With no figures, the scale is that of 0 to 1: ticks 0, 0.2 up to 1.
  chart.scale = any ? ColourScaleAround(lowest, highest) : ColourScaleAround(0, 1);
  return chart;
}

MatrixLayout LayOutMatrix(int rows, int columns, double width, double height, double figureWidth,
                          double labelWidth, double textHeight) {
  MatrixLayout layout;
  if (rows < 1 || columns < 1) return layout;
  // Cells are square, so the tighter of the two directions decides their side.
  layout.cell = std::max(0.0, std::min(width / columns, height / rows));
  // A figure needs 4 spare pixels across and 2 down.
  layout.figures = layout.cell >= figureWidth + 4 && layout.cell >= textHeight + 2;
  const double room = std::max(labelWidth + 4, textHeight * 1.2);
  // Takes the smallest stride whose run of cells clears a label. With 10-pixel cells and 30-pixel
  // labels the room is 34 pixels, so every fourth row and column is labelled. If no stride
  // suffices, it stays at 1024.
  for (const int stride : {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024}) {
    layout.labelStride = stride;
    if (stride * layout.cell >= room) break;
  }
  return layout;
}

}  // namespace charts
