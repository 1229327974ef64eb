#pragma once

#include <QGraphicsWidget>

#include "chart_colours.h"
#include "matrix_chart.h"

namespace charts {

// A heat map drawn with QPainter in the look of the Qt charts beside it (the theme's background,
// title and label colours and fonts), as Qt Charts has no matrix chart: the title on top, row
// labels along the left, column labels along the bottom, the cells with their figures where they
// fit, and the colour scale on the right. It lays itself out anew for every size.
class MatrixItem : public QGraphicsWidget {
 public:
  MatrixItem(MatrixChart model, Shade shade);

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
             QWidget* widget) override;

  const MatrixChart& Model() const { return model_; }

 private:
  void PaintScale(QPainter& painter, const QRectF& bar) const;

  MatrixChart model_;
  Shade shade_;
  QBrush background_;
  QColor ink_;     // the title's
  QColor labels_;  // the axes'
  QFont titleFont_;
  QFont labelFont_;
};

}  // namespace charts
