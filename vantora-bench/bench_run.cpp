/*
 * Runs one invocation of the benchmark: parses the options, describes the machine, then measures
 * either core-to-core round trips, a loaded latency, or a planned list of points written one by
 * one through an Output. Run keeps the shared state: info_ and summary_ are filled step by step
 * and handed to the Output's begin and end, and pools_ keeps one WorkerPool per CPU set so every
 * point reuses threads started up front. main's order matters: describeMachine comes before
 * planning, every pool and the largest buffers are obtained before any measurement, and the clock
 * is read before measureAll.
 */
#include "bench_run.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>

#include "available_classes.h"
#include "core_clock.h"
#include "core_profile.h"
#include "core_to_core.h"
#include "loaded_latency.h"
#include "cores.h"
#include "cpu/processor_signature.h"
#include "cpu/wide_vectors.h"
#include "options.h"
#include "output.h"
#include "plan.h"
#include "point_result.h"
#include "point_runner.h"
#include "progress.h"
#include "run_summary.h"
#include "sizes.h"
#include "thread_groups.h"

namespace vbench {
namespace {

// Exit code of a run refused or stopped by an error; kAbovePeak marks a finished run with figures
// above a core's peak.
constexpr int kBadUse = 2;
constexpr int kAbovePeak = 1;
// Placed in the environment by processEnvironment as minSeconds and maxChaseSeconds.
constexpr double kMinSeconds = 0.01;
constexpr double kMaxChaseSeconds = 0.5;

// Rounds up to whole pages and, for large pages, adds one more large page; with 4096-byte pages
// 5000 bytes become 8192.
std::uint64_t mappedBytes(std::uint64_t bytes, PageSize pages) {
  const std::uint64_t page = pages == PageSize::Large ? kLargePage : 4096;
  return (bytes + page - 1) / page * page + (pages == PageSize::Large ? kLargePage : 0);
}

// The wall-clock time in UTC as YYYY-MM-DDTHH:MM:SSZ, 20 characters, which fits the 32-byte
// buffer.
std::string utcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

class Run {
 public:
  explicit Run(const BenchEnvironment& env) : env_(env) {}

  // Returns the process's exit code: 0, kBadUse, or kAbovePeak from measureAll.
  int main(const std::vector<std::string>& args) {
    Options options;
    const std::string error = parseOptions(args, options);
    // An option error is reported before --help or --version is looked at.
    if (!error.empty()) return badUse(error + " (see 'vantora-bench --help')");
    if (options.help) {
      std::fputs(usage().c_str(), env_.out);
      return 0;
    }
    if (options.version) {
      std::fprintf(env_.out, "vantora-bench %s\n", VANTORA_BENCH_VERSION);
      return 0;
    }
    std::string problem = describeMachine(options);
    // These two modes leave out point planning and build their own pools; loaded latency checks
    // its memory itself.
    if (problem.empty() && options.coreToCore) return measureCoreToCore(options);
    if (problem.empty() && options.loadedLatency) return measureLoadedLatency(options);
    std::vector<PlannedPoint> points;
    if (problem.empty()) problem = planPoints(options, points);
    if (problem.empty()) problem = checkMemory(points);
    if (!problem.empty()) return badUse(problem);

    // Every group's threads are started before anything is measured, so a limit on threads
    // stops the run here rather than halfway.
    problem = startPool(info_.groups.front().cpus);
    for (std::size_t i = 0; problem.empty() && i < points.size(); ++i) {
      problem = startPool(points[i].threads.cpus);
    }
    if (problem.empty()) problem = mapLargest(points);
    if (!problem.empty()) return badUse(problem);
    // --threads 0 means one thread per core, so the note on a narrowed affinity mask applies then,
    // or when any point reads on all cores.
    if (options.threads == 0 ||
        std::any_of(points.begin(), points.end(), [](const PlannedPoint& p) { return p.allCoreRead; })) {
      noteFewerCores();
    }
    // The clock rate is read once, in worker 0 of the first group's pool, so it is measured from a
    // core of the run.
    pools_.at(info_.groups.front().cpus)->run([&](std::size_t worker) {
      if (worker == 0) info_.clockHz = env_.clockHz();
    });
    return measureAll(points, options);
  }

