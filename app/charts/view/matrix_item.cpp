/*
 * Paints a heat map as a QGraphicsWidget, with colours and fonts copied at construction from a
 * throwaway QChart set to the same theme. paint() measures the labels, scale ticks and cell
 * figures with the label font. It reserves room on the left for the rotated row title and row
 * labels, on the right for the colour scale, above for the title and below for the column labels.
 * It then asks LayOutMatrix for the square cell size, whether figures fit and the label stride.
 * Cells are filled with HeatColour of each value's scale fraction, and PaintScale draws the
 * gradient bar with its labelled ticks.
 */
#include "matrix_item.h"

#include <QChart>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace charts {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

constexpr double kMargin = 8;
constexpr double kBarWidth = 16;

double WidestOf(const QFontMetricsF& metrics, const std::vector<std::string>& texts) {
  double widest = 0;
  for (const std::string& text : texts) {
    widest = std::max(widest, metrics.horizontalAdvance(Text(text)));
  }
  return widest;
}

}  // namespace

MatrixItem::MatrixItem(MatrixChart model, Shade shade) : model_(std::move(model)), shade_(shade) {
  // The colours and fonts of the theme the line charts are drawn in.
  QChart probe;
  probe.setTheme(shade == Shade::Dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
  // The axis exists only to read the theme's label colour and font; it is parented to the probe
  // and goes with it.
  auto* axis = new QValueAxis(&probe);
  probe.addAxis(axis, Qt::AlignLeft);
  background_ = probe.backgroundBrush();
  ink_ = probe.titleBrush().color();
  labels_ = axis->labelsBrush().color();
  titleFont_ = probe.titleFont();
  titleFont_.setPointSizeF(12);
  titleFont_.setBold(true);
  labelFont_ = axis->labelsFont();
}

void MatrixItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  const QRectF area = rect();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // Inset and rounded as a Qt chart's background is, so that the two look alike side by side.
  painter->setPen(Qt::NoPen);
  painter->setBrush(background_);
  painter->drawRoundedRect(area.adjusted(9, 9, -9, -9), 5, 5);

  const QFontMetricsF titleMetrics(titleFont_, painter->device());
  painter->setFont(titleFont_);
  painter->setPen(ink_);
  const QRectF titleBox(area.left() + kMargin, area.top() + 2 * kMargin,
                        area.width() - 2 * kMargin, titleMetrics.height());
  // Shortened with an ellipsis where it is too long, as a Qt chart's title is.
  painter->drawText(titleBox, Qt::AlignCenter,
                    titleMetrics.elidedText(Text(model_.title), Qt::ElideRight, titleBox.width()));

  QFont figureFont = labelFont_;
  const QFontMetricsF labelMetrics(labelFont_, painter->device());
  std::vector<std::string> figures;
  for (const auto& row : model_.texts) figures.insert(figures.end(), row.begin(), row.end());
  std::vector<std::string> scaleLabels;
  for (const ValueTick& tick : model_.scale.ticks) scaleLabels.push_back(tick.label);
  const double lineHeight = labelMetrics.height();
  const double rowLabelWidth = WidestOf(labelMetrics, model_.rowLabels);
  const double columnLabelWidth = WidestOf(labelMetrics, model_.columnLabels);
  // The scale needs the bar, a gap of 6 and the wider of its tick labels and its unit.
  const double scaleWidth = kBarWidth + 6 +
                            std::max(WidestOf(labelMetrics, scaleLabels),
                                     labelMetrics.horizontalAdvance(Text(model_.unit)));

  // Rotated row title, row labels, the cells, the scale; column labels and title below. The
  // whole is centred across the item.
  const double leftRoom = lineHeight + 6 + rowLabelWidth + 6;
  // The right room is a gap of 24 before the bar plus the bar with its labels. The left room fits
  // the rotated row title, the row labels and two gaps of 6.
  const double rightRoom = 24 + scaleWidth;
  const double top = titleBox.bottom() + 10 + lineHeight;  // room for the scale's unit
  // Below the grid go two label lines, for the column labels and the column title, plus a little
  // space.
  const double bottom = area.bottom() - kMargin - 2 * lineHeight - 8;
  const int rows = static_cast<int>(model_.rowLabels.size());
  const int columns = static_cast<int>(model_.columnLabels.size());
  const MatrixLayout layout = LayOutMatrix(
      rows, columns, area.width() - 2 * kMargin - leftRoom - rightRoom, bottom - top,
      WidestOf(labelMetrics, figures), columnLabelWidth, lineHeight);
  const double cell = layout.cell;
  const double whole = leftRoom + cell * columns + rightRoom;
  // The whole block of left room, cells and right room is centred across the item, and the grid
  // vertically between top and bottom. For example, an area 600 wide with a block 400 wide starts
  // the block 100 in, and the grid leftRoom after that.
  const QRectF grid(area.left() + (area.width() - whole) / 2 + leftRoom,
                    top + (bottom - top - cell * rows) / 2, cell * columns, cell * rows);

  // The figures as large as the cells allow, up to the title's size.
  if (layout.figures) {
    // Tries sizes from 12 down in half steps and keeps the first at which the widest figure plus
    // 8, and two text lines, fit in a cell. When no size above the label size fits, figureFont
    // ends as the label font.
    for (double points = 12; points > labelFont_.pointSizeF(); points -= 0.5) {
      figureFont.setPointSizeF(points);
      const QFontMetricsF metrics(figureFont, painter->device());
      if (WidestOf(metrics, figures) + 8 <= cell && metrics.height() * 2 <= cell) break;
      figureFont = labelFont_;
    }
  }
  // Cells without a value take the odd band tint, so gaps read as empty rather than as a low
  // value.
  const QColor empty = BandColour(1, shade_);
  // Below 12 per cell, the half-unit inset that leaves a hairline between cells is dropped.
  const bool borders = cell >= 12;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const QRectF box(grid.left() + column * cell, grid.top() + row * cell, cell, cell);
      const std::optional<double>& value = model_.cells[row][column];
      const QColor fill = value ? HeatColour(ScaleFraction(model_.scale, *value), shade_) : empty;
      painter->fillRect(borders ? box.adjusted(0.5, 0.5, -0.5, -0.5) : box, fill);
      if (layout.figures && value) {
        painter->setFont(figureFont);
        painter->setPen(TextColourOn(fill));
        painter->drawText(box, Qt::AlignCenter, Text(model_.texts[row][column]));
      }
    }
  }

  painter->setFont(labelFont_);
  painter->setPen(labels_);
  // The layout's labelStride skips labels that would overlap; the first row and column are always
  // labelled when present.
  for (int row = 0; row < rows; row += layout.labelStride) {
    const double middle = grid.top() + (row + 0.5) * cell;
    painter->drawText(QRectF(grid.left() - 6 - rowLabelWidth, middle - lineHeight / 2,
                             rowLabelWidth, lineHeight),
                      Qt::AlignRight | Qt::AlignVCenter, Text(model_.rowLabels[row]));
  }
  for (int column = 0; column < columns; column += layout.labelStride) {
    const double middle = grid.left() + (column + 0.5) * cell;
    const double width = columnLabelWidth + 8;
    painter->drawText(QRectF(middle - width / 2, grid.bottom() + 4, width, lineHeight),
                      Qt::AlignCenter, Text(model_.columnLabels[column]));
  }
  painter->setPen(ink_);
  painter->drawText(QRectF(grid.left(), grid.bottom() + 6 + lineHeight, grid.width(), lineHeight),
                    Qt::AlignCenter, Text(model_.columnTitle));
  painter->save();
  // Translating to the left edge of the left room at the grid's centre, then rotating -90, writes
  // the row title upward along the grid's height.
  painter->translate(grid.left() - leftRoom, grid.center().y());
  painter->rotate(-90);
  painter->drawText(QRectF(-grid.height() / 2, 0, grid.height(), lineHeight), Qt::AlignCenter,
                    Text(model_.rowTitle));
  painter->restore();

  // The bar is as tall as the grid, or as the smaller of 120 and the room between top and bottom,
  // whichever is more: a 60-tall grid with 300 of room gets a 120-tall bar.
  const double barHeight = std::max(grid.height(), std::min(bottom - top, 120.0));
  const QRectF bar(grid.right() + 24, grid.center().y() - barHeight / 2, kBarWidth, barHeight);
  PaintScale(*painter, bar);
  painter->restore();
}

