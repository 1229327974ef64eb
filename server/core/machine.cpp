/*
 * Validates the machine description of a submission into a Machine and derives the values that
 * results are grouped and ranked by. ParseMachine reads each field through READ_FIELD and returns
 * the first problem together with its path. It calls ParseModule once for each listed memory
 * module. ProcessorModel normalizes the brand text before it is stored. Fingerprint hashes the
 * stable parts of an already parsed Machine, so two submissions from one machine give the same
 * value.
 */
#include "machine.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <algorithm>
#include <tuple>

#include "json_fields.h"

namespace results_server {
namespace {

constexpr std::int64_t kMaxBytes = std::int64_t(1) << 50;  // a petabyte: no cache or memory is larger
constexpr int kMaxModules = 256;


Checked<MemoryModule> ParseModule(const QJsonValue& value, const std::string& path) {
  if (!value.isObject()) return Problem{path + " must be an object"};
  const QJsonObject object = value.toObject();
  MemoryModule module;
  std::optional<std::string> text;
  READ_FIELD(text, TextField(object, "locator", path + ".locator", false));
  // An absent or null locator is kept as an empty text rather than as nothing; the type below is
  // treated the same way.
  module.locator = text.value_or("");
  READ_FIELD(module.sizeBytes, WholeField(object, "size_bytes", path + ".size_bytes", false, 0, kMaxBytes));
  READ_FIELD(module.speedMts, WholeField(object, "speed_mts", path + ".speed_mts", false, 0, 1000000));
  READ_FIELD(text, TextField(object, "type", path + ".type", false));
  module.type = text.value_or("");
  return module;
}

}  // namespace

Checked<Machine> ParseMachine(const QJsonObject& object) {
  Machine machine;
  std::optional<std::string> text;
  READ_FIELD(text, TextField(object, "processor", "machine.processor", true));
  // The text is checked before it is normalized, so a brand made only of blanks passes TextField
  // and is then refused on the next line as empty.
  machine.processor = ProcessorModel(*text);
  if (machine.processor.empty()) return Problem{"machine.processor is empty"};
  READ_FIELD(text, TextField(object, "vendor", "machine.vendor", false));
  machine.vendor = text.value_or("");
  READ_FIELD(machine.family, WholeField(object, "family", "machine.family", false, 0, 0xFFFF));
  READ_FIELD(machine.model, WholeField(object, "model", "machine.model", false, 0, 0xFFFF));
  READ_FIELD(machine.stepping, WholeField(object, "stepping", "machine.stepping", false, 0, 0xFFFF));
  READ_FIELD(machine.microcode, TextField(object, "microcode", "machine.microcode", false, 64));
  READ_FIELD(machine.logicalCpus,
             WholeField(object, "logical_cpus", "machine.logical_cpus", false, 1, 65536));
  READ_FIELD(machine.physicalCores,
             WholeField(object, "physical_cores", "machine.physical_cores", false, 1, 65536));
  const QJsonValue caches = object.value(QLatin1String("caches"));
  // Absent or null caches leave all four cache sizes empty; an object with only some of the keys
  // fills just those.
  if (!caches.isUndefined() && !caches.isNull()) {
    if (!caches.isObject()) return Problem{"machine.caches must be an object"};
    const QJsonObject levels = caches.toObject();
    READ_FIELD(machine.l1dBytes, WholeField(levels, "l1d_bytes", "machine.caches.l1d_bytes", false, 0, kMaxBytes));
    READ_FIELD(machine.l1iBytes, WholeField(levels, "l1i_bytes", "machine.caches.l1i_bytes", false, 0, kMaxBytes));
    READ_FIELD(machine.l2Bytes, WholeField(levels, "l2_bytes", "machine.caches.l2_bytes", false, 0, kMaxBytes));
    READ_FIELD(machine.l3Bytes, WholeField(levels, "l3_bytes", "machine.caches.l3_bytes", false, 0, kMaxBytes));
  }
  READ_FIELD(machine.memoryTotalBytes,
             WholeField(object, "memory_total_bytes", "machine.memory_total_bytes", false, 0, kMaxBytes));
  const QJsonValue modules = object.value(QLatin1String("memory_modules"));
  if (!modules.isUndefined() && !modules.isNull()) {
    if (!modules.isArray()) return Problem{"machine.memory_modules must be a list"};
    const QJsonArray list = modules.toArray();
    // The count is checked before any module is parsed, so a list of 257 is refused whatever its
    // entries hold.
    if (list.size() > kMaxModules) {
      return Problem{"machine.memory_modules lists more than " + std::to_string(kMaxModules)};
    }
    for (qsizetype i = 0; i < list.size(); ++i) {
      auto module = ParseModule(list[i], "machine.memory_modules[" + std::to_string(i) + "]");
      if (!module.ok()) return Problem{module.problem()};
      machine.memoryModules.push_back(module.value());
    }
  }
  READ_FIELD(text, TextField(object, "kernel", "machine.kernel", false));
  machine.kernel = text.value_or("");
  READ_FIELD(text, TextField(object, "distribution", "machine.distribution", false));
  machine.distribution = text.value_or("");
  // The host name is checked like every text, so a bad one is refused, but never kept.
  READ_FIELD(text, TextField(object, "host", "machine.host", false));
  return machine;
}

std::string ProcessorModel(std::string_view brand) {
  std::string model;
  bool blank = false;
  for (const char c : brand) {
    if (c == ' ' || c == '\t') {
      // A blank only counts once text has begun, so leading blanks vanish. A pending blank is
      // written just before the next visible character, so trailing blanks never are. For example,
      // "  Ryzen\t 7  " gives "Ryzen 7".
      blank = !model.empty();
      continue;
    }
    if (blank) model += ' ';
    blank = false;
    model += c;
  }
  return model;
}

std::string Fingerprint(const Machine& machine) {
  const auto number = [](const std::optional<std::int64_t>& value) {
    // Absent numbers are written as "-", which keeps an unknown value apart from a measured 0.
    return value ? std::to_string(*value) : std::string("-");
  };
  std::vector<std::tuple<std::string, std::string, std::string, std::string>> modules;
  for (const MemoryModule& module : machine.memoryModules) {
    modules.emplace_back(module.locator, number(module.sizeBytes), number(module.speedMts),
                         module.type);
  }
  // Sorting makes the fingerprint independent of the order in which the modules were listed.
  std::sort(modules.begin(), modules.end());
  // Fields are joined with a separator no text can hold (texts have no control characters).
  std::string canonical = machine.processor + '\x1f' + machine.vendor + '\x1f' +
                          number(machine.family) + '\x1f' + number(machine.model) + '\x1f' +
                          number(machine.stepping) + '\x1f' + number(machine.logicalCpus) + '\x1f' +
                          number(machine.physicalCores) + '\x1f' + number(machine.l1dBytes) +
                          '\x1f' + number(machine.l1iBytes) + '\x1f' + number(machine.l2Bytes) +
                          '\x1f' + number(machine.l3Bytes) + '\x1f' +
                          number(machine.memoryTotalBytes);
  for (const auto& [locator, size, speed, type] : modules) {
    // Each module starts with 0x1E and its fields are split by 0x1F, so a boundary between modules
    // cannot be mistaken for one between fields.
    canonical += '\x1e' + locator + '\x1f' + size + '\x1f' + speed + '\x1f' + type;
  }
  // The result is the SHA-256 digest as 64 lowercase hex characters.
  return QCryptographicHash::hash(QByteArray::fromStdString(canonical), QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

}  // namespace results_server