 private:
  // The threads of `cpus`, started once for every point on them; "" or why they cannot be had.
  std::string startPool(const std::vector<int>& cpus) {
    // operator[] inserts an empty slot the first time a CPU set is seen, so points on the same set
    // share one pool; a pool that failed stays in the map and gives its error again.
    std::unique_ptr<WorkerPool>& pool = pools_[cpus];
    if (!pool) pool = std::make_unique<WorkerPool>(cpus);
    return pool->error();
  }

  int badUse(const std::string& message) {
    std::fprintf(env_.err, "vantora-bench: %s\n", message.c_str());
    return kBadUse;
  }

  // The matrix of every pair of the cores the run may use, whatever --threads says.
  int measureCoreToCore(const Options& options) {
    // The matrix always covers every CPU in env_.cpus, so the note on a narrowed mask is given
    // whatever the options say.
    noteFewerCores();
    {
      // A pool on the first and last CPU serves only to read the clock; its scope ends before the
      // matrix is measured.
      WorkerPool pair({env_.cpus.front(), env_.cpus.back()});
      if (!pair.error().empty()) return badUse(pair.error());
      pair.run([&](std::size_t worker) {
        if (worker == 0) info_.clockHz = env_.clockHz();
      });
    }
    info_.cpus = env_.cpus;
    // The run info describes every CPU and no point groups, as this mode measures no points.
    info_.groups.clear();
    info_.points = false;
    const std::unique_ptr<Output> output = makeOutput(options.format, env_.out);
    output->begin(info_);
    Progress progress(env_.err, env_.progress);
    progress.show("core-to-core round trips of " + std::to_string(env_.cpus.size()) + " cores");
    summary_.coreToCore = vbench::measureCoreToCore(env_.cpus, env_.minSeconds, options.repeat);
    progress.clear();
    output->end(summary_);
    std::fflush(env_.out);
    return 0;
  }

  // The chase on the first core while all the others stream with the widest class chosen.
  int measureLoadedLatency(const Options& options) {
    if (env_.cpus.size() < 2) return badUse("--loaded-latency needs two cores or more");
    // Without --size the working set is the default sweep's end for these caches.
    const std::uint64_t bytes = options.size != 0 ? options.size : defaultSweepEnd(info_.caches);
    const std::string problem =
        checkMemory({{*kernelTable().begin(), bytes, PageSize::Large, {env_.cpus, ""}, false, -1}});
    if (!problem.empty()) return badUse(problem);
    noteFewerCores();
    WorkerPool pool(env_.cpus);
    if (!pool.error().empty()) return badUse(pool.error());
    pool.run([&](std::size_t worker) {
      if (worker == 0) info_.clockHz = env_.clockHz();
    });
    info_.cpus = env_.cpus;
    info_.groups.clear();
    info_.points = false;
    Progress progress(env_.err, env_.progress);
    progress.show("loaded latency over " + sizeText(bytes) + " on " +
                  std::to_string(env_.cpus.size()) + " cores");
    LoadedLatency result = vbench::measureLoadedLatency(
        pool, bytes, widestClass(options, info_.classes), std::max(10 * env_.minSeconds, 0.001));
    progress.clear();
    // On an error nothing reaches the output, as the Output is begun only after a successful
    // measurement.
    if (!result.error.empty()) return badUse(result.error);
    const std::unique_ptr<Output> output = makeOutput(options.format, env_.out);
    output->begin(info_);
    summary_.loadedLatency = std::move(result);
    output->end(summary_);
    std::fflush(env_.out);
    return 0;
  }

