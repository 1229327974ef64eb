#pragma once

#include <optional>
#include <string>
#include <vector>

#include "log_steps.h"

namespace charts {

// The figures a heat map's colours run over, with round labels along its legend.
struct ColourScale {
  double from = 0;
  double to = 1;
  std::vector<ValueTick> ticks;
};

// A matrix of figures drawn as a heat map: a cell per row and column coloured by its figure on
// the scale, the figure written in it where it fits, and the scale beside it as a legend.
struct MatrixChart {
  std::string title;
  std::string rowTitle;     // "CPU"
  std::string columnTitle;  // "CPU"
  std::string unit;         // the legend's title: "ns"
  std::vector<std::string> rowLabels;
  std::vector<std::string> columnLabels;
  std::vector<std::vector<std::optional<double>>> cells;  // [row][column]; none: not measured
  std::vector<std::vector<std::string>> texts;  // each cell's figure as written; "" for none
  ColourScale scale;
};

// The scale from a round number at or below `lowest` to one at or above `highest`, in at most
// five steps of 1, 2, 2.5 or 5 times a power of ten. Figures that hardly differ (two cores give
// one round trip) get room around them, so that their colour is the scale's middle, not an end.
ColourScale ColourScaleAround(double lowest, double highest);

// Where `value` lies on the scale: 0 at its start, 1 at its end, clamped between.
double ScaleFraction(const ColourScale& scale, double value);

// A cell's figure: one decimal below 10, whole from 10 ("4.5", "85", "142").
std::string CellText(double value);

// The heat map of `cells` (rows padded or cut to the labels) with its scale around the figures.
MatrixChart MakeMatrixChart(std::string title, std::string rowTitle, std::string columnTitle,
                            std::string unit, std::vector<std::string> rowLabels,
                            std::vector<std::string> columnLabels,
                            std::vector<std::vector<std::optional<double>>> cells);

// How a heat map fits a plot area.
struct MatrixLayout {
  double cell = 0;      // side of the square cells, in pixels
  bool figures = false; // whether the figures fit in their cells
  int labelStride = 1;  // every first, second, fourth... row and column is labelled
};

// Square cells as large as `width` x `height` pixels allow for `rows` x `columns`; the figures
// written only where `figureWidth` x `textHeight` (the widest one's) fits inside a cell with a
// little room, and labels spaced so that a label `labelWidth` wide, or a line of text high,
// keeps clear of the next: at 64 cores and more not every processor is named.
MatrixLayout LayOutMatrix(int rows, int columns, double width, double height, double figureWidth,
                          double labelWidth, double textHeight);

}  // namespace charts
