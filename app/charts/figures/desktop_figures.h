#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "bar_chart.h"
#include "line_chart.h"

namespace charts {

// The desktop program's figures as its stores hold them (bytes per second): the six block-test
// families' read and write figures at the sixteen block sizes, and the memory tests' Copy, Scale,
// Add and Triad of each family.
struct DesktopFigures {
  static constexpr int kFamilies = 6;
  static constexpr int kBlocks = 16;
  static constexpr int kSubtests = 4;
  // [family][0 write, 1 read][block row]; families in page order: Integer, Float, MMX, SSE,
  // MMX NT, SSE NT.
  std::array<std::array<std::array<std::optional<double>, kBlocks>, 2>, kFamilies> blocks;
  // [family][Copy, Scale, Add, Triad], families in the same order.
  std::array<std::array<std::optional<double>, kSubtests>, kFamilies> memory;

  bool HasBlocks(int family) const;
  bool HasMemory(int family) const;
  bool operator==(const DesktopFigures& other) const;
};

// The caption of family 0..5 ("Integer", "Float", "MMX", "SSE", "MMX NT", "SSE NT").
const char* FamilyName(int family);

// Reads one stored value: the text of `key` in `section`, empty when there is none.
using StoredValue = std::function<std::string(const std::string& section, const std::string& key)>;

// Every figure of a store (Data.dat or a Full Test file), in the sections and keys the result
// routines write ("Integer1" / "1 Kb", "MEM Test" / "Interger Copy"...). An empty or unreadable
// value is no figure.
DesktopFigures ReadFigures(const StoredValue& value);

// The store files read directly, not routed to a comparison file.
DesktopFigures ReadFiguresFile(const std::string& path);

// The cache sizes of the processor report's texts (" 32Kb", "1024Kb"); 0 where a text holds none.
CacheSizes CacheSizesOf(const std::string& level1, const std::string& level2,
                        const std::string& level3);

// The block curves of the families `shown`: read and write of each in the family's colour (write
// in its second tone), and
// those of `basis` dashed in the same colour, named with `basisName` ("Integer read (last run)"),
// where they differ from the figures; the legend names only the measured curves.
LineChart BlockChart(const std::string& title, const DesktopFigures& figures,
                     const DesktopFigures* basis, const std::string& basisName,
                     const std::array<bool, 6>& shown, const CacheSizes& caches);

// The memory tests as grouped bars: Copy, Scale, Add and Triad, a bar per family with figures.
BarChart MemoryChart(const DesktopFigures& figures);

}  // namespace charts
