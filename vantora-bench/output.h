// The three ways a run is written: an aligned table for people, CSV and JSON for scripts.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "options.h"
#include "point.h"
#include "run_summary.h"

namespace vbench {

class Output {
 public:
  virtual ~Output() = default;
  virtual void begin(const RunInfo& run) = 0;
  // Points come in the order they were measured; the table and CSV write each at once.
  virtual void point(const Point& point) = 0;
  virtual void end(const RunSummary& summary) = 0;
};

std::unique_ptr<Output> makeOutput(Format format, std::FILE* out);
// The JSON object into `document`, beginning with "schema": 1 and "kind": "vantora-bench", the
// members the results service reads first.
std::unique_ptr<Output> makeServiceJsonOutput(std::string& document);
// Writes the run through `first`, then `second`, alike.
std::unique_ptr<Output> makeOutputPair(std::unique_ptr<Output> first,
                                       std::unique_ptr<Output> second);

}  // namespace vbench
