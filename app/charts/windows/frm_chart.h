#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "bar_chart.h"
#include "chart_colours.h"
#include "desktop_figures.h"
#include "figure_history.h"
#include "line_chart.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace charts {

// The chart window, modeless beside the main window: the read and write curves of every block-test
// family with figures against the block size, the cache levels shaded, each family switchable,
// the basis of comparison dashed in the family's colour; the memory tests as grouped bars on a
// second tab. Each tab lists its figures in a table, which a screen reader reads. "Save Chart..."
// writes the shown tab as PNG or SVG.
class frmChart : public QWidget {
  Q_OBJECT

 public:
  explicit frmChart(FigureHistory& history, QWidget* parent = nullptr);

  // Reads the figures afresh from the stores and redraws; while the window is hidden it does so
  // when it is shown next.
  void Refresh();

  const LineChart& BlockModel() const { return blockModel_; }
  const BarChart& MemoryModel() const { return memoryModel_; }

  // Writes the shown tab's chart to `path` (.png or .svg); "" or what went wrong.
  QString SaveTo(const QString& path);

 protected:
  void showEvent(QShowEvent* event) override;
  // Draws the charts again in the other shade when the palette turns light or dark.
  void changeEvent(QEvent* event) override;

 private:
  void Redraw();
  void DrawShownTab();
  void SaveChart();

  FigureHistory& history_;
  DesktopFigures figures_;
  std::optional<Basis> basis_;
  bool stale_ = true;
  std::array<bool, 2> drawn_{};  // whether each tab shows the current models
  std::array<Shade, 2> drawnShade_{};  // the shade each tab was drawn in
  LineChart blockModel_;
  BarChart memoryModel_;

  std::array<QCheckBox*, DesktopFigures::kFamilies> family_{};
  QLabel* basisLabel_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QChartView* blockView_ = nullptr;
  QChartView* memoryView_ = nullptr;
  QTableWidget* blockTable_ = nullptr;
  QTableWidget* memoryTable_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace charts
