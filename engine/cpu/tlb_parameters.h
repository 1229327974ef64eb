// The TLBs the deterministic address translation parameter leaf (Intel leaf 0x18) describes.
#pragma once

#include <cstdint>
#include <vector>

#include "cpu/cpuid_source.h"

namespace engine {

enum class TlbType : unsigned {
  Data = 1,
  Instruction = 2,
  Unified = 3,
  LoadOnly = 4,
  StoreOnly = 5
};

struct TlbParameters {
  unsigned level = 0;
  TlbType type = TlbType::Data;
  bool pages4K = false;
  bool pages2M = false;
  bool pages4M = false;
  bool fullyAssociative = false;
  unsigned ways = 0;
  std::uint64_t entries = 0;
};

// Every subleaf up to the last one subleaf 0 names, in order; subleaves without a type are left
// out.
std::vector<TlbParameters> deterministicTlbs(const CpuidReader& cpuid);

}  // namespace engine
