#include "schema.h"

namespace results_server {

const std::vector<std::vector<std::string>>& SchemaMigrations() {
  static const std::vector<std::vector<std::string>> migrations = {
      {
          // One row per machine; results of the same machine point to it.
          "CREATE TABLE machines ("
          " id {ID},"
          " fingerprint TEXT NOT NULL UNIQUE,"
          " processor TEXT NOT NULL,"
          " vendor TEXT NOT NULL,"
          " family BIGINT, model BIGINT, stepping BIGINT,"
          " logical_cpus BIGINT, physical_cores BIGINT,"
          " l1d_bytes BIGINT, l1i_bytes BIGINT, l2_bytes BIGINT, l3_bytes BIGINT,"
          " memory_total_bytes BIGINT,"
          " memory_modules TEXT NOT NULL)",
          // One row per submission. The processor is copied from the machine for the list's
          // search and the rankings; '' for a Full Test received without machine description.
          "CREATE TABLE results ("
          " id {ID},"
          " kind TEXT NOT NULL,"
          " received_at BIGINT NOT NULL,"
          " machine_id BIGINT REFERENCES machines (id),"
          " processor TEXT NOT NULL,"
          " microcode TEXT, kernel TEXT NOT NULL, distribution TEXT NOT NULL,"
          " edition TEXT NOT NULL, program_version TEXT NOT NULL,"
          " test_size_gb BIGINT, prefetch TEXT NOT NULL,"
          " bench_document TEXT NOT NULL,"
          " deletion_token_hash TEXT)",
          // Every figure under its test name: the result page reads them by result, the rankings
          // by test.
          "CREATE TABLE figures ("
          " result_id BIGINT NOT NULL REFERENCES results (id),"
          " test TEXT NOT NULL,"
          " value DOUBLE PRECISION NOT NULL,"
          " PRIMARY KEY (result_id, test))",
          "CREATE TABLE bench_points ("
          " result_id BIGINT NOT NULL REFERENCES results (id),"
          " position BIGINT NOT NULL,"
          " class TEXT NOT NULL, op TEXT NOT NULL, bytes BIGINT NOT NULL, threads BIGINT NOT NULL,"
          " pages TEXT NOT NULL,"
          " best DOUBLE PRECISION NOT NULL, median DOUBLE PRECISION NOT NULL,"
          " cv DOUBLE PRECISION NOT NULL, unit TEXT NOT NULL,"
          " PRIMARY KEY (result_id, position))",
          "CREATE INDEX figures_by_test ON figures (test, result_id, value)",
          "CREATE INDEX results_by_machine ON results (machine_id)",
          "CREATE INDEX results_by_kind ON results (kind, id)",
          "CREATE INDEX results_by_time ON results (received_at)",
      },
      {
          // The vantora-bench test names stored, so the rankings page lists them without reading
          // every figure.
          "CREATE TABLE bench_tests (test TEXT PRIMARY KEY)",
          "INSERT INTO bench_tests (test) SELECT DISTINCT test FROM figures WHERE test LIKE 'bench.%'",
      },
      {
          // The figures of results with a machine, ordered by test for the rankings, with the
          // result's machine beside each so that a ranking reads one range. It is
          // filled in batches from `unranked` (the results stored since): kept up to date with
          // every submission, an index by test is written at some 200 places per Full Test,
          // which cost most of a submission's time. No foreign key: the rows are a copy of
          // figures, deleted with their result in the same transaction.
          "CREATE TABLE ranked_figures ("
          " test TEXT NOT NULL,"
          " result_id BIGINT NOT NULL,"
          " machine_id BIGINT NOT NULL,"
          " value DOUBLE PRECISION NOT NULL,"
          " PRIMARY KEY (test, result_id)){WITHOUT ROWID}",
          "CREATE TABLE unranked (result_id BIGINT PRIMARY KEY REFERENCES results (id)){WITHOUT ROWID}",
          "INSERT INTO ranked_figures (test, result_id, machine_id, value)"
          " SELECT f.test, f.result_id, r.machine_id, f.value"
          " FROM figures f JOIN results r ON r.id = f.result_id WHERE r.machine_id IS NOT NULL"
          " ORDER BY f.test, f.result_id",
          "DROP INDEX figures_by_test",
          // In SQLite the figures become their key's own tree (no separate row numbers): half
          // the size, one tree fewer to write. PostgreSQL's tables are always heaps.
          "{SQLITE}CREATE TABLE figures_by_result ("
          " result_id BIGINT NOT NULL REFERENCES results (id),"
          " test TEXT NOT NULL,"
          " value DOUBLE PRECISION NOT NULL,"
          " PRIMARY KEY (result_id, test)) WITHOUT ROWID",
          "{SQLITE}INSERT INTO figures_by_result (result_id, test, value)"
          " SELECT result_id, test, value FROM figures ORDER BY result_id, test",
          "{SQLITE}DROP TABLE figures",
          "{SQLITE}ALTER TABLE figures_by_result RENAME TO figures",
      },
      {
          // Figures lose their foreign key: checked for each of a Full Test's 222 rows, it cost
          // PostgreSQL a quarter of a submission's time. The service writes a result's figures
          // in the transaction that stores the result and deletes them before it.
          "{SQLITE}CREATE TABLE figures_of_results ("
          " result_id BIGINT NOT NULL,"
          " test TEXT NOT NULL,"
          " value DOUBLE PRECISION NOT NULL,"
          " PRIMARY KEY (result_id, test)) WITHOUT ROWID",
          "{SQLITE}INSERT INTO figures_of_results (result_id, test, value)"
          " SELECT result_id, test, value FROM figures ORDER BY result_id, test",
          "{SQLITE}DROP TABLE figures",
          "{SQLITE}ALTER TABLE figures_of_results RENAME TO figures",
          "{POSTGRESQL}ALTER TABLE figures DROP CONSTRAINT figures_result_id_fkey",
      },
      {
          // A point's core type on hybrid processors ("core", "atom", "mixed"); '' elsewhere and
          // for the points stored before.
          "ALTER TABLE bench_points ADD COLUMN core_type TEXT NOT NULL DEFAULT ''",
      },
  };
  return migrations;
}

std::vector<std::string> SpelledFor(const std::vector<std::string>& statements, bool postgresql) {
  // SQLite's AUTOINCREMENT, like PostgreSQL's identity, never gives a deleted result's id again,
  // so an old page address or deletion token cannot come to name another result.
  const std::string id = postgresql ? "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"
                                    : "INTEGER PRIMARY KEY AUTOINCREMENT";
  const std::string sqliteOnly = "{SQLITE}";
  const std::string postgresqlOnly = "{POSTGRESQL}";
  const std::string withoutRowid = "{WITHOUT ROWID}";
  std::vector<std::string> spelled;
  for (std::string statement : statements) {
    if (statement.rfind(sqliteOnly, 0) == 0) {
      if (postgresql) continue;
      statement.erase(0, sqliteOnly.size());
    }
    if (statement.rfind(postgresqlOnly, 0) == 0) {
      if (!postgresql) continue;
      statement.erase(0, postgresqlOnly.size());
    }
    for (std::size_t at; (at = statement.find("{ID}")) != std::string::npos;) {
      statement.replace(at, 4, id);
    }
    for (std::size_t at; (at = statement.find(withoutRowid)) != std::string::npos;) {
      statement.replace(at, withoutRowid.size(), postgresql ? "" : " WITHOUT ROWID");
    }
    spelled.push_back(statement);
  }
  return spelled;
}

}  // namespace results_server
