#include "qt_chart.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <QScatterSeries>
#include <algorithm>
#include <cmath>

#include "round_axis.h"

namespace charts {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Room beside the first and last working set, in doublings, so that their markers show whole.
constexpr double kSizePadding = 0.3;

double AxisStart(const charts::SizeAxis& sizes) { return SizePosition(sizes.from) - kSizePadding; }
double AxisEnd(const charts::SizeAxis& sizes) { return SizePosition(sizes.to) + kSizePadding; }

void SetUp(QChart* chart, const std::string& title, Shade shade) {
  chart->setTheme(shade == Shade::Dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
  chart->setTitle(Text(title));
  QFont titleFont = chart->titleFont();
  titleFont.setPointSizeF(12);
  titleFont.setBold(true);
  chart->setTitleFont(titleFont);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(6, 6, 12, 6));
}

QValueAxis* NewValueAxis(QChart* chart, const std::string& title, const RoundSteps& steps) {
  auto* axis = new QValueAxis(chart);
  axis->setTitleText(Text(title));
  ApplyRoundSteps(axis, steps);
  axis->setLabelFormat(steps.step < 1 ? "%.2f" : "%.0f");
  chart->addAxis(axis, Qt::AlignLeft);
  return axis;
}

// Figures on a logarithmic scale: the series carry log10 of their figures and the axis names the
// 1-2-5 numbers.
QCategoryAxis* NewLogValueAxis(QChart* chart, const std::string& title, const LogSteps& steps) {
  auto* axis = new QCategoryAxis(chart);
  axis->setTitleText(Text(title));
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis->setRange(std::log10(steps.from), std::log10(steps.to));
  axis->setStartValue(std::log10(steps.from));
  for (const ValueTick& tick : steps.ticks) {
    axis->append(Text(tick.label), std::log10(tick.value));
  }
  chart->addAxis(axis, Qt::AlignLeft);
  return axis;
}

bool IsLogarithmic(const LineChart& model) { return model.scale == ValueScale::Logarithmic; }

// Where a figure lies along the chart's value axis.
double ValuePosition(const LineChart& model, double value) {
  return IsLogarithmic(model) ? std::log10(value) : value;
}

// Working sets on a base-2 logarithmic scale: the series carry log2 of their sizes and the axis
// names the powers of two.
QCategoryAxis* NewSizeAxis(QChart* chart, const charts::SizeAxis& sizes) {
  auto* axis = new QCategoryAxis(chart);
  axis->setTitleText(QStringLiteral("Working set (bytes)"));
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis->setRange(AxisStart(sizes), AxisEnd(sizes));
  axis->setStartValue(AxisStart(sizes));
  QFont small = axis->labelsFont();
  small.setPointSizeF(8);
  axis->setLabelsFont(small);
  for (const SizeTick& tick : sizes.ticks) {
    axis->append(Text(tick.label), SizePosition(tick.bytes));
  }
  chart->addAxis(axis, Qt::AlignBottom);
  return axis;
}

// The bands: shaded areas behind the curves, kept out of the legend, and their names centred
// over them on an axis along the top.
void AddBands(QChart* chart, const LineChart& model, QAbstractAxis* sizes, QAbstractAxis* values,
              Shade shade) {
  if (model.bands.empty()) {
    return;
  }
  auto* names = new QCategoryAxis(chart);
  names->setRange(AxisStart(model.sizes), AxisEnd(model.sizes));
  names->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
  names->setGridLineVisible(false);
  names->setLineVisible(false);
  for (std::size_t index = 0; index < model.bands.size(); ++index) {
    const Band& band = model.bands[index];
    // A band at an end of the axis covers the room beside the working sets too.
    double from = SizePosition(band.from);
    double to = SizePosition(band.to);
    if (band.from <= model.sizes.from) from = AxisStart(model.sizes);
    if (band.to >= model.sizes.to) to = AxisEnd(model.sizes);
    if (index == 0) names->setStartValue(from);
    auto* upper = new QLineSeries(chart);
    auto* lower = new QLineSeries(chart);
    const double top = IsLogarithmic(model) ? model.logValues.to : model.values.top;
    const double bottom = IsLogarithmic(model) ? model.logValues.from : 0;
    for (const double position : {from, to}) {
      upper->append(position, ValuePosition(model, top));
      lower->append(position, ValuePosition(model, bottom));
    }
    auto* area = new QAreaSeries(upper, lower);
    area->setName(Text(band.label));
    area->setColor(BandColour(static_cast<int>(index), shade));
    area->setPen(Qt::NoPen);
    chart->addSeries(area);
    area->attachAxis(sizes);
    area->attachAxis(values);
    for (QLegendMarker* marker : chart->legend()->markers(area)) {
      marker->setVisible(false);
    }
    names->append(Text(band.label), to);
  }
  names->setLabelsColor(chart->titleBrush().color());
  chart->addAxis(names, Qt::AlignTop);
}

}  // namespace

