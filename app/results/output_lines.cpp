/*
 * Splits captured engine output into lines and picks out error and blank lines; the views returned
 * point into the caller's text, which must outlive them.
 */
#include "output_lines.h"

namespace results {

std::vector<std::string_view> OutputLines(std::string_view output) {
  std::vector<std::string_view> lines;
  while (!output.empty()) {
    const std::size_t end = output.find('\n');
    std::string_view line = output.substr(0, end);
    // A CR is dropped only before an LF, so an unterminated last line keeps a trailing CR; a final
    // LF adds no empty last line.
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    lines.push_back(line);
    output.remove_prefix(end == std::string_view::npos ? output.size() : end + 1);
  }
  return lines;
}

std::vector<std::string> EngineErrorLines(std::string_view output) {
  std::vector<std::string> errors;
  for (const std::string_view line : OutputLines(output)) {
    if (line.substr(0, 6) == "ERROR:") {
      errors.emplace_back(line);
    }
  }
  return errors;
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace results
