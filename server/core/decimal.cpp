/*
 * Checks that the text is only digits with at most one inner dot, then converts it with
 * std::from_chars, which ignores the locale; "007" gives 7, while ".5", "5." and "1.2.3" give
 * nothing.
 */
#include "decimal.h"

#include <cctype>
#include <charconv>

namespace results_server {

std::optional<double> PlainDecimal(std::string_view text) {
  // At most 40 characters: longer digit strings are no measurement.
  if (text.empty() || text.size() > 40) return std::nullopt;
  std::size_t dots = 0;
  for (const char c : text) {
    if (c == '.') {
      ++dots;
    } else if (!std::isdigit(static_cast<unsigned char>(c))) {
      return std::nullopt;
    }
  }
  if (dots > 1 || text.front() == '.' || text.back() == '.') return std::nullopt;
  double value = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace results_server
