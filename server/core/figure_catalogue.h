#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace results_server {

// Figures are bytes per second; no memory system comes near a petabyte per second, so a larger
// figure is a damaged or made-up submission.
constexpr double kMaxBytesPerSecond = 1e15;
// A dependent load taking a second is no measurement either.
constexpr double kMaxNanoseconds = 1e9;

// The six instruction families of the Full Test, as its file names them and as test names do.
struct Family {
  const char* section;    // cache sections: this word, then "1" (write) or "2" (read)
  const char* memoryKey;  // "MEM Test" key prefix of its memory test in the desktop's files
  const char* name;       // in test names and JSON
  const char* title;      // on pages
};
extern const std::array<Family, 6> kFamilies;

constexpr std::array<int, 16> kBlockKilobytes = {1,   2,   4,    8,    16,   32,   64,    128,
                                                 256, 512, 1024, 2048, 4096, 8192, 16384, 32768};
constexpr std::array<const char*, 5> kSubtests = {"Copy", "Scale", "Add", "Triad", "Average"};

// A test name says what a figure measured: "sse.read.64k" (a block test: family, "read" or
// "write", block size in KB), "mmx-nt.memory.triad" (a memory subtest) or, for vantora-bench,
// "bench.avx512.read.32768b.1t" (class, operation, bytes per thread, threads; latency points add
// the page size: "bench.int64.latency.32768b.1t.2M"; points of a hybrid processor end in their
// core type: "bench.avx512.read.32768b.1t.atom", "bench.int64.latency.32768b.1t.2M.core").
std::string CacheTestName(const Family& family, bool read, int blockKilobytes);
std::string MemoryTestName(const Family& family, std::string_view subtest);
std::string BenchTestName(std::string_view instructionClass, std::string_view operation,
                          long long bytes, long long threads, std::string_view pages,
                          std::string_view coreType = {});

// Every Full Test figure's name, in the order the pages show them.
const std::vector<std::string>& FullTestCatalogue();

// What a test name stands for.
struct TestInfo {
  std::string title;        // "SSE read, 64 KB block"
  std::string series;       // figures drawn as one line: "sse.read"; empty for others
  int blockKilobytes = 0;   // block tests only
  bool nanoseconds = false; // latency: lower is better, unit ns
};
std::optional<TestInfo> DescribeTest(std::string_view test);

// Whether a bench test name is well formed (names are built by the service, but rankings take one
// from the address).
bool IsTestName(std::string_view test);

}  // namespace results_server