  // Says so when the affinity mask leaves fewer cores than the machine has online, as then no
  // figure of the run is of all its cores (taskset -c 1 leaves one).
  void noteFewerCores() const {
    // An unknown physical core count counts as 0, so then no note is printed.
    const unsigned cores = info_.machine.physicalCores.value_or(0);
    // With 8 cores and taskset -c 1 leaving one CPU, 8 > 1 and the note is printed.
    if (cores <= env_.cpus.size()) return;
    std::fprintf(env_.err,
                 "vantora-bench: the affinity mask leaves %zu of the machine's %u cores; the "
                 "figures on one thread per core are not all-core figures\n",
                 env_.cpus.size(), cores);
  }

  // The classes, threads, machine and peak; "" or why the run cannot be made.
  std::string describeMachine(const Options& options) {
    const engine::CpuidReader cpuid(*env_.cpuid);
    info_.classes = availableClasses(cpuid, env_.xcr0);
    // Each requested class must be offered by both the processor and the system's xcr0; the first
    // one missing ends the run.
    for (const InstructionClass instructionClass : options.classes) {
      if (!classAvailable(instructionClass, info_.classes)) {
        return std::string("this processor and system do not offer ") + className(instructionClass);
      }
    }
    if (env_.cpus.empty()) return "no processor to run on";
    // 0 means one thread per available CPU; asking for more than there are, as --threads 16 on 8
    // CPUs, is refused.
    const std::size_t threads = options.threads == 0 ? env_.cpus.size() : options.threads;
    if (threads > env_.cpus.size()) {
      return "--threads " + std::to_string(threads) + ": only " + std::to_string(env_.cpus.size()) +
             (env_.cpus.size() == 1 ? " core" : " cores") + " to run on";
    }
    info_.programVersion = VANTORA_BENCH_VERSION;
    info_.timeUtc = utcNow();
    info_.machine = machine::describeMachine(cpuid, env_.systemRoot);
    info_.caches = info_.machine.caches;
    info_.processor = info_.machine.processor;
    // When the machine description gives no core types, the types read by cpuid for each CPU are
    // used instead.
    if (info_.machine.coreTypes.empty()) {
      info_.machine.coreTypes = machine::groupCoreTypes(env_.cpuidCoreTypes);
    }
    groups_ = threadGroups(env_.cpus, info_.machine.coreTypes, threads);
    info_.groups = groups_.chosen;
    // info_.cpus becomes the sorted, duplicate-free union of the chosen groups' CPUs; its lowest
    // CPU picks the profile below.
    info_.cpus.clear();
    for (const ThreadGroup& group : groups_.chosen) {
      info_.cpus.insert(info_.cpus.end(), group.cpus.begin(), group.cpus.end());
    }
    std::sort(info_.cpus.begin(), info_.cpus.end());
    info_.cpus.erase(std::unique(info_.cpus.begin(), info_.cpus.end()), info_.cpus.end());
    // profileOf uses signature_, so the signature is read before the profile.
    signature_ = engine::readSignature(cpuid);
    info_.profile = profileOf(info_.cpus.front());
    info_.repeat = options.repeat;
    return {};
  }

  // A sweep or one size when sizes are given (or --sweep), else the quick run by cache level.
  std::string planPoints(const Options& options, std::vector<PlannedPoint>& points) {
    // A single --size takes precedence over --sweep, --from and --to.
    if (options.size != 0) {
      points = planSweep(options, info_.classes, {options.size}, groups_.chosen);
      return {};
    }
    if (options.sweep || options.from != 0 || options.to != 0) {
      // An end left at 0 falls back to the smallest size or to the default sweep end for these
      // caches.
      const std::uint64_t from = options.from != 0 ? options.from : kSmallestSize;
      const std::uint64_t to = options.to != 0 ? options.to : defaultSweepEnd(info_.caches);
      if (from > to) {
        return "--from " + sizeText(from) + " is above the sweep's end, " + sizeText(to) +
               "; give --to";
      }
      points = planSweep(options, info_.classes, sweepSizes(from, to), groups_.chosen);
      return {};
    }
    // Only the quick run starts a summary by cache levels; the other branches return before
    // startSummary.
    const std::vector<Level> levels = quickLevels(info_.caches);
    points = planQuick(options, info_.classes, levels, groups_);
    // The summary's core count comes from the all-core group when threadGroups built one, else
    // from the first chosen group.
    const ThreadGroup& allCores =
        groups_.allCores.empty() ? groups_.chosen.front() : groups_.allCores.front();
    summary_ = startSummary(levels, className(widestClass(options, info_.classes)),
                            allCores.cpus.size());
    return {};
  }

