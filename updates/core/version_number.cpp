/*
 * Reads a version text as a number by taking its characters 0, 2 and 3 and parsing them with a
 * small Val-like reader; two such numbers decide which version is newer.
 */
#include "version_number.h"

#include <string>

namespace updates {
namespace {

bool Skipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

double Val(const std::string& text) {
  std::size_t at = 0;
  const auto skip = [&] {
    while (at < text.size() && Skipped(text[at])) {
      ++at;
    }
  };
  skip();
  double sign = 1;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    sign = text[at] == '-' ? -1 : 1;
    ++at;
  }
  double value = 0;
  double scale = 0;  // 0 before the decimal point; the weight of the next digit after it
  // skip() runs before each character, so blanks between digits are passed over: "1 2" reads as
  // 12.
  for (skip(); at < text.size(); ++at, skip()) {
    const char c = text[at];
    if (c >= '0' && c <= '9') {
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        // For "3.25": value becomes 3, then 3 + 2×0.1 = 3.2, then 3.2 + 5×0.01 = 3.25.
        value += (c - '0') * scale;
        scale /= 10;
      }
    } else if (c == '.' && scale == 0) {
      scale = 0.1;
    } else {
      break;
    }
  }
  return sign * value;
}

}  // namespace

double VersionNumber(std::string_view version) {
  std::string digits;
  // "0.11" gives "011", read as 11; "1.0" and a line feed gives "10" and the line feed, read as
  // 10; a shorter text just gives fewer characters.
  for (std::size_t index : {0, 2, 3}) {
    if (index < version.size()) {
      digits += version[index];
    }
  }
  return Val(digits);
}

bool IsNewerVersion(std::string_view remote, std::string_view local) {
  return VersionNumber(remote) > VersionNumber(local);
}

}  // namespace updates
