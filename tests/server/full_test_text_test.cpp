/*
 * Checks ParseFullTestText, which turns the desktop program's Full Test text of "[Section]" and
 * "key=value" lines into named figures. It is checked against a recorded file from the tests' data
 * folder and against hand-written texts. Each parse result is read through ok(), then value() on
 * success or problem() on failure. The tests cover how sections and keys map to test names, which
 * layouts are tolerated, the first problem reported with its 1-based line number, and how a text
 * cut short is treated.
 */
#include <gtest/gtest.h>

#include "figure_catalogue.h"
#include "fixture_file.h"
#include "full_test_text.h"

namespace results_server {
namespace {

// The recorded file holds exactly as many figures as the catalogue, each under a name IsTestName
// accepts. The first figure is integer.write.1k.
TEST(FullTestText, ReadsEveryFigureOfAFullTestFile) {
  const auto figures = ParseFullTestText(Fixture("full_test.Tdv"));
  ASSERT_TRUE(figures.ok()) << figures.problem();
  ASSERT_EQ(figures.value().size(), FullTestCatalogue().size());
  EXPECT_EQ(figures.value().front().test, "integer.write.1k");
  EXPECT_DOUBLE_EQ(figures.value().front().value, 60000000000);
  bool sawIntegerCopy = false;
  for (const Figure& figure : figures.value()) {
    EXPECT_TRUE(IsTestName(figure.test)) << figure.test;
    if (figure.test == "integer.memory.copy") {
      sawIntegerCopy = true;
      EXPECT_DOUBLE_EQ(figure.value, 8500000000);
    }
  }
  EXPECT_TRUE(sawIntegerCopy) << "\"Interger Copy\" is the integer memory Copy";
}

// The desktop program keeps the memory tests of Float, MMX and SSE under another family's word.
TEST(FullTestText, MemoryKeysNameTheFamilyWhoseTestStoredThem) {
  // Figures come out in line order, and the family named in the key is not the test's family. For
  // example, "SSE Copy=2" becomes float.memory.copy and "MMX Copy=4" becomes sse.memory.copy.
  const auto figures = ParseFullTestText(
      "[MEM Test]\r\nInterger Copy=1\r\nSSE Copy=2\r\nFloat Copy=3\r\nMMX Copy=4\r\n"
      "MMX NT Copy=5\r\nSSE NT Copy=6\r\n");
  ASSERT_TRUE(figures.ok()) << figures.problem();
  std::vector<std::string> tests;
  for (const Figure& figure : figures.value()) tests.push_back(figure.test);
  EXPECT_EQ(tests, (std::vector<std::string>{"integer.memory.copy", "float.memory.copy",
                                             "mmx.memory.copy", "sse.memory.copy",
                                             "mmx-nt.memory.copy", "sse-nt.memory.copy"}));
}

TEST(FullTestText, AcceptsWhatTheProfileFunctionsWrite) {
  // LF line ends, blank lines, blanks around names and values, a fraction (megabyte engines), a
  // byte-order mark, a cancelled run's partial file.
  const auto figures =
      ParseFullTestText("\xEF\xBB\xBF[SSE NT2]\n\n 64 Kb = 1750000000.5 \n[MEM Test]\nMMX NT Triad=9\n");
  ASSERT_TRUE(figures.ok()) << figures.problem();
  ASSERT_EQ(figures.value().size(), 2u);
  EXPECT_EQ(figures.value()[0].test, "sse-nt.read.64k");
  EXPECT_DOUBLE_EQ(figures.value()[0].value, 1750000000.5);
  EXPECT_EQ(figures.value()[1].test, "mmx-nt.memory.triad");
}

TEST(FullTestText, NamesTheFirstProblem) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"", "the Full Test holds no figures"},
      {"[Integer1]\r\n", "the Full Test holds no figures"},
      {"1 Kb=5\r\n", "line 1: a figure before the first section"},
      {"[Integer3]\r\n1 Kb=5\r\n", "line 1: unknown section \"Integer3\""},
      {"[integer1]\r\n1 Kb=5\r\n", "line 1: unknown section \"integer1\""},
      {"[Integer1\r\n", "line 1: a section line must end in \"]\""},
      {"[Integer1]\r\n3 Kb=5\r\n", "line 2: unknown key \"3 Kb\" in its section"},
      {"[MEM Test]\r\nInteger Copy=5\r\n", "line 2: unknown key \"Integer Copy\" in its section"},
      {"[Float2]\r\n8 Kb=5\r\n8 Kb=6\r\n", "line 3: key \"8 Kb\" given twice"},
      {"[Float2]\r\n8 Kb\r\n", "line 2: expected \"key=value\" or \"[Section]\""},
      {"[Float2]\r\n8 Kb=\r\n", "line 2: figure \"\" is not a plain decimal number"},
      {"[Float2]\r\n8 Kb=-5\r\n", "line 2: figure \"-5\" is not a plain decimal number"},
      {"[Float2]\r\n8 Kb=1e9\r\n", "line 2: figure \"1e9\" is not a plain decimal number"},
      {"[Float2]\r\n8 Kb=nan\r\n", "line 2: figure \"nan\" is not a plain decimal number"},
      {"[Float2]\r\n8 Kb=1,5\r\n", "line 2: figure \"1,5\" is not a plain decimal number"},
      {"[Float2]\r\n8 Kb=2000000000000000\r\n",
       "line 2: figure \"2000000000000000\" is above any machine's bandwidth"},
      {"[Float2]\r\n8 Kb=<script>\r\n", "line 2: figure \"<script>\" is not a plain decimal number"},
      {"; comment\r\n", "line 1: expected \"key=value\" or \"[Section]\""},
  };
  for (const auto& c : cases) {
    const auto figures = ParseFullTestText(c.text);
    ASSERT_FALSE(figures.ok()) << c.text;
    EXPECT_EQ(figures.problem(), c.problem) << c.text;
  }
}

