/*
 * Turns the type 17 structures of a parsed SMBIOS table into MemoryDevice records. MemoryDevices
 * keeps only structures of that type that are long enough and takes their two locator strings. The
 * helpers Capacity, Speed and MemoryType derive the size, speed and type. Every field is read
 * through SmbiosStructure's bounds-checked accessors, so a field past the end of an older, shorter
 * structure reads as absent rather than out of bounds.
 */
#include "memory_devices.h"

namespace smbios {
namespace {

constexpr std::uint8_t kMemoryDevice = 17;
constexpr std::size_t kFirstLayoutLength = 0x15;
constexpr std::size_t kSize = 0x0C;
constexpr std::size_t kDeviceLocator = 0x10;
constexpr std::size_t kBankLocator = 0x11;
constexpr std::size_t kMemoryType = 0x12;
constexpr std::size_t kSpeed = 0x15;
constexpr std::size_t kExtendedSize = 0x1C;
constexpr std::size_t kExtendedSpeed = 0x54;

constexpr std::uint16_t kNoDevice = 0;
constexpr std::uint16_t kUnknownSize = 0xFFFF;
constexpr std::uint16_t kSizeInExtendedField = 0x7FFF;
constexpr std::uint16_t kSizeInKilobytes = 0x8000;
constexpr std::uint16_t kSpeedInExtendedField = 0xFFFF;
constexpr std::uint64_t kMegabyte = 1024 * 1024;

// The memory types by their number; 1 and 2 are "Other" and "Unknown", which say nothing.
constexpr struct {
  std::uint8_t number;
  const char* name;
} kMemoryTypes[] = {
    {0x03, "DRAM"},   {0x04, "EDRAM"},
    {0x05, "VRAM"},   {0x06, "SRAM"},
    {0x07, "RAM"},    {0x08, "ROM"},
    {0x09, "FLASH"},  {0x0A, "EEPROM"},
    {0x0B, "FEPROM"}, {0x0C, "EPROM"},
    {0x0D, "CDRAM"},  {0x0E, "3DRAM"},
    {0x0F, "SDRAM"},  {0x10, "SGRAM"},
    {0x11, "RDRAM"},  {0x12, "DDR"},
    {0x13, "DDR2"},   {0x14, "DDR2 FB-DIMM"},
    {0x18, "DDR3"},   {0x19, "FBD2"},
    {0x1A, "DDR4"},   {0x1B, "LPDDR"},
    {0x1C, "LPDDR2"}, {0x1D, "LPDDR3"},
    {0x1E, "LPDDR4"}, {0x1F, "Logical non-volatile device"},
    {0x20, "HBM"},    {0x21, "HBM2"},
    {0x22, "DDR5"},   {0x23, "LPDDR5"},
    {0x24, "HBM3"},
};

// Examples: 0x2000 gives 8192 MB. 0x8200 has the kilobyte bit set, so it gives 0x200 × 1024 = 512
// KB. 0x7FFF with an extended field of 65536 gives 64 GB. 0x7FFF in a structure too short for the
// extended field falls through to 32767 MB.
std::optional<std::uint64_t> Capacity(const SmbiosStructure& device) {
  const std::uint16_t size = device.Word(kSize).value_or(kNoDevice);
  if (size == kNoDevice || size == kUnknownSize) {
    return std::nullopt;
  }
  if (size == kSizeInExtendedField) {
    // Tables older than the extended field meant 32,767 MB by this value.
    if (const std::optional<std::uint32_t> extended = device.Dword(kExtendedSize)) {
      const std::uint64_t megabytes = *extended & 0x7FFFFFFF;
      // A zero extended size reads as unknown; it does not fall back to 32767 MB.
      return megabytes != 0 ? std::optional<std::uint64_t>(megabytes * kMegabyte) : std::nullopt;
    }
  }
  if (size & kSizeInKilobytes) {
    return std::uint64_t{size & 0x7FFFu} * 1024;
  }
  return size * kMegabyte;
}

// The speed word starts at kFirstLayoutLength, so a structure of exactly that length lacks it and
// reads 0, which is unknown. 0xFFFF defers to the extended field, whose top bit is masked off.
std::optional<std::uint32_t> Speed(const SmbiosStructure& device) {
  const std::uint16_t speed = device.Word(kSpeed).value_or(0);
  if (speed == kSpeedInExtendedField) {
    const std::uint32_t extended = device.Dword(kExtendedSpeed).value_or(0) & 0x7FFFFFFF;
    return extended != 0 ? std::optional<std::uint32_t>(extended) : std::nullopt;
  }
  return speed != 0 ? std::optional<std::uint32_t>(speed) : std::nullopt;
}

// Linear search over the table. Any number not in it, including 1, 2 or a missing field, gives an
// empty string.
std::string MemoryType(const SmbiosStructure& device) {
  const std::uint8_t number = device.Byte(kMemoryType).value_or(0);
  for (const auto& type : kMemoryTypes) {
    if (type.number == number) return type.name;
  }
  return {};
}

}  // namespace

std::vector<MemoryDevice> MemoryDevices(const std::vector<SmbiosStructure>& structures) {
  std::vector<MemoryDevice> devices;
  for (const SmbiosStructure& structure : structures) {
    if (structure.type != kMemoryDevice || structure.formatted.size() < kFirstLayoutLength) {
      continue;
    }
    const std::optional<std::string> device = structure.String(kDeviceLocator);
    const std::optional<std::string> bank = structure.String(kBankLocator);
    // Only a string number beyond the structure's strings fails here. Number 0 gives an empty
    // locator, and that device is kept.
    if (!device || !bank) {
      continue;
    }
    // Taken from the raw size word, so a module of unknown size (0xFFFF) still counts as
    // installed, with no sizeBytes.
    const bool installed = structure.Word(kSize).value_or(kNoDevice) != kNoDevice;
    devices.push_back(
        {*device, *bank, installed, Capacity(structure), Speed(structure), MemoryType(structure)});
  }
  return devices;
}

}  // namespace smbios
