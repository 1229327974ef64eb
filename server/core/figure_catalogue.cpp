/*
 * Builds test names for the Full Test's cache and memory figures and for vantora-bench points,
 * lists every Full Test name, and turns any test name back into its page title. The name builders
 * and DescribeTest mirror each other: names are split at dots, the first part chooses between the
 * bench grammar and the family grammar, and each part is checked against kFamilies,
 * kBlockKilobytes and kSubtests. FullTestCatalogue fixes the page order once.
 */
#include "figure_catalogue.h"

#include <charconv>
#include <cctype>

namespace results_server {

// The desktop program stores the memory tests of Float, MMX and SSE under another family's word:
// its Float test under "SSE ...", MMX under "Float ...", SSE under "MMX ...".
const std::array<Family, 6> kFamilies = {{
    {"Integer", "Interger", "integer", "Integer"},
    {"Float", "SSE", "float", "Float"},
    {"MMX", "Float", "mmx", "MMX"},
    {"SSE", "MMX", "sse", "SSE"},
    {"MMX NT", "MMX NT", "mmx-nt", "MMX NT"},
    {"SSE NT", "SSE NT", "sse-nt", "SSE NT"},
}};

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Empty parts are kept: "a..b" gives "a", "", "b", and empty text gives one empty part, so callers
// can always read the first part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Only whole numbers above zero pass; a negative value, trailing text or zero gives nothing.
std::optional<long long> Whole(std::string_view text) {
  long long value = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() ||
      value <= 0) {
    return std::nullopt;
  }
  return value;
}

bool IsToken(std::string_view text) {
  if (text.empty() || text.size() > 32) return false;
  for (const char c : text) {
    if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) &&
        c != '-' && c != '_') {
      return false;
    }
  }
  return true;
}

// Picks the largest unit that divides exactly: 32768 gives "32 KB", 1048576 "1 MB", 1000 "1000
// bytes".
std::string SizeText(long long bytes) {
  if (bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MB";
  if (bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KB";
  return std::to_string(bytes) + " bytes";
}

std::optional<TestInfo> DescribeBench(const std::vector<std::string_view>& parts) {
  // bench.CLASS.OP.BYTESb.THREADSt[.PAGES][.CORETYPE]: latency points name their pages
  if (parts.size() < 5 || !IsToken(parts[1]) || !IsToken(parts[2])) {
    return std::nullopt;
  }
  // Latency points have one more part (the pages), so their part count is 6, or 7 with a core
  // type, instead of 5 or 6.
  const bool latency = parts[2] == "latency";
  const std::size_t typed = latency ? 7 : 6;
  if (parts.size() < typed - 1 || parts.size() > typed) return std::nullopt;
  if (parts.size() == typed && !IsToken(parts.back())) return std::nullopt;
  const std::string_view bytes = parts[3];
  const std::string_view threads = parts[4];
  if (bytes.empty() || bytes.back() != 'b' || threads.empty() || threads.back() != 't') {
    return std::nullopt;
  }
  const auto byteCount = Whole(bytes.substr(0, bytes.size() - 1));
  const auto threadCount = Whole(threads.substr(0, threads.size() - 1));
  if (!byteCount || !threadCount) return std::nullopt;
  TestInfo info;
  // For "bench.avx512.read.32768b.1t" the title is "vantora-bench avx512 read, 32 KB, 1 thread".
  info.title = "vantora-bench " + std::string(parts[1]) + " " + std::string(parts[2]) + ", " +
               SizeText(*byteCount) + ", " + std::to_string(*threadCount) +
               (*threadCount == 1 ? " thread" : " threads");
  if (latency) {
    // The page size is checked in lower case so "2M" passes, but the title keeps it as sent.
    if (!IsToken(Lower(parts[5])) || parts[5].size() > 8) return std::nullopt;
    info.title += ", " + std::string(parts[5]) + " pages";
    info.nanoseconds = true;
  }
  if (parts.size() == typed) info.title += ", core type " + std::string(parts.back());
  return info;
}

}  // namespace

std::string CacheTestName(const Family& family, bool read, int blockKilobytes) {
  return std::string(family.name) + (read ? ".read." : ".write.") + std::to_string(blockKilobytes) +
         "k";
}

std::string MemoryTestName(const Family& family, std::string_view subtest) {
  return std::string(family.name) + ".memory." + Lower(subtest);
}

std::string BenchTestName(std::string_view instructionClass, std::string_view operation,
                          long long bytes, long long threads, std::string_view pages,
                          std::string_view coreType) {
  std::string name = "bench." + std::string(instructionClass) + "." + std::string(operation) + "." +
                     std::to_string(bytes) + "b." + std::to_string(threads) + "t";
  if (operation == "latency") name += "." + std::string(pages);
  if (!coreType.empty()) name += "." + std::string(coreType);
  return name;
}

const std::vector<std::string>& FullTestCatalogue() {
  // Built once on first call: for each family the 16 write blocks, then the 16 read blocks (192
  // names), followed by the five memory subtests of each family (30 names), 222 in all.
  static const std::vector<std::string> catalogue = [] {
    std::vector<std::string> names;
    for (const Family& family : kFamilies) {
      for (const bool read : {false, true}) {
        for (const int kb : kBlockKilobytes) names.push_back(CacheTestName(family, read, kb));
      }
    }
    for (const Family& family : kFamilies) {
      for (const char* subtest : kSubtests) names.push_back(MemoryTestName(family, subtest));
    }
    return names;
  }();
  return catalogue;
}

std::optional<TestInfo> DescribeTest(std::string_view test) {
  const std::vector<std::string_view> parts = Split(test, '.');
  // Bench names have their own grammar; every other name must be family.kind.detail.
  if (parts.front() == "bench") return DescribeBench(parts);
  if (parts.size() != 3) return std::nullopt;
  for (const Family& family : kFamilies) {
    if (parts[0] != family.name) continue;
    if (parts[1] == "memory") {
      for (const char* subtest : kSubtests) {
        if (parts[2] == Lower(subtest)) {
          // Memory subtests get no series or block size, e.g. "mmx-nt.memory.triad" gives "MMX NT
          // memory Triad".
          return TestInfo{std::string(family.title) + " memory " + subtest, "", 0, false};
        }
      }
      return std::nullopt;
    }
    if (parts[1] != "read" && parts[1] != "write") return std::nullopt;
    for (const int kb : kBlockKilobytes) {
      if (parts[2] == std::to_string(kb) + "k") {
        // E.g. "sse.read.64k" gives title "SSE read, 64 KB block", series "sse.read", block 64.
        return TestInfo{std::string(family.title) + " " + std::string(parts[1]) + ", " +
                            std::to_string(kb) + " KB block",
                        std::string(family.name) + "." + std::string(parts[1]), kb, false};
      }
    }
    return std::nullopt;
  }
  return std::nullopt;
}

// Accepts any well-formed name, Full Test or bench, since both go through DescribeTest.
bool IsTestName(std::string_view test) { return DescribeTest(test).has_value(); }

}  // namespace results_server
