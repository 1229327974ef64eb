/*
 * Keeps drawn chart images in a least-recently-used cache. kept_ maps an id to its image and to
 * its place in order_. Kept moves a hit to the front, Drawn inserts at the front and evicts from
 * the back once more than kKept are held, and Forget removes an id from both.
 */
#include "chart_images.h"

#include "chart_sheet.h"
#include "result_chart.h"

namespace results_server {

const QByteArray* ChartImages::Kept(std::int64_t id) {
  const auto found = kept_.find(id);
  if (found == kept_.end()) return nullptr;
  order_.splice(order_.begin(), order_, found->second.second);
  return &found->second.first;
}

QByteArray ChartImages::Drawn(const StoredResult& result) {
  const std::int64_t id = result.summary.id;
  if (const QByteArray* kept = Kept(id)) return *kept;
  const std::vector<charts::LineChart> models = ResultCharts(result);
  QByteArray svg;
  if (!models.empty()) {
    charts::ChartSheet sheet(QSize(720, 420), static_cast<int>(models.size()), charts::Shade::Light);
    for (const charts::LineChart& model : models) sheet.Add(model);
    svg = sheet.Svg(QStringLiteral("Bandwidth of result %1").arg(id));
  }
  order_.push_front(id);
  // An empty image is kept too, so a result with nothing to draw is not rebuilt on every view.
  kept_[id] = {svg, order_.begin()};
  if (kept_.size() > kKept) {
    kept_.erase(order_.back());
    order_.pop_back();
  }
  return svg;
}

void ChartImages::Forget(std::int64_t id) {
  if (const auto found = kept_.find(id); found != kept_.end()) {
    order_.erase(found->second.second);
    kept_.erase(found);
  }
}

}  // namespace results_server
