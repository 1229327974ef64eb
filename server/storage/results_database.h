#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checked.h"
#include "rankings.h"
#include "stored_result.h"
#include "submission.h"

namespace results_server {

// The results database, SQLite or PostgreSQL, through Qt SQL. Opening creates the schema or
// migrates it to the current version; every value goes into a statement as a bound parameter.
// One object per thread (a Qt SQL connection belongs to the thread that opened it).
class ResultsDatabase {
 public:
  // `address` as ParseDatabaseAddress reads it; `connectionName` is unique in the process.
  static Checked<std::unique_ptr<ResultsDatabase>> Open(const std::string& address,
                                                        const std::string& connectionName);
  ~ResultsDatabase();
  ResultsDatabase(const ResultsDatabase&) = delete;
  ResultsDatabase& operator=(const ResultsDatabase&) = delete;

  int SchemaVersion() const { return schemaVersion_; }

  // Stores a checked submission with everything it holds in one transaction; the new id.
  Checked<std::int64_t> Store(const Submission& submission, const std::string& deletionTokenHash,
                              std::int64_t receivedAt);
  // Stores several in one transaction, all or none; their ids in order. One commit for many
  // submissions writes each index page once, where SQLite would write it once per submission.
  struct ToStore {
    const Submission* submission;
    std::string deletionTokenHash;
  };
  Checked<std::vector<std::int64_t>> StoreAll(const std::vector<ToStore>& submissions,
                                              std::int64_t receivedAt);
  // Nothing when there is no such result.
  Checked<std::optional<StoredResult>> Load(std::int64_t id);
  // Newest first; one more than the filter's limit when there are more.
  Checked<std::vector<ResultSummary>> List(const ResultFilter& filter);

  enum class Deletion { Deleted, NotFound, WrongToken };
  // Removes the result, its figures and points, and its machine once no result names it.
  Checked<Deletion> Delete(std::int64_t id, const std::string& deletionTokenHash);

  // Every figure of a test from results with a machine description, for the rankings.
  Checked<std::vector<RankedFigure>> RankingFigures(const std::string& test);
  // Adds the figures of the `most` results stored longest ago of those not ranked yet to the
  // rankings' table (which RankingFigures reads, after ranking them all); the number of results
  // ranked. Done for many results at once, this writes each test's part of that table once
  // instead of once per result.
  Checked<std::int64_t> RankPending(std::int64_t most);
  // The vantora-bench test names ever stored, sorted.
  Checked<std::vector<std::string>> BenchTests();
  Checked<std::int64_t> ResultCount();

 private:
  ResultsDatabase(QSqlDatabase database, bool postgresql);
  Checked<bool> Migrate();
  // Stores one submission inside the caller's transaction.
  Checked<std::int64_t> Insert(const Submission& submission, const std::string& deletionTokenHash,
                               std::int64_t receivedAt);
  // A prepared statement kept for reuse, prepared on first use.
  QSqlQuery* Prepared(const std::string& sql);
  Problem Failed(const QSqlQuery& query, const char* what) const;

  QSqlDatabase database_;
  bool postgresql_;
  int schemaVersion_ = 0;
  std::map<std::string, std::unique_ptr<QSqlQuery>> statements_;
  std::string lastPrepareError_;
};

}  // namespace results_server
