/*
 * Builds processor descriptions from the firmware's processor structures, and fills in the name
 * and clock from the kernel and the processor wherever the tables leave them blank.
 * SystemProcessorFallbacks reads /proc/cpuinfo, cpu0's cpufreq maximum and CPUID, and
 * ProcessorFallbacksFrom keeps the first clock source that yields a nonzero number.
 * QueryWin32_Processor works out the fallbacks first and hands them to Win32_ProcessorInstances
 * with the DMI tables. When no structure qualifies, it adds one instance of its own. The parsers
 * take text rather than paths, so any string can be fed to them.
 */
#include "win32_processor.h"

#include <charconv>
#include <cstdint>

#include "cpuinfo.h"
#include "dmi_tables.h"
#include "whole_file.h"

namespace sysinfo {
namespace {

// Byte offsets into a processor structure, given to Byte, String and Word; kSocketPopulated is bit
// 6 of the status byte.
constexpr std::uint8_t kProcessorInformation = 4;
constexpr std::size_t kSocketDesignation = 0x04;
constexpr std::size_t kProcessorVersion = 0x10;
constexpr std::size_t kMaxSpeed = 0x14;
constexpr std::size_t kStatus = 0x18;
constexpr std::uint8_t kSocketPopulated = 0x40;
constexpr std::uint32_t kFrequencyLeaf = 0x16;

// An empty or all-whitespace input gives an empty string; once first is found, find_last_not_of
// cannot be npos.
std::string Trimmed(std::string_view text) {
  const char* const kSpace = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) {
    return {};
  }
  return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

// Files under /proc and /sys are small; the bound keeps anything else named there from filling
// the memory.
constexpr std::size_t kLargestKernelFile = 16 * 1024 * 1024;

// Any status but Ok, including a file over the bound, gives empty text, which every parser below
// reads as no value.
std::string FileText(const std::string& path) {
  platform::FileRead file = platform::ReadWholeFile(path, kLargestKernelFile);
  return file.status == platform::FileRead::Status::Ok ? std::move(file.content) : std::string();
}

}  // namespace

std::vector<Win32_Processor> Win32_ProcessorInstances(
    const std::vector<smbios::SmbiosStructure>& structures, const ProcessorFallbacks& fallbacks) {
  std::vector<Win32_Processor> instances;
  for (const smbios::SmbiosStructure& structure : structures) {
    if (structure.type != kProcessorInformation) {
      continue;
    }
    // Tables list every socket of the board; an empty one holds no processor.
    const std::optional<std::uint8_t> status = structure.Byte(kStatus);
    // A structure too short to hold a status byte is kept; only a status that is present with the
    // populated bit clear drops it.
    if (status && (*status & kSocketPopulated) == 0) {
      continue;
    }
    const std::optional<std::string> socket = structure.String(kSocketDesignation);
    const std::optional<std::string> version = structure.String(kProcessorVersion);
    // A missing string reference drops the structure, while a version that trims to empty falls
    // back to the kernel's name instead.
    if (!socket || !version) {
      continue;
    }
    Win32_Processor processor;
    processor.Name = Trimmed(*version);
    if (processor.Name.empty()) {
      processor.Name = fallbacks.name;
    }
    // A missing word and a speed of 0 both mean unknown, so the fallback clock is used, and that
    // clock may itself be nothing.
    const std::uint16_t maxSpeed = structure.Word(kMaxSpeed).value_or(0);
    processor.MaxClockSpeed =
        maxSpeed != 0 ? std::optional<std::uint32_t>(maxSpeed) : fallbacks.maxClockSpeed;
    processor.SocketDesignation = Trimmed(*socket);
    instances.push_back(std::move(processor));
  }
  return instances;
}

std::string CpuInfoModelName(std::string_view cpuinfo) {
  return procfs::CpuInfoValue(cpuinfo, "model name");
}

std::optional<std::uint32_t> CpufreqMegahertz(std::string_view kilohertz) {
  const std::string text = Trimmed(kilohertz);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rounds to the nearest megahertz: 3600000 kHz gives 3600, 2599500 gives 2600, and 499 gives 0,
  // which is rejected.
  const std::uint64_t megahertz = value / 1000 + (value % 1000 >= 500 ? 1 : 0);
  // The parse must consume the whole trimmed text, so the trailing newline of the sysfs file is
  // already gone by this point and any other trailing character fails.
  if (error != std::errc() || end != text.data() + text.size() || megahertz == 0 ||
      megahertz > UINT32_MAX) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(megahertz);
}

std::optional<std::uint32_t> CpuInfoMegahertz(std::string_view cpuinfo) {
  const std::string value = procfs::CpuInfoValue(cpuinfo, "cpu MHz");
  // "2595.124": whole megahertz, rounded; read by hand, as the C library's reading of a decimal
  // point depends on the user's locale.
  const std::size_t point = value.find('.');
  const std::string whole = value.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : value.substr(point + 1);
  std::uint64_t megahertz = 0;
  const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), megahertz);
  if (error != std::errc() || end != whole.data() + whole.size() || whole.empty() ||
      fraction.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  if (!fraction.empty() && fraction.front() >= '5') {
    ++megahertz;
  }
  if (megahertz == 0 || megahertz > UINT32_MAX) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(megahertz);
}

