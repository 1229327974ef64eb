// The Qt charts drawn offscreen into SVG and PNG.
#include "chart_sheet.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPalette>
#include <QSet>
#include <QTemporaryDir>

namespace charts {
namespace {

constexpr double kMiB = 1024 * kKiB;

// Two series share colour index 0, and the second is dashed as the comparison run; their working
// sets run from 1 KiB to 16 MiB. The three sizes after them are what the tests expect to split the
// axis into the L1, L2, L3 and Memory bands.
LineChart BlockChart() {
  return MakeLineChart(
      "Integer", "GB/s",
      {{"Integer read", 0, LineStyle::Solid, {{kKiB, 40}, {64 * kKiB, 30}, {16 * kMiB, 9}}},
       {"Integer read, last run", 0, LineStyle::Dashed, {{kKiB, 38}, {16 * kMiB, 8}}}},
      {32 * kKiB, 1 * kMiB, 8 * kMiB});
}

// A label counts only as the whole text of an SVG element, optionally followed by one space, so
// "L1" inside a longer text does not match. 1K, 256K and 16M are expected as ticks across the
// plotted range.
TEST(ChartSvg, NamesTheSeriesTheBandsAndTheWorkingSets) {
  const QString svg = QString::fromUtf8(LineChartSvg(BlockChart(), QSize(800, 480)));
  ASSERT_FALSE(svg.isEmpty());
  for (const char* text : {"Integer read", "Integer read, last run", "L1", "L2", "L3", "Memory",
                           "1K", "256K", "16M", "GB/s", "Working set (bytes)"}) {
    EXPECT_TRUE(svg.contains(QStringLiteral(">%1<").arg(QString::fromUtf8(text))) ||
                svg.contains(QStringLiteral(">%1 <").arg(QString::fromUtf8(text))))
        << text;
  }
  // The comparison basis is dashed.
  EXPECT_TRUE(svg.contains(QStringLiteral("stroke-dasharray")));
}

// Bars are checked only for each text appearing anywhere in the SVG, not as a whole element.
TEST(ChartSvg, DrawsGroupedBars) {
  const QString svg = QString::fromUtf8(BarChartSvg(
      MakeBarChart("Memory", "GB/s", {"Copy", "Scale", "Add", "Triad"},
                   {{"Integer", 0, {12, 11, 13, 13}}, {"SSE NT", 5, {20, 19, 21, 21}}}),
      QSize(640, 400)));
  for (const char* text : {"Copy", "Triad", "Integer", "SSE NT"}) {
    EXPECT_TRUE(svg.contains(QString::fromUtf8(text))) << text;
  }
}

// Draws one model on a one-column light ChartSheet and returns its SVG. It is used for the charts
// that are not drawn through LineChartSvg or BarChartSvg.
template <typename Model>
QString SheetSvg(const Model& model, QSize size) {
  ChartSheet sheet(size, 1, Shade::Light);
  sheet.Add(model);
  return QString::fromUtf8(sheet.Svg("chart"));
}

bool Shows(const QString& svg, const QString& text) {
  return svg.contains(QStringLiteral(">%1<").arg(text)) ||
         svg.contains(QStringLiteral(">%1 <").arg(text));
}

// With values from 1.1 to 160 ns, the logarithmic axis is expected to carry 1-2-5 ticks from 1 up
// to 200.
TEST(ChartSvg, PutsLatencyOnTheLogarithmicAxisWithEveryLevelApart) {
  const LineChart chart = MakeLineChart(
      "Latency", "ns per load",
      {{"4K pages", 0, LineStyle::Solid, {{kKiB, 1.1}, {256 * kKiB, 4.2}, {256 * kMiB, 160}}}},
      {32 * kKiB, 1 * kMiB, 32 * kMiB}, ValueScale::Logarithmic);
  const QString svg = SheetSvg(chart, QSize(800, 480));
  for (const char* label : {"1", "2", "5", "10", "20", "50", "100", "200", "ns per load"}) {
    EXPECT_TRUE(Shows(svg, QString::fromUtf8(label))) << label;
  }
}

// Two curves plus one marked point, whose label must appear as its own text.
TEST(ChartSvg, DrawsCurvesOfFiguresAgainstFiguresWithTheMarkedPoint) {
  const QString svg = SheetSvg(
      MakeCurveChart("Loaded latency, AMD EPYC", "Bandwidth (GB/s)", "Latency (ns)",
                     {{"Reads", 0, LineStyle::Solid, {{0, 105}, {12.5, 130}, {38, 210}}},
                      {"2 reads : 1 write", 1, LineStyle::Solid, {{0, 107}, {30, 250}}}},
                     {{"Other cores idle: 105.0 ns", 0, {0, 105}}}),
      QSize(800, 480));
  for (const char* text : {"Loaded latency, AMD EPYC", "Bandwidth (GB/s)", "Latency (ns)",
                           "Reads", "2 reads : 1 write", "Other cores idle: 105.0 ns"}) {
    EXPECT_TRUE(Shows(svg, QString::fromUtf8(text))) << text;
  }
}

// Builds a cores × cores matrix with an empty diagonal and 40 + 3·|row − column| elsewhere. With 2
// cores both off-diagonal cells hold 43; with 64 cores the largest cell is 229.
MatrixChart RoundTrips(int cores) {
  std::vector<std::string> labels;
  std::vector<std::vector<std::optional<double>>> cells(cores);
  for (int row = 0; row < cores; ++row) {
    labels.push_back(std::to_string(row));
    for (int column = 0; column < cores; ++column) {
      cells[row].push_back(row == column ? std::nullopt
                                         : std::optional<double>(40 + 3 * std::abs(row - column)));
    }
  }
  return MakeMatrixChart("Core-to-core round trip", "CPU", "CPU", "ns", labels, labels, cells);
}

TEST(ChartSvg, DrawsAHeatMapWithItsFiguresWhereTheyFit) {
  const QString two = SheetSvg(RoundTrips(2), QSize(800, 480));
  for (const char* text : {"Core-to-core round trip", "43", "CPU", "ns", "0", "1"}) {
    EXPECT_TRUE(Shows(two, QString::fromUtf8(text))) << text;
  }
  // 64 cores: no room for figures, every fourth or so processor named, the scale still there.
  const QString many = SheetSvg(RoundTrips(64), QSize(800, 480));
  // Many cells of the 64-core matrix hold 43, so its absence shows that no cell figures are drawn
  // at all.
  EXPECT_FALSE(Shows(many, "43"));
  EXPECT_TRUE(Shows(many, "0"));
  EXPECT_FALSE(Shows(many, "63"));
  EXPECT_TRUE(Shows(many, "ns"));
  EXPECT_TRUE(Shows(many, "Core-to-core round trip"));
}

TEST(ChartSheet, SavesPngAndSvgSideBySide) {
  QTemporaryDir folder;
  ChartSheet sheet(QSize(400, 300), 2, Shade::Light);
  sheet.Add(BlockChart());
  sheet.Add(BlockChart());
  sheet.Add(BlockChart());
  // Three charts in two columns of 400 × 300 need two rows, hence 800 × 600.
  EXPECT_EQ(sheet.Size(), QSize(800, 600));

  // The upper-case extension is still expected to produce a PNG.
  const QString png = folder.filePath("chart.PNG");
  ASSERT_EQ(sheet.Save(png, "Integer"), QString());
  const QImage image(png);
  EXPECT_EQ(image.size(), QSize(800, 600));
  // Drawn, not blank: curves, bands and text give many colours.
  QSet<QRgb> colours;
  // Every third pixel in each direction is sampled. More than 50 distinct colours rules out a
  // blank or single-colour image.
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 50);

