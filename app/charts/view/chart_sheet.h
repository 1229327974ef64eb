#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

#include "bar_chart.h"
#include "chart_colours.h"
#include "curve_chart.h"
#include "line_chart.h"
#include "matrix_chart.h"

QT_BEGIN_NAMESPACE
class QGraphicsWidget;
class QPainter;
QT_END_NAMESPACE

namespace charts {

// Charts drawn without a window, side by side in rows of `columns`, each `cell` big, into a PNG
// image or an SVG document. Qt Charts draws through the graphics view, so this needs a
// QApplication; a program without a display runs it on the offscreen platform
// (QT_QPA_PLATFORM=offscreen). Without a QApplication the sheet stays empty: Image() is null,
// Svg() empty and Save() says why.
class ChartSheet {
 public:
  ChartSheet(QSize cell, int columns, Shade shade);
  ~ChartSheet();

  // A line above the charts (the machine they were measured on); none when empty.
  void SetHeading(const QString& heading) { heading_ = heading; }
  void Add(const LineChart& model);
  void Add(const BarChart& model);
  void Add(const CurveChart& model);
  void Add(const MatrixChart& model);

  QSize Size() const;
  Shade SheetShade() const { return shade_; }

  void Paint(QPainter& painter);
  QImage Image();
  QByteArray Svg(const QString& title);
  // Writes the sheet as PNG or SVG, by the name's suffix (any case). "" when written, else what
  // went wrong, in one sentence.
  QString Save(const QString& path, const QString& title);

 private:
  int HeadingHeight() const { return heading_.isEmpty() ? 0 : 36; }

  QSize cell_;
  QString heading_;
  int columns_;
  Shade shade_;
  bool ready_;
  std::vector<std::unique_ptr<QGraphicsWidget>> charts_;
};

// One chart as an SVG document, for a program that puts charts into its own pages.
QByteArray LineChartSvg(const LineChart& model, QSize size, Shade shade = Shade::Light);
QByteArray BarChartSvg(const BarChart& model, QSize size, Shade shade = Shade::Light);

}  // namespace charts
