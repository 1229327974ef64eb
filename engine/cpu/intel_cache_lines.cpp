/*
 * Writes the Intel cache and TLB part of the report from the CPUID leaf 2 descriptor bytes.
 * Decoder looks each line up in the descriptor tables, unless descriptor 0xFF sends the caches to
 * leaf 4's deterministic parameters or 0xFE sends the TLBs to leaf 0x18. The entryOf overloads
 * bring the three sources to one Entry, which cache and tlb print. Lines come in a fixed order:
 * level-1 instruction and data caches, four level-1 TLBs, then the level-2 cache, level-2 TLB and
 * level-3 cache.
 */
#include "cpu/intel_cache_lines.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cpu/deterministic_caches.h"
#include "cpu/tlb_parameters.h"

namespace engine {
namespace {

// Descriptor 0x49 is the level-3 cache of family 0xF model 6 and the level-2 cache of every other
// processor.
enum class Only { Any, NotFamilyFModel6, FamilyFModel6 };

// One leaf 2 descriptor byte with the values it reports. A code sits in more than one table when
// it describes several lines.
struct Descriptor {
  std::uint8_t code;
  unsigned size;  // KB, K micro-operations or TLB entries
  unsigned ways;
  unsigned lineBytes;  // 0 for TLBs and the trace cache
  Only only;
};

constexpr Only A = Only::Any;

// A trace cache descriptor takes the place of the level-1 instruction cache line and is printed in
// K micro-operations.
const Descriptor kTraceCache[] = {
    {0x70, 12, 8, 0, A},
    {0x71, 16, 8, 0, A},
    {0x72, 32, 8, 0, A},
    {0x73, 64, 8, 0, A},
};

const Descriptor kLevel1Instruction[] = {
    {0x06, 8, 4, 32, A},
    {0x08, 16, 4, 32, A},
    {0x09, 32, 4, 64, A},
    {0x30, 32, 8, 64, A},
};

const Descriptor kLevel1Data[] = {
    {0x0A, 8, 2, 32, A},  {0x0C, 16, 4, 32, A}, {0x0D, 16, 4, 64, A}, {0x2C, 32, 8, 64, A},
    {0x60, 16, 8, 64, A}, {0x66, 8, 4, 64, A},  {0x67, 16, 4, 64, A}, {0x68, 32, 4, 64, A},
};

const Descriptor kInstructionTlb4K[] = {
    {0x01, 32, 4, 0, A},    {0x50, 64, 64, 0, A}, {0x51, 128, 128, 0, A},
    {0x52, 256, 256, 0, A}, {0xB0, 128, 4, 0, A},
};

// Codes 0x50 to 0x52 also appear in kInstructionTlb4K, so one descriptor fills both the 4K and the
// 4M instruction TLB lines. Codes 0x5B to 0x5D do the same for data.
const Descriptor kInstructionTlb4M[] = {
    {0x02, 2, 2, 0, A},     {0x50, 64, 64, 0, A}, {0x51, 128, 128, 0, A},
    {0x52, 256, 256, 0, A}, {0xB1, 4, 4, 0, A},
};

const Descriptor kDataTlb4K[] = {
    {0x03, 64, 4, 0, A},    {0x57, 16, 4, 0, A},  {0x5B, 64, 64, 0, A}, {0x5C, 128, 128, 0, A},
    {0x5D, 256, 256, 0, A}, {0xB3, 128, 4, 0, A}, {0xB4, 256, 4, 0, A},
};

const Descriptor kDataTlb4M[] = {
    {0x04, 8, 4, 0, A},   {0x05, 32, 4, 0, A},    {0x56, 16, 4, 0, A},    {0x5A, 32, 4, 0, A},
    {0x5B, 64, 64, 0, A}, {0x5C, 128, 128, 0, A}, {0x5D, 256, 256, 0, A},
};

// Code 0x49 is also in kLevel3 with the opposite Only, so for any processor it counts in exactly
// one of the two tables.
const Descriptor kLevel2[] = {
    {0x21, 256, 8, 64, A},   {0x39, 128, 4, 64, A},
    {0x3A, 192, 6, 64, A},   {0x3B, 128, 2, 64, A},
    {0x3C, 256, 4, 64, A},   {0x3D, 384, 6, 64, A},
    {0x3E, 512, 4, 64, A},   {0x41, 128, 4, 32, A},
    {0x42, 256, 4, 32, A},   {0x43, 512, 4, 32, A},
    {0x44, 1024, 4, 32, A},  {0x45, 2048, 4, 32, A},
    {0x48, 3072, 12, 64, A}, {0x49, 4096, 16, 64, Only::NotFamilyFModel6},
    {0x4E, 6144, 24, 64, A}, {0x78, 1024, 4, 64, A},
    {0x79, 128, 8, 64, A},   {0x7A, 256, 8, 64, A},
    {0x7B, 512, 8, 64, A},   {0x7C, 1024, 8, 64, A},
    {0x7D, 2048, 8, 64, A},  {0x7F, 512, 2, 64, A},
    {0x82, 256, 8, 32, A},   {0x83, 512, 8, 32, A},
    {0x84, 1024, 8, 32, A},  {0x85, 2048, 8, 32, A},
    {0x86, 512, 4, 64, A},   {0x87, 1024, 8, 64, A},
};

const Descriptor kLevel2Tlb4K[] = {
    {0xCA, 512, 4, 0, A},
};

const Descriptor kLevel3[] = {
    {0x22, 512, 4, 64, A},
    {0x23, 1024, 8, 64, A},
    {0x25, 2048, 8, 64, A},
    {0x29, 4096, 8, 64, A},
    {0x46, 4096, 4, 64, A},
    {0x47, 8192, 8, 64, A},
    {0x49, 4096, 16, 64, Only::FamilyFModel6},
    {0x4A, 6144, 12, 64, A},
    {0x4B, 8192, 16, 64, A},
    {0x4C, 12288, 12, 64, A},
    {0x4D, 16384, 16, 64, A},
    {0xD0, 512, 4, 64, A},
    {0xD1, 1024, 4, 64, A},
    {0xD2, 2048, 4, 64, A},
    {0xD6, 1024, 8, 64, A},
    {0xD7, 2048, 8, 64, A},
    {0xD8, 4096, 8, 64, A},
    {0xDC, 1536, 12, 64, A},
    {0xDD, 3072, 12, 64, A},
    {0xDE, 6144, 12, 64, A},
    {0xE2, 2048, 16, 64, A},
    {0xE3, 4096, 16, 64, A},
    {0xE4, 8192, 16, 64, A},
    {0xEA, 12288, 24, 64, A},
    {0xEB, 18432, 24, 64, A},
    {0xEC, 24576, 24, 64, A},
};

// Descriptor 0xFF: the caches are described by leaf 4 instead; 0xFE: the TLBs by leaf 0x18.
constexpr std::uint8_t kCachesInLeaf4 = 0xFF;
constexpr std::uint8_t kTlbsInLeaf18 = 0xFE;

// One cache or TLB line's values: size in KB (or K micro-operations, or TLB entries), ways and
// line size.
struct Entry {
  // The fields are 64-bit so one Entry can carry leaf 4 byte counts divided by 1024 and print them
  // with %llu.
  unsigned long long size;
  unsigned long long ways;
  unsigned lineBytes;
};

std::optional<Entry> entryOf(const Descriptor* found) {
  if (found == nullptr) return std::nullopt;
  return Entry{found->size, found->ways, found->lineBytes};
}

std::optional<Entry> entryOf(const CacheParameters* found) {
  if (found == nullptr) return std::nullopt;
  // Example: 8 ways, 1 partition, 64-byte lines and 64 sets give 32768 bytes, reported as 32 KB.
  return Entry{found->bytes() / 1024, found->ways, found->lineBytes};
}

// A fully associative TLB has as many ways as entries.
std::optional<Entry> entryOf(const TlbParameters* found) {
  if (found == nullptr) return std::nullopt;
  // TLBs have no line size, so 0 is stored and tlb() never prints it.
  return Entry{found->entries, found->fullyAssociative ? found->entries : found->ways, 0};
}

// The cache of `level`: the unified one, or else the data one.
const CacheParameters* dataOrUnified(const std::vector<CacheParameters>& caches, unsigned level) {
  // Unified is tried first, so a level that lists both kinds shows the unified cache.
  if (const CacheParameters* unified = findCache(caches, level, CacheType::Unified)) return unified;
  return findCache(caches, level, CacheType::Data);
}

enum class TlbSide { Instruction, Data, Any };
enum class TlbPages { Small, Large };

bool serves(TlbType type, TlbSide side) {
  switch (side) {
    case TlbSide::Instruction:
      return type == TlbType::Instruction || type == TlbType::Unified;
    case TlbSide::Data:
      // Load-only TLBs count for the data side. Any, used for the level-2 TLB, accepts every type.
      return type == TlbType::Data || type == TlbType::LoadOnly || type == TlbType::Unified;
    case TlbSide::Any:
      return true;
  }
  return false;
}

// The first TLB of `level` serving `side` that holds pages of the kind; "4Mb pages" lines are
// filled by TLBs of 2 MB or 4 MB pages.
const TlbParameters* findTlb(const std::vector<TlbParameters>& tlbs, unsigned level, TlbSide side,
                             TlbPages pages) {
  for (const TlbParameters& tlb : tlbs) {
    if (tlb.level != level || !serves(tlb.type, side)) continue;
    const bool holds = pages == TlbPages::Small ? tlb.pages4K : tlb.pages2M || tlb.pages4M;
    if (holds) return &tlb;
  }
  return nullptr;
}

class Decoder {
 public:
  // The family 0xF model 6 test is made once here for every Only check in first(). Level-1 and
  // level-2 line prefixes come from the instance counts, and level-3 lines get none.
  Decoder(const Leaf2Descriptors& descriptors, const ProcessorSignature& signature,
          const InstanceCounts& counts, const CpuidReader& cpuid, ReportText& report)
      : descriptors_(descriptors),
        familyFModel6_(signature.family == 0xF && signature.model == 6),
        level1_(countPrefix(counts.level1)),
        level2_(countPrefix(counts.level2)),
        cpuid_(cpuid),
        report_(report) {}

