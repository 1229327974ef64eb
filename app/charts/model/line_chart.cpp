/*
 * Fits line charts against working-set size. The size axis is base 2 with short power-of-two
 * labels, and the cache bands are clipped to it. MakeLineChart computes a linear and a logarithmic
 * value axis from the same points and stores both; ValueScale picks which one is drawn.
 */
#include "line_chart.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdio>

namespace charts {

double SizePosition(double bytes) { return std::log2(bytes); }

std::string SizeText(double bytes) {
  static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB"};
  int unit = 0;
  // Divides by 1024 until the value is below it, stopping at TB; 1536 bytes becomes 1.5 in KB.
  while (unit < 4 && bytes >= kKiB) {
    bytes /= kKiB;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", bytes);
  std::string number = text;
  // %.2f always prints a point, so only decimal zeros are trimmed: "1.50" becomes "1.5", "1.00"
  // becomes "1" and "100.00" becomes "100".
  number.erase(number.find_last_not_of('0') + 1);
  if (number.back() == '.') {
    number.pop_back();
  }
  return number + " " + kUnits[unit];
}

std::string ShortSizeText(double bytes) {
  std::string text = SizeText(bytes);
  const std::size_t blank = text.find(' ');
  // Keeps the number and the unit's first letter but drops a plain "B": "1.5 KB" gives "1.5K" and
  // "512 B" gives "512".
  return text.substr(0, blank) + (text[blank + 1] == 'B' ? "" : text.substr(blank + 1, 1));
}

SizeAxis SizeAxisUpTo(double largest, int maxLabels) {
  SizeAxis axis;
  // Doubles from 2 KiB to the first power of two not below largest; a largest of 0 keeps 2 KiB.
  while (axis.to < largest) {
    axis.to *= 2;
  }
  const int doublings = static_cast<int>(std::lround(SizePosition(axis.to / axis.from)));
  int stride = 1;
  // Doubles the stride until the labels fit, with at least two labels allowed. 1K to 32M is 15
  // doublings, which gives 16 labels at stride 1. With maxLabels 5 the stride becomes 4, labelling
  // 1K, 16K, 256K and 4M, so the axis end has no label.
  while (doublings / stride + 1 > std::max(maxLabels, 2)) {
    stride *= 2;
  }
  for (int doubling = 0; doubling <= doublings; doubling += stride) {
    const double bytes = std::ldexp(axis.from, doubling);
    axis.ticks.push_back({bytes, ShortSizeText(bytes)});
  }
  return axis;
}

std::vector<Band> CacheBands(const CacheSizes& caches, const SizeAxis& axis) {
  std::vector<Band> bands;
  double start = axis.from;
  const auto add = [&](const char* label, double end) {
    const double from = std::max(start, axis.from);
    const double to = std::min(end, axis.to);
    // A band that lies wholly past the axis end, or has no width, is dropped.
    if (to > from) {
      bands.push_back({label, from, to});
    }
  };
  bool known = false;
  for (const auto& [label, size] : {std::pair{"L1", caches.level1}, std::pair{"L2", caches.level2},
                                    std::pair{"L3", caches.level3}}) {
    // A level no larger than the one before, including an unknown 0, is skipped. With L1 32K, L2
    // unknown and L3 8M on a 1K–32M axis, the bands are L1 1K–32K, L3 32K–8M and Memory 8M–32M.
    if (size > start) {
      add(label, size);
      start = size;
      known = true;
    }
  }
  if (known) {
    add("Memory", axis.to);
  }
  return bands;
}

LineChart MakeLineChart(std::string title, std::string valueTitle, std::vector<LineSeries> series,
                        const CacheSizes& caches, ValueScale scale) {
  double largest = 0;
  double highest = 0;
  double lowest = 0;
  for (const LineSeries& line : series) {
    for (const ChartPoint& point : line.points) {
      largest = std::max(largest, point.bytes);
      highest = std::max(highest, point.value);
      // Lowest is the smallest positive figure, or 0 when none is positive, which sends
      // LogStepsAround to its 1-to-10 axis.
      if (point.value > 0 && (lowest == 0 || point.value < lowest)) lowest = point.value;
    }
  }
  LineChart chart;
  chart.title = std::move(title);
  chart.valueTitle = std::move(valueTitle);
  chart.series = std::move(series);
  chart.sizes = SizeAxisUpTo(largest);
  chart.bands = CacheBands(caches, chart.sizes);
  chart.scale = scale;
  chart.values = RoundStepsAbove(highest);
  chart.logValues = LogStepsAround(lowest, highest);
  return chart;
}

}  // namespace charts
