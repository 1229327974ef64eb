/*
 * Gives the chart window the figures in the data file, re-read on every call, and the basis to
 * compare them with.
 */
#include "figure_history.h"

#include "figure_store.h"

namespace charts {

void FigureHistory::SeriesStarting() { beforeSeries_ = Current(); }

DesktopFigures FigureHistory::Current() const {
  return ReadFiguresFile(results::DataFilePath(state_.TempFolder));
}

std::optional<Basis> FigureHistory::CurrentBasis() const {
  const std::string& path = state_.CompareFilePath;
  if (!path.empty()) {
    // With no separator, npos + 1 wraps to 0 and the whole path is kept; "C:\runs\full.ini" gives
    // "full".
    const std::string file = path.substr(path.find_last_of("/\\") + 1);
    return charts::Basis{ReadFiguresFile(path), "Full Test", file.substr(0, file.rfind('.'))};
  }
  if (!beforeSeries_) return std::nullopt;
  return charts::Basis{*beforeSeries_, "last run", "the last run"};
}

CacheSizes FigureHistory::Caches() const {
  return CacheSizesOf(state_.CacheL1, state_.CacheL2, state_.CacheL3);
}

}  // namespace charts
