#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "submission.h"

namespace results_server {

// A stored result as the list shows it.
struct ResultSummary {
  std::int64_t id = 0;
  std::string kind;
  std::int64_t receivedAt = 0;  // seconds since 1970 (UTC)
  std::string processor;        // empty: no machine description (a TCP Full Test)
  std::optional<std::int64_t> machineId;
};

// A stored result with everything kept of it.
struct StoredResult {
  ResultSummary summary;
  std::optional<Machine> machine;
  std::string edition;
  std::string programVersion;
  std::optional<std::int64_t> testSizeGb;
  std::string prefetch;
  std::vector<Figure> figures;
  std::vector<BenchPoint> points;
  std::string benchDocument;
};

// Which results a list shows: newest first, before the cursor, optionally only those whose
// processor contains a text (any case), of one kind, or received since a time.
struct ResultFilter {
  std::string processor;
  std::string kind;
  std::optional<std::int64_t> since;
  std::optional<std::int64_t> before;  // the cursor: results with a smaller id
  int limit = 50;
};

}  // namespace results_server
