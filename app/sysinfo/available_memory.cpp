#include "available_memory.h"

#include <optional>

#include "figure_format.h"
#include "meminfo.h"
#include "whole_file.h"

namespace sysinfo {
namespace {

constexpr std::uint64_t kBytesPerMegabyte = 1024 * 1024;
// /proc/meminfo is a few kilobytes; the bound keeps anything else from filling the memory.
constexpr std::size_t kLargestMeminfo = 1024 * 1024;

}  // namespace

std::string AvailableMemoryText(std::string_view meminfo, const QLocale& locale) {
  const std::optional<procfs::MemInfo> info = procfs::ParseMeminfo(meminfo);
  if (!info) {
    return {};
  }
  // Whole megabytes, cut as the summary tool cuts them.
  return results::WholeNumber(static_cast<double>(info->available / kBytesPerMegabyte), locale);
}

std::string AvailableMemoryNow(const QLocale& locale) {
  const platform::FileRead meminfo = platform::ReadWholeFile("/proc/meminfo", kLargestMeminfo);
  if (meminfo.status != platform::FileRead::Status::Ok) {
    return {};
  }
  return AvailableMemoryText(meminfo.content, locale);
}

}  // namespace sysinfo
