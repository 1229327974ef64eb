/*
 * Checks the path from stored results to charts: ReadFigures pulls each figure through a
 * section-and-key lookup, CacheSizesOf turns cache texts into bytes, BlockChart and MemoryChart
 * shape DesktopFigures into charts, and FigureHistory picks what the current figures are compared
 * with. FromStore puts a map in place of the lookup, while the FigureHistory test writes real
 * stores in a sandbox and calls SeriesStarting before the new run's Data.dat is written.
 */
#include "desktop_figures.h"

#include <gtest/gtest.h>

#include <map>

#include "figure_history.h"
#include "sandbox.h"

namespace charts {
namespace {

using Store = std::map<std::pair<std::string, std::string>, std::string>;

// A pair missing from the map answers an empty string, so every key the test leaves out reads as
// having no figure.
DesktopFigures FromStore(const Store& store) {
  return ReadFigures([&](const std::string& section, const std::string& key) {
    const auto at = store.find({section, key});
    return at == store.end() ? std::string() : at->second;
  });
}

// Indices run blocks[family][0 write, 1 read][row], the row being the power of two of the size in
// Kb: 1 Kb is row 0, 64 Kb row 6, 32768 Kb row 15; memory[family][subtest] runs Copy, Scale, Add,
// Triad.
TEST(DesktopFigures, ReadEveryFamilyFromTheSectionsAndKeysTheResultsAreStoredUnder) {
  const DesktopFigures figures = FromStore({
      {{"Integer1", "1 Kb"}, "19046418164"},
      {{"Integer2", "32768 Kb"}, "8000000000"},
      {{"SSE NT2", "64 Kb"}, "4.5e9"},
      {{"Float1", "2 Kb"}, "not a number"},
      {{"MEM Test", "Interger Copy"}, "12000000000"},
      // The memory rows store under other families' words: the Float row under "SSE", the MMX
      // row under "Float", the SSE row under "MMX".
      {{"MEM Test", "SSE Triad"}, "11000000000"},
      {{"MEM Test", "Float Scale"}, "10000000000"},
      {{"MEM Test", "MMX Add"}, "9000000000"},
      {{"MEM Test", "SSE NT Average"}, "5000000000"},
  });
  EXPECT_EQ(figures.blocks[0][0][0], 19046418164.0);  // Integer write, 1 KB
  EXPECT_EQ(figures.blocks[0][1][15], 8e9);           // Integer read, 32768 KB
  EXPECT_EQ(figures.blocks[5][1][6], 4.5e9);          // SSE NT read, 64 KB
  EXPECT_FALSE(figures.blocks[1][0][1]);              // not a figure
  EXPECT_EQ(figures.memory[0][0], 12e9);              // Integer Copy
  EXPECT_EQ(figures.memory[1][3], 11e9);              // Float Triad
  EXPECT_EQ(figures.memory[2][1], 10e9);              // MMX Scale
  EXPECT_EQ(figures.memory[3][2], 9e9);               // SSE Add
  // SSE NT has only its Average stored, which is not one of the four drawn subtests, so it counts
  // as having no memory figures.
  EXPECT_FALSE(figures.HasMemory(5));                 // the average is not drawn
  EXPECT_TRUE(figures.HasBlocks(0));
  EXPECT_FALSE(figures.HasBlocks(1));
  EXPECT_TRUE(figures.HasBlocks(5));
}

// Each text carries a leading space and a Kb suffix; an empty text gives 0, which the band code
// treats as an unknown level.
TEST(DesktopFigures, CacheSizesComeFromTheReportTexts) {
  const CacheSizes caches = CacheSizesOf(" 32Kb", " 1024Kb", "");
  EXPECT_EQ(caches.level1, 32 * 1024);
  EXPECT_EQ(caches.level2, 1024 * 1024);
  EXPECT_EQ(caches.level3, 0);
}

// The mask hides family 3, so SSE read draws nothing though it has figures. A dashed basis curve
// follows its solid one only where they differ: Integer read went from 38 to 40 GB/s and gets one,
// Integer write is the same in both and gets none.
TEST(BlockChart, DrawsReadAndWriteOfTheShownFamiliesAndTheBasisWhereItDiffers) {
  DesktopFigures now;
  DesktopFigures before;
  for (int row = 0; row < 16; ++row) {
    now.blocks[0][0][row] = before.blocks[0][0][row] = 20e9;  // Integer write: unchanged
    now.blocks[0][1][row] = 40e9;                             // Integer read: faster now
    before.blocks[0][1][row] = 38e9;
    now.blocks[3][1][row] = before.blocks[3][1][row] = 80e9;  // SSE read, switched off
  }
  const LineChart chart =
      BlockChart("Block tests", now, &before, "last run", {true, true, true, false, true, true},
                 {32 * 1024, 1024 * 1024, 8 * 1024 * 1024});
  ASSERT_EQ(chart.series.size(), 3u);
  EXPECT_EQ(chart.series[0].name, "Integer read");
  EXPECT_EQ(chart.series[1].name, "Integer read (last run)");
  EXPECT_EQ(chart.series[1].style, LineStyle::Dashed);
  EXPECT_EQ(chart.series[1].colour, chart.series[0].colour);
  EXPECT_TRUE(chart.series[0].inLegend);
  EXPECT_FALSE(chart.series[1].inLegend);
  EXPECT_EQ(chart.series[2].name, "Integer write");
  EXPECT_EQ(chart.series[2].colour, chart.series[0].colour);
  EXPECT_NE(chart.series[2].tone, chart.series[0].tone);
  ASSERT_EQ(chart.series[0].points.size(), 16u);
  // Row 15 sits at 32768 KB times 1024 bytes, and 40e9 bytes per second is plotted as 40 GB/s.
  EXPECT_EQ(chart.series[0].points[15].bytes, 32768.0 * 1024);
  EXPECT_DOUBLE_EQ(chart.series[0].points[0].value, 40);  // GB/s
  EXPECT_EQ(chart.sizes.to, 32768.0 * 1024);
  // The 8 MB L3 ends before the 32 MB axis end, so a fourth band, Memory, fills the rest.
  ASSERT_EQ(chart.bands.size(), 4u);
  EXPECT_EQ(chart.bands[3].label, "Memory");
}

// Only Integer and SSE NT have memory figures, so only they get a set; a missing subtest stays
// empty and 11e9 shows as 11 GB/s.
TEST(MemoryChart, GroupsTheFourSubtestsOfEveryFamilyWithFigures) {
  DesktopFigures figures;
  figures.memory[0] = {12e9, 11e9, 13e9, 13e9};
  figures.memory[5][0] = 20e9;
  const BarChart chart = MemoryChart(figures);
  EXPECT_EQ(chart.categories, (std::vector<std::string>{"Copy", "Scale", "Add", "Triad"}));
  ASSERT_EQ(chart.sets.size(), 2u);
  EXPECT_EQ(chart.sets[0].name, "Integer");
  EXPECT_EQ(chart.sets[1].name, "SSE NT");
  EXPECT_EQ(chart.sets[1].colour, 5);
  EXPECT_DOUBLE_EQ(*chart.sets[0].values[1], 11);
  EXPECT_FALSE(chart.sets[1].values[1]);
}

// Without SeriesStarting or a chosen Full Test there is no basis; SeriesStarting keeps the
// Data.dat figures of that moment (30 GB/s) as the last run, and the next write becomes the
// current figures (32 GB/s).
TEST(FigureHistory, ComparesWithTheFiguresBeforeTheSeriesOrWithTheChosenFullTest) {
  Sandbox sandbox;
  state::ProgramState state;
  state.TempFolder = sandbox.path();
  WriteFile(sandbox / "Data.dat", "[Integer2]\r\n1 Kb=30000000000\r\n");
  FigureHistory history(state);
  EXPECT_FALSE(history.CurrentBasis()) << "no series yet, no Full Test chosen";

  history.SeriesStarting();
  WriteFile(sandbox / "Data.dat", "[Integer2]\r\n1 Kb=32000000000\r\n");
  EXPECT_EQ(history.Current().blocks[0][1][0], 32e9);
  std::optional<Basis> basis = history.CurrentBasis();
  ASSERT_TRUE(basis);
  EXPECT_EQ(basis->figures.blocks[0][1][0], 30e9);
  EXPECT_EQ(basis->shortName, "last run");

  WriteFile(sandbox / "Speed Test 14.03.22 21 Sep 12.Tdv", "[Integer2]\r\n1 Kb=25000000000\r\n");
  // A chosen Full Test takes over the basis from the last run; its description is the file name
  // without the .Tdv suffix.
  state.CompareFilePath = sandbox / "Speed Test 14.03.22 21 Sep 12.Tdv";
  basis = history.CurrentBasis();
  ASSERT_TRUE(basis);
  EXPECT_EQ(basis->figures.blocks[0][1][0], 25e9);
  EXPECT_EQ(basis->shortName, "Full Test");
  EXPECT_EQ(basis->description, "Speed Test 14.03.22 21 Sep 12");
  // The figures stay Data.dat's while a Full Test is chosen.
  EXPECT_EQ(history.Current().blocks[0][1][0], 32e9);
}

}  // namespace
}  // namespace charts
