#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rankings.h"
#include "stored_result.h"

namespace results_server {

// The read API's documents (server/README.md).
std::string ResultJson(const StoredResult& result);
std::string ResultListJson(const std::vector<ResultSummary>& results,
                           std::optional<std::int64_t> nextCursor);
std::string RankingsJson(const std::string& test, const std::vector<Ranking>& rankings);
// The answer to an accepted submission.
std::string CreatedJson(std::int64_t id, const std::string& deletionToken);

// "2026-12-12T22:28:56Z"
std::string IsoTime(std::int64_t secondsSince1970);
// Reads "2026-12-12" or "2026-12-12T22:28:56Z" (UTC); nothing for anything else.
std::optional<std::int64_t> ParseIsoTime(const std::string& text);

}  // namespace results_server
