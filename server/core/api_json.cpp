/*
 * Turns stored results, result lists, rankings and submission answers into compact JSON text with
 * Qt's JSON classes, and converts between Unix seconds and ISO 8601 UTC text. SummaryObject
 * supplies the shared fields of a single result and of each list entry. Each public builder
 * assembles a QJsonObject and hands it to Compact, which serializes it, escapes markup characters
 * and adds a line end. Optional values become JSON null, except cache sizes, which are left out
 * when unknown.
 */
#include "api_json.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace results_server {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// An absent value becomes JSON null rather than 0, so a reader can tell an unknown figure from a
// zero one.
QJsonValue Whole(const std::optional<std::int64_t>& value) {
  return value ? QJsonValue(static_cast<qint64>(*value)) : QJsonValue();
}

QJsonObject SummaryObject(const ResultSummary& summary) {
  QJsonObject object;
  object["id"] = static_cast<qint64>(summary.id);
  object["kind"] = Text(summary.kind);
  object["received"] = Text(IsoTime(summary.receivedAt));
  object["processor"] = summary.processor.empty() ? QJsonValue() : QJsonValue(Text(summary.processor));
  // The page link is built from the id alone, e.g. id 42 gives "/results/42", the same link
  // CreatedJson returns.
  object["page"] = Text("/results/" + std::to_string(summary.id));
  return object;
}

QJsonObject MachineObject(const Machine& machine) {
  QJsonObject object;
  object["processor"] = Text(machine.processor);
  object["vendor"] = Text(machine.vendor);
  object["family"] = Whole(machine.family);
  object["model"] = Whole(machine.model);
  object["stepping"] = Whole(machine.stepping);
  object["microcode"] = machine.microcode ? QJsonValue(Text(*machine.microcode)) : QJsonValue();
  object["logical_cpus"] = Whole(machine.logicalCpus);
  object["physical_cores"] = Whole(machine.physicalCores);
  // Unlike the other machine fields, unknown cache sizes are omitted from "caches" instead of
  // written as null; with none known it is an empty object.
  QJsonObject caches;
  if (machine.l1dBytes) caches["l1d_bytes"] = Whole(machine.l1dBytes);
  if (machine.l1iBytes) caches["l1i_bytes"] = Whole(machine.l1iBytes);
  if (machine.l2Bytes) caches["l2_bytes"] = Whole(machine.l2Bytes);
  if (machine.l3Bytes) caches["l3_bytes"] = Whole(machine.l3Bytes);
  object["caches"] = caches;
  object["memory_total_bytes"] = Whole(machine.memoryTotalBytes);
  QJsonArray modules;
  for (const MemoryModule& module : machine.memoryModules) {
    QJsonObject entry;
    entry["locator"] = Text(module.locator);
    entry["size_bytes"] = Whole(module.sizeBytes);
    entry["speed_mts"] = Whole(module.speedMts);
    entry["type"] = Text(module.type);
    modules.append(entry);
  }
  object["memory_modules"] = modules;
  object["kernel"] = Text(machine.kernel);
  object["distribution"] = Text(machine.distribution);
  return object;
}

// Markup characters appear in JSON only inside strings, so they can be escaped there as \uXXXX:
// a document shown by a browser can then never be read as HTML.
std::string Compact(const QJsonObject& object) {
  std::string json;
  // Bytes are examined one at a time; the three escaped characters are ASCII, so bytes of
  // multi-byte UTF-8 characters never match and pass through unchanged.
  for (const char c : QJsonDocument(object).toJson(QJsonDocument::Compact)) {
    switch (c) {
      case '<': json += "\\u003c"; break;
      case '>': json += "\\u003e"; break;
      case '&': json += "\\u0026"; break;
      default: json += c;
    }
  }
  return json + "\n";
}

}  // namespace

std::string IsoTime(std::int64_t secondsSince1970) {
  return QDateTime::fromSecsSinceEpoch(secondsSince1970, Qt::UTC).toString(Qt::ISODate).toStdString();
}

std::optional<std::int64_t> ParseIsoTime(const std::string& text) {
  const QString value = Text(text);
  QDateTime time;
  // Exactly ten characters is taken as a date alone, read at midnight UTC; any other text counts
  // only when it ends in 'Z', so times with a numeric offset or no zone are refused.
  if (value.size() == 10) {
    time = QDateTime(QDate::fromString(value, Qt::ISODate), QTime(0, 0), Qt::UTC);
  } else if (value.endsWith('Z')) {
    time = QDateTime::fromString(value, Qt::ISODate);
  }
  if (!time.isValid()) return std::nullopt;
  return time.toSecsSinceEpoch();
}

std::string ResultJson(const StoredResult& result) {
  QJsonObject object = SummaryObject(result.summary);
  object["machine"] = result.machine ? QJsonValue(MachineObject(*result.machine)) : QJsonValue();
  object["program_version"] =
      result.programVersion.empty() ? QJsonValue() : QJsonValue(Text(result.programVersion));
  // Full Test results carry their edition, size and prefetch setting; every other kind embeds its
  // stored bench document instead.
  if (result.summary.kind == "full-test") {
    object["edition"] = result.edition.empty() ? QJsonValue() : QJsonValue(Text(result.edition));
    object["test_size_gb"] = Whole(result.testSizeGb);
    object["prefetch"] = result.prefetch.empty() ? QJsonValue() : QJsonValue(Text(result.prefetch));
  } else {
    // If the stored text is not a JSON object, fromJson yields a null document and object() an
    // empty one, so "document" becomes {} rather than the call failing.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(result.benchDocument));
    object["document"] = document.object();
  }
  QJsonObject figures;
  // Figures are keyed by test name; if two share a name, the later value replaces the earlier.
  for (const Figure& figure : result.figures) figures[Text(figure.test)] = figure.value;
  object["figures"] = figures;
  return Compact(object);
}

std::string ResultListJson(const std::vector<ResultSummary>& results,
                           std::optional<std::int64_t> nextCursor) {
  QJsonArray list;
  for (const ResultSummary& summary : results) list.append(SummaryObject(summary));
  QJsonObject object;
  object["results"] = list;
  // The link asks for results before the given cursor; null marks that there is no further page.
  object["next"] = nextCursor ? QJsonValue(Text("/api/v1/results?before=" + std::to_string(*nextCursor)))
                              : QJsonValue();
  return Compact(object);
}

std::string RankingsJson(const std::string& test, const std::vector<Ranking>& rankings) {
  QJsonArray list;
  for (const Ranking& ranking : rankings) {
    QJsonObject entry;
    entry["processor"] = Text(ranking.processor);
    entry["median"] = ranking.median;
    entry["machines"] = static_cast<qint64>(ranking.machines);
    entry["results"] = static_cast<qint64>(ranking.results);
    entry["low_quartile"] = ranking.lowQuartile;
    entry["high_quartile"] = ranking.highQuartile;
    list.append(entry);
  }
  QJsonObject object;
  object["test"] = Text(test);
  object["rankings"] = list;
  return Compact(object);
}

// Of the documents built here, only this answer carries the deletion token.
std::string CreatedJson(std::int64_t id, const std::string& deletionToken) {
  QJsonObject object;
  object["id"] = static_cast<qint64>(id);
  object["page"] = Text("/results/" + std::to_string(id));
  object["deletion_token"] = Text(deletionToken);
  return Compact(object);
}

}  // namespace results_server
