/*
 * Parses the kernel's comma-separated lists of processor numbers and ranges into an ascending list
 * without repeats.
 */
#include "cpu_list.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace machine {
namespace {

constexpr int kMaxCpu = 1 << 20;

bool readNumber(std::string_view text, std::size_t& at, int& value) {
  const std::size_t start = at;
  long number = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) &&
         number <= kMaxCpu) {
    number = number * 10 + (text[at++] - '0');
  }
  value = int(number);
  return at > start && number <= kMaxCpu;
}

}  // namespace

std::optional<std::vector<int>> parseCpuList(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  std::vector<int> cpus;
  std::size_t at = 0;
  while (at < text.size()) {
    int first, last;
    if (!readNumber(text, at, first)) return std::nullopt;
    last = first;
    // A dash needs a number after it that is not below the first, so "3-1" and "3-" give nothing.
    if (at < text.size() && text[at] == '-' && (!readNumber(text, ++at, last) || last < first)) {
      return std::nullopt;
    }
    for (int cpu = first; cpu <= last; ++cpu) cpus.push_back(cpu);
    // Any character other than a comma after an entry fails. A trailing comma just ends the loop,
    // so "0," gives {0}.
    if (at < text.size() && text[at++] != ',') return std::nullopt;
  }
  std::sort(cpus.begin(), cpus.end());
  // Overlapping entries such as "0-3,2" collapse to 0,1,2,3.
  cpus.erase(std::unique(cpus.begin(), cpus.end()), cpus.end());
  return cpus;
}

}  // namespace machine