  // Within a section the first present descriptor in table order wins.
  template <std::size_t N>
  const Descriptor* first(const Descriptor (&section)[N]) const {
    for (const Descriptor& entry : section) {
      // Table order decides between two present codes, not the order in which the processor lists
      // its descriptors.
      if (!descriptors_.has(entry.code)) continue;
      if (entry.only == Only::NotFamilyFModel6 && familyFModel6_) continue;
      if (entry.only == Only::FamilyFModel6 && !familyFModel6_) continue;
      return &entry;
    }
    return nullptr;
  }

  void cache(char letter, const std::optional<Entry>& found, const std::string& prefix) {
    if (!found) {
      // An unknown line carries no prefix.
      report_.line("%c-cache: [unknown]", letter);
      return;
    }
    report_.line("%s%c-cache: %lluKb, %llu-way, %u bytes per line", prefix.c_str(), letter,
                 found->size, found->ways, found->lineBytes);
  }

  void tlb(char letter, char page, const std::optional<Entry>& found, const std::string& prefix) {
    if (!found) {
      report_.line("%c-TLB (4%cb pages): [unknown]", letter, page);
      return;
    }
    // `page` is 'K' or 'M', giving "4Kb pages" or "4Mb pages".
    report_.line("%s%c-TLB (4%cb pages): %llu entries, %llu-way", prefix.c_str(), letter, page,
                 found->size, found->ways);
  }