  std::size_t threadsOf(const PlannedPoint& point) const { return point.threads.cpus.size(); }

  // Each thread maps its own buffer, so a point needs its mapped size times its thread count.
  std::uint64_t memoryOf(const PlannedPoint& point) const {
    return mappedBytes(point.bytes, point.pages) * threadsOf(point);
  }

  const PlannedPoint* largest(const std::vector<PlannedPoint>& points) const {
    const auto found = std::max_element(
        points.begin(), points.end(),
        [&](const PlannedPoint& a, const PlannedPoint& b) { return memoryOf(a) < memoryOf(b); });
    // nullptr when there are no points, which callers treat as needing no memory.
    return found == points.end() ? nullptr : &*found;
  }

  // Refuses a run whose largest point the system cannot hold, before anything is measured,
  // rather than letting the system end the program halfway.
  std::string checkMemory(const std::vector<PlannedPoint>& points) const {
    const PlannedPoint* point = largest(points);
    const std::uint64_t needed = point == nullptr ? 0 : memoryOf(*point);
    // An available memory of 0 is taken as unknown and lets the run go on.
    if (env_.availableMemory == 0 || needed <= env_.availableMemory) return {};
    return "the largest working set needs " + sizeText(needed) + " of memory and the system has " +
           sizeText(env_.availableMemory) + " free";
  }

  // Maps every thread's buffer of the largest point at once, untouched, and lets them go: a limit
  // on the address space or on what the system commits refuses them now, before anything is
  // measured, rather than halfway through the run.
  std::string mapLargest(const std::vector<PlannedPoint>& points) const {
    const PlannedPoint* point = largest(points);
    if (point == nullptr) return {};
    // One buffer per thread of the largest point, mapped one after another; the first failure ends
    // the check.
    std::vector<MappedBuffer> buffers(threadsOf(*point));
    for (MappedBuffer& buffer : buffers) {
      const std::string error = buffer.map(point->bytes, point->pages);
      if (!error.empty()) {
        // The message gives the per-thread size and, for more than one thread, their count.
        return "the largest working set, " + sizeText(point->bytes) +
               (buffers.size() == 1 ? "" : " for each of " + std::to_string(buffers.size()) +
                                               " threads") +
               ", cannot be had: " + error;
      }
    }
    return {};
  }

  int measureAll(const std::vector<PlannedPoint>& points, const Options& options) {
    std::unique_ptr<Output> output = makeOutput(options.format, env_.out);
    std::string document;  // for --submit
    // With --submit every event goes both to the chosen format and to a JSON document collected in
    // `document`.
    if (options.submit) output = makeOutputPair(std::move(output), makeServiceJsonOutput(document));
    output->begin(info_);
    // Progress is shown only when there is more than one point.
    Progress progress(env_.err, env_.progress && points.size() > 1);
    int aboveThePeak = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const PlannedPoint& planned = points[i];
      // at() finds the pool, as main started one for every point's CPU set.
      WorkerPool& threads = *pools_.at(planned.threads.cpus);
      progress.show("[" + std::to_string(i + 1) + "/" + std::to_string(points.size()) + "] " +
                    pointText(planned));
      const PointMeasurement measurement = measurePoint(
          threads, {planned.kernel, planned.bytes, planned.pages, options.repeat, env_.minSeconds,
                    env_.maxChaseSeconds, options.wholeCycles, env_.clockHz});
      progress.clear();
      if (!measurement.error.empty()) {
        // The points so far stand; a JSON document is not written half.
        std::fflush(env_.out);
        return badUse(measurement.error);
      }
      Point point = makePoint(planned.kernel, planned.bytes, planned.pages, measurement,
                              threads.size(), peakCheck(planned));
      point.coreType = planned.threads.coreType;
      // A point with a non-empty error is counted as a figure above the peak.
      aboveThePeak += !point.error.empty();
      addToSummary(summary_, planned, point);
      output->point(point);
      std::fflush(env_.out);
    }
    output->end(summary_);
    std::fflush(env_.out);
    // Only a run with no figure above the peak is submitted.
    if (aboveThePeak == 0) {
      if (options.submit) submit(*options.submit, document);
      return 0;
    }
    std::fprintf(env_.err, "vantora-bench: %d figure%s above the core's peak, reported as errors\n",
                 aboveThePeak, aboveThePeak == 1 ? "" : "s");
    // Such a figure means the run's timing or clock went wrong, so none of its figures is sent
    // to be compared with other machines'.
    if (options.submit) {
      std::fprintf(env_.err, "vantora-bench: the run was not submitted, as a figure above the "
                             "peak shows its measurement went wrong\n");
    }
    return kAbovePeak;
  }

