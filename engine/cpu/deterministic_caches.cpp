#include "cpu/deterministic_caches.h"

namespace engine {
namespace {

// A processor lists a handful of caches; the bound keeps a malformed answer that never reports
// the end of the list from running on.
constexpr std::uint32_t kMaxSubleaves = 16;

constexpr unsigned kNoMoreCaches = 0;

std::uint32_t field(std::uint32_t value, unsigned low, unsigned bits) {
  return (value >> low) & ((1u << bits) - 1);
}

}  // namespace

std::vector<CacheParameters> deterministicCaches(const CpuidReader& cpuid, std::uint32_t leaf) {
  std::vector<CacheParameters> caches;
  for (std::uint32_t subleaf = 0; subleaf < kMaxSubleaves; ++subleaf) {
    const CpuidRegisters cache = cpuid.read(leaf, subleaf);
    // EAX type (bits 4-0) and level (7-5); EBX line size (11-0), partitions (21-12) and ways
    // (31-22); ECX sets; every count stored minus one.
    const unsigned type = field(cache.eax, 0, 5);
    if (type == kNoMoreCaches) break;
    if (type > static_cast<unsigned>(CacheType::Unified)) continue;
    CacheParameters parameters;
    parameters.level = field(cache.eax, 5, 3);
    parameters.type = static_cast<CacheType>(type);
    parameters.ways = field(cache.ebx, 22, 10) + 1;
    parameters.partitions = field(cache.ebx, 12, 10) + 1;
    parameters.lineBytes = field(cache.ebx, 0, 12) + 1;
    parameters.sets = std::uint64_t(cache.ecx) + 1;
    caches.push_back(parameters);
  }
  return caches;
}

const CacheParameters* findCache(const std::vector<CacheParameters>& caches, unsigned level,
                                 CacheType type) {
  for (const CacheParameters& cache : caches) {
    if (cache.level == level && cache.type == type) return &cache;
  }
  return nullptr;
}

}  // namespace engine
