#pragma once

#include <QByteArray>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "stored_result.h"

namespace results_server {

// The bandwidth charts of results as SVG images, drawn by the chart component (which needs a
// QApplication, on the offscreen platform in the service) and kept for the most recently shown
// results, since a stored result never changes.
class ChartImages {
 public:
  static constexpr std::size_t kKept = 512;

  // The image kept for a result, or nothing when it is not drawn yet.
  const QByteArray* Kept(std::int64_t id);
  // Draws the result's image and keeps it; empty when the result has nothing to draw or charts
  // cannot be drawn here.
  QByteArray Drawn(const StoredResult& result);
  // A deleted result's chart must not be served again.
  void Forget(std::int64_t id);

 private:
  std::list<std::int64_t> order_;  // most recently used first
  std::unordered_map<std::int64_t, std::pair<QByteArray, std::list<std::int64_t>::iterator>> kept_;
};

}  // namespace results_server
