// The caches the deterministic cache parameter leaves describe: leaf 4 on Intel, leaf 0x8000001D
// on AMD. Both share one layout, read here once for the report and for the cache sizes.
#pragma once

#include <cstdint>
#include <vector>

#include "cpu/cpuid_source.h"

namespace engine {

enum class CacheType : unsigned { Data = 1, Instruction = 2, Unified = 3 };

struct CacheParameters {
  unsigned level = 0;
  CacheType type = CacheType::Data;
  unsigned ways = 0;
  unsigned partitions = 0;
  unsigned lineBytes = 0;
  std::uint64_t sets = 0;

  std::uint64_t bytes() const { return std::uint64_t(ways) * partitions * lineBytes * sets; }
};

// Subleaves 0, 1, 2... of `leaf` in order, up to the first whose type is 0 (no more caches).
// Subleaves of a type the leaf does not define are left out.
std::vector<CacheParameters> deterministicCaches(const CpuidReader& cpuid, std::uint32_t leaf);

// The first cache of `level` and `type` in the list, or nullptr.
const CacheParameters* findCache(const std::vector<CacheParameters>& caches, unsigned level,
                                 CacheType type);

}  // namespace engine
