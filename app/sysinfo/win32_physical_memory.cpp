/*
 * Turns the memory devices of the machine's tables into Win32_PhysicalMemory instances, one per
 * device, in the order MemoryDevices gives them.
 */
#include "win32_physical_memory.h"

#include "dmi_tables.h"
#include "memory_devices.h"

namespace sysinfo {

std::vector<Win32_PhysicalMemory> Win32_PhysicalMemoryInstances(
    const std::vector<smbios::SmbiosStructure>& structures) {
  std::vector<Win32_PhysicalMemory> instances;
  for (const smbios::MemoryDevice& device : smbios::MemoryDevices(structures)) {
    instances.push_back({device.deviceLocator, device.sizeBytes, device.speedMts, device.bankLocator});
  }
  return instances;
}

std::vector<Win32_PhysicalMemory> QueryWin32_PhysicalMemory() {
  // Unreadable tables become an empty structure list, and so no instances.
  return Win32_PhysicalMemoryInstances(
      smbios::ReadDmiTables().value_or(std::vector<smbios::SmbiosStructure>{}));
}

}  // namespace sysinfo
