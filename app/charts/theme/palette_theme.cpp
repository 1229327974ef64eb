/*
 * Keeps a QChartView's chart in Qt Charts' dark or light theme to match the view's palette.
 * FollowPalette applies the theme once, then installs a filter that reapplies it on each
 * PaletteChange event, with a window lightness under 128 counting as dark.
 */
#include "palette_theme.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QPalette>

namespace charts {
namespace {

void ApplyTheme(QChartView& view) {
  QChart* chart = view.chart();
  const QChart::ChartTheme theme =
      IsDark(view.palette()) ? QChart::ChartThemeDark : QChart::ChartThemeLight;
  // A new theme resets the chart's colours and fonts: only when the shade changed.
  if (chart && chart->theme() != theme) {
    chart->setTheme(theme);
  }
}

class PaletteFollower : public QObject {
 public:
  explicit PaletteFollower(QChartView& view) : QObject(&view) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::PaletteChange) {
      ApplyTheme(static_cast<QChartView&>(*watched));
    }
    return false;
  }
};

}  // namespace

bool IsDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

void FollowPalette(QChartView& view) {
  ApplyTheme(view);
  // The filter is a child of the view and is deleted with it; it returns false, so the view still
  // handles its own palette change.
  view.installEventFilter(new PaletteFollower(view));
}

}  // namespace charts
