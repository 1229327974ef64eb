#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cpu/cpuid_source.h"
#include "smbios_table.h"

namespace sysinfo {

// A processor as the management service describes it, with the properties the summary reads.
struct Win32_Processor {
  std::string Name;
  std::optional<std::uint32_t> MaxClockSpeed;  // MHz; nothing when unknown
  std::string SocketDesignation;
};

// What the kernel and the processor itself tell, for what the firmware's tables leave out.
struct ProcessorFallbacks {
  std::string name;  // the "model name" of /proc/cpuinfo
  // MHz: the cpufreq maximum, else the base frequency of CPUID leaf 0x16, else the "cpu MHz" of
  // /proc/cpuinfo; nothing when none of them tells.
  std::optional<std::uint32_t> maxClockSpeed;
};

// One instance per populated processor socket (SMBIOS type 4), in table order. The name is the
// processor version string, the clock the maximum speed; where the table has none, the
// fallbacks'. A structure whose strings are damaged is left out.
std::vector<Win32_Processor> Win32_ProcessorInstances(
    const std::vector<smbios::SmbiosStructure>& structures, const ProcessorFallbacks& fallbacks);

// The "model name" of the first processor in the text of /proc/cpuinfo, trimmed; empty if none.
std::string CpuInfoModelName(std::string_view cpuinfo);

// A cpufreq frequency file's kilohertz, in whole megahertz; nothing for no number or 0.
std::optional<std::uint32_t> CpufreqMegahertz(std::string_view kilohertz);

// The "cpu MHz" of the first processor in the text of /proc/cpuinfo, in whole megahertz; nothing
// for no such line, no number or 0.
std::optional<std::uint32_t> CpuInfoMegahertz(std::string_view cpuinfo);

// The base frequency CPUID leaf 0x16 reports (EAX bits 15..0), in MHz; nothing when the processor
// does not report the leaf or leaves the frequency 0.
std::optional<std::uint32_t> Leaf16BaseMegahertz(const engine::CpuidSource& cpuid);

// The fallbacks from the text of /proc/cpuinfo, the first processor's cpufreq cpuinfo_max_freq and
// the processor's CPUID.
ProcessorFallbacks ProcessorFallbacksFrom(std::string_view cpuinfo, std::string_view cpufreqMax,
                                          const engine::CpuidSource& cpuid);

// The fallbacks of this machine.
ProcessorFallbacks SystemProcessorFallbacks();

// ProcSpeed's text for a clock: "3200 MHz"; empty for an unknown clock, as for an unknown socket.
std::string SpeedText(std::optional<std::uint32_t> megahertz);

// The Win32_Processor instances of the machine's tables (DmiTablesPath). Without a processor in
// readable tables, one instance of the kernel's processor (name and clock, no socket) when it
// names one.
std::vector<Win32_Processor> QueryWin32_Processor();

}  // namespace sysinfo
