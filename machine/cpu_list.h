// The processor lists the kernel writes ("0-3,8,10-11").
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace machine {

// The processors of a list in ascending order, each once; nothing for text that is not a list
// (an empty list, blanks aside, is an empty one).
std::optional<std::vector<int>> parseCpuList(std::string_view text);

}  // namespace machine
