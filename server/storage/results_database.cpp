#include "results_database.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QVariant>
#include <cstring>
#include <limits>

#include "database_address.h"
#include "machine.h"
#include "schema.h"

namespace results_server {
namespace {

// Rows per multi-row INSERT: a Full Test's figures in one statement, well under either
// database's parameter limit (SQLite's 32766, PostgreSQL's 65535).
constexpr std::size_t kFigureRowsPerStatement = 250;

QVariant Nullable(const std::optional<std::int64_t>& value) {
  return value ? QVariant(static_cast<qlonglong>(*value)) : QVariant(QMetaType::fromType<qlonglong>());
}

std::optional<std::int64_t> OptionalWhole(const QVariant& value) {
  if (value.isNull()) return std::nullopt;
  return value.toLongLong();
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

std::string ModulesJson(const std::vector<MemoryModule>& modules) {
  QJsonArray list;
  for (const MemoryModule& module : modules) {
    QJsonObject entry;
    entry["locator"] = Text(module.locator);
    entry["size_bytes"] = module.sizeBytes ? QJsonValue(static_cast<qint64>(*module.sizeBytes)) : QJsonValue();
    entry["speed_mts"] = module.speedMts ? QJsonValue(static_cast<qint64>(*module.speedMts)) : QJsonValue();
    entry["type"] = Text(module.type);
    list.append(entry);
  }
  return QJsonDocument(list).toJson(QJsonDocument::Compact).toStdString();
}

std::vector<MemoryModule> ModulesFromJson(const QString& text) {
  std::vector<MemoryModule> modules;
  for (const QJsonValue value : QJsonDocument::fromJson(text.toUtf8()).array()) {
    const QJsonObject entry = value.toObject();
    MemoryModule module;
    module.locator = entry["locator"].toString().toStdString();
    if (entry["size_bytes"].isDouble()) module.sizeBytes = entry["size_bytes"].toInteger();
    if (entry["speed_mts"].isDouble()) module.speedMts = entry["speed_mts"].toInteger();
    module.type = entry["type"].toString().toStdString();
    modules.push_back(module);
  }
  return modules;
}

std::string Placeholders(std::size_t rows, std::size_t columns) {
  std::string row = "(";
  for (std::size_t c = 0; c < columns; ++c) row += c == 0 ? "?" : ", ?";
  row += ")";
  std::string all;
  for (std::size_t r = 0; r < rows; ++r) all += (r == 0 ? "" : ", ") + row;
  return all;
}

// Compares two digests in time independent of where they differ.
bool SameDigest(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

// Rolls a transaction back unless it was committed.
class Transaction {
 public:
  explicit Transaction(QSqlDatabase& database) : database_(database), open_(database.transaction()) {}
  ~Transaction() {
    if (open_) database_.rollback();
  }
  bool open() const { return open_; }
  bool Commit() {
    open_ = false;
    return database_.commit();
  }

 private:
  QSqlDatabase& database_;
  bool open_;
};

}  // namespace

ResultsDatabase::ResultsDatabase(QSqlDatabase database, bool postgresql)
    : database_(std::move(database)), postgresql_(postgresql) {}

ResultsDatabase::~ResultsDatabase() {
  statements_.clear();
  const QString name = database_.connectionName();
  database_.close();
  database_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(name);
}

Checked<std::unique_ptr<ResultsDatabase>> ResultsDatabase::Open(const std::string& text,
                                                                const std::string& connectionName) {
  const auto parsed = ParseDatabaseAddress(text);
  if (!parsed.ok()) return Problem{parsed.problem()};
  const DatabaseAddress& address = parsed.value();
  const bool postgresql = address.kind == DatabaseAddress::Kind::Postgresql;
  const QString driver = postgresql ? "QPSQL" : "QSQLITE";
  if (!QSqlDatabase::isDriverAvailable(driver)) {
    return Problem{"Qt's " + driver.toStdString() + " driver is not installed (" +
                   (postgresql ? "libqt6sql6-psql" : "libqt6sql6-sqlite") + ")"};
  }
  QSqlDatabase database = QSqlDatabase::addDatabase(driver, Text(connectionName));
  if (postgresql) {
    database.setHostName(Text(address.host));
    if (address.port) database.setPort(*address.port);
    database.setUserName(Text(address.user));
    database.setPassword(Text(address.password));
    database.setDatabaseName(Text(address.database));
    QStringList options;
    for (const auto& [name, value] : address.options) options << Text(name + "=" + value);
    database.setConnectOptions(options.join(';'));
  } else {
    const QFileInfo file(Text(address.path));
    if (!QDir().mkpath(file.absolutePath())) {
      QSqlDatabase::removeDatabase(Text(connectionName));
      return Problem{"cannot create the folder " + file.absolutePath().toStdString()};
    }
    database.setDatabaseName(file.absoluteFilePath());
    database.setConnectOptions("QSQLITE_BUSY_TIMEOUT=5000");
  }
  std::unique_ptr<ResultsDatabase> results(new ResultsDatabase(database, postgresql));
  if (!results->database_.open()) {
    return Problem{"cannot open " + Described(address) + ": " +
                   results->database_.lastError().text().toStdString()};
  }
  if (!postgresql) {
    // WAL lets pages be read while a submission is written. FULL syncs the log at every commit,
    // so a result answered as stored survives a crash of the machine as well as of the service;
    // submissions waiting at once share one commit, and so one sync.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                               "PRAGMA foreign_keys=ON", "PRAGMA cache_size=-65536",
                               "PRAGMA wal_autocheckpoint=20000"}) {
      QSqlQuery query(results->database_);
      if (!query.exec(pragma)) return results->Failed(query, "setting up SQLite");
    }
  }
  const auto migrated = results->Migrate();
  if (!migrated.ok()) return Problem{migrated.problem()};
  return results;
}

Problem ResultsDatabase::Failed(const QSqlQuery& query, const char* what) const {
  return Problem{std::string(what) + ": " + query.lastError().text().toStdString()};
}

QSqlQuery* ResultsDatabase::Prepared(const std::string& sql) {
  auto& statement = statements_[sql];
  if (!statement) {
    statement = std::make_unique<QSqlQuery>(database_);
    if (!statement->prepare(Text(sql))) {
      lastPrepareError_ = statement->lastError().text().toStdString();
      statements_.erase(sql);
      return nullptr;
    }
  }
  return statement.get();
}

Checked<bool> ResultsDatabase::Migrate() {
  QSqlQuery query(database_);
  if (!query.exec("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)")) {
    return Failed(query, "creating the version table");
  }
  if (!query.exec("SELECT version FROM schema_version")) return Failed(query, "reading the schema version");
  schemaVersion_ = query.next() ? query.value(0).toInt() : 0;
  query.finish();
  const auto& migrations = SchemaMigrations();
  if (schemaVersion_ > static_cast<int>(migrations.size())) {
    return Problem{"the database has schema version " + std::to_string(schemaVersion_) +
                   ", newer than this service's " + std::to_string(migrations.size())};
  }
  while (schemaVersion_ < static_cast<int>(migrations.size())) {
    Transaction transaction(database_);
    if (!transaction.open()) return Problem{"cannot begin the migration"};
    for (const std::string& statement :
         SpelledFor(migrations[static_cast<std::size_t>(schemaVersion_)], postgresql_)) {
      if (!query.exec(Text(statement))) return Failed(query, "migrating the schema");
    }
    const int next = schemaVersion_ + 1;
    query.prepare(schemaVersion_ == 0 ? "INSERT INTO schema_version (version) VALUES (?)"
                                      : "UPDATE schema_version SET version = ?");
    query.addBindValue(next);
    if (!query.exec()) return Failed(query, "recording the schema version");
    if (!transaction.Commit()) return Problem{"cannot commit the migration"};
    schemaVersion_ = next;
  }
  return true;
}

Checked<std::int64_t> ResultsDatabase::Store(const Submission& submission,
                                             const std::string& deletionTokenHash,
                                             std::int64_t receivedAt) {
  auto ids = StoreAll({{&submission, deletionTokenHash}}, receivedAt);
  if (!ids.ok()) return Problem{ids.problem()};
  return ids.value().front();
}

Checked<std::vector<std::int64_t>> ResultsDatabase::StoreAll(const std::vector<ToStore>& submissions,
                                                             std::int64_t receivedAt) {
  Transaction transaction(database_);
  if (!transaction.open()) return Problem{"cannot begin a transaction: " + database_.lastError().text().toStdString()};
  std::vector<std::int64_t> ids;
  for (const ToStore& item : submissions) {
    auto id = Insert(*item.submission, item.deletionTokenHash, receivedAt);
    if (!id.ok()) return Problem{id.problem()};
    ids.push_back(id.value());
  }
  if (!transaction.Commit()) return Problem{"cannot commit: " + database_.lastError().text().toStdString()};
  return ids;
}

Checked<std::int64_t> ResultsDatabase::Insert(const Submission& submission,
                                              const std::string& deletionTokenHash,
                                              std::int64_t receivedAt) {
  QVariant machineId(QMetaType::fromType<qlonglong>());
  std::string processor;
  if (submission.machine) {
    const Machine& m = *submission.machine;
    processor = m.processor;
    const std::string fingerprint = Fingerprint(m);
    QSqlQuery* insert = Prepared(
        "INSERT INTO machines (fingerprint, processor, vendor, family, model, stepping, "
        "logical_cpus, physical_cores, l1d_bytes, l1i_bytes, l2_bytes, l3_bytes, "
        "memory_total_bytes, memory_modules) VALUES " + Placeholders(1, 14) +
        " ON CONFLICT (fingerprint) DO NOTHING");
    if (insert == nullptr) return Problem{"preparing: " + lastPrepareError_};
    for (const QVariant& value :
         {QVariant(Text(fingerprint)), QVariant(Text(m.processor)), QVariant(Text(m.vendor)),
          Nullable(m.family), Nullable(m.model), Nullable(m.stepping), Nullable(m.logicalCpus),
          Nullable(m.physicalCores), Nullable(m.l1dBytes), Nullable(m.l1iBytes),
          Nullable(m.l2Bytes), Nullable(m.l3Bytes), Nullable(m.memoryTotalBytes),
          QVariant(Text(ModulesJson(m.memoryModules)))}) {
      insert->addBindValue(value);
    }
    if (!insert->exec()) return Failed(*insert, "storing the machine");
    QSqlQuery* find = Prepared("SELECT id FROM machines WHERE fingerprint = ?");
    if (find == nullptr) return Problem{"preparing: " + lastPrepareError_};
    find->addBindValue(Text(fingerprint));
    if (!find->exec() || !find->next()) return Failed(*find, "finding the machine");
    machineId = find->value(0);
    find->finish();
  }
  QSqlQuery* result = Prepared(
      "INSERT INTO results (kind, received_at, machine_id, processor, microcode, kernel, "
      "distribution, edition, program_version, test_size_gb, prefetch, bench_document, "
      "deletion_token_hash) VALUES " + Placeholders(1, 13) + " RETURNING id");
  if (result == nullptr) return Problem{"preparing: " + lastPrepareError_};
  const Machine none;
  const Machine& m = submission.machine ? *submission.machine : none;
  for (const QVariant& value :
       {QVariant(KindName(submission.kind)), QVariant(static_cast<qlonglong>(receivedAt)), machineId,
        QVariant(Text(processor)),
        m.microcode ? QVariant(Text(*m.microcode)) : QVariant(QMetaType::fromType<QString>()),
        QVariant(Text(m.kernel)), QVariant(Text(m.distribution)), QVariant(Text(submission.edition)),
        QVariant(Text(submission.programVersion)), Nullable(submission.testSizeGb),
        QVariant(Text(submission.prefetch)), QVariant(Text(submission.benchDocument)),
        deletionTokenHash.empty() ? QVariant(QMetaType::fromType<QString>())
                                  : QVariant(Text(deletionTokenHash))}) {
    result->addBindValue(value);
  }
  if (!result->exec() || !result->next()) return Failed(*result, "storing the result");
  const std::int64_t id = result->value(0).toLongLong();
  result->finish();
  if (submission.machine) {
    QSqlQuery* unranked = Prepared("INSERT INTO unranked (result_id) VALUES (?)");
    if (unranked == nullptr) return Problem{"preparing: " + lastPrepareError_};
    unranked->addBindValue(static_cast<qlonglong>(id));
    if (!unranked->exec()) return Failed(*unranked, "storing the result");
  }

  for (std::size_t first = 0; first < submission.figures.size(); first += kFigureRowsPerStatement) {
    const std::size_t rows = std::min(kFigureRowsPerStatement, submission.figures.size() - first);
    QSqlQuery* insert =
        Prepared("INSERT INTO figures (result_id, test, value) VALUES " + Placeholders(rows, 3));
    if (insert == nullptr) return Problem{"preparing: " + lastPrepareError_};
    for (std::size_t i = first; i < first + rows; ++i) {
      insert->addBindValue(static_cast<qlonglong>(id));
      insert->addBindValue(Text(submission.figures[i].test));
      insert->addBindValue(submission.figures[i].value);
    }
    if (!insert->exec()) return Failed(*insert, "storing the figures");
  }
  for (const Figure& figure : submission.figures) {
    if (figure.test.rfind("bench.", 0) != 0) continue;
    QSqlQuery* insert = Prepared("INSERT INTO bench_tests (test) VALUES (?) ON CONFLICT (test) DO NOTHING");
    if (insert == nullptr) return Problem{"preparing: " + lastPrepareError_};
    insert->addBindValue(Text(figure.test));
    if (!insert->exec()) return Failed(*insert, "storing the test names");
  }
  for (std::size_t first = 0; first < submission.points.size(); first += kFigureRowsPerStatement) {
    const std::size_t rows = std::min(kFigureRowsPerStatement, submission.points.size() - first);
    QSqlQuery* insert = Prepared(
        "INSERT INTO bench_points (result_id, position, class, op, bytes, threads, pages, best, "
        "median, cv, unit, core_type) VALUES " + Placeholders(rows, 12));
    if (insert == nullptr) return Problem{"preparing: " + lastPrepareError_};
    for (std::size_t i = first; i < first + rows; ++i) {
      const BenchPoint& p = submission.points[i];
      for (const QVariant& value :
           {QVariant(static_cast<qlonglong>(id)), QVariant(static_cast<qlonglong>(i)),
            QVariant(Text(p.instructionClass)), QVariant(Text(p.operation)),
            QVariant(static_cast<qlonglong>(p.bytes)), QVariant(static_cast<qlonglong>(p.threads)),
            QVariant(Text(p.pages)), QVariant(p.best), QVariant(p.median), QVariant(p.cv),
            QVariant(p.nanoseconds ? "ns" : "B/s"), QVariant(Text(p.coreType))}) {
        insert->addBindValue(value);
      }
    }
    if (!insert->exec()) return Failed(*insert, "storing the points");
  }
  return id;
}

Checked<std::optional<StoredResult>> ResultsDatabase::Load(std::int64_t id) {
  QSqlQuery* query = Prepared(
      "SELECT r.kind, r.received_at, r.machine_id, r.processor, r.microcode, r.kernel, "
      "r.distribution, r.edition, r.program_version, r.test_size_gb, r.prefetch, r.bench_document, "
      "m.vendor, m.family, m.model, m.stepping, m.logical_cpus, m.physical_cores, m.l1d_bytes, "
      "m.l1i_bytes, m.l2_bytes, m.l3_bytes, m.memory_total_bytes, m.memory_modules "
      "FROM results r LEFT JOIN machines m ON m.id = r.machine_id WHERE r.id = ?");
  if (query == nullptr) return Problem{"preparing: " + lastPrepareError_};
  query->addBindValue(static_cast<qlonglong>(id));
  if (!query->exec()) return Failed(*query, "reading the result");
  if (!query->next()) return std::optional<StoredResult>();
  StoredResult result;
  result.summary = {id, query->value(0).toString().toStdString(), query->value(1).toLongLong(),
                    query->value(3).toString().toStdString(), OptionalWhole(query->value(2))};
  if (result.summary.machineId) {
    Machine m;
    m.processor = result.summary.processor;
    if (!query->value(4).isNull()) m.microcode = query->value(4).toString().toStdString();
    m.kernel = query->value(5).toString().toStdString();
    m.distribution = query->value(6).toString().toStdString();
    m.vendor = query->value(12).toString().toStdString();
    m.family = OptionalWhole(query->value(13));
    m.model = OptionalWhole(query->value(14));
    m.stepping = OptionalWhole(query->value(15));
    m.logicalCpus = OptionalWhole(query->value(16));
    m.physicalCores = OptionalWhole(query->value(17));
    m.l1dBytes = OptionalWhole(query->value(18));
    m.l1iBytes = OptionalWhole(query->value(19));
    m.l2Bytes = OptionalWhole(query->value(20));
    m.l3Bytes = OptionalWhole(query->value(21));
    m.memoryTotalBytes = OptionalWhole(query->value(22));
    m.memoryModules = ModulesFromJson(query->value(23).toString());
    result.machine = m;
  }
  result.edition = query->value(7).toString().toStdString();
  result.programVersion = query->value(8).toString().toStdString();
  result.testSizeGb = OptionalWhole(query->value(9));
  result.prefetch = query->value(10).toString().toStdString();
  result.benchDocument = query->value(11).toString().toStdString();
  query->finish();

  QSqlQuery* figures = Prepared("SELECT test, value FROM figures WHERE result_id = ?");
  if (figures == nullptr) return Problem{"preparing: " + lastPrepareError_};
  figures->addBindValue(static_cast<qlonglong>(id));
  if (!figures->exec()) return Failed(*figures, "reading the figures");
  while (figures->next()) {
    result.figures.push_back({figures->value(0).toString().toStdString(), figures->value(1).toDouble()});
  }
  figures->finish();
  QSqlQuery* points = Prepared(
      "SELECT class, op, bytes, threads, pages, best, median, cv, unit, core_type FROM bench_points "
      "WHERE result_id = ? ORDER BY position");
  if (points == nullptr) return Problem{"preparing: " + lastPrepareError_};
  points->addBindValue(static_cast<qlonglong>(id));
  if (!points->exec()) return Failed(*points, "reading the points");
  while (points->next()) {
    BenchPoint p;
    p.instructionClass = points->value(0).toString().toStdString();
    p.operation = points->value(1).toString().toStdString();
    p.bytes = points->value(2).toLongLong();
    p.threads = points->value(3).toLongLong();
    p.pages = points->value(4).toString().toStdString();
    p.best = points->value(5).toDouble();
    p.median = points->value(6).toDouble();
    p.cv = points->value(7).toDouble();
    p.nanoseconds = points->value(8).toString() == "ns";
    p.coreType = points->value(9).toString().toStdString();
    result.points.push_back(p);
  }
  points->finish();
  return std::optional<StoredResult>(result);
}

Checked<std::vector<ResultSummary>> ResultsDatabase::List(const ResultFilter& filter) {
  // Only the shape of the statement depends on the filter; every value is bound.
  std::string sql = "SELECT id, kind, received_at, processor, machine_id FROM results WHERE 1 = 1";
  std::vector<QVariant> values;
  if (!filter.processor.empty()) {
    std::string pattern = "%";
    for (const char c : filter.processor) {
      if (c == '%' || c == '_' || c == '\\') pattern += '\\';
      pattern += c;
    }
    sql += " AND LOWER(processor) LIKE LOWER(?) ESCAPE '\\'";
    values.emplace_back(Text(pattern + "%"));
  }
  if (!filter.kind.empty()) {
    sql += " AND kind = ?";
    values.emplace_back(Text(filter.kind));
  }
  if (filter.since) {
    sql += " AND received_at >= ?";
    values.emplace_back(static_cast<qlonglong>(*filter.since));
  }
  if (filter.before) {
    sql += " AND id < ?";
    values.emplace_back(static_cast<qlonglong>(*filter.before));
  }
  sql += " ORDER BY id DESC LIMIT ?";
  values.emplace_back(filter.limit + 1);
  QSqlQuery* query = Prepared(sql);
  if (query == nullptr) return Problem{"preparing: " + lastPrepareError_};
  for (const QVariant& value : values) query->addBindValue(value);
  if (!query->exec()) return Failed(*query, "listing results");
  std::vector<ResultSummary> list;
  while (query->next()) {
    list.push_back({query->value(0).toLongLong(), query->value(1).toString().toStdString(),
                    query->value(2).toLongLong(), query->value(3).toString().toStdString(),
                    OptionalWhole(query->value(4))});
  }
  query->finish();
  return list;
}

Checked<ResultsDatabase::Deletion> ResultsDatabase::Delete(std::int64_t id,
                                                           const std::string& deletionTokenHash) {
  Transaction transaction(database_);
  if (!transaction.open()) return Problem{"cannot begin a transaction"};
  QSqlQuery* find = Prepared("SELECT deletion_token_hash, machine_id FROM results WHERE id = ?");
  if (find == nullptr) return Problem{"preparing: " + lastPrepareError_};
  find->addBindValue(static_cast<qlonglong>(id));
  if (!find->exec()) return Failed(*find, "finding the result");
  if (!find->next()) return Deletion::NotFound;
  const QVariant stored = find->value(0);
  const QVariant machine = find->value(1);
  find->finish();
  if (stored.isNull() || !SameDigest(stored.toString().toStdString(), deletionTokenHash)) {
    return Deletion::WrongToken;
  }
  // The ranked figures first: they are found by their tests, read from the result's figures.
  for (const char* sql : {"DELETE FROM ranked_figures WHERE test IN "
                          "(SELECT test FROM figures WHERE result_id = ?) AND result_id = ?",
                          "DELETE FROM unranked WHERE result_id = ?",
                          "DELETE FROM figures WHERE result_id = ?",
                          "DELETE FROM bench_points WHERE result_id = ?",
                          "DELETE FROM results WHERE id = ?"}) {
    QSqlQuery* remove = Prepared(sql);
    if (remove == nullptr) return Problem{"preparing: " + lastPrepareError_};
    for (const char* at = std::strchr(sql, '?'); at != nullptr; at = std::strchr(at + 1, '?')) {
      remove->addBindValue(static_cast<qlonglong>(id));
    }
    if (!remove->exec()) return Failed(*remove, "deleting the result");
  }
  if (!machine.isNull()) {
    QSqlQuery* remove = Prepared(
        "DELETE FROM machines WHERE id = ? AND NOT EXISTS "
        "(SELECT 1 FROM results WHERE machine_id = ?)");
    if (remove == nullptr) return Problem{"preparing: " + lastPrepareError_};
    remove->addBindValue(machine);
    remove->addBindValue(machine);
    if (!remove->exec()) return Failed(*remove, "deleting the machine");
  }
  if (!transaction.Commit()) return Problem{"cannot commit the deletion"};
  return Deletion::Deleted;
}

Checked<std::int64_t> ResultsDatabase::RankPending(std::int64_t most) {
  // The results to rank are chosen inside the transaction, and no other writer may add one
  // until it ends, so none is removed from `unranked` without its figures copied: PostgreSQL
  // is told so (another service on the same database waits meanwhile); SQLite refuses the
  // writes of a transaction whose reads another connection's commit has made stale.
  Transaction transaction(database_);
  if (!transaction.open()) return Problem{"cannot begin a transaction: " + database_.lastError().text().toStdString()};
  if (postgresql_) {
    QSqlQuery lock(database_);  // a statement PostgreSQL cannot prepare
    if (!lock.exec("LOCK TABLE unranked IN SHARE ROW EXCLUSIVE MODE")) {
      return Failed(lock, "ranking the new results");
    }
  }
  QSqlQuery* span = Prepared(
      "SELECT MIN(result_id), MAX(result_id) FROM "
      "(SELECT result_id FROM unranked ORDER BY result_id LIMIT ?) first");
  if (span == nullptr) return Problem{"preparing: " + lastPrepareError_};
  span->addBindValue(static_cast<qlonglong>(most));
  if (!span->exec() || !span->next()) return Failed(*span, "finding the results to rank");
  const QVariant from = span->value(0);
  const QVariant through = span->value(1);
  span->finish();
  if (through.isNull()) return 0;
  // The figures' range is bounded too, so that the statement reads those of the results being
  // ranked and no others.
  QSqlQuery* copy = Prepared(
      "INSERT INTO ranked_figures (test, result_id, machine_id, value) "
      "SELECT f.test, f.result_id, r.machine_id, f.value "
      "FROM unranked u JOIN results r ON r.id = u.result_id JOIN figures f ON f.result_id = u.result_id "
      "WHERE u.result_id BETWEEN ? AND ? AND f.result_id BETWEEN ? AND ? "
      "ORDER BY f.test, f.result_id");
  if (copy == nullptr) return Problem{"preparing: " + lastPrepareError_};
  for (const QVariant& bound : {from, through, from, through}) copy->addBindValue(bound);
  if (!copy->exec()) return Failed(*copy, "ranking the new results");
  QSqlQuery* done = Prepared("DELETE FROM unranked WHERE result_id <= ?");
  if (done == nullptr) return Problem{"preparing: " + lastPrepareError_};
  done->addBindValue(through);
  if (!done->exec()) return Failed(*done, "ranking the new results");
  const std::int64_t ranked = done->numRowsAffected();
  if (!transaction.Commit()) return Problem{"cannot commit: " + database_.lastError().text().toStdString()};
  return ranked;
}

Checked<std::vector<RankedFigure>> ResultsDatabase::RankingFigures(const std::string& test) {
  const auto ranked = RankPending(std::numeric_limits<std::int64_t>::max());
  if (!ranked.ok()) return Problem{ranked.problem()};
  // A machine's processor is its results' processor (the fingerprint holds it).
  QSqlQuery* query = Prepared(
      "SELECT m.processor, f.machine_id, f.value FROM ranked_figures f "
      "JOIN machines m ON m.id = f.machine_id WHERE f.test = ?");
  if (query == nullptr) return Problem{"preparing: " + lastPrepareError_};
  query->addBindValue(Text(test));
  if (!query->exec()) return Failed(*query, "reading the figures of a test");
  std::vector<RankedFigure> figures;
  while (query->next()) {
    figures.push_back({query->value(0).toString().toStdString(), query->value(1).toLongLong(),
                       query->value(2).toDouble()});
  }
  query->finish();
  return figures;
}

Checked<std::vector<std::string>> ResultsDatabase::BenchTests() {
  QSqlQuery* query = Prepared("SELECT test FROM bench_tests ORDER BY test");
  if (query == nullptr) return Problem{"preparing: " + lastPrepareError_};
  if (!query->exec()) return Failed(*query, "listing the tests");
  std::vector<std::string> tests;
  while (query->next()) tests.push_back(query->value(0).toString().toStdString());
  query->finish();
  return tests;
}

Checked<std::int64_t> ResultsDatabase::ResultCount() {
  QSqlQuery* query = Prepared("SELECT COUNT(*) FROM results");
  if (query == nullptr) return Problem{"preparing: " + lastPrepareError_};
  if (!query->exec() || !query->next()) return Failed(*query, "counting results");
  const std::int64_t count = query->value(0).toLongLong();
  query->finish();
  return count;
}

}  // namespace results_server
