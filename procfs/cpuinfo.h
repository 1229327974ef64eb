// The processors' descriptions in /proc/cpuinfo: "key<tabs>: value" lines, a block per processor.
#pragma once

#include <string>
#include <string_view>

namespace procfs {

// The value of the first line whose key is `key` (so the first processor's), without its
// surrounding blanks; empty when no line names it.
std::string CpuInfoValue(std::string_view cpuinfo, std::string_view key);

}  // namespace procfs
