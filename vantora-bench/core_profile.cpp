#include "core_profile.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace vbench {
namespace {

using engine::Vendor;

struct ProfileRow {
  Vendor vendor;
  unsigned family;
  unsigned firstModel, lastModel;
  // On hybrid processors the type of core the row describes ("core" or "atom"); null where a
  // model has one type. A "core" row also stands for a processor that names no type, as the
  // large cores are the ones a hybrid model keeps when its small cores are turned off.
  const char* coreType;
  CoreProfile profile;
};

// Loads and stores per cycle of each class's width, from the makers' optimisation manuals and
// published measurements; the guard against impossible figures relies on them never being low.
// Intel Haswell to Skylake: two loads and one store of up to 256 bits; Skylake-SP also of 512.
// Golden, Raptor and Redwood Cove: three loads of up to 256 bits or two of 512, two stores of up
// to 256 bits or one of 512 (no 512-bit code on the client parts). Lion Cove: three loads and two
// stores of up to 256 bits. Gracemont and Crestmont: two loads and two stores of up to 128 bits,
// 256-bit accesses split in two. AMD Zen and Zen+ split 256-bit accesses in two; Zen 2 does not;
// Zen 3 and Zen 4 load three integer words or two 256-bit vectors and store two words or one
// vector per cycle, and Zen 4 splits 512-bit accesses; Zen 5 loads four words or two 512-bit
// vectors and stores two words or vectors of up to 256 bits, or one of 512.
constexpr CoreProfile kHaswell = {"Intel Haswell", {2, 2, 2, 0}, {1, 1, 1, 0}};
constexpr CoreProfile kBroadwell = {"Intel Broadwell", {2, 2, 2, 0}, {1, 1, 1, 0}};
constexpr CoreProfile kSkylake = {"Intel Skylake", {2, 2, 2, 0}, {1, 1, 1, 0}};
constexpr CoreProfile kSkylakeSp = {"Intel Skylake-SP", {2, 2, 2, 2}, {1, 1, 1, 1}};
constexpr CoreProfile kGoldenCove = {"Intel Golden Cove", {3, 3, 3, 2}, {2, 2, 2, 1}};
constexpr CoreProfile kRaptorCove = {"Intel Raptor Cove", {3, 3, 3, 2}, {2, 2, 2, 1}};
constexpr CoreProfile kRedwoodCove = {"Intel Redwood Cove", {3, 3, 3, 2}, {2, 2, 2, 1}};
constexpr CoreProfile kLionCove = {"Intel Lion Cove", {3, 3, 3, 0}, {2, 2, 2, 0}};
constexpr CoreProfile kGracemont = {"Intel Gracemont", {2, 2, 1, 0}, {2, 2, 1, 0}};
constexpr CoreProfile kCrestmont = {"Intel Crestmont", {2, 2, 1, 0}, {2, 2, 1, 0}};
constexpr CoreProfile kZen = {"AMD Zen", {2, 2, 1, 0}, {1, 1, 0.5, 0}};
constexpr CoreProfile kZen2 = {"AMD Zen 2", {2, 2, 2, 0}, {1, 1, 1, 0}};
constexpr CoreProfile kZen3 = {"AMD Zen 3", {3, 2, 2, 0}, {2, 1, 1, 0}};
constexpr CoreProfile kZen4 = {"AMD Zen 4", {3, 2, 2, 1}, {2, 1, 1, 0.5}};
constexpr CoreProfile kZen5 = {"AMD Zen 5", {4, 2, 2, 2}, {2, 2, 2, 1}};

const ProfileRow kRows[] = {
    {Vendor::Intel, 6, 0x3C, 0x3C, nullptr, kHaswell},
    {Vendor::Intel, 6, 0x3F, 0x3F, nullptr, kHaswell},
    {Vendor::Intel, 6, 0x45, 0x46, nullptr, kHaswell},
    {Vendor::Intel, 6, 0x3D, 0x3D, nullptr, kBroadwell},
    {Vendor::Intel, 6, 0x47, 0x47, nullptr, kBroadwell},
    {Vendor::Intel, 6, 0x4F, 0x4F, nullptr, kBroadwell},
    {Vendor::Intel, 6, 0x56, 0x56, nullptr, kBroadwell},
    {Vendor::Intel, 6, 0x4E, 0x4E, nullptr, kSkylake},
    {Vendor::Intel, 6, 0x5E, 0x5E, nullptr, kSkylake},
    {Vendor::Intel, 6, 0x8E, 0x8E, nullptr, kSkylake},
    {Vendor::Intel, 6, 0x9E, 0x9E, nullptr, kSkylake},
    {Vendor::Intel, 6, 0xA5, 0xA6, nullptr, kSkylake},
    {Vendor::Intel, 6, 0x55, 0x55, nullptr, kSkylakeSp},
    // Alder Lake; Sapphire Rapids.
    {Vendor::Intel, 6, 0x97, 0x97, "core", kGoldenCove},
    {Vendor::Intel, 6, 0x9A, 0x9A, "core", kGoldenCove},
    {Vendor::Intel, 6, 0x97, 0x97, "atom", kGracemont},
    {Vendor::Intel, 6, 0x9A, 0x9A, "atom", kGracemont},
    {Vendor::Intel, 6, 0x8F, 0x8F, nullptr, kGoldenCove},
    // Alder Lake-N: small cores only.
    {Vendor::Intel, 6, 0xBE, 0xBE, nullptr, kGracemont},
    // Raptor Lake; Emerald Rapids.
    {Vendor::Intel, 6, 0xB7, 0xB7, "core", kRaptorCove},
    {Vendor::Intel, 6, 0xBA, 0xBA, "core", kRaptorCove},
    {Vendor::Intel, 6, 0xBF, 0xBF, "core", kRaptorCove},
    {Vendor::Intel, 6, 0xB7, 0xB7, "atom", kGracemont},
    {Vendor::Intel, 6, 0xBA, 0xBA, "atom", kGracemont},
    {Vendor::Intel, 6, 0xBF, 0xBF, "atom", kGracemont},
    {Vendor::Intel, 6, 0xCF, 0xCF, nullptr, kRaptorCove},
    // Meteor Lake; Granite Rapids; Sierra Forest and Grand Ridge.
    {Vendor::Intel, 6, 0xAA, 0xAA, "core", kRedwoodCove},
    {Vendor::Intel, 6, 0xAC, 0xAC, "core", kRedwoodCove},
    {Vendor::Intel, 6, 0xAA, 0xAA, "atom", kCrestmont},
    {Vendor::Intel, 6, 0xAC, 0xAC, "atom", kCrestmont},
    {Vendor::Intel, 6, 0xAD, 0xAE, nullptr, kRedwoodCove},
    {Vendor::Intel, 6, 0xAF, 0xAF, nullptr, kCrestmont},
    {Vendor::Intel, 6, 0xB6, 0xB6, nullptr, kCrestmont},
    // Lunar Lake and Arrow Lake: their small cores (Skymont) have no row, so no peak.
    {Vendor::Intel, 6, 0xBD, 0xBD, "core", kLionCove},
    {Vendor::Intel, 6, 0xC5, 0xC6, "core", kLionCove},
    {Vendor::Amd, 0x17, 0x00, 0x2F, nullptr, kZen},
    {Vendor::Amd, 0x17, 0x30, 0xFF, nullptr, kZen2},
    {Vendor::Amd, 0x19, 0x00, 0x0F, nullptr, kZen3},
    {Vendor::Amd, 0x19, 0x20, 0x2F, nullptr, kZen3},
    {Vendor::Amd, 0x19, 0x40, 0x5F, nullptr, kZen3},
    {Vendor::Amd, 0x19, 0x10, 0x1F, nullptr, kZen4},
    {Vendor::Amd, 0x19, 0x60, 0x7F, nullptr, kZen4},
    {Vendor::Amd, 0x19, 0xA0, 0xAF, nullptr, kZen4},
    {Vendor::Amd, 0x1A, 0x00, 0x7F, nullptr, kZen5},
};

bool typeMatches(const char* rowType, const std::string& coreType) {
  if (rowType == nullptr) return true;
  return coreType == rowType || (coreType.empty() && std::string(rowType) == "core");
}

}  // namespace

const CoreProfile* findCoreProfile(const engine::ProcessorSignature& signature,
                                   const std::string& coreType) {
  const auto row = std::find_if(std::begin(kRows), std::end(kRows), [&](const ProfileRow& r) {
    return r.vendor == signature.vendor && r.family == signature.family &&
           signature.model >= r.firstModel && signature.model <= r.lastModel &&
           typeMatches(r.coreType, coreType);
  });
  return row == std::end(kRows) ? nullptr : &row->profile;
}

double peakBytesPerCycle(const CoreProfile& profile, InstructionClass instructionClass,
                         Operation operation) {
  const int index = static_cast<int>(instructionClass);
  const double width = classWidth(instructionClass);
  switch (operation) {
    case Operation::Read:
      return profile.loads[index] * width;
    case Operation::Write:
    case Operation::NtWrite:
      return profile.stores[index] * width;
    case Operation::Copy:
      return 2 * width * std::min(profile.loads[index], profile.stores[index]);
    case Operation::Latency:
      return 0;
  }
  return 0;
}

}  // namespace vbench
