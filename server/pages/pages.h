#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rankings.h"
#include "stored_result.h"

namespace results_server {

// The service's web pages, rendered here as complete HTML documents. Every value that came from a
// submission or a request is escaped; pages load nothing but this service's own style sheet.

// "/": the latest results, and a search by processor.
std::string IndexPage(const std::vector<ResultSummary>& results, const std::string& search,
                      std::optional<std::int64_t> nextCursor);
// "/results/{id}": the machine and every figure, below the bandwidth chart at `chartAddress`
// (none when empty).
std::string ResultPage(const StoredResult& result, const std::string& chartAddress);
// "/compare?a=&b=": two results side by side, with each figure's difference in MB/s and percent.
std::string ComparePage(const StoredResult& a, const StoredResult& b);
// "/rankings?test=": a test chooser and, for a chosen test, the processor models in order.
std::string RankingsPage(const std::vector<std::string>& tests, const std::string& test,
                         const std::vector<Ranking>& rankings);
// A page saying what went wrong ("No such result.").
std::string MessagePage(const std::string& title, const std::string& message);

// The style sheet at /static/style.css and the icon at /static/icon.svg.
const std::string& StyleSheet();
const std::string& Icon();

// A figure as a person reads it: "61.00 GB/s", "850.0 MB/s", "1.16 ns".
std::string FigureText(double value, bool nanoseconds);

}  // namespace results_server
