/*
 * Checks how INIReadWrite routes reads and writes between the file it is given, a compare file and
 * a Full Test file, as chosen by ProgramState's CompareFilePath and FullTestFilePath. It also
 * checks the modes of newly created files and the number text of PlainDecimalText. The fixture
 * writes a data file and a compare file with different values under the same keys, so each read
 * shows which file it came from.
 */
#include "ini_read_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "sandbox.h"
#include "value_text.h"

namespace {

class IniRoutingTest : public ::testing::Test {
 protected:
  IniRoutingTest() {
    WriteFile(data,
              "[Processor]\r\nName=Data CPU\r\n[Memory]\r\nFree=100\r\n"
              "[Integer1]\r\n1 Kb=111\r\n");
    // Besides its [Memory] value of 200, the compare file has a lowercase [memory] section holding
    // 300.
    WriteFile(compare,
              "[Processor]\r\nName=Compare CPU\r\n[Memory]\r\nFree=200\r\n"
              "[Integer1]\r\n1 Kb=222\r\n[memory]\r\nFree=300\r\n");
  }

  Sandbox sandbox;
  const std::string data = sandbox / "Data.dat";
  const std::string compare = sandbox / "Speed Test 14.03.22 21 Sep 12.Tdv";
  state::ProgramState state;
  settings::INIReadWrite store{state};
};

TEST_F(IniRoutingTest, ReadsComeFromTheGivenFileWithoutACompareFile) {
  EXPECT_EQ(store.ReadIniValue(data, "Integer1", "1 Kb"), "111");
  EXPECT_EQ(store.ReadIniValue(data, "Memory", "Free"), "100");
  EXPECT_EQ(store.ReadIniValue(data, "Integer1", "2 Kb"), "");
}

// While CompareFilePath is set, figure sections are read from the compare file, but exactly
// spelled Processor and Memory are read from the given file; a key missing from the compare file
// reads as empty, with no fallback to the given file.
TEST_F(IniRoutingTest, FiguresComeFromTheCompareFileTheSystemSummaryDoesNot) {
  state.CompareFilePath = compare;
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"Integer1", "1 Kb", "222"},
      {"Processor", "Name", "Data CPU"},
      {"Memory", "Free", "100"},
      // The exemption is spelled exactly; other spellings are routed like any figure section.
      {"memory", "Free", "200"},
      {"Integer1", "2 Kb", ""},  // a figure the Full Test lacks gives no comparison
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " / " + c.key);
    EXPECT_EQ(store.ReadIniValue(data, c.section, c.key), c.value);
  }
}

TEST_F(IniRoutingTest, WritesGoToTheGivenFileAndMirrorIntoTheFullTest) {
  const std::string fullTest = sandbox / "BENCH Speed Test 10.00.00 01 Jan 24.Tdv";
  state.CompareFilePath = compare;
  // The write goes into the given file, but reads keep coming from the compare file until
  // CompareFilePath is cleared.
  store.WriteIniValue(data, "Integer1", "1 Kb", 19046418164.0);
  EXPECT_EQ(store.ReadIniValue(data, "Integer1", "1 Kb"), "222")
      << "still compared with the Full Test";
  state.CompareFilePath.clear();
  EXPECT_EQ(store.ReadIniValue(data, "Integer1", "1 Kb"), "19046418164");
  // Without FullTestFilePath no Full Test file is created.
  EXPECT_FALSE(std::filesystem::exists(fullTest));

  state.FullTestFilePath = fullTest;
  store.WriteIniValue(data, "MEM Test", "Interger Copy", 1234.5);
  EXPECT_EQ(store.ReadIniValue(data, "MEM Test", "Interger Copy"), "1234.5");
  // With FullTestFilePath set, the write is mirrored into a new Full Test file that holds only
  // that section and key, with CRLF line ends.
  EXPECT_EQ(ReadFile(fullTest), "[MEM Test]\r\nInterger Copy=1234.5\r\n");
  EXPECT_EQ(ReadFile(compare).find("Interger"), std::string::npos) << "a compare file is only read";
}

// Data.dat is the user's alone; a Full Test gets what the umask allows, and neither may be written
// by other users, even with no umask at all.
TEST_F(IniRoutingTest, NewFilesGetTheStoreOrTheUmaskMode) {
  const std::string newData = sandbox / "new/Data.dat";
  const std::string fullTest = sandbox / "new/Speed Test 10.00.00 01 Jan 27.Tdv";
  std::filesystem::create_directory(sandbox / "new");
  state.FullTestFilePath = fullTest;
  // A umask of 0 means the resulting modes come from the store alone; the saved umask is restored
  // right after the write.
  const mode_t saved = ::umask(0);
  store.WriteIniValue(newData, "Integer1", "1 Kb", "1");
  ::umask(saved);
  const auto mode = [](const std::string& path) {
    return std::filesystem::status(path).permissions();
  };
  EXPECT_EQ(mode(newData), std::filesystem::perms(0600));
  EXPECT_EQ(mode(fullTest), std::filesystem::perms(0664));
}

TEST_F(IniRoutingTest, TheTwoWritesAreIndependent) {
  // The Full Test path lies in a missing folder, so that mirror write cannot land, yet the write
  // to the given file still does.
  state.FullTestFilePath = sandbox / "no such folder/Speed Test.Tdv";
  store.WriteIniValue(data, "Integer2", "1 Kb", "5");
  EXPECT_EQ(store.ReadIniValue(data, "Integer2", "1 Kb"), "5");
}

// Numbers come out in plain decimal: no exponent even for 1e20, no trailing ".0", and negative
// zero as "0".
TEST(ValueText, NumbersArePlainDecimal) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {19046418164.0, "19046418164"},
      {1234.5, "1234.5"},
      {0.1, "0.1"},
      {-0.0, "0"},
      {-3, "-3"},
      {1e20, "100000000000000000000"},
      {18874944716.8, "18874944716.8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(settings::PlainDecimalText(c.value), c.text);
  }
}

}  // namespace
