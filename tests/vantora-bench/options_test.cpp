// The command line: what each option sets, what is refused and why, and names that come from
// the kernel table.
#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sizes.h"

namespace vbench {
namespace {

using Args = std::vector<std::string>;

// Parses into fresh Options. Any error is reported non-fatally together with the arguments, so the
// caller still gets whatever was set and its own checks run too.
Options parsed(const Args& args) {
  Options options;
  const std::string error = parseOptions(args, options);
  EXPECT_EQ(error, "") << ::testing::PrintToString(args);
  return options;
}

// No class, operation, size or range given leaves the lists empty and size, from and to at 0. The
// thread count is 1, repeat is 5, and the format is the table.
TEST(Options, DefaultsAreAFullSweepOfEverythingOnOneThread) {
  const Options options = parsed({});
  EXPECT_TRUE(options.classes.empty());
  EXPECT_TRUE(options.operations.empty());
  EXPECT_EQ(options.size, 0u);
  EXPECT_EQ(options.from, 0u);
  EXPECT_EQ(options.to, 0u);
  EXPECT_EQ(options.threads, 1);
  EXPECT_EQ(options.repeat, 5);
  EXPECT_EQ(options.format, Format::Table);
}

// Both "--class x" and "--class=x" are read, and so are comma lists. Names given in any order,
// even more than once, end up in table order with each name once. Here avx512, sse, avx512 and
// int64 become int64, sse, avx512.
TEST(Options, RepeatedAndListedNamesGatherInTableOrderOnce) {
  const Options options = parsed({"--class", "avx512", "--class=sse", "--class", "avx512,int64",
                                  "--op", "latency", "--op=read,copy", "--op", "read"});
  EXPECT_EQ(options.classes,
            (std::vector<InstructionClass>{InstructionClass::Int64, InstructionClass::Sse,
                                           InstructionClass::Avx512}));
  // latency, then read and copy, then read again give read, copy, latency.
  EXPECT_EQ(options.operations,
            (std::vector<Operation>{Operation::Read, Operation::Copy, Operation::Latency}));
}

TEST(Options, ValuesOfSizesThreadsRepeatAndFormat) {
  // K, M and G scale by kKilobyte and its multiples, in either case. A fraction is allowed before
  // the suffix: 1.5m is 1.5 × 1024 KB = 1536 KB. A bare number is bytes.
  EXPECT_EQ(parsed({"--size", "16K"}).size, 16 * kKilobyte);
  EXPECT_EQ(parsed({"--size=1536"}).size, 1536u);
  EXPECT_EQ(parsed({"--size", "1.5m"}).size, 1536 * kKilobyte);
  const Options sweep = parsed({"--from", "1k", "--to", "1G"});
  EXPECT_EQ(sweep.from, kKilobyte);
  EXPECT_EQ(sweep.to, kGigabyte);
  // "all" is stored as 0 threads. The number 0 itself is refused in the cases below.
  EXPECT_EQ(parsed({"--threads", "all"}).threads, 0);
  EXPECT_EQ(parsed({"--threads", "2"}).threads, 2);
  EXPECT_EQ(parsed({"--repeat", "1000"}).repeat, 1000);
  EXPECT_EQ(parsed({"--json"}).format, Format::Json);
  // Repeating the same format flag is accepted; only mixing --json and --csv is refused.
  EXPECT_EQ(parsed({"--csv", "--csv"}).format, Format::Csv);
  EXPECT_TRUE(parsed({"--help"}).help);
}

// Each expected text is the start of the message, so a message that continues is still accepted.
// Per these cases, 1500 is not a multiple of 512, 512 is below 1 KB, and 2G is above 1 GB.
TEST(Options, RefusedWithTheReason) {
  const struct {
    Args args;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-c"}, "unknown option '-c'"},
      {{"--class", "avx"}, "unknown class 'avx' (classes: int64, sse, avx2, avx512)"},
      {{"--class", "sse,"}, "unknown class ''"},
      {{"--op", "triad"},
       "unknown operation 'triad' (operations: read, write, copy, ntwrite, "
       "latency)"},
      {{"--class"}, "--class needs a value"},
      {{"--json=yes"}, "--json takes no value"},
      {{"--size", "16X"}, "invalid size '16X' for --size"},
      {{"--size", "-1K"}, "invalid size '-1K' for --size"},
      {{"--size", "99999999999999999999"}, "invalid size"},
      {{"--size", "1500"},
       "--size 1500: working sets are multiples of 512 bytes from 1 KB to 1 GB"},
      {{"--size", "512"}, "--size 512: working sets are multiples of 512 bytes"},
      {{"--to", "2G"}, "--to 2G: working sets are multiples of 512 bytes"},
      {{"--size", "1M", "--to", "2M"}, "--size and --sweep or --from/--to exclude each other"},
      {{"--sweep", "--size", "1M"}, "--size and --sweep or --from/--to exclude each other"},
      {{"--from", "2M", "--to", "1M"}, "--from 2 MB is above --to 1 MB"},
      {{"--threads", "0"}, "--threads takes a number or 'all'"},
      {{"--threads", "two"}, "--threads takes a number or 'all'"},
      {{"--repeat", "0"}, "--repeat takes a whole number from 1 to 1000"},
      {{"--repeat", "1e3"}, "--repeat takes a whole number"},
      {{"--json", "--csv"}, "--json and --csv exclude each other"},
      {{"--core-to-core", "--csv"}, "--core-to-core writes a table or JSON, not CSV"},
      {{"--loaded-latency", "--csv"}, "--loaded-latency writes a table or JSON, not CSV"},
      {{"--loaded-latency", "--core-to-core"},
       "--loaded-latency and --core-to-core exclude each other"},
  };
  for (const auto& row : cases) {
    Options options;
    const std::string error = parseOptions(row.args, options);
    // rfind with position 0 only finds the text at the start of the message. An empty message
    // therefore fails every row.
    EXPECT_EQ(error.rfind(row.error, 0), 0u)
        << ::testing::PrintToString(row.args) << " gave: " << error;
  }
}

// Each class and operation name printed by className and operationName must parse back to a
// one-element list holding that very value. The same name must also appear somewhere in usage(),
// where a substring match is enough.
TEST(Options, EveryNameOfTheKernelTableIsAcceptedAndListed) {
  const std::string help = usage();
  for (const KernelEntry& entry : kernelTable()) {
    const Options options = parsed(
        {"--class", className(entry.instructionClass), "--op", operationName(entry.operation)});
    EXPECT_EQ(options.classes, std::vector<InstructionClass>{entry.instructionClass});
    EXPECT_EQ(options.operations, std::vector<Operation>{entry.operation});
    EXPECT_NE(help.find(className(entry.instructionClass)), std::string::npos);
    EXPECT_NE(help.find(operationName(entry.operation)), std::string::npos);
  }
}

}  // namespace
}  // namespace vbench
