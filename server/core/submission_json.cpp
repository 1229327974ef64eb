/*
 * Turns a submission body into a checked Submission that is ready to store. ParseSubmissionJson
 * parses the JSON, checks the schema number and the machine, then hands the same object to
 * ParseFullTest or ParseBench according to "kind"; the machine is attached only when that parse
 * succeeds. Full Test figures are mapped from family, direction and block size, or from family and
 * subtest, onto catalogue test names. vantora-bench points are named through BenchTestName, and
 * each test's median becomes a figure. Every step returns the first Problem it finds, so one bad
 * field rejects the whole body. SubmissionFromFullTestText covers the TCP text, which carries no
 * machine.
 */
#include "submission_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cctype>
#include <set>

#include "figure_catalogue.h"
#include "full_test_text.h"
#include "json_fields.h"
#include "machine.h"

namespace results_server {

const char* KindName(Kind kind) { return kind == Kind::FullTest ? "full-test" : "vantora-bench"; }

namespace {

// Caps the points list before any point is parsed; the message at the check repeats this number as
// text, so the two must change together.
constexpr int kMaxPoints = 20000;

// Accepts only lower-case ASCII letters, digits, "-" and "_": "avx2" passes, while "AVX2" and "avx
// 2" fail. The empty check comes after the loop because an empty string passes the loop untouched.
Checked<std::string> Token(const QJsonObject& object, const char* key, const std::string& path) {
  std::optional<std::string> text;
  READ_FIELD(text, TextField(object, key, path, true, 32));
  for (const char c : *text) {
    if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9') && c != '-' && c != '_') {
      return Problem{path + " must be lower-case letters, digits, \"-\" or \"_\""};
    }
  }
  if (text->empty()) return Problem{path + " is empty"};
  return *text;
}

// Unknown keys are refused before any value is read, so a misspelt key is reported even when the
// required fields are present. The presence of "subtest" alone picks a memory figure over a block
// figure.
Checked<Figure> ParseFullTestFigure(const QJsonValue& value, const std::string& path) {
  if (!value.isObject()) return Problem{path + " must be an object"};
  const QJsonObject object = value.toObject();
  for (auto key = object.begin(); key != object.end(); ++key) {
    static const std::set<QString> known = {"family", "direction", "block_kb", "subtest", "bps"};
    if (!known.count(key.key())) {
      return Problem{path + " has an unknown key \"" + key.key().left(40).toStdString() + "\""};
    }
  }
  std::optional<std::string> familyName;
  READ_FIELD(familyName, TextField(object, "family", path + ".family", true, 16));
  const Family* family = nullptr;
  // The family is found by exact name against kFamilies; a null result means the name is unknown.
  for (const Family& candidate : kFamilies) {
    if (*familyName == candidate.name) family = &candidate;
  }
  if (family == nullptr) return Problem{path + ".family is not a Full Test family"};
  std::optional<double> bps;
  READ_FIELD(bps, FigureField(object, "bps", path + ".bps", true, kMaxBytesPerSecond));
  const bool memory = object.contains(QLatin1String("subtest"));
  if (memory) {
    if (object.contains(QLatin1String("direction")) || object.contains(QLatin1String("block_kb"))) {
      return Problem{path + " has a subtest and a block size"};
    }
    std::optional<std::string> subtest;
    READ_FIELD(subtest, TextField(object, "subtest", path + ".subtest", true, 16));
    // Builds each catalogue memory name for the family and compares it with family name +
    // ".memory." + subtest. A subtest therefore matches only when MemoryTestName produces that
    // form for one of kSubtests.
    for (const char* known : kSubtests) {
      const std::string name = MemoryTestName(*family, known);
      if (name == std::string(family->name) + ".memory." + *subtest) return Figure{name, *bps};
    }
    return Problem{path + ".subtest is not copy, scale, add, triad or average"};
  }
  std::optional<std::string> direction;
  READ_FIELD(direction, TextField(object, "direction", path + ".direction", true, 16));
  if (*direction != "read" && *direction != "write") {
    return Problem{path + ".direction must be \"read\" or \"write\""};
  }
  std::optional<std::int64_t> block;
  // The range check lets through any whole number from 1 to 32768; the loop below then keeps only
  // the sizes listed in kBlockKilobytes. A value of 48, for example, passes the range and fails
  // the list.
  READ_FIELD(block, WholeField(object, "block_kb", path + ".block_kb", true, 1, 32768));
  for (const int kb : kBlockKilobytes) {
    if (kb == *block) return Figure{CacheTestName(*family, *direction == "read", kb), *bps};
  }
  return Problem{path + ".block_kb must be a power of two from 1 to 32768"};
}

// "schema", "kind" and "machine" are whitelisted here even though they are read in
// ParseSubmissionJson. The same whole object is passed down, so without them every Full Test would
// fail the unknown-key check.
Checked<Submission> ParseFullTest(const QJsonObject& object) {
  static const std::set<QString> known = {"schema",       "kind",     "machine",
                                          "edition",      "program_version", "test_size_gb",
                                          "prefetch",     "figures"};
  for (auto key = object.begin(); key != object.end(); ++key) {
    if (!known.count(key.key())) {
      return Problem{"unknown key \"" + key.key().left(40).toStdString() + "\""};
    }
  }
  Submission submission;
  submission.kind = Kind::FullTest;
  std::optional<std::string> text;
  READ_FIELD(text, TextField(object, "edition", "edition", true, 16));
  if (*text != "Vantora" && *text != "Pellisto") {
    return Problem{"edition must be \"Vantora\" or \"Pellisto\""};
  }
  submission.edition = *text;
  // The one optional string is reused for each text field; its earlier value is already copied
  // into the submission.
  READ_FIELD(text, TextField(object, "program_version", "program_version", true, 32));
  submission.programVersion = *text;
  READ_FIELD(submission.testSizeGb, WholeField(object, "test_size_gb", "test_size_gb", true, 1, 2048));
  READ_FIELD(text, TextField(object, "prefetch", "prefetch", true, 8));
  if (*text != "auto" && *text != "nta" && *text != "t0") {
    return Problem{"prefetch must be \"auto\", \"nta\" or \"t0\""};
  }
  submission.prefetch = *text;
  const QJsonValue figures = object.value(QLatin1String("figures"));
  if (!figures.isArray()) return Problem{"figures must be a list"};
  const QJsonArray list = figures.toArray();
  if (list.isEmpty()) return Problem{"figures is empty"};
  // Duplicate detection works on the derived test name, not on the raw object. Two entries that
  // differ only in key order therefore still collide.
  std::set<std::string> seen;
  for (qsizetype i = 0; i < list.size(); ++i) {
    const std::string path = "figures[" + std::to_string(i) + "]";
    auto figure = ParseFullTestFigure(list[i], path);
    if (!figure.ok()) return Problem{figure.problem()};
    if (!seen.insert(figure.value().test).second) return Problem{path + " repeats a figure"};
    submission.figures.push_back(figure.value());
  }
  return submission;
}

// Unlike a Full Test figure, a point is not checked for unknown keys; extra keys stay in the
// stored document.
Checked<BenchPoint> ParsePoint(const QJsonValue& value, const std::string& path) {
  if (!value.isObject()) return Problem{path + " must be an object"};
  const QJsonObject object = value.toObject();
  BenchPoint point;
  READ_FIELD(point.instructionClass, Token(object, "class", path + ".class"));
  READ_FIELD(point.operation, Token(object, "op", path + ".op"));
  std::optional<std::int64_t> whole;
  READ_FIELD(whole, WholeField(object, "bytes", path + ".bytes", true, 1, std::int64_t(1) << 40));
  point.bytes = *whole;
  READ_FIELD(whole, WholeField(object, "threads", path + ".threads", true, 1, 65536));
  point.threads = *whole;
  std::optional<std::string> pages;
  READ_FIELD(pages, TextField(object, "pages", path + ".pages", true, 8));
  point.pages = *pages;
  for (const char c : point.pages) {
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      return Problem{path + ".pages must be letters and digits"};
    }
  }
  // As in Token, the empty case is checked after the loop, because an empty string gives the loop
  // nothing to reject.
  if (point.pages.empty()) return Problem{path + ".pages is empty"};
  std::optional<double> number;
  READ_FIELD(number, FigureField(object, "cv", path + ".cv", true, 1000));
  point.cv = *number;
  std::optional<double> best, median;
  READ_FIELD(best, FigureField(object, "best_bps", path + ".best_bps", false, kMaxBytesPerSecond));
  READ_FIELD(median,
             FigureField(object, "median_bps", path + ".median_bps", false, kMaxBytesPerSecond));
  // Both bandwidth fields absent makes a latency point, and then both ns fields are required.
  // Exactly one bandwidth field is an error. A non-latency operation may still be given in
  // nanoseconds; only "latency" with bandwidth fields is refused below.
  if (!best && !median) {
    point.nanoseconds = true;
    READ_FIELD(best, FigureField(object, "ns_per_load", path + ".ns_per_load", true, kMaxNanoseconds));
    READ_FIELD(median, FigureField(object, "median_ns_per_load", path + ".median_ns_per_load", true,
                                   kMaxNanoseconds));
  } else if (!best || !median) {
    return Problem{path + " needs both best_bps and median_bps"};
  }
  point.best = *best;
  point.median = *median;
  if (point.operation == "latency" && !point.nanoseconds) {
    return Problem{path + " is a latency point without ns_per_load"};
  }
  const QJsonValue coreType = object.value(QLatin1String("core_type"));
  // A missing "core_type" and a null one are treated alike and leave coreType empty; any other
  // value must pass Token.
  if (!coreType.isUndefined() && !coreType.isNull()) {
    READ_FIELD(point.coreType, Token(object, "core_type", path + ".core_type"));
  }
  return point;
}

