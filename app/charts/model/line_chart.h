#pragma once

#include <string>
#include <vector>

#include "log_steps.h"
#include "round_steps.h"

namespace charts {

constexpr double kKiB = 1024;

// One measured point: a working set in bytes and its figure in the chart's unit.
struct ChartPoint {
  double bytes = 0;
  double value = 0;
};

enum class LineStyle { Solid, Dashed };

// One curve. A comparison basis is drawn dashed in its measured series' colour.
struct LineSeries {
  std::string name;
  int colour = 0;  // an index into the view's palette
  LineStyle style = LineStyle::Solid;
  std::vector<ChartPoint> points;
  // Whether the legend names it; a basis that only repeats its measured series' name stays out.
  bool inLegend = true;
  // 1 draws the colour in its second tone, to tell a family's write curve from its read curve.
  int tone = 0;
};

// The processor's cache sizes in bytes; 0 where a level is not known.
struct CacheSizes {
  double level1 = 0;
  double level2 = 0;
  double level3 = 0;
};

// A shaded stretch of working sets labelled by what holds them ("L1", "L2", "L3", "Memory").
struct Band {
  std::string label;
  double from = 0;  // bytes
  double to = 0;
};

struct SizeTick {
  double bytes = 0;
  std::string label;  // short, to fit beside its neighbours: "1K", "256K", "32M"
};

// The working-set axis: base-2 logarithmic, from 1 KB to the power of two that holds the largest
// working set, labelled at powers of two.
struct SizeAxis {
  double from = kKiB;
  double to = 2 * kKiB;
  std::vector<SizeTick> ticks;
};

// Where a working set lies along the axis: one unit per doubling.
double SizePosition(double bytes);

// A working set in binary units, as short as it reads exactly: "1 KB", "1.5 KB", "32 MB", "1 GB";
// below 1 KB in bytes ("512 B").
std::string SizeText(double bytes);
// The same for an axis label: "1K", "1.5K", "32M", "1G", "512".
std::string ShortSizeText(double bytes);

// The axis up to `largest` bytes; at most `maxLabels` labels, at every first, second, fourth...
// power of two counted from 1 KB.
SizeAxis SizeAxisUpTo(double largest, int maxLabels = 17);

// The bands of the cache levels the processor has, clipped to the axis: "L1" from the axis start
// to the level-1 size, "L2" and "L3" from the level before to their own size, "Memory" from the
// last known level to the axis end. An unknown level is left out (the next starts where the last
// known one ended); without any known level there are no bands.
std::vector<Band> CacheBands(const CacheSizes& caches, const SizeAxis& axis);

// How the value axis runs: from 0 in equal steps, or logarithmic, where figures that differ a
// hundredfold (latency in L1 and in memory) must all show.
enum class ValueScale { Linear, Logarithmic };

// Figures against working set.
struct LineChart {
  std::string title;
  std::string valueTitle;  // "GB/s", "ns per load"
  std::vector<LineSeries> series;
  std::vector<Band> bands;
  SizeAxis sizes;
  ValueScale scale = ValueScale::Linear;
  RoundSteps values;    // the linear axis
  LogSteps logValues;   // the logarithmic axis
};

// The chart of `series` with its axes fitted to them (sizes up to the largest working set, values
// from 0 above the highest figure, or on the logarithmic scale around the lowest and highest
// positive figures) and the cache bands.
LineChart MakeLineChart(std::string title, std::string valueTitle, std::vector<LineSeries> series,
                        const CacheSizes& caches, ValueScale scale = ValueScale::Linear);

}  // namespace charts