TEST(FullTestText, ANulInsideALineIsAProblem) {
  // The explicit length 19 keeps the NUL: "[Float2]\r\n" is 10 bytes, "8 Kb=5" is 6, then the NUL,
  // then "\r\n".
  const std::string text("[Float2]\r\n8 Kb=5\0\r\n", 19);
  const auto figures = ParseFullTestText(text);
  ASSERT_FALSE(figures.ok());
  EXPECT_EQ(figures.problem(), "line 2: a control character");
}

TEST(FullTestText, ATruncatedFileKeepsOnlyWholeLines) {
  // The protocol has no length: a file cut between lines keeps the figures it holds, but a last
  // line without its line end may be a number cut short, which would read as a smaller figure.
  const std::string text = Fixture("full_test.Tdv");
  // Cutting just before "[Float1]" ends on a whole line, so the 32 figures before it are kept.
  const auto figures = ParseFullTestText(text.substr(0, text.find("[Float1]")));
  ASSERT_TRUE(figures.ok()) << figures.problem();
  EXPECT_EQ(figures.value().size(), 32u);
  const struct {
    std::size_t length;
    const char* problem;
  } cuts[] = {
      {text.find("1024 Kb") + 4, "line 12: the line is cut off before its end"},
      {text.size() - 7, "line 235: the line is cut off before its end"},
      {text.size() - 1, "line 235: the line is cut off before its end"},
  };
  for (const auto& cut : cuts) {
    const auto parsed = ParseFullTestText(text.substr(0, cut.length));
    ASSERT_FALSE(parsed.ok()) << cut.length;
    EXPECT_EQ(parsed.problem(), cut.problem) << cut.length;
  }
  // Adding "\n" to the text cut by one byte makes it whole again. This shows the check looks for a
  // final line end, not at which bytes were removed.
  EXPECT_TRUE(ParseFullTestText(text.substr(0, text.size() - 1) + "\n").ok());
}

}  // namespace
}  // namespace results_server
