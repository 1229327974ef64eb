/*
 * Reads a Full Test file line by line into figures named by test, keeping the current section
 * between lines. Each section header picks a family and direction, or the memory section, through
 * FindSection. Each key=value line is mapped by TestOfKey to a test name, checked for repeats and
 * read with PlainDecimal. Reading stops at the first problem, which names its line.
 */
#include "full_test_text.h"

#include <cmath>
#include <set>

#include "decimal.h"
#include "figure_catalogue.h"

namespace results_server {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A name quoted in a problem, cut short and with control characters shown as '?', so the message
// stays one readable line whatever was sent.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text.substr(0, 40)) {
    // Bytes outside printable ASCII, including each byte of a UTF-8 character, become '?'.
    quoted += (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) ? '?' : c;
  }
  return quoted + (text.size() > 40 ? "...\"" : "\"");
}

struct Section {
  const Family* family = nullptr;
  bool read = false;
  bool memory = false;
};

std::optional<Section> FindSection(std::string_view name) {
  if (name == "MEM Test") return Section{nullptr, false, true};
  for (const Family& family : kFamilies) {
    const std::string base = family.section;
    // The digit after the section word picks the direction: "SSE1" is the SSE write section,
    // "SSE2" its read section.
    if (name == base + "1") return Section{&family, false, false};
    if (name == base + "2") return Section{&family, true, false};
  }
  return std::nullopt;
}

std::optional<std::string> TestOfKey(const Section& section, std::string_view key) {
  if (section.memory) {
    for (const Family& family : kFamilies) {
      for (const char* subtest : kSubtests) {
        // Memory keys use each family's memoryKey, so "SSE Triad" maps to "float.memory.triad",
        // not to the SSE family.
        if (key == std::string(family.memoryKey) + " " + subtest) {
          return MemoryTestName(family, subtest);
        }
      }
    }
    return std::nullopt;
  }
  for (const int kb : kBlockKilobytes) {
    if (key == std::to_string(kb) + " Kb") return CacheTestName(*section.family, section.read, kb);
  }
  return std::nullopt;
}

}  // namespace

Checked<std::vector<Figure>> ParseFullTestText(std::string_view text) {
  // A UTF-8 byte order mark at the start is skipped so the first section line still begins with
  // '['.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<Figure> figures;
  std::set<std::string> seen;
  std::optional<Section> section;
  int number = 0;
  while (!text.empty()) {
    // Blank lines are counted too, so the number in a problem matches the line in the file.
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // CR is removed before the control-character check, so only a CR that ends a line is accepted.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string where = "line " + std::to_string(number) + ": ";
    for (const char c : line) {
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
        return Problem{where + "a control character"};
      }
    }
    line = Trimmed(line);
    // This check comes before the cut-off test, so trailing blanks with no final line end are
    // allowed.
    if (line.empty()) continue;
    // The profile functions end every line, so a last line without its end was cut off, perhaps
    // in the middle of a number that would read as a smaller one.
    if (end == std::string_view::npos) return Problem{where + "the line is cut off before its end"};
    if (line.front() == '[') {
      if (line.back() != ']') return Problem{where + "a section line must end in \"]\""};
      const std::string_view name = Trimmed(line.substr(1, line.size() - 2));
      section = FindSection(name);
      if (!section) return Problem{where + "unknown section " + Quoted(name)};
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      return Problem{where + "expected \"key=value\" or \"[Section]\""};
    }
    if (!section) return Problem{where + "a figure before the first section"};
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    const std::optional<std::string> test = TestOfKey(*section, key);
    if (!test) return Problem{where + "unknown key " + Quoted(key) + " in its section"};
    // Repeats are found by test name, so the same key in a repeated section is refused too.
    if (!seen.insert(*test).second) return Problem{where + "key " + Quoted(key) + " given twice"};
    const std::optional<double> figure = PlainDecimal(value);
    if (!figure) return Problem{where + "figure " + Quoted(value) + " is not a plain decimal number"};
    if (!std::isfinite(*figure) || *figure > kMaxBytesPerSecond) {
      return Problem{where + "figure " + Quoted(value) + " is above any machine's bandwidth"};
    }
    figures.push_back({*test, *figure});
  }
  // A file of only sections or blank lines has no line to blame, so this problem names none.
  if (figures.empty()) return Problem{"the Full Test holds no figures"};
  return figures;
}

}  // namespace results_server