  // Sends the run and says in one line what came of it; the exit code stays the run's.
  void submit(const ServiceAddress& address, const std::string& document) {
    Progress progress(env_.err, env_.progress);
    progress.show("submitting the run to " + serviceUrl(address, kResultsPath));
    // The client is named "vantora-bench/" plus the version; the returned line is printed whatever
    // it says.
    const std::string line = submitRun(address, document,
                                       std::string("vantora-bench/") + VANTORA_BENCH_VERSION,
                                       env_.exchange);
    progress.clear();
    std::fprintf(env_.err, "vantora-bench: %s\n", line.c_str());
  }

  const CoreProfile* profileOf(int cpu) const {
    // The profile depends on the processor signature and on the core type of that CPU; null when
    // none is known.
    return findCoreProfile(signature_, machine::coreTypeOf(info_.machine.coreTypes, cpu));
  }

  // The peak of all the threads' cores together, each held to its own core's; none when one of
  // them has no known peak.
  PeakCheck peakCheck(const PlannedPoint& planned) const {
    PeakCheck check;
    double bytesPerCycle = 0;
    for (const int cpu : planned.threads.cpus) {
      const CoreProfile* profile = profileOf(cpu);
      // One CPU without a profile returns the default check, with no summed peak.
      if (profile == nullptr) return check;
      // Peaks add up per thread: two cores of 64 bytes per cycle each give 128.
      bytesPerCycle +=
          peakBytesPerCycle(*profile, planned.kernel.instructionClass, planned.kernel.operation);
    }
    check.bytesPerCycle = bytesPerCycle;
    // levelOne marks a working set that fits in the first-level data cache.
    check.levelOne = planned.bytes <= info_.caches.level1Data;
    return check;
  }

  const BenchEnvironment& env_;
  RunInfo info_;
  RunSummary summary_;
  engine::ProcessorSignature signature_;
  ThreadGroups groups_;
  // Keyed by CPU list, so equal sets share threads; the pools live as long as the Run.
  std::map<std::vector<int>, std::unique_ptr<WorkerPool>> pools_;
};

}  // namespace

// Fills the environment from this process: stdout and stderr, progress only when stderr is a
// terminal, the CPUs from coreCpus, the measured clock, the available memory and the network
// exchange.
BenchEnvironment processEnvironment(const engine::CpuidSource& cpuid) {
  BenchEnvironment env;
  env.out = stdout;
  env.err = stderr;
  env.progress = isatty(STDERR_FILENO) != 0;
  env.cpuid = &cpuid;
  env.xcr0 = engine::processorXcr0();
  env.cpus = coreCpus();
  env.availableMemory = availableMemory();
  env.clockHz = measureCoreClockHz;
  env.minSeconds = kMinSeconds;
  env.maxChaseSeconds = kMaxChaseSeconds;
  env.cpuidCoreTypes = coreTypesByCpuid(env.cpus);
  env.exchange = networkExchange();
  return env;
}

int runBench(const std::vector<std::string>& args, const BenchEnvironment& env) {
  // A fresh Run for every call, so no state carries over from one run to the next.
  return Run(env).main(args);
}

}  // namespace vbench