// The object is taken by value because its "machine" member is rewritten before the document is
// serialised.
Checked<Submission> ParseBench(QJsonObject object) {
  Submission submission;
  submission.kind = Kind::VantoraBench;
  std::optional<std::string> text;
  READ_FIELD(text, TextField(object, "program_version", "program_version", false, 32));
  submission.programVersion = text.value_or("");
  std::optional<std::int64_t> repeat;
  READ_FIELD(repeat, WholeField(object, "repeat", "repeat", false, 1, 1000000));
  const QJsonValue cpus = object.value(QLatin1String("cpus"));
  if (!cpus.isUndefined() && !cpus.isNull()) {
    if (!cpus.isArray() || cpus.toArray().size() > 65536) return Problem{"cpus must be a list"};
    // Each entry must be a whole number from 0 to 65535. For 3.5 the cast gives 3, which differs
    // from 3.5, so it is refused; a list longer than 65536 is refused with the same message.
    for (const QJsonValue cpu : cpus.toArray()) {
      if (!cpu.isDouble() || cpu.toDouble() < 0 || cpu.toDouble() > 65535 ||
          cpu.toDouble() != static_cast<int>(cpu.toDouble())) {
        return Problem{"cpus must list processor numbers"};
      }
    }
  }
  const QJsonValue points = object.value(QLatin1String("points"));
  if (!points.isArray()) return Problem{"points must be a list"};
  const QJsonArray list = points.toArray();
  if (list.isEmpty()) return Problem{"points is empty"};
  if (list.size() > kMaxPoints) return Problem{"points lists more than 20000"};
  // seen holds every test name so far. latencyRepeats holds the names already given their one
  // permitted extra 4K latency point.
  std::set<std::string> seen, latencyRepeats;
  for (qsizetype i = 0; i < list.size(); ++i) {
    const std::string path = "points[" + std::to_string(i) + "]";
    auto point = ParsePoint(list[i], path);
    if (!point.ok()) return Problem{point.problem()};
    const BenchPoint& p = point.value();
    const std::string test = BenchTestName(p.instructionClass, p.operation, p.bytes, p.threads,
                                           p.pages, p.coreType);
    if (!IsTestName(test)) return Problem{path + " does not name a test"};
    const bool repeated = !seen.insert(test).second;
    // vantora-bench measures the latency on 4 KB pages and again on 2 MB pages; where the
    // system gives no large pages, the second point says "4K" too. It stays with the run's
    // points, once, and the test's figure is the first point's.
    const bool smallPagesAgain = p.operation == "latency" && p.pages == "4K";
    // latencyRepeats is touched only for a repeated 4K latency point. The second such point for a
    // test is inserted and kept; a third finds the name already there and is refused. Any other
    // repeat is refused at once.
    if (repeated && !(smallPagesAgain && latencyRepeats.insert(test).second)) {
      return Problem{path + " repeats another point"};
    }
    submission.points.push_back(p);
    // A repeat is kept among the points but adds no figure, so the figure stays the first point's
    // median.
    if (!repeated) submission.figures.push_back({test, p.median});
  }
  QJsonObject machine = object.value(QLatin1String("machine")).toObject();
  machine.remove(QLatin1String("host"));
  object.insert(QLatin1String("machine"), machine);
  // Stored as compact JSON of the object as received, except that machine.host is gone.
  // ParseSubmissionJson has already required "machine" to be an object, so toObject here sees the
  // real one.
  submission.benchDocument = QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
  return submission;
}

}  // namespace

