/*
 * Checks single fields of a parsed JSON object and turns each into a C++ value or a Problem that
 * names the field by its path. Missing runs first, so a JSON null and an absent key are handled
 * alike. Each reader then checks the type, then the range or content, and returns the first
 * failure it meets.
 */
#include "json_fields.h"

#include <cmath>

namespace results_server {
namespace {

bool Missing(const QJsonObject& object, const char* key) {
  const QJsonValue value = object.value(QLatin1String(key));
  return value.isUndefined() || value.isNull();
}

}  // namespace

Checked<std::optional<std::string>> TextField(const QJsonObject& object, const char* key,
                                              const std::string& path, bool required,
                                              int maxLength) {
  if (Missing(object, key)) {
    if (required) return Problem{path + " is missing"};
    return std::optional<std::string>();
  }
  const QJsonValue value = object.value(QLatin1String(key));
  if (!value.isString()) return Problem{path + " must be a text"};
  const QString text = value.toString();
  // The length is counted in QString characters, which are UTF-16 code units, so a character
  // outside the Basic Multilingual Plane counts as two.
  if (text.size() > maxLength) {
    return Problem{path + " is longer than " + std::to_string(maxLength) + " characters"};
  }
  for (const QChar c : text) {
    // Tab, newline and carriage return are below 0x20, so they are refused as well.
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
      return Problem{path + " holds a control character"};
    }
  }
  return std::optional<std::string>(text.toStdString());
}

Checked<std::optional<std::int64_t>> WholeField(const QJsonObject& object, const char* key,
                                                const std::string& path, bool required,
                                                std::int64_t low, std::int64_t high) {
  if (Missing(object, key)) {
    if (required) return Problem{path + " is missing"};
    return std::optional<std::int64_t>();
  }
  const QJsonValue value = object.value(QLatin1String(key));
  const double number = value.toDouble();
  // JSON numbers arrive as doubles: 42 and 42.0 pass, 2.5 fails the floor test, and a text such as
  // "42" fails isDouble.
  if (!value.isDouble() || !std::isfinite(number) || number != std::floor(number)) {
    return Problem{path + " must be a whole number"};
  }
  if (number < static_cast<double>(low) || number > static_cast<double>(high)) {
    return Problem{path + " must be from " + std::to_string(low) + " to " + std::to_string(high)};
  }
  return std::optional<std::int64_t>(static_cast<std::int64_t>(number));
}

Checked<std::optional<double>> FigureField(const QJsonObject& object, const char* key,
                                           const std::string& path, bool required, double high) {
  if (Missing(object, key)) {
    if (required) return Problem{path + " is missing"};
    return std::optional<double>();
  }
  const QJsonValue value = object.value(QLatin1String(key));
  const double number = value.toDouble();
  if (!value.isDouble() || !std::isfinite(number)) return Problem{path + " must be a number"};
  // The low bound is fixed at 0, so a negative figure is refused whatever `high` is.
  if (number < 0 || number > high) return Problem{path + " is out of range"};
  return std::optional<double>(number);
}

}  // namespace results_server
