/*
 * Turns the figures stored in a Full Test file into the results service's JSON document.
 * ReadFullTestFigures asks a FullTestValue callback for each cache and memory key and keeps only
 * texts Figure accepts; ReadFullTestFile supplies the callback from a snapshot of the file.
 * BuildFullTestDocument checks the list and the test size, then writes the header, the machine and
 * each figure through FigureJson.
 */
#include "full_test_document.h"

#include <array>
#include <charconv>
#include <cmath>

#include "cache_results.h"
#include "machine_json.h"
#include "json_text.h"
#include "memory_results.h"
#include "profile_store.h"
#include "value_text.h"

namespace session {
namespace {

// The families in page order, as the service names them.
constexpr std::array<const char*, 6> kFamilies = {"integer", "float",  "mmx",
                                                  "sse",     "mmx-nt", "sse-nt"};
constexpr std::array<const char*, 5> kSubtests = {"copy", "scale", "add", "triad", "average"};
// Block rows 0 to 15 give blockKb 1 << row, so 1 to 32768.
constexpr int kBlockRows = 16;

// Accepts only a fixed-notation decimal with optional blanks or tabs around it, and the whole
// trimmed text must parse: "  12.5 " gives 12.5, while "1e3", "12 MB", a negative value, a
// non-finite value or blank text give nothing.
std::optional<double> Figure(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  std::size_t last = text.find_last_not_of(" \t");
  if (first == std::string::npos) {
    return std::nullopt;
  }
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  double value = 0;
  const auto parsed = std::from_chars(begin, end, value, std::chars_format::fixed);
  if (parsed.ec != std::errc() || parsed.ptr != end || !std::isfinite(value) || value < 0) {
    return std::nullopt;
  }
  return value;
}

// The text must be a bare integer from 1 to 2048: "4" gives 4, while " 4", "4.0", "0" and "4096"
// give nothing.
std::optional<int> WholeGigabytes(const std::string& text) {
  int value = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() ||
      value < 1 || value > 2048) {
    return std::nullopt;
  }
  return value;
}

// An empty subtest marks a block figure, which gets direction and block_kb; a memory figure gets
// its subtest instead.
std::string FigureJson(const FullTestFigure& figure) {
  std::string json = "{\"family\": " + machine::jsonString(figure.family);
  if (figure.subtest.empty()) {
    json += ", \"direction\": " + machine::jsonString(figure.direction) +
            ", \"block_kb\": " + std::to_string(figure.blockKb);
  } else {
    json += ", \"subtest\": " + machine::jsonString(figure.subtest);
  }
  return json + ", \"bps\": " + settings::PlainDecimalText(figure.bps) + "}";
}

}  // namespace

bool FullTestFigure::operator==(const FullTestFigure& other) const {
  return family == other.family && direction == other.direction && blockKb == other.blockKb &&
         subtest == other.subtest && bps == other.bps;
}

std::vector<FullTestFigure> ReadFullTestFigures(const FullTestValue& value) {
  std::vector<FullTestFigure> figures;
  for (int page = 0; page < static_cast<int>(kFamilies.size()); ++page) {
    // rw 1 is named "write" and 2 "read", and the loop order puts write first.
    for (const int rw : {1, 2}) {
      const std::string section = results::CacheSection(page, rw);
      for (int row = 0; row < kBlockRows; ++row) {
        if (const auto bps = Figure(value(section, results::BlockKey(row)))) {
          figures.push_back({kFamilies[page], rw == 2 ? "read" : "write", 1 << row, {}, *bps});
        }
      }
    }
  }
  for (int page = 0; page < static_cast<int>(kFamilies.size()); ++page) {
    for (int subtest = 0; subtest < static_cast<int>(kSubtests.size()); ++subtest) {
      // The key comes from the family's memory row, so the float family (page 1) reads row 3,
      // whose keys begin "SSE"; the figure still takes the page's family name.
      const std::string key = results::MemoryKey(results::MemoryRowOfFamily(page), subtest);
      if (const auto bps = Figure(value(results::kMemorySection, key))) {
        figures.push_back({kFamilies[page], {}, 0, kSubtests[subtest], *bps});
      }
    }
  }
  return figures;
}

std::vector<FullTestFigure> ReadFullTestFile(const std::string& path) {
  const settings::ProfileSnapshot file(path);
  return ReadFullTestFigures([&file](const std::string& section, const std::string& key) {
    return file.Value(section, key, "", 1024);
  });
}

FullTestDocument BuildFullTestDocument(const std::vector<FullTestFigure>& figures,
                                       const FullTestFacts& facts,
                                       const machine::MachineDescription& machine) {
  // Each failure returns empty json with a problem text, so callers test problem rather than json.
  if (figures.empty()) {
    return {{}, "the Full Test holds no figures"};
  }
  const std::optional<int> testSize = WholeGigabytes(facts.testSize);
  if (!testSize) {
    return {{}, "the test size \"" + facts.testSize + "\" is not a whole number of gigabytes"};
  }
  std::string json = "{\n  \"schema\": 1,\n  \"kind\": \"full-test\",\n";
  // Only edition 1 picks the first name; every other value gives the second.
  json += "  \"edition\": " + machine::jsonString(std::string(facts.edition == 1 ? "Pellisto" : "Vantora")) +
          ",\n";
  json += "  \"program_version\": " + machine::jsonString(facts.programVersion) + ",\n";
  json += "  \"test_size_gb\": " + std::to_string(*testSize) + ",\n";
  // Only 1 and 2 map to "nta" and "t0"; any other value, not just 0, gives "auto".
  const char* prefetch = facts.prefetchMode == 1 ? "nta" : facts.prefetchMode == 2 ? "t0" : "auto";
  json += "  \"prefetch\": " + machine::jsonString(std::string(prefetch)) + ",\n";
  json += "  \"machine\": {\n    \"processor\": " + machine::jsonString(machine.processor);
  json += ",\n    \"caches\": " + machine::cachesJson(machine);
  for (const std::string& member : machine::machineJsonMembers(machine)) {
    json += ",\n    " + member;
  }
  json += "\n  },\n  \"figures\": [";
  for (std::size_t index = 0; index < figures.size(); ++index) {
    json += (index == 0 ? "\n    " : ",\n    ") + FigureJson(figures[index]);
  }
  return {json + "\n  ]\n}\n", {}};
}

}  // namespace session
