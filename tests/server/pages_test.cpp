/*
 * Checks the HTML page builders against hostile input and pins their number formats. A result with
 * markup in every text field is rendered by every page function. No page may contain the raw text
 * or "<script", and each must contain the escaped form. Other tests keep every address a path on
 * this host and fix the comparison's differences and FigureText's units.
 */
#include <gtest/gtest.h>

#include <regex>

#include "figure_catalogue.h"
#include "pages.h"

namespace results_server {
namespace {

const std::string kHostile = "<script>alert(1)</script>\"'&";
// The same text as kHostile, with each of < > " ' & replaced by its entity.
const std::string kEscaped = "&lt;script&gt;alert(1)&lt;/script&gt;&quot;&#39;&amp;";

StoredResult HostileResult(std::int64_t id) {
  StoredResult result;
  result.summary = {id, "full-test", 1700000000, kHostile, 1};
  Machine machine;
  machine.processor = kHostile;
  machine.vendor = kHostile;
  machine.microcode = kHostile;
  machine.kernel = kHostile;
  machine.distribution = kHostile;
  machine.memoryModules = {{kHostile, 1024, 3200, kHostile}};
  result.machine = machine;
  result.edition = "Vantora";
  result.programVersion = kHostile;
  result.prefetch = kHostile;
  // Figures in bytes per second, 61e9 and 8.5e9, which the comparison test below uses as its
  // baseline.
  result.figures = {{"sse.read.64k", 61e9}, {"integer.memory.copy", 8.5e9}};
  result.points = {{kHostile, kHostile, 32768, 1, kHostile, 1, 1, 0, true, ""}};
  return result;
}

TEST(Pages, EveryValueFromASubmissionIsEscaped) {
  const StoredResult a = HostileResult(1);
  const StoredResult b = HostileResult(2);
  const std::string pages[] = {
      IndexPage({a.summary}, kHostile, 1),
      ResultPage(a, ""),
      ComparePage(a, b),
      RankingsPage({"sse.read.64k"}, "sse.read.64k", {{kHostile, 1, 1, 1, 1, 1}}),
      MessagePage(kHostile, kHostile),
  };
  for (const std::string& page : pages) {
    EXPECT_EQ(page.find(kHostile), std::string::npos) << page;
    EXPECT_EQ(page.find("<script"), std::string::npos) << page;
    EXPECT_NE(page.find(kEscaped), std::string::npos) << page;
  }
}

TEST(Pages, NothingIsLoadedFromAnotherHost) {
  const StoredResult a = HostileResult(1);
  for (const std::string& page :
       {IndexPage({}, "", std::nullopt), ResultPage(a, "/results/1/chart.svg"), ComparePage(a, a)}) {
    // Addresses are paths on this host: every href, src and action begins with one "/".
    const std::regex address("(href|src|action)=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), address); it != std::sregex_iterator(); ++it) {
      const std::string target = (*it)[2];
      EXPECT_TRUE(target.size() >= 1 && target[0] == '/' && target.rfind("//", 0) != 0) << target;
    }
  }
}

// Differences are b minus a, and the percent is relative to a. SSE goes from 61e9 to 60e9: that is
// -1e9 B/s, or -1000.0 MB/s, and -1/61 rounds to -1.6%. Integer copy goes from 8.5e9 to 9.35e9:
// +850.0 MB/s and +10.0%.
TEST(Pages, ComparisonGivesEachDifferenceInMegabytesAndPercent) {
  StoredResult a = HostileResult(1);
  StoredResult b = HostileResult(2);
  b.figures = {{"sse.read.64k", 60e9}, {"integer.memory.copy", 9.35e9}};
  const std::string page = ComparePage(a, b);
  EXPECT_NE(page.find("<td>SSE read, 64 KB block</td><td>61.00 GB/s</td><td>60.00 GB/s</td>"
                      "<td>-1000.0 MB/s</td><td>-1.6%</td>"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<td>+850.0 MB/s</td><td>+10.0%</td>"), std::string::npos) << page;
}

// 61e9 is shown in GB/s with two decimals and 850e6 in MB/s with one. With true, the value is
// shown in ns with two decimals.
TEST(Pages, FigureTexts) {
  EXPECT_EQ(FigureText(61e9, false), "61.00 GB/s");
  EXPECT_EQ(FigureText(850e6, false), "850.0 MB/s");
  EXPECT_EQ(FigureText(1.164, true), "1.16 ns");
}

}  // namespace
}  // namespace results_server
