/*
 * Turns the command line into Options. Each argument is looked up by name in kOptions, and that
 * row's apply function checks the value and stores it. The same rows print the --help text. Class
 * and operation names are checked against the kernel table, which also supplies the lists of valid
 * names in errors and help. parseOptions applies the arguments in order and stops at the first
 * error, so anything applied before the error stays in Options. It then checks the combinations
 * that can only be judged once every argument is read.
 */
#include "options.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "sizes.h"

namespace vbench {
namespace {

// Upper bounds for --repeat and --threads; parseCount refuses anything above them.
constexpr int kMaxRepeat = 1000;
constexpr int kMaxThreads = 4096;

// Adds `value` once, then sorts by the enum's value, so naming a class twice, or naming classes in
// any order, gives the same list.
template <typename T>
void addInTableOrder(std::vector<T>& list, T value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
  std::sort(list.begin(), list.end());
}

// A list of names from the kernel table, joined with ", ".
template <typename T>
std::string tableNames(T (*key)(const KernelEntry&), const char* (*name)(T)) {
  // `seen` keeps each name to its first entry in the kernel table, so a class that has several
  // operations appears once, where the table first lists it.
  std::vector<T> seen;
  std::string text;
  for (const KernelEntry& entry : kernelTable()) {
    if (std::find(seen.begin(), seen.end(), key(entry)) != seen.end()) continue;
    seen.push_back(key(entry));
    text += (text.empty() ? "" : ", ") + std::string(name(key(entry)));
  }
  return text;
}

// Key functions for tableNames, one per kind of name.
InstructionClass classOf(const KernelEntry& entry) { return entry.instructionClass; }
Operation operationOf(const KernelEntry& entry) { return entry.operation; }

// Splits "a,b" into its names; an empty name is kept, so it is reported.
std::vector<std::string> names(const std::string& value) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    // "a,,b" yields "a", "" and "b", and "" yields one empty name. On the last part `comma` is
    // npos, so substr takes the rest of the string.
    const std::size_t comma = value.find(',', start);
    parts.push_back(value.substr(start, comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

// Applies each name of a comma list in turn. On the first unknown one it returns the error, with
// the names before it already added to options.classes.
std::string classValue(const std::string& value, Options& options) {
  for (const std::string& name : names(value)) {
    InstructionClass found;
    if (!findClass(name.c_str(), found)) {
      return "unknown class '" + name + "' (classes: " + tableNames(classOf, className) + ")";
    }
    addInTableOrder(options.classes, found);
  }
  return {};
}

// Same scheme as classValue: names before an unknown one are already in options.operations when
// the error returns.
std::string operationValue(const std::string& value, Options& options) {
  for (const std::string& name : names(value)) {
    Operation found;
    if (!findOperation(name.c_str(), found)) {
      return "unknown operation '" + name +
             "' (operations: " + tableNames(operationOf, operationName) + ")";
    }
    addInTableOrder(options.operations, found);
  }
  return {};
}

// A working set must parse, lie from kSmallestSize to kLargestSize and be a multiple of
// kSizeGranule. `size` already holds the parsed value when the range check fails.
std::string sizeValue(const char* option, const std::string& value, std::uint64_t& size) {
  if (!parseSize(value, size)) return "invalid size '" + value + "' for " + option;
  if (size < kSmallestSize || size > kLargestSize || size % kSizeGranule != 0) {
    return std::string(option) + " " + value + ": working sets are multiples of " +
           std::to_string(kSizeGranule) + " bytes from " + sizeText(kSmallestSize) + " to " +
           sizeText(kLargestSize);
  }
  return {};
}

// A whole number from 1 to `max`; false for anything else.
bool parseCount(const std::string& value, int max, int& count) {
  // At most nine digits keeps the value below 1,000,000,000, so atoi cannot overflow an int.
  // Signs, spaces and other characters are refused before atoi runs.
  if (value.empty() || value.size() > 9 ||
      !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  // `count` is written before the range check, so "0" stores 0 and still returns false.
  count = std::atoi(value.c_str());
  return count >= 1 && count <= max;
}

// apply stores the value in Options and returns an error sentence, or an empty string on success;
// a switch's apply receives an empty value.
struct OptionRow {
  const char* name;
  const char* value;  // the value's placeholder in the help; null: a switch
  const char* help;
  std::string (*apply)(const std::string& value, Options& options);
};

// The rows' order is the order of the --help listing.
const OptionRow kOptions[] = {
    {"--class", "NAME", "an instruction class (repeatable); default: every class on offer",
     classValue},
    {"--op", "NAME", "an operation (repeatable); default: all", operationValue},
    {"--size", "SIZE", "one working set, such as 16K, 1.5M or 1G",
     [](const std::string& v, Options& o) { return sizeValue("--size", v, o.size); }},
    {"--sweep", nullptr,
     "every class and operation over sizes from 1K to the sweep's end, instead of the quick run",
     [](const std::string&, Options& o) -> std::string {
       o.sweep = true;
       return {};
     }},
    {"--from", "SIZE", "the sweep's smallest working set (default 1K)",
     [](const std::string& v, Options& o) { return sizeValue("--from", v, o.from); }},
    {"--to", "SIZE", "the sweep's largest (default: 4 x the last-level cache, 256M to 1G)",
     [](const std::string& v, Options& o) { return sizeValue("--to", v, o.to); }},
    {"--threads", "N|all", "threads, one per core, each on its own buffer (default 1)",
     [](const std::string& v, Options& o) -> std::string {
       // "all" is stored as 0, which Options reads as one thread per core.
       if (v == "all") {
         o.threads = 0;
         return {};
       }
       if (!parseCount(v, kMaxThreads, o.threads)) return "--threads takes a number or 'all'";
       return {};
     }},
    {"--repeat", "N", "timed runs of every point after the warm-up (default 5)",
     [](const std::string& v, Options& o) -> std::string {
       if (!parseCount(v, kMaxRepeat, o.repeat)) {
         return "--repeat takes a whole number from 1 to " + std::to_string(kMaxRepeat);
       }
       return {};
     }},
    {"--full-cycle", nullptr,
     "latency: time whole, uninterrupted cycles of the chase (a check of the default runs)",
     [](const std::string&, Options& o) -> std::string {
       o.wholeCycles = true;
       return {};
     }},
    {"--core-to-core", nullptr,
     "the round trip of a cache line between every pair of cores, instead of the points",
     [](const std::string&, Options& o) -> std::string {
       o.coreToCore = true;
       return {};
     }},
    {"--loaded-latency", nullptr,
     "instead of the points, the latency in memory (or --size) on one core while the others "
     "stream, from no pause between their accesses to idle",
     [](const std::string&, Options& o) -> std::string {
       o.loadedLatency = true;
       return {};
     }},
    {"--json", nullptr, "one JSON object instead of the table",
     [](const std::string&, Options& o) -> std::string {
       // The formats are checked as each is applied, so --json given twice is accepted while
       // --json with --csv, in either order, is refused.
       if (o.format == Format::Csv) return "--json and --csv exclude each other";
       o.format = Format::Json;
       return {};
     }},
    {"--csv", nullptr, "comma-separated values instead of the table",
     [](const std::string&, Options& o) -> std::string {
       if (o.format == Format::Json) return "--json and --csv exclude each other";
       o.format = Format::Csv;
       return {};
     }},
    {"--submit", "URL",
     "after the run, send it to the results service at URL (http://HOST[:PORT][/PATH])",
     [](const std::string& v, Options& o) -> std::string {
       // options.submit is set only when the address parses; otherwise the parser's error is
       // returned as it is.
       ServiceAddress address;
       const std::string error = parseServiceAddress(v, address);
       if (error.empty()) o.submit = address;
       return error;
     }},
    {"--version", nullptr, "the program's version",
     [](const std::string&, Options& o) -> std::string {
       o.version = true;
       return {};
     }},
    {"--help", nullptr, "this text",
     [](const std::string&, Options& o) -> std::string {
       o.help = true;
       return {};
     }},
};

// Exact, linear match on the whole name, so abbreviations and positional arguments find no row.
const OptionRow* findOption(const std::string& name) {
  const auto row = std::find_if(std::begin(kOptions), std::end(kOptions),
                                [&](const OptionRow& r) { return name == r.name; });
  return row == std::end(kOptions) ? nullptr : row;
}

}  // namespace

std::string parseOptions(const std::vector<std::string>& args, Options& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    // "--size=16K" splits at the first '=' into name and value. "--size 16K" takes the next
    // argument as the value, whatever it starts with, so "--size --json" reads "--json" as a size.
    const std::size_t equals = args[i].find('=');
    const std::string name = args[i].substr(0, equals);
    const OptionRow* option = findOption(name);
    if (option == nullptr) return "unknown option '" + args[i] + "'";
    std::string value;
    if (option->value != nullptr) {
      if (equals != std::string::npos) {
        value = args[i].substr(equals + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        return name + " needs a value";
      }
    } else if (equals != std::string::npos) {
      return name + " takes no value";
    }
    // The first error ends the parse; later arguments are not read.
    const std::string error = option->apply(value, options);
    if (!error.empty()) return error;
  }
  // These checks run after every argument is applied, so their result does not depend on argument
  // order. Zero in size, from and to means the option was not given.
  if (options.size != 0 && (options.from != 0 || options.to != 0 || options.sweep)) {
    return "--size and --sweep or --from/--to exclude each other";
  }
  if (options.coreToCore && options.format == Format::Csv) {
    return "--core-to-core writes a table or JSON, not CSV";
  }
  if (options.loadedLatency && options.format == Format::Csv) {
    return "--loaded-latency writes a table or JSON, not CSV";
  }
  if (options.loadedLatency && options.coreToCore) {
    return "--loaded-latency and --core-to-core exclude each other";
  }
  if (options.submit && (options.coreToCore || options.loadedLatency)) {
    return "--submit sends a run's points; --core-to-core and --loaded-latency have none";
  }
  // Checked only when both ends are given; either one alone is not compared here.
  if (options.from != 0 && options.to != 0 && options.from > options.to) {
    return "--from " + sizeText(options.from) + " is above --to " + sizeText(options.to);
  }
  return {};
}

std::string usage() {
  std::string text =
      "Usage: vantora-bench [options]\n"
      "Measures the bandwidth of reads, writes, copies and non-temporal writes with each\n"
      "instruction class, and the latency of dependent loads, over working sets from the\n"
      "level-1 cache to memory.\n"
      "Without --size, --sweep, --from or --to it makes the quick run: one working set in each\n"
      "cache level and in memory, the widest class's read, write and copy, the read on all\n"
      "cores and the latency, then a summary.\n\n";
  for (const OptionRow& option : kOptions) {
    std::string left = std::string("  ") + option.name;
    if (option.value != nullptr) left += std::string(" ") + option.value;
    // Pads the name column to 20 characters, or to two spaces after a longer name. For example, "
    // --size SIZE" (13 characters) gets seven spaces.
    left.resize(std::max<std::size_t>(left.size() + 2, 20), ' ');
    text += left + option.help + "\n";
  }
  // The lists of classes and operations come from the kernel table in its order, as in the error
  // messages.
  text += "\nClasses: " + tableNames(classOf, className) +
          ".\nOperations: " + tableNames(operationOf, operationName) +
          ".\nLatency is a chain of 64-bit loads, whatever the classes.\n"
          "Sizes: bytes, or K, M, G (binary units); multiples of " +
          std::to_string(kSizeGranule) + " bytes from " + sizeText(kSmallestSize) + " to " +
          sizeText(kLargestSize) +
          ".\n"
          "With --submit the run is sent once it is written, whatever the format, as the JSON\n"
          "document; one line on standard error gives the result's page or why it was not\n"
          "stored, and a failed submission leaves the exit code as it is. Only http:// is spoken.\n"
          "Exit codes: 0 done, 1 a figure above the core's peak (reported as an error),\n"
          "2 bad options, a class not on offer, threads or memory that cannot be had.\n";
  return text;
}

}  // namespace vbench
