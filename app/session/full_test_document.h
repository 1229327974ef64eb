#pragma once

#include <functional>
#include <string>
#include <vector>

#include "machine_description.h"

namespace session {

// One figure of a Full Test as the results service names it.
struct FullTestFigure {
  std::string family;     // "integer", "float", "mmx", "sse", "mmx-nt" or "sse-nt"
  std::string direction;  // "write" or "read" for a block test, empty for a memory subtest
  int blockKb = 0;        // block tests: 1 ... 32768
  std::string subtest;    // memory subtests: "copy", "scale", "add", "triad" or "average"
  double bps = 0;         // bytes per second

  bool operator==(const FullTestFigure& other) const;
};

// Reads one stored value: the text of `key` in `section`, empty when there is none.
using FullTestValue = std::function<std::string(const std::string& section, const std::string& key)>;

// Every figure a Full Test holds, block tests by family (page order), write before read, smallest
// block first, then the memory subtests by family. A memory figure belongs to the family whose test
// stored it, whatever word its key begins with. A value that is not a plain non-negative number is
// no figure.
std::vector<FullTestFigure> ReadFullTestFigures(const FullTestValue& value);
std::vector<FullTestFigure> ReadFullTestFile(const std::string& path);

// What a Full Test file does not record about its series.
struct FullTestFacts {
  int edition = 0;  // 0 Vantora, 1 Pellisto
  std::string programVersion;
  std::string testSize;   // gigabytes per measurement, as given to the engine
  int prefetchMode = 0;   // 0 Auto, 1 NTA, 2 T0
};

// The JSON document (kind "full-test", schema 1) the results service takes, or why there is none.
struct FullTestDocument {
  std::string json;
  std::string problem;
};
FullTestDocument BuildFullTestDocument(const std::vector<FullTestFigure>& figures,
                                       const FullTestFacts& facts,
                                       const machine::MachineDescription& machine);

}  // namespace session