void MatrixItem::PaintScale(QPainter& painter, const QRectF& bar) const {
  // The gradient runs from bottom to top, sampled at eleven points of HeatColour, so the bar's
  // bottom is fraction 0.
  QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
  for (int step = 0; step <= 10; ++step) {
    gradient.setColorAt(step / 10.0, HeatColour(step / 10.0, shade_));
  }
  painter.fillRect(bar, gradient);
  painter.setPen(labels_);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(bar);
  const QFontMetricsF metrics(labelFont_, painter.device());
  painter.setFont(labelFont_);
  // On a short bar every second, third... tick is labelled, so that labels do not overlap.
  const std::size_t ticks = model_.scale.ticks.size();
  const double spacing = ticks > 1 ? bar.height() / static_cast<double>(ticks - 1) : bar.height();
  // Five ticks on a 100-tall bar are 25 apart; with labels 14 high, ceil(14 / 25) = 1 and every
  // tick is labelled. On a 40-tall bar they are 10 apart, so the stride is 2.
  const std::size_t stride =
      std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(metrics.height() / spacing)));
  for (std::size_t index = 0; index < ticks; index += stride) {
    const ValueTick& tick = model_.scale.ticks[index];
    // Ticks are placed by their scale fraction rather than by index, so unevenly spaced ticks land
    // where their values are.
    const double y = bar.bottom() - ScaleFraction(model_.scale, tick.value) * bar.height();
    painter.drawLine(QPointF(bar.right(), y), QPointF(bar.right() + 3, y));
    painter.drawText(QRectF(bar.right() + 6, y - metrics.height() / 2, 200, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, Text(tick.label));
  }
  painter.setPen(ink_);
  painter.drawText(QRectF(bar.left(), bar.top() - metrics.height() - 4, 200, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, Text(model_.unit));
}

}  // namespace charts
