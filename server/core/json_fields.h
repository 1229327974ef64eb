#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <cstdint>
#include <optional>
#include <string>

#include "checked.h"

namespace results_server {

// Reads one field into `target`, or returns its problem from the enclosing function.
#define READ_FIELD(target, call)                      \
  do {                                                \
    auto field = call;                                \
    if (!field.ok()) return Problem{field.problem()}; \
    target = field.value();                           \
  } while (false)

// Checked reads of one JSON field; `path` names the field in a problem ("machine.model").
// An absent field or null gives nothing when optional, a problem when required.

// A text of at most `maxLength` characters without control characters.
Checked<std::optional<std::string>> TextField(const QJsonObject& object, const char* key,
                                              const std::string& path, bool required,
                                              int maxLength = 256);
// A whole number from `low` to `high`.
Checked<std::optional<std::int64_t>> WholeField(const QJsonObject& object, const char* key,
                                                const std::string& path, bool required,
                                                std::int64_t low, std::int64_t high);
// A finite number from 0 to `high`.
Checked<std::optional<double>> FigureField(const QJsonObject& object, const char* key,
                                           const std::string& path, bool required, double high);

}  // namespace results_server