QChart* NewQtChart(const LineChart& model, Shade shade) {
  auto* chart = new QChart;
  SetUp(chart, model.title, shade);
  QAbstractAxis* sizes = NewSizeAxis(chart, model.sizes);
  QAbstractAxis* values =
      IsLogarithmic(model) ? static_cast<QAbstractAxis*>(
                                 NewLogValueAxis(chart, model.valueTitle, model.logValues))
                           : NewValueAxis(chart, model.valueTitle, model.values);
  AddBands(chart, model, sizes, values, shade);
  // A long legend goes beside the plot, where its names keep their length.
  const auto named = std::count_if(model.series.begin(), model.series.end(),
                                   [](const LineSeries& line) { return line.inLegend; });
  if (named > 6) chart->legend()->setAlignment(Qt::AlignRight);
  for (const LineSeries& line : model.series) {
    auto* series = new QLineSeries(chart);
    series->setName(Text(line.name));
    for (const ChartPoint& point : line.points) {
      // A logarithmic axis has no place for 0 or less: no figure is that.
      if (IsLogarithmic(model) && !(point.value > 0)) continue;
      series->append(SizePosition(point.bytes), ValuePosition(model, point.value));
    }
    chart->addSeries(series);
    series->attachAxis(sizes);
    series->attachAxis(values);
    QPen pen(SeriesColour(line.colour, shade, line.tone));
    pen.setWidthF(2);
    if (line.style == LineStyle::Dashed) {
      pen.setStyle(Qt::DashLine);
    }
    series->setPen(pen);
    series->setPointsVisible(true);
    if (!line.inLegend) {
      for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
    }
    // Markers of dense sweeps stay small enough not to hide the line.
    const double marker = line.points.size() > 20 ? 5 : 6;
    series->setMarkerSize(line.style == LineStyle::Dashed ? marker - 2 : marker);
  }
  return chart;
}

QChart* NewQtChart(const CurveChart& model, Shade shade) {
  auto* chart = new QChart;
  SetUp(chart, model.title, shade);
  auto* x = new QValueAxis(chart);
  x->setTitleText(Text(model.xTitle));
  // A little room left of 0, so that a point at 0 (the idle step) shows whole; the ticks stay
  // on the round steps from 0.
  x->setRange(-model.x.top * 0.02, model.x.top);
  x->setTickType(QValueAxis::TicksDynamic);
  x->setTickAnchor(0);
  x->setTickInterval(model.x.step);
  x->setLabelFormat(model.x.step < 1 ? "%.2f" : "%.0f");
  chart->addAxis(x, Qt::AlignBottom);
  QAbstractAxis* y = NewValueAxis(chart, model.yTitle, model.y);
  for (const CurveSeries& line : model.series) {
    auto* series = new QLineSeries(chart);
    series->setName(Text(line.name));
    for (const CurvePoint& point : line.points) series->append(point.x, point.y);
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    QPen pen(SeriesColour(line.colour, shade));
    pen.setWidthF(2);
    if (line.style == LineStyle::Dashed) pen.setStyle(Qt::DashLine);
    series->setPen(pen);
    series->setPointsVisible(true);
    series->setMarkerSize(6);
  }
  // Named in the legend rather than beside the point, where a label at the axis's start would run
  // into the axis.
  for (const MarkedPoint& mark : model.marks) {
    auto* series = new QScatterSeries(chart);
    series->setName(Text(mark.label));
    series->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    series->setMarkerSize(14);
    series->append(mark.at.x, mark.at.y);
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    series->setColor(SeriesColour(mark.colour, shade));
    series->setBorderColor(chart->titleBrush().color());
  }
  return chart;
}

QChart* NewQtChart(const BarChart& model, Shade shade) {
  auto* chart = new QChart;
  SetUp(chart, model.title, shade);
  auto* categories = new QBarCategoryAxis(chart);
  for (const std::string& category : model.categories) {
    categories->append(Text(category));
  }
  chart->addAxis(categories, Qt::AlignBottom);
  QAbstractAxis* values = NewValueAxis(chart, model.valueTitle, model.values);
  auto* bars = new QBarSeries(chart);
  for (const BarSet& set : model.sets) {
    auto* barSet = new QBarSet(Text(set.name), bars);
    for (const std::optional<double>& value : set.values) {
      barSet->append(value.value_or(0));
    }
    bars->append(barSet);
  }
  // The theme colours a series as it is added; ours come after.
  chart->addSeries(bars);
  for (std::size_t index = 0; index < model.sets.size(); ++index) {
    const QColor colour = SeriesColour(model.sets[index].colour, shade);
    bars->barSets()[static_cast<int>(index)]->setColor(colour);
    bars->barSets()[static_cast<int>(index)]->setBorderColor(colour);
  }
  bars->attachAxis(categories);
  bars->attachAxis(values);
  return chart;
}

}  // namespace charts
