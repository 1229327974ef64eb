/*
 * Reads the paging counters from vmstat text and turns two readings taken some seconds apart into
 * per-second rates.
 */
#include "vmstat.h"

#include "proc_lines.h"

namespace memorymonitor {

using procfs::ForEachKeyLine;
using procfs::ParseCount;
namespace {

// Gives nothing when either reading is missing, the counter went backwards, or no time passed (NaN
// included). For example, 1000 then 1600 over 2 s gives 300, and with a 4096-byte scale 1228800
// bytes per second.
std::optional<double> Rate(std::optional<std::uint64_t> before, std::optional<std::uint64_t> after,
                           double seconds, double scale = 1) {
  if (!before || !after || *after < *before || !(seconds > 0)) return std::nullopt;
  return static_cast<double>(*after - *before) * scale / seconds;
}

}  // namespace

VmCounters ParseVmstat(std::string_view text) {
  VmCounters counters;
  ForEachKeyLine(text, ' ', [&](std::string_view key, std::string_view rest) {
    // Lines with other keys leave counter null and are ignored; a malformed value stores nothing,
    // which in turn makes Rate give nothing.
    std::optional<std::uint64_t>* counter = nullptr;
    if (key == "pgfault") counter = &counters.pageFaults;
    if (key == "pgmajfault") counter = &counters.majorPageFaults;
    if (key == "pswpin") counter = &counters.swappedInPages;
    if (key == "pswpout") counter = &counters.swappedOutPages;
    if (counter != nullptr) *counter = ParseCount(rest);
  });
  return counters;
}

VmRates RatesBetween(const VmCounters& before, const VmCounters& after, double seconds,
                     std::uint64_t pageSize) {
  // Swap counters count pages, so they are scaled by the page size to bytes; fault counts stay
  // counts.
  const auto page = static_cast<double>(pageSize);
  VmRates rates;
  rates.pageFaults = Rate(before.pageFaults, after.pageFaults, seconds);
  rates.majorPageFaults = Rate(before.majorPageFaults, after.majorPageFaults, seconds);
  rates.swapInBytes = Rate(before.swappedInPages, after.swappedInPages, seconds, page);
  rates.swapOutBytes = Rate(before.swappedOutPages, after.swappedOutPages, seconds, page);
  return rates;
}

}  // namespace memorymonitor