std::optional<std::uint32_t> Leaf16BaseMegahertz(const engine::CpuidSource& cpuid) {
  // Only EAX bits 15..0 hold the base frequency; a zero there becomes nothing.
  const std::uint32_t base = engine::CpuidReader(cpuid).read(kFrequencyLeaf).eax & 0xFFFF;
  return base != 0 ? std::optional<std::uint32_t>(base) : std::nullopt;
}

ProcessorFallbacks ProcessorFallbacksFrom(std::string_view cpuinfo, std::string_view cpufreqMax,
                                          const engine::CpuidSource& cpuid) {
  ProcessorFallbacks fallbacks;
  fallbacks.name = CpuInfoModelName(cpuinfo);
  fallbacks.maxClockSpeed = CpufreqMegahertz(cpufreqMax);
  // The cpufreq maximum comes first, then CPUID's base frequency, then the cpuinfo measurement;
  // each is tried only while the clock is still unknown. The name comes from cpuinfo alone.
  if (!fallbacks.maxClockSpeed) {
    fallbacks.maxClockSpeed = Leaf16BaseMegahertz(cpuid);
  }
  // A virtual machine has neither; its kernel still measured the clock at boot.
  if (!fallbacks.maxClockSpeed) {
    fallbacks.maxClockSpeed = CpuInfoMegahertz(cpuinfo);
  }
  return fallbacks;
}

ProcessorFallbacks SystemProcessorFallbacks() {
  return ProcessorFallbacksFrom(FileText("/proc/cpuinfo"),
                                FileText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"),
                                engine::ProcessorCpuid());
}

std::string SpeedText(std::optional<std::uint32_t> megahertz) {
  // For example, 3200 gives "3200 MHz".
  return megahertz ? std::to_string(*megahertz) + " MHz" : std::string();
}

std::vector<Win32_Processor> QueryWin32_Processor() {
  const ProcessorFallbacks fallbacks = SystemProcessorFallbacks();
  std::vector<Win32_Processor> instances = Win32_ProcessorInstances(
      smbios::ReadDmiTables().value_or(std::vector<smbios::SmbiosStructure>{}), fallbacks);
  // Most users cannot read the tables, and virtual machines have none: the processor the kernel
  // names is still the one every result was measured on.
  if (instances.empty() && !fallbacks.name.empty()) {
    // Fields in declaration order: name, clock, empty socket. A known clock without a name adds
    // nothing.
    instances.push_back({fallbacks.name, fallbacks.maxClockSpeed, std::string()});
  }
  return instances;
}

}  // namespace sysinfo
