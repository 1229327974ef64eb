#include "summary_values.h"

#include <string_view>

namespace sysinfo {
namespace {

constexpr std::size_t kLabelLength = sizeof kTotalMemoryLabel - 1;

bool ContinuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The memory value without its unit " MB". The tool's value always carries it; a value without
// it is kept whole rather than cut by three characters, which would empty a short number.
std::string WithoutMegabyteUnit(std::string_view value) {
  constexpr std::string_view kUnit = "MB";
  if (value.size() < kUnit.size() || value.substr(value.size() - kUnit.size()) != kUnit) {
    return std::string(value);
  }
  value.remove_suffix(kUnit.size());
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
    value.remove_suffix(1);
  }
  return std::string(value);
}

std::string FirstCharacter(std::string_view text) {
  std::size_t end = text.empty() ? 0 : 1;
  while (end < text.size() && ContinuesCharacter(text[end])) {
    ++end;
  }
  return std::string(text.substr(0, end));
}

}  // namespace

void ReadSummaryValues(const std::vector<std::string>& lines, state::ProgramState& state) {
  static_assert(sizeof kFreeMemoryLabel - 1 == kLabelLength &&
                sizeof kProcessorsLabel - 1 == kLabelLength);
  for (const std::string& line : lines) {
    const std::string_view label = std::string_view(line).substr(0, kLabelLength);
    const std::string_view value = std::string_view(line).substr(label.size());
    if (label == kTotalMemoryLabel) {
      state.MemTotal = WithoutMegabyteUnit(value);
    } else if (label == kFreeMemoryLabel) {
      state.MemFree = WithoutMegabyteUnit(value);
    } else if (label == kProcessorsLabel) {
      state.ProcCount = std::string(value);
    }
  }
  state.ProcCount = FirstCharacter(state.ProcCount);
}

}  // namespace sysinfo