Checked<Submission> ParseSubmissionJson(std::string_view body) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(
      QByteArray(body.data(), static_cast<qsizetype>(body.size())), &error);
  // The offset reported by QJsonParseError lets the sender locate the syntax error.
  if (error.error != QJsonParseError::NoError) {
    return Problem{"not JSON: " + error.errorString().toStdString() + " at character " +
                   std::to_string(error.offset)};
  }
  if (!document.isObject()) return Problem{"the document must be a JSON object"};
  const QJsonObject object = document.object();
  std::optional<std::int64_t> schema;
  READ_FIELD(schema, WholeField(object, "schema", "schema", true, 0, 1000000));
  // The range check only bounds the number; any schema other than kSchemaVersion is then refused,
  // and the message hard-codes that version.
  if (*schema != kSchemaVersion) {
    return Problem{"schema " + std::to_string(*schema) + " is not known; this service reads 1"};
  }
  std::optional<std::string> kind;
  READ_FIELD(kind, TextField(object, "kind", "kind", true, 32));
  // The machine is required and parsed before "kind" is examined, so a bad machine is reported
  // even when the kind is unknown.
  const QJsonValue machineValue = object.value(QLatin1String("machine"));
  if (!machineValue.isObject()) return Problem{"machine must be an object"};
  auto machine = ParseMachine(machineValue.toObject());
  if (!machine.ok()) return Problem{machine.problem()};
  Checked<Submission> submission =
      *kind == "full-test"       ? ParseFullTest(object)
      : *kind == "vantora-bench" ? ParseBench(object)
                                 : Checked<Submission>(Problem{
                                       "kind must be \"full-test\" or \"vantora-bench\""});
  // The machine is set after the kind-specific parse, because neither ParseFullTest nor ParseBench
  // fills it in.
  if (submission.ok()) submission.value().machine = machine.value();
  return submission;
}

// Only figures are filled in. Edition, version, test size, prefetch and machine stay empty, and
// the pages show that as a result without a machine description.
Checked<Submission> SubmissionFromFullTestText(std::string_view text) {
  auto figures = ParseFullTestText(text);
  if (!figures.ok()) return Problem{figures.problem()};
  Submission submission;
  submission.kind = Kind::FullTest;
  submission.figures = figures.value();
  return submission;
}

}  // namespace results_server
