#include "cpu/tlb_parameters.h"

namespace engine {
namespace {

constexpr std::uint32_t kLeaf = 0x18;
// A processor lists about ten structures; the bound keeps a malformed last-subleaf value from
// running on for billions of queries.
constexpr std::uint32_t kMaxSubleaf = 63;

std::uint32_t field(std::uint32_t value, unsigned low, unsigned bits) {
  return (value >> low) & ((1u << bits) - 1);
}

}  // namespace

std::vector<TlbParameters> deterministicTlbs(const CpuidReader& cpuid) {
  std::vector<TlbParameters> tlbs;
  const std::uint32_t last = cpuid.read(kLeaf, 0).eax;
  for (std::uint32_t subleaf = 0; subleaf <= last && subleaf <= kMaxSubleaf; ++subleaf) {
    const CpuidRegisters tlb = cpuid.read(kLeaf, subleaf);
    // EDX: type (bits 4-0), level (7-5), fully associative (8). EBX: page sizes (bits 0-2: 4 KB,
    // 2 MB, 4 MB), ways (31-16). ECX: sets.
    const unsigned type = field(tlb.edx, 0, 5);
    if (type == 0 || type > static_cast<unsigned>(TlbType::StoreOnly)) continue;
    TlbParameters parameters;
    parameters.level = field(tlb.edx, 5, 3);
    parameters.type = static_cast<TlbType>(type);
    parameters.pages4K = field(tlb.ebx, 0, 1) != 0;
    parameters.pages2M = field(tlb.ebx, 1, 1) != 0;
    parameters.pages4M = field(tlb.ebx, 2, 1) != 0;
    parameters.fullyAssociative = field(tlb.edx, 8, 1) != 0;
    parameters.ways = field(tlb.ebx, 16, 16);
    parameters.entries = std::uint64_t(parameters.ways) * tlb.ecx;
    tlbs.push_back(parameters);
  }
  return tlbs;
}

}  // namespace engine
