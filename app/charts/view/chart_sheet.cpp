/*
 * Lays out charts in a grid of equal cells under an optional heading, and renders them to a raster
 * image, an SVG document or a file. Each Add builds a graphics widget, either a QChart from
 * NewQtChart or a MatrixItem, only when the running application is a QApplication, and the sheet
 * owns it. Paint puts each widget into its own temporary scene, renders it into its slot and takes
 * it out again. Image, Svg and Save all go through Paint, and Size fixes their extent.
 */
#include "chart_sheet.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "matrix_item.h"
#include "qt_chart.h"

namespace charts {

ChartSheet::ChartSheet(QSize cell, int columns, Shade shade)
    : cell_(cell),
      columns_(std::max(columns, 1)),
      shade_(shade),
      ready_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {}

ChartSheet::~ChartSheet() = default;

void ChartSheet::Add(const LineChart& model) {
  if (ready_) {
    charts_.emplace_back(NewQtChart(model, shade_));
  }
}

void ChartSheet::Add(const BarChart& model) {
  if (ready_) {
    charts_.emplace_back(NewQtChart(model, shade_));
  }
}

void ChartSheet::Add(const CurveChart& model) {
  if (ready_) {
    charts_.emplace_back(NewQtChart(model, shade_));
  }
}

void ChartSheet::Add(const MatrixChart& model) {
  if (ready_) {
    charts_.emplace_back(new MatrixItem(model, shade_));
  }
}

QSize ChartSheet::Size() const {
  const int count = static_cast<int>(charts_.size());
  // With 5 charts in 3 columns, columns stays 3 and rows is (5 + 2) / 3 = 2: three cells wide, two
  // high plus the heading. With 2 charts the width is two cells, and with none it is one cell.
  const int columns = std::min(columns_, std::max(count, 1));
  const int rows = std::max((count + columns_ - 1) / columns_, 1);
  return QSize(cell_.width() * columns, cell_.height() * rows + HeadingHeight());
}

void ChartSheet::Paint(QPainter& painter) {
  const QRectF cell(QPointF(0, 0), QSizeF(cell_));
  if (!heading_.isEmpty()) {
    const QRectF band(0, 0, Size().width(), HeadingHeight());
    painter.fillRect(band, shade_ == Shade::Dark ? QColor(0x2e, 0x30, 0x3a) : QColor(Qt::white));
    QFont font = painter.font();
    font.setPointSizeF(12);
    painter.setFont(font);
    painter.setPen(shade_ == Shade::Dark ? Qt::white : Qt::black);
    painter.drawText(band, Qt::AlignCenter, heading_);
  }
  for (std::size_t index = 0; index < charts_.size(); ++index) {
    QGraphicsWidget* chart = charts_[index].get();
    // A fresh scene per chart. The item is removed before the scene is destroyed, so the scene
    // does not delete a chart that charts_ still owns.
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->setGeometry(cell);
    // The chart lays out its axes and legend on posted events.
    QCoreApplication::sendPostedEvents();
    const int column = static_cast<int>(index) % columns_;
    const int row = static_cast<int>(index) / columns_;
    const QRectF target(QPointF(column * cell_.width(), row * cell_.height() + HeadingHeight()),
                        QSizeF(cell_));
    // Maps the chart's cell-sized source rectangle onto its slot; index 4 in 3 columns lands in
    // column 1, row 1.
    scene.render(&painter, target, cell);
    scene.removeItem(chart);
  }
}

QImage ChartSheet::Image() {
  if (charts_.empty()) {
    return {};
  }
  QImage image(Size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(shade_ == Shade::Dark ? Qt::black : Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  Paint(painter);
  return image;
}

QByteArray ChartSheet::Svg(const QString& title) {
  if (charts_.empty()) {
    return {};
  }
  QBuffer buffer;
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(Size());
  generator.setViewBox(QRect(QPoint(0, 0), Size()));
  generator.setTitle(title);
  QPainter painter(&generator);
  Paint(painter);
  // Ending the painter finishes the SVG document in the buffer before its bytes are returned.
  painter.end();
  return buffer.data();
}

QString ChartSheet::Save(const QString& path, const QString& title) {
  if (!ready_) {
    return QStringLiteral("Charts are drawn only in a program with a QApplication.");
  }
  if (charts_.empty()) {
    return QStringLiteral("There is no chart to save.");
  }
  const QString suffix = QFileInfo(path).suffix().toLower();
  QByteArray bytes;
  if (suffix == QLatin1String("svg")) {
    bytes = Svg(title);
  } else if (suffix == QLatin1String("png")) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Image().save(&buffer, "PNG");
  } else {
    return QStringLiteral("%1: the name must end in .png or .svg.").arg(path);
  }
  // Written in full or not at all: a failed save leaves an older file as it was.
  QSaveFile file(path);
  // Each step must succeed in turn; a short write counts as failure, and the reason comes from the
  // save file's error string.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    return QStringLiteral("%1: %2.").arg(path, file.errorString());
  }
  return {};
}

QByteArray LineChartSvg(const LineChart& model, QSize size, Shade shade) {
  ChartSheet sheet(size, 1, shade);
  sheet.Add(model);
  return sheet.Svg(QString::fromStdString(model.title));
}

QByteArray BarChartSvg(const BarChart& model, QSize size, Shade shade) {
  ChartSheet sheet(size, 1, shade);
  sheet.Add(model);
  return sheet.Svg(QString::fromStdString(model.title));
}

}  // namespace charts
