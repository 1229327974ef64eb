/*
 * Turns the benchmark program's stored figures into chart models. ReadFigures asks a
 * section-and-key reader for every block and memory figure and keeps each one as an optional
 * number of bytes per second. ReadFiguresFile supplies that reader from a profile file. BlockChart
 * and MemoryChart convert the figures to GB/s and pass them to MakeLineChart and MakeBarChart,
 * which fit the axes. Family indices run 0 to 5 throughout and index kFamilies directly.
 */
#include "desktop_figures.h"

#include <cmath>

#include "cache_results.h"
#include "memory_results.h"
#include "numeric_value.h"
#include "profile_store.h"

namespace charts {
namespace {

// Captions by family index, also used as curve and bar-set names.
constexpr const char* kFamilies[] = {"Integer", "Float", "MMX", "SSE", "MMX NT", "SSE NT"};
// A decimal gigabyte: bytes per second divided by this give GB/s.
constexpr double kGB = 1e9;

// True when at least one entry holds a figure. An all-empty array means the family has no results.
template <std::size_t N>
bool Any(const std::array<std::optional<double>, N>& values) {
  for (const auto& value : values) {
    if (value) return true;
  }
  return false;
}

// The number leading a cache-size text is taken as KiB and returned in bytes: 32 gives 32768, and
// text with no number gives 0.
double KbBytes(const std::string& text) {
  return results::LeadingNumber(text).value_or(0) * kKiB;
}

}  // namespace

const char* FamilyName(int family) { return kFamilies[family]; }

bool DesktopFigures::HasBlocks(int family) const {
  return Any(blocks[family][0]) || Any(blocks[family][1]);
}

bool DesktopFigures::HasMemory(int family) const { return Any(memory[family]); }

bool DesktopFigures::operator==(const DesktopFigures& other) const {
  return blocks == other.blocks && memory == other.memory;
}

DesktopFigures ReadFigures(const StoredValue& value) {
  // Only finite, non-negative numbers are kept, and 0 counts as a figure. A missing, non-numeric,
  // infinite or negative value becomes no figure.
  const auto figure = [](const std::string& text) -> std::optional<double> {
    const std::optional<double> number = results::LeadingNumber(text);
    if (!number || !std::isfinite(*number) || *number < 0) return std::nullopt;
    return number;
  };
  DesktopFigures figures;
  for (int family = 0; family < DesktopFigures::kFamilies; ++family) {
    // Section number rw (1 or 2) is stored at index rw - 1 of the block array.
    for (int rw = 1; rw <= 2; ++rw) {
      const std::string section = results::CacheSection(family, rw);
      for (int row = 0; row < DesktopFigures::kBlocks; ++row) {
        figures.blocks[family][rw - 1][row] = figure(value(section, results::BlockKey(row)));
      }
    }
    for (int subtest = 0; subtest < DesktopFigures::kSubtests; ++subtest) {
      figures.memory[family][subtest] =
          figure(value(results::kMemorySection,
                       results::MemoryKey(results::MemoryRowOfFamily(family), subtest)));
    }
  }
  return figures;
}

DesktopFigures ReadFiguresFile(const std::string& path) {
  const settings::ProfileSnapshot file(path);
  // The snapshot outlives every call, because ReadFigures calls the reader only while it runs and
  // keeps no copy of it.
  return ReadFigures([&file](const std::string& section, const std::string& key) {
    return file.Value(section, key, "", 1024);
  });
}

CacheSizes CacheSizesOf(const std::string& level1, const std::string& level2,
                        const std::string& level3) {
  return {KbBytes(level1), KbBytes(level2), KbBytes(level3)};
}

LineChart BlockChart(const std::string& title, const DesktopFigures& figures,
                     const DesktopFigures* basis, const std::string& basisName,
                     const std::array<bool, 6>& shown, const CacheSizes& caches) {
  std::vector<LineSeries> series;
  const auto add = [&](const DesktopFigures& from, int family, int rw, LineStyle style,
                       const std::string& suffix) {
    LineSeries line;
    line.name = std::string(kFamilies[family]) + (rw == 1 ? " read" : " write") + suffix;
    line.colour = family;
    line.tone = rw == 1 ? 0 : 1;
    line.style = style;
    line.inLegend = style == LineStyle::Solid;
    for (int row = 0; row < DesktopFigures::kBlocks; ++row) {
      if (const std::optional<double>& value = from.blocks[family][rw][row]) {
        // Row n is 1 KiB doubled n times, so row 0 is 1 KB and row 15 is 32 MB. Bytes per second
        // become GB/s.
        line.points.push_back({std::ldexp(kKiB, row), *value / kGB});
      }
    }
    // A family and direction with no figures adds no curve, so it never reaches the legend or the
    // axis fitting.
    if (!line.points.empty()) series.push_back(std::move(line));
  };
  for (int family = 0; family < DesktopFigures::kFamilies; ++family) {
    if (!shown[family]) continue;
    // For each family, read (index 1) is added before write (index 0).
    for (const int rw : {1, 0}) {
      add(figures, family, rw, LineStyle::Solid, "");
      // The basis curve is added only when at least one of its 16 figures differs from the
      // measured ones; an identical basis would only lie under the solid curve.
      if (basis != nullptr && basis->blocks[family][rw] != figures.blocks[family][rw]) {
        add(*basis, family, rw, LineStyle::Dashed, " (" + basisName + ")");
      }
    }
  }
  return MakeLineChart(title, "GB/s", std::move(series), caches);
}

BarChart MemoryChart(const DesktopFigures& figures) {
  std::vector<BarSet> sets;
  for (int family = 0; family < DesktopFigures::kFamilies; ++family) {
    // Families without any memory figure get no bar set.
    if (!figures.HasMemory(family)) continue;
    BarSet set{kFamilies[family], family, {}};
    for (const std::optional<double>& value : figures.memory[family]) {
      // A missing figure stays empty, which keeps each value aligned with its category.
      set.values.push_back(value ? std::optional<double>(*value / kGB) : std::nullopt);
    }
    sets.push_back(std::move(set));
  }
  return MakeBarChart("Memory tests", "GB/s", {"Copy", "Scale", "Add", "Triad"}, std::move(sets));
}

}  // namespace charts
