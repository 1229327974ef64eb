/*
 * Writes strings as JSON string literals, or null for an absent optional.
 */
#include "json_text.h"

#include <cstdio>

namespace machine {

std::string jsonString(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (u < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      json += escape;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string jsonString(const std::optional<std::string>& text) {
  return text ? jsonString(*text) : "null";
}

}  // namespace machine
