#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "smbios_table.h"

namespace sysinfo {

// A memory device (a slot, filled or empty) as the management service describes it, with the
// properties the module inventory reads.
struct Win32_PhysicalMemory {
  std::string DeviceLocator;
  std::optional<std::uint64_t> Capacity;  // bytes; nothing for an empty slot or an unknown size
  std::optional<std::uint32_t> Speed;     // MHz; nothing when unknown
  std::string BankLabel;
};

// One instance per memory device (smbios::MemoryDevices), in table order.
std::vector<Win32_PhysicalMemory> Win32_PhysicalMemoryInstances(
    const std::vector<smbios::SmbiosStructure>& structures);

// The Win32_PhysicalMemory instances of the machine's tables (DmiTablesPath); none without tables.
std::vector<Win32_PhysicalMemory> QueryWin32_PhysicalMemory();

}  // namespace sysinfo
