/*
 * Parses the text of a vantora-bench run into a BenchRun, choosing JSON or CSV by its first
 * non-blank character. The JSON path reads the optional loaded-latency and core-to-core sections
 * first, each with its own reader that checks shape and figures, and then reads the machine and
 * the points. The CSV path splits the text into lines, maps header names to columns and reads each
 * row by column name. Every reader returns an empty string on success, or a one-sentence message
 * at the first problem, and keeps whatever it already appended to the run.
 */
#include "bench_run_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cmath>
#include <map>

namespace vplot {
namespace {

// A figure is a JSON number that is finite and not negative; a string, null or missing value
// fails, so a step or cell cannot pass with a figure silently read as 0.
bool IsFigure(const QJsonValue& value) {
  return value.isDouble() && std::isfinite(value.toDouble()) && value.toDouble() >= 0;
}

// Fills loaded from the "loaded_latency" object. The CPU numbers, class and bytes are taken as
// they come, and missing ones read as 0 or empty. Every curve, however, must have a mix and steps
// whose bandwidth and latency are figures. Curves and steps are numbered from 1 in messages.
std::string ReadLoadedLatency(const QJsonValue& member, LoadedLatencyRun& loaded) {
  if (!member.isObject()) return "\"loaded_latency\" is not an object";
  const QJsonObject object = member.toObject();
  loaded.latencyCpu = object.value("latency_cpu").toInt();
  for (const QJsonValue& cpu : object.value("load_cpus").toArray()) {
    loaded.loadCpus.push_back(cpu.toInt());
  }
  loaded.instructionClass = object.value("class").toString().toStdString();
  loaded.bytes = object.value("bytes").toDouble();
  const QJsonArray curves = object.value("curves").toArray();
  if (curves.isEmpty()) return "\"loaded_latency\" has no \"curves\"";
  for (qsizetype index = 0; index < curves.size(); ++index) {
    const QJsonObject curve = curves[index].toObject();
    const std::string which = "loaded_latency curve " + std::to_string(index + 1);
    LoadedCurve read;
    read.mix = curve.value("mix").toString().toStdString();
    if (read.mix.empty()) return which + " has no \"mix\"";
    const QJsonArray steps = curve.value("steps").toArray();
    if (steps.isEmpty()) return which + " (" + read.mix + ") has no \"steps\"";
    for (qsizetype at = 0; at < steps.size(); ++at) {
      const QJsonObject step = steps[at].toObject();
      if (!IsFigure(step.value("bandwidth_bps")) || !IsFigure(step.value("latency_ns"))) {
        return which + " (" + read.mix + "), step " + std::to_string(at + 1) +
               ", has no \"bandwidth_bps\" or \"latency_ns\" of 0 or more";
      }
      LoadedStep added;
      // Only a numeric delay is kept; a missing or null one leaves delay empty, which marks the
      // step where the other cores idle.
      if (step.value("delay").isDouble()) added.delay = step.value("delay").toInteger();
      added.bandwidthBps = step.value("bandwidth_bps").toDouble();
      added.latencyNs = step.value("latency_ns").toDouble();
      read.steps.push_back(added);
    }
    loaded.curves.push_back(std::move(read));
  }
  return {};
}

// Fills matrix from "core_to_core": every processor must be a number, and round_trip_ns must be
// square, with one row per processor and one cell per processor in each row (4 cpus need 4 rows of
// 4).
std::string ReadCoreToCore(const QJsonValue& member, CoreToCoreRun& matrix) {
  if (!member.isObject()) return "\"core_to_core\" is not an object";
  const QJsonObject object = member.toObject();
  const QJsonArray cpus = object.value("cpus").toArray();
  if (cpus.isEmpty()) return "\"core_to_core\" has no \"cpus\"";
  for (const QJsonValue& cpu : cpus) {
    if (!cpu.isDouble()) return "\"core_to_core\" names a processor that is not a number";
    matrix.cpus.push_back(cpu.toInt());
  }
  const QJsonArray rows = object.value("round_trip_ns").toArray();
  if (rows.size() != cpus.size()) {
    return "\"core_to_core\" has " + std::to_string(rows.size()) +
           " rows of \"round_trip_ns\" for " + std::to_string(cpus.size()) + " processors";
  }
  for (qsizetype row = 0; row < rows.size(); ++row) {
    const QJsonArray cells = rows[row].toArray();
    if (cells.size() != cpus.size()) {
      return "core_to_core row " + std::to_string(row + 1) + " has " +
             std::to_string(cells.size()) + " figures for " + std::to_string(cpus.size()) +
             " processors";
    }
    std::vector<std::optional<double>> figures;
    for (qsizetype column = 0; column < cells.size(); ++column) {
      // A null cell becomes an empty optional, as on the diagonal or for a pair that was not run;
      // any other non-figure stops the read.
      if (cells[column].isNull()) {
        figures.emplace_back();
      } else if (IsFigure(cells[column])) {
        figures.emplace_back(cells[column].toDouble());
      } else {
        return "core_to_core row " + std::to_string(row + 1) + ", column " +
               std::to_string(column + 1) + ", is neither a figure of 0 or more nor null";
      }
    }
    matrix.roundTripNs.push_back(std::move(figures));
  }
  return {};
}

// Rejects text Qt cannot parse, reporting the parser's message and the character offset where it
// stopped.
std::string ReadJson(const std::string& text, BenchRun& run) {
  QJsonParseError error;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
  if (document.isNull()) {
    return "not JSON: " + error.errorString().toStdString() + " at character " +
           std::to_string(error.offset);
  }
  const QJsonObject top = document.object();
  if (top.contains("loaded_latency")) {
    // emplace creates the section before it is read, so the section is present in run even when
    // its reader reports an error.
    std::string error = ReadLoadedLatency(top.value("loaded_latency"), run.loadedLatency.emplace());
    if (!error.empty()) return error;
  }
  if (top.contains("core_to_core")) {
    std::string error = ReadCoreToCore(top.value("core_to_core"), run.coreToCore.emplace());
    if (!error.empty()) return error;
  }
  // A run with neither section must have a points array; with a section, points may be absent, and
  // the loop below then reads nothing.
  if (!top.value("points").isArray() && !run.loadedLatency && !run.coreToCore) {
    return "not a vantora-bench run: it has no \"points\" list";
  }
  const QJsonObject machine = top.value("machine").toObject();
  run.processor = machine.value("processor").toString().toStdString();
  const QJsonObject caches = machine.value("caches").toObject();
  // Missing cache sizes read as 0.
  run.caches = {caches.value("l1d_bytes").toDouble(), caches.value("l2_bytes").toDouble(),
                caches.value("l3_bytes").toDouble()};
  for (const QJsonValue& value : top.value("points").toArray()) {
    const QJsonObject point = value.toObject();
    RunPoint read;
    read.instructionClass = point.value("class").toString().toStdString();
    read.operation = point.value("op").toString().toStdString();
    read.bytes = point.value("bytes").toDouble();
    // A point without a numeric threads field counts as one thread.
    read.threads = point.value("threads").toInt(1);
    read.pages = point.value("pages").toString().toStdString();
    read.bestBps = point.value("best_bps").toDouble();
    read.nsPerLoad = point.value("ns_per_load").toDouble();
    read.coreType = point.value("core_type").toString().toStdString();
    // The negated test also rejects bytes that are missing (read as 0) or negative.
    if (read.operation.empty() || !(read.bytes > 0)) {
      return "a point has no \"op\" or no \"bytes\"";
    }
    run.points.push_back(std::move(read));
  }
  return {};
}

// Splits a CSV line at its commas; a field in double quotes keeps its commas.
std::vector<std::string> Fields(const std::string& line) {
  // Starts with one empty field, so an empty line gives one empty field and "a,,b" gives three.
  // Each double quote only flips the quoted state and is not kept. Carriage returns are dropped,
  // so CRLF files split the same way.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  return fields;
}

// An empty or unparsable field reads as 0; stod also accepts a number followed by other text,
// keeping the number.
double Number(const std::string& field) {
  try {
    return field.empty() ? 0 : std::stod(field);
  } catch (const std::exception&) {
    return 0;
  }
}

std::string ReadCsv(const std::string& text, BenchRun& run) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // find returns npos past the last newline, which is clamped to the text's end; a trailing
    // newline leaves no empty last line, because start then equals the size.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (lines.empty()) {
    return "empty";
  }
  std::map<std::string, std::size_t> column;
  const std::vector<std::string> header = Fields(lines.front());
  // Maps each header name to its column; a repeated name keeps its last column.
  for (std::size_t index = 0; index < header.size(); ++index) column[header[index]] = index;
  for (const char* name : {"class", "op", "bytes"}) {
    if (column.count(name) == 0) {
      return std::string("not a vantora-bench run: its first line names no \"") + name +
             "\" column";
    }
  }
  for (std::size_t line = 1; line < lines.size(); ++line) {
    // Lines holding only spaces or carriage returns are skipped.
    if (lines[line].find_first_not_of(" \r") == std::string::npos) {
      continue;
    }
    const std::vector<std::string> fields = Fields(lines[line]);
    // A column missing from the header, or one beyond the end of a short row, reads as empty.
    const auto field = [&](const char* name) {
      const auto at = column.find(name);
      return at != column.end() && at->second < fields.size() ? fields[at->second]
                                                               : std::string();
    };
    // Rows that report an error are not results and are left out.
    if (!field("error").empty()) {
      continue;
    }
    RunPoint read;
    read.instructionClass = field("class");
    read.operation = field("op");
    read.bytes = Number(field("bytes"));
    // An empty threads field reads as 0 here, where JSON defaults to 1.
    read.threads = static_cast<int>(Number(field("threads")));
    read.pages = field("pages");
    read.bestBps = Number(field("best_bps"));
    read.nsPerLoad = Number(field("ns_per_load"));
    read.coreType = field("core_type");
    if (read.operation.empty() || !(read.bytes > 0)) {
      return "line " + std::to_string(line + 1) + " has no operation or working set";
    }
    run.points.push_back(std::move(read));
  }
  return {};
}

}  // namespace

std::string ReadBenchRun(const std::string& text, BenchRun& run) {
  // Leading spaces, tabs and line ends are skipped so that the first real character picks the
  // format: "{" means JSON, anything else CSV.
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) {
    return "empty";
  }
  return text[first] == '{' ? ReadJson(text, run) : ReadCsv(text, run);
}

}  // namespace vplot