  const QString svg = folder.filePath("chart.svg");
  ASSERT_EQ(sheet.Save(svg, "Integer"), QString());
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("<svg"));
  EXPECT_TRUE(text.contains("viewBox=\"0 0 800 600\""));
}

TEST(ChartSheet, DrawsTheHeatMapBesideTheQtCharts) {
  ChartSheet sheet(QSize(400, 300), 2, Shade::Dark);
  sheet.Add(BlockChart());
  sheet.Add(RoundTrips(3));
  // Two charts in two columns fill a single row.
  EXPECT_EQ(sheet.Size(), QSize(800, 300));
  const QImage image = sheet.Image();
  // The heat map's half holds its cells' scale of colours, not one background.
  QSet<QRgb> colours;
  // Only the right half, x from 400, is sampled, because the second chart added, the heat map, is
  // drawn there.
  for (int y = 0; y < 300; y += 2) {
    for (int x = 400; x < 800; x += 2) colours.insert(image.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 20);
}

TEST(ChartSheet, SaysWhyItCannotSaveAndLeavesNoFile) {
  QTemporaryDir folder;
  ChartSheet sheet(QSize(400, 300), 1, Shade::Light);
  // Each failing save must return a non-empty message: first a sheet with no charts, then an
  // unsupported extension, then a folder that does not exist. The final check shows that none of
  // them left a file behind.
  EXPECT_FALSE(sheet.Save(folder.filePath("empty.png"), "").isEmpty());
  sheet.Add(BlockChart());
  EXPECT_TRUE(sheet.Save(folder.filePath("chart.jpg"), "").contains(".png or .svg"));
  EXPECT_FALSE(sheet.Save(folder.filePath("missing/chart.png"), "").isEmpty());
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(ChartColours, FollowTheWindowAndKeepSeriesApart) {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  QPalette light;
  light.setColor(QPalette::Window, QColor(240, 240, 240));
  EXPECT_EQ(ShadeOf(dark), Shade::Dark);
  EXPECT_EQ(ShadeOf(light), Shade::Light);
  for (const Shade shade : {Shade::Light, Shade::Dark}) {
    QSet<QRgb> colours;
    // Six series indices in two tones each must give 12 different colours in both shades.
    for (int index = 0; index < 6; ++index) {
      colours.insert(SeriesColour(index, shade).rgb());
      colours.insert(SeriesColour(index, shade, 1).rgb());
    }
    EXPECT_EQ(colours.size(), 12);
    // Every series stands out from the background it is drawn on.
    const int background = shade == Shade::Dark ? 30 : 240;
    for (int index = 0; index < 6; ++index) {
      for (const int tone : {0, 1}) {
        EXPECT_GT(std::abs(SeriesColour(index, shade, tone).lightness() - background), 50)
            << index << " " << tone;
      }
    }
  }
}

}  // namespace
}  // namespace charts
