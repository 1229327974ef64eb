#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "smbios_table.h"

namespace smbios {

// A memory device (SMBIOS type 17): a slot, filled or empty, or memory soldered in place.
struct MemoryDevice {
  std::string deviceLocator;  // "DIMM_A1"
  std::string bankLocator;    // "BANK 0"
  bool installed = false;     // a module is in it (the table gives a size other than none)
  std::optional<std::uint64_t> sizeBytes;  // nothing for an empty slot or an unknown size
  std::optional<std::uint32_t> speedMts;   // transfers per microsecond; nothing when unknown
  std::string type;  // "DDR4", "LPDDR5", ...; empty when the table says none, "Other" or "Unknown"
};

// Every memory device, in table order: the device and bank locators, the size (in megabytes or
// kilobytes, or the extended size of large modules), the speed (or the extended speed) and the
// memory type. A structure too short for the first version of the layout, or whose strings are
// damaged, is left out.
std::vector<MemoryDevice> MemoryDevices(const std::vector<SmbiosStructure>& structures);

}  // namespace smbios
