#include "cpu/cache_sizes.h"

#include "cpu/cpu_vendor.h"
#include "cpu/deterministic_caches.h"

namespace engine {

CacheSizes deterministicCacheSizes(const CpuidReader& cpuid) {
  CacheSizes sizes;
  if (!cpuid.present()) return sizes;
  // AMD leaves leaf 4 reserved. Its topology extensions flag (0x80000001 ECX bit 22) is not
  // asked: hypervisors clear it while passing the leaf through, and a processor without the leaf
  // reports a lower maximum, which reads as no caches.
  const bool amd = recognizeVendor(cpuid.read(0).ecx) == Vendor::Amd;
  for (const CacheParameters& cache : deterministicCaches(cpuid, amd ? 0x8000001Du : 4u)) {
    if (cache.type == CacheType::Instruction) continue;
    switch (cache.level) {
      case 1:
        sizes.level1Data = cache.bytes();
        break;
      case 2:
        sizes.level2 = cache.bytes();
        break;
      case 3:
        sizes.level3 = cache.bytes();
        break;
      default:
        break;
    }
  }
  return sizes;
}

}  // namespace engine
