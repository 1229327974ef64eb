/*
 * Takes one memory sample by reading meminfo, vmstat and the process status files under a proc
 * root. Paging rates are this sample's vmstat counters minus those kept from the previous one,
 * divided by the seconds the clock shows between them, so the first sample has none. An unreadable
 * file adds a sentence to the sample's problem text instead of failing the sample.
 */
#include "memory_sampler.h"

#include <unistd.h>

#include "proc_file.h"

namespace memorymonitor {

std::chrono::nanoseconds SteadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

std::uint64_t SystemPageSize() {
  const long size = ::sysconf(_SC_PAGESIZE);
  // Falls back to 4096 when sysconf reports no size.
  return size > 0 ? static_cast<std::uint64_t>(size) : 4096;
}

MemorySampler::MemorySampler(std::string procRoot, Clock clock, std::uint64_t pageSize)
    : procRoot_(std::move(procRoot)), clock_(std::move(clock)), pageSize_(pageSize) {}

MemorySample MemorySampler::Sample() {
  MemorySample sample;
  const std::string meminfoPath = procRoot_ + "/meminfo";
  const std::optional<std::string> meminfo = ReadProcFile(meminfoPath);
  if (!meminfo) {
    sample.problem = "Cannot read " + meminfoPath + ".";
  } else {
    sample.memory = procfs::ParseMeminfo(*meminfo);
    if (!sample.memory) sample.problem = meminfoPath + " lacks figures or holds malformed ones.";
  }

  const std::string vmstatPath = procRoot_ + "/vmstat";
  const std::optional<std::string> vmstat = ReadProcFile(vmstatPath);
  const std::chrono::nanoseconds now = clock_();
  if (vmstat) {
    const VmCounters counters = ParseVmstat(*vmstat);
    if (lastCounters_) {
      const double seconds = std::chrono::duration<double>(now - lastTime_).count();
      sample.rates = RatesBetween(*lastCounters_, counters, seconds, pageSize_);
    }
    lastCounters_ = counters;
    lastTime_ = now;
  } else {
    // Forgets the counters after a failed read, so the next readable sample starts over without
    // rates rather than spanning the gap.
    lastCounters_.reset();
    if (!sample.problem.empty()) sample.problem += ' ';
    sample.problem += "Cannot read " + vmstatPath + ".";
  }

  sample.top = ReadTopProcesses(procRoot_, kTopProcessCount);
  return sample;
}

}  // namespace memorymonitor
