/*
 * Formatting helpers that the table, CSV and JSON writers share. makeOutput picks one of those
 * three writers by Format. OutputPair forwards every begin, point and end call to two writers, so
 * one run can be written twice.
 */
#include "output_text.h"

#include "sizes.h"

namespace vbench {

std::string fixed(double value, int decimals) {
  char text[64];
  // %.*f takes the number of decimals from the argument list and rounds to it.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string percent(double fraction) { return fixed(100 * fraction, 2) + "%"; }

std::string cachesText(const engine::CacheSizes& caches) {
  std::string text;
  const struct {
    const char* name;
    std::uint64_t bytes;
  } levels[] = {{"L1d", caches.level1Data}, {"L2", caches.level2}, {"L3", caches.level3}};
  for (const auto& level : levels) {
    // A level of zero bytes is one the processor did not describe. Separators go only between the
    // levels shown, so a processor describing just L1d and L3 gives two entries joined by ", ".
    if (level.bytes == 0) continue;
    text += (text.empty() ? "" : ", ") + std::string(level.name) + " " + sizeText(level.bytes);
  }
  return text.empty() ? "not described by the processor" : text;
}

std::string peakText(const RunInfo& run) {
  // Without a profile there is no peak to compare figures with.
  if (run.profile == nullptr) return "not known for this core; figures are shown without one";
  std::string text = run.profile->name + std::string(", bytes per core and cycle (read/write):");
  const char* separator = " ";
  for (const KernelEntry& entry : kernelTable()) {
    const InstructionClass instructionClass = entry.instructionClass;
    // Only Read entries whose class is on offer in run.classes are used. Each adds that class's
    // read and write peaks, rounded to whole bytes.
    if (entry.operation != Operation::Read || !classAvailable(instructionClass, run.classes)) {
      continue;
    }
    text += separator + std::string(className(instructionClass)) + " " +
            fixed(peakBytesPerCycle(*run.profile, instructionClass, Operation::Read), 0) + "/" +
            fixed(peakBytesPerCycle(*run.profile, instructionClass, Operation::Write), 0);
    separator = ", ";
  }
  return text;
}

std::string threadsText(const std::vector<int>& cpus) {
  std::string text =
      std::to_string(cpus.size()) + (cpus.size() == 1 ? " (processor" : " (processors");
  const char* separator = " ";
  for (const int cpu : cpus) {
    text += separator + std::to_string(cpu);
    separator = ", ";
  }
  return text + ")";
}

std::string groupsText(const RunInfo& run) {
  // With fewer than two groups the core type adds nothing, so all the run's processors are listed
  // plainly.
  if (run.groups.size() < 2) return threadsText(run.cpus);
  std::string text;
  for (const ThreadGroup& group : run.groups) {
    text += (text.empty() ? "" : "; ") + group.coreType + ": " + threadsText(group.cpus);
  }
  return text;
}

std::unique_ptr<Output> makeOutput(Format format, std::FILE* out) {
  switch (format) {
    case Format::Table:
      return makeTableOutput(out);
    case Format::Csv:
      return makeCsvOutput(out);
    case Format::Json:
      return makeJsonOutput(out);
  }
  // Reached only for a value outside the three formats.
  return nullptr;
}

namespace {

class OutputPair final : public Output {
 public:
  OutputPair(std::unique_ptr<Output> first, std::unique_ptr<Output> second)
      : first_(std::move(first)), second_(std::move(second)) {}

  // Each call goes to `first_` before `second_`, so both see the same sequence of calls; the pair
  // owns both writers.
  void begin(const RunInfo& run) override {
    first_->begin(run);
    second_->begin(run);
  }
  void point(const Point& point) override {
    first_->point(point);
    second_->point(point);
  }
  void end(const RunSummary& summary) override {
    first_->end(summary);
    second_->end(summary);
  }

 private:
  std::unique_ptr<Output> first_, second_;
};

}  // namespace

std::unique_ptr<Output> makeOutputPair(std::unique_ptr<Output> first,
                                       std::unique_ptr<Output> second) {
  return std::make_unique<OutputPair>(std::move(first), std::move(second));
}

}  // namespace vbench