  void decode() {
    // No descriptor list means no lines at all, not even [unknown] ones.
    if (!descriptors_.listed()) return;
    const bool leaf4 = descriptors_.has(kCachesInLeaf4);
    const bool leaf18 = descriptors_.has(kTlbsInLeaf18);
    // Leaf 4 and leaf 0x18 are read only when their descriptor asks for them. Otherwise the lists
    // stay empty and are never searched.
    const std::vector<CacheParameters> caches =
        leaf4 ? deterministicCaches(cpuid_, 4) : std::vector<CacheParameters>();
    const std::vector<TlbParameters> tlbs =
        leaf18 ? deterministicTlbs(cpuid_) : std::vector<TlbParameters>();

    if (leaf4) {
      cache('I', entryOf(findCache(caches, 1, CacheType::Instruction)), level1_);
      cache('D', entryOf(findCache(caches, 1, CacheType::Data)), level1_);
    } else {
      if (const Descriptor* trace = first(kTraceCache)) {
        // For example, descriptor 0x71 on its own gives an I-cache line of 16Kuops, 8-way, after
        // the level-1 prefix.
        report_.line("%sI-cache: %uKuops, %u-way", level1_.c_str(), trace->size, trace->ways);
      } else {
        cache('I', entryOf(first(kLevel1Instruction)), level1_);
      }
      cache('D', entryOf(first(kLevel1Data)), level1_);
    }

    if (leaf18) {
      tlb('I', 'K', entryOf(findTlb(tlbs, 1, TlbSide::Instruction, TlbPages::Small)), level1_);
      tlb('I', 'M', entryOf(findTlb(tlbs, 1, TlbSide::Instruction, TlbPages::Large)), level1_);
      tlb('D', 'K', entryOf(findTlb(tlbs, 1, TlbSide::Data, TlbPages::Small)), level1_);
      tlb('D', 'M', entryOf(findTlb(tlbs, 1, TlbSide::Data, TlbPages::Large)), level1_);
    } else {
      tlb('I', 'K', entryOf(first(kInstructionTlb4K)), level1_);
      tlb('I', 'M', entryOf(first(kInstructionTlb4M)), level1_);
      tlb('D', 'K', entryOf(first(kDataTlb4K)), level1_);
      tlb('D', 'M', entryOf(first(kDataTlb4M)), level1_);
    }

    const std::optional<Entry> level2 =
        leaf4 ? entryOf(dataOrUnified(caches, 2)) : entryOf(first(kLevel2));
    // Without a level-2 cache, decoding stops here, so no level-2 TLB or level-3 line appears, not
    // even from leaf 4.
    if (!level2) return;
    cache('S', level2, level2_);
    const std::optional<Entry> level2Tlb =
        leaf18 ? entryOf(findTlb(tlbs, 2, TlbSide::Any, TlbPages::Small))
               : entryOf(first(kLevel2Tlb4K));
    // Unlike the level-1 TLBs, a missing level-2 TLB or level-3 cache prints nothing rather than
    // [unknown].
    if (level2Tlb) tlb('S', 'K', level2Tlb, level2_);
    const std::optional<Entry> level3 =
        leaf4 ? entryOf(dataOrUnified(caches, 3)) : entryOf(first(kLevel3));
    if (level3) cache('T', level3, "");
  }

 private:
  const Leaf2Descriptors& descriptors_;
  const bool familyFModel6_;
  const std::string level1_;
  const std::string level2_;
  const CpuidReader& cpuid_;
  ReportText& report_;
};

}  // namespace

void appendIntelCacheLines(const Leaf2Descriptors& descriptors, const ProcessorSignature& signature,
                           const InstanceCounts& counts, const CpuidReader& cpuid,
                           ReportText& report) {
  // The Decoder lives only for this call, so the references it keeps never outlive the arguments.
  Decoder(descriptors, signature, counts, cpuid, report).decode();
}

}  // namespace engine
