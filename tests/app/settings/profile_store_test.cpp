/*
 * Checks settings::cINI, a reader and writer of INI-style profile files, against the behaviour the
 * tests' own comments give the Windows profile functions. Lookups ignore letter case and
 * surrounding blanks, output uses CR LF, reads stop at 1,023 bytes, names a file cannot hold are
 * refused, and a write either replaces the file whole or leaves it alone. Each test builds its
 * object through At, which sets path, section and key on a fresh cINI, then calls Value, SetValue,
 * DeleteValue, DeleteSection or INISection on it. Tests that write work in a Sandbox folder and
 * compare the resulting bytes through ReadFile. LastReturnCode is nonzero after a write that
 * succeeded and 0 after one that was refused.
 */
#include "profile_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "c_ini.h"
#include "sandbox.h"

namespace {

// The data folder comes from the build as SETTINGS_TEST_DATA; its files are only read, and tests
// that write first copy them into a sandbox.
const std::string kData = SETTINGS_TEST_DATA;

// Turns CR LF line ends into LF by erasing each CR, so "a\r\nb" becomes "a\nb". After an erase the
// search resumes at the same index, which now holds the LF, so no pair is skipped.
std::string Unix(std::string text) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 1);
  }
  return text;
}

// Every test reaches the store through this helper: path, section and key are all set before the
// first read or write, and an empty key is passed where a whole section is meant.
settings::cINI At(const std::string& path, const std::string& section, const std::string& key) {
  settings::cINI ini;
  ini.SetPath(path);
  ini.SetSection(section);
  ini.SetKey(key);
  return ini;
}

// The same reads from the Windows layout and from a copy with LF line ends.
TEST(ProfileStore, ReadsFromWindowsAndUnixLayouts) {
  Sandbox sandbox;
  const std::string windows = kData + "/data_dat.ini";
  const std::string unix = sandbox / "unix.ini";
  // The same INI data with LF ends only, so every case below is checked against both layouts and
  // must give identical answers.
  WriteFile(unix, Unix(ReadFile(windows)));

  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"Processor", "Name", "Intel(R) Core(TM) i7-2600 CPU @ 3.40GHz"},
      {"PROCESSOR", "name", "Intel(R) Core(TM) i7-2600 CPU @ 3.40GHz"},
      {"Memory", "Free", "5,012"},              // blanks around the value and key stripped
      {"Integer1", "2 Kb", "18000000000"},      // a tab too
      {" integer1 ", " 1 KB ", "19046418164"},  // blanks around the asked names do not count
      {"MEM Test", "Empty", ""},
      {"MEM Test", "Missing", ""},
      {"Integer1", "Name", ""},  // a key of another section
      {"Integer2", "1 Kb", ""},
      {"Processor", "; kept as it is", ""},
  };
  for (const std::string& path : {windows, unix}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(path + " [" + c.section + "] " + c.key);
      // No default is set here, so an absent or commented entry reads as an empty string, the same
      // as an entry whose value is empty.
      EXPECT_EQ(At(path, c.section, c.key).Value(), c.value);
    }
  }
}

// An entry that exists with an empty value counts as present: its empty text wins over the
// default, which is returned only for a key the section lacks.
TEST(ProfileStore, DefaultOnlyWhenTheKeyIsAbsent) {
  settings::cINI present = At(kData + "/data_dat.ini", "MEM Test", "Empty");
  present.SetDefault("none");
  EXPECT_EQ(present.Value(), "");
  settings::cINI absent = At(kData + "/data_dat.ini", "MEM Test", "Missing");
  absent.SetDefault("none");
  EXPECT_EQ(absent.Value(), "none");
}

// A read of a file that does not exist gives an empty value and must not leave an empty file
// behind.
TEST(ProfileStore, ReadingAMissingFileCreatesNothing) {
  Sandbox sandbox;
  EXPECT_EQ(At(sandbox / "Data.dat", "Integer1", "1 Kb").Value(), "");
  EXPECT_FALSE(std::filesystem::exists(sandbox / "Data.dat"));
}

TEST(ProfileStore, FirstWriteCreatesFileSectionAndKey) {
  Sandbox sandbox;
  settings::cINI ini = At(sandbox / "Data.dat", "Integer1", "1 Kb");
  ini.SetValue("19046418164");
  // A successful write reports a nonzero code; the refused writes in later tests report 0.
  EXPECT_NE(ini.LastReturnCode(), 0);
  // The first write makes the file with only the section header and the entry, each line ended by
  // CR LF.
  EXPECT_EQ(ReadFile(sandbox / "Data.dat"), "[Integer1]\r\n1 Kb=19046418164\r\n");
}

// Replacing, adding at the end of a section and of the file, emptying a value and removing a
// section, against a golden file; everything else in the file stays as it was.
TEST(ProfileStore, GoldenRoundTrip) {
  Sandbox sandbox;
  const std::string path = sandbox / "Data.dat";
  WriteFile(path, ReadFile(kData + "/data_dat.ini"));

  // These writes use names in another letter case than the file's; the golden file fixes where
  // each entry lands and how its line is spelled.
  At(path, "Integer1", "1 KB").SetValue("20000000000");
  At(path, "integer1", "4 Kb").SetValue("17500000000.5");
  At(path, "MEM Test", "Interger Copy").DeleteValue();
  At(path, "MEM Test", "Float Copy").SetValue("4000000000");
  // An empty key names the whole section, so every entry under it goes, which is why Memory/Total
  // reads empty below.
  At(path, "memory", "").DeleteSection();
  At(path, "Integer2", "1 Kb").SetValue("21000000000");

  EXPECT_EQ(ReadFile(path), ReadFile(kData + "/golden_after_writes.ini"));
  EXPECT_EQ(At(path, "Integer1", "4 Kb").Value(), "17500000000.5");
  EXPECT_EQ(At(path, "Memory", "Total").Value(), "");
}

TEST(ProfileStore, WritesToAnLfFileComeOutInTheWindowsLayout) {
  Sandbox sandbox;
  const std::string path = sandbox / "Data.dat";
  WriteFile(path, "[Integer1]\n1 Kb=1\n");
  At(path, "Integer1", "2 Kb").SetValue("2");
  // Every line of the rewritten file ends in CR LF, the untouched "1 Kb=1" line too, even though
  // the file was read with LF ends.
  EXPECT_EQ(ReadFile(path), "[Integer1]\r\n1 Kb=1\r\n2 Kb=2\r\n");
}

TEST(ProfileStore, ValuesAreCleanedToOneLine) {
  Sandbox sandbox;
  const std::string path = sandbox / "Data.dat";
  // Eight bytes holding two NULs: the NULs are dropped, not turned into blanks, so "DIMM\0 A\0"
  // reads back as "DIMM A".
  At(path, "Memory", "Slot1").SetValue(std::string("DIMM\0 A\0", 8));
  EXPECT_EQ(At(path, "Memory", "Slot1").Value(), "DIMM A");
  // A line break would split the entry and plant a section of its own.
  At(path, "Memory", "Slot2").SetValue("8 GB\r\n[Integer1]\r\n1 Kb=1");
  // CR and LF each become one blank, hence the two blanks in "8 GB  [Integer1]"; the text stays a
  // single value and no [Integer1] section appears.
  EXPECT_EQ(At(path, "Memory", "Slot2").Value(), "8 GB  [Integer1]  1 Kb=1");
  EXPECT_EQ(At(path, "Integer1", "1 Kb").Value(), "");
}

TEST(ProfileStore, LongValuesReadAs1023Characters) {
  Sandbox sandbox;
  const std::string path = sandbox / "Data.dat";
  At(path, "Memory", "Long").SetValue(std::string(2000, 'x'));
  // A value of any length is written, but a read returns at most 1,023 bytes, so 2,000 x's come
  // back as 1,023.
  EXPECT_EQ(At(path, "Memory", "Long").Value(), std::string(1023, 'x'));
  // Cut before a two-byte character rather than through it.
  std::string accents;
  for (int i = 0; i < 600; ++i) {
    accents += "\xC3\xA9";
  }
  At(path, "Memory", "Accents").SetValue(accents);
  // 600 two-byte characters make 1,200 bytes; the first 1,023 are 511 whole characters plus one
  // lead byte, and that lone lead byte is dropped, leaving 1,022.
  EXPECT_EQ(At(path, "Memory", "Accents").Value(), accents.substr(0, 1022));
}

TEST(ProfileStore, NamesAFileCannotHoldAreRefused) {
  Sandbox sandbox;
  const std::string path = sandbox / "Data.dat";
  WriteFile(path, "[Integer1]\r\n1 Kb=1\r\n");
  const struct {
    const char* section;
    const char* key;
  } cases[] = {
      {"", "1 Kb"},        {"Integer1", ""},    {"Integer1", "  "},       {"Int]eger1", "1 Kb"},
      {"Integer1", "a=b"}, {"Integer1", "[x]"}, {"Integer\r\n1", "1 Kb"}, {"Integer1", "1\nKb"}};
  // Each pair has an empty or blank name, a bracket, an equals sign or a line break, any of which
  // would change how the line is parsed; every write is refused with code 0 and the file keeps its
  // bytes.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " / " + c.key);
    settings::cINI ini = At(path, c.section, c.key);
    ini.SetValue("2");
    EXPECT_EQ(ini.LastReturnCode(), 0);
  }
  EXPECT_EQ(ReadFile(path), "[Integer1]\r\n1 Kb=1\r\n");
}

TEST(ProfileStore, RemovingASectionRemovesEveryCopyAndCreatesNothing) {
  Sandbox sandbox;
  const std::string path = sandbox / "Data.dat";
  // Removing a section from a missing file reports success but creates no file.
  settings::cINI missing = At(path, "Integer1", "");
  missing.DeleteSection();
  EXPECT_NE(missing.LastReturnCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(path));

  // Two headers differ only in letter case; both count as the same section and both go with their
  // entries, leaving only [Float1].
  WriteFile(path, "[Integer1]\r\n1 Kb=1\r\n[Float1]\r\n1 Kb=2\r\n[INTEGER1]\r\n2 Kb=3\r\n");
  settings::cINI ini = At(path, "integer1", "");
  // With an empty key, SetINISection removes the section whatever text it is passed, just as
  // DeleteSection does.
  ini.SetINISection("whatever is given");
  EXPECT_NE(ini.LastReturnCode(), 0);
  EXPECT_EQ(ReadFile(path), "[Float1]\r\n1 Kb=2\r\n");
}

TEST(ProfileStore, KeyNamesComeNulSeparatedAndCutTo255Characters) {
  Sandbox sandbox;
  const std::string path = sandbox / "Data.dat";
  // With an empty key INISection returns the section's key names, each followed by a NUL: "1 Kb\0"
  // and "2 Kb\0" make 10 bytes.
  EXPECT_EQ(At(kData + "/data_dat.ini", "integer1", "").INISection(), std::string("1 Kb\0"
                                                                                  "2 Kb\0",
                                                                                  10));
  // Forty names overflow the 255-byte limit. "Key number 0" to "Key number 9" take 13 bytes each
  // with their NUL, 130 in all, and the thirty two-digit names take 14 each, 420 more, so the list
  // comes back cut to 253 bytes.
  for (int i = 0; i < 40; ++i) {
    At(path, "Many", "Key number " + std::to_string(i)).SetValue("x");
  }
  const std::string names = At(path, "Many", "").INISection();
  EXPECT_EQ(names.size(), 253u);
  EXPECT_EQ(names.substr(0, 14), std::string("Key number 0\0K", 14));
  // A section that does not exist gives an empty list.
  EXPECT_EQ(At(path, "None", "").INISection(), "");
}

// A file that exists but cannot be read must not be replaced by one holding only the new entry.
TEST(ProfileStore, UnreadableFileIsNotOverwritten) {
  Sandbox sandbox;
  const std::string path = sandbox / "Data.dat";
  // A folder stands where the file should be, so the path exists but cannot be read as a file; the
  // write must fail rather than replace it.
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  settings::cINI ini = At(path, "Integer1", "1 Kb");
  ini.SetValue("1");
  EXPECT_EQ(ini.LastReturnCode(), 0);
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(ProfileStore, WriteFailingHalfWayLeavesTheOldFile) {
  Sandbox sandbox;
  const std::string path = sandbox / "Data.dat";
  const std::string old = ReadFile(kData + "/data_dat.ini");
  WriteFile(path, old);
  // The limit passed is the old size plus 10 bytes, far less than the 5,000-byte value needs; the
  // lambda returns 0 only when the write reported its failure.
  const int code = ExitCodeWithFileSizeLimit(old.size() + 10, [&] {
    settings::cINI ini = At(path, "Memory", "Slot1");
    ini.SetValue(std::string(5000, 'x'));
    return ini.LastReturnCode() == 0 ? 0 : 1;
  });
  EXPECT_EQ(code, 0) << "the write should have reported its failure";
  EXPECT_EQ(ReadFile(path), old);
  // The file and the lock file beside it; no half-written file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sandbox.path()),
                          std::filesystem::directory_iterator()),
            2);
  EXPECT_TRUE(std::filesystem::exists(sandbox / ".Data.dat.lock"));
}

// Two copies of the program store figures into the same Data.dat at once: every write each one
// was told succeeded is in the file afterwards.
TEST(ProfileStore, TwoWritersKeepEachOthersEntries) {
  Sandbox sandbox;
  const std::string path = sandbox / "Data.dat";
  constexpr int kWrites = 100;
  std::vector<pid_t> writers;
  for (const char* section : {"Integer1", "Float1"}) {
    // Each child writes 100 keys into its own section of the same file while the other writes too,
    // and exits 0 only if every write reported success.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int acknowledged = 0;
      for (int i = 0; i < kWrites; ++i) {
        settings::cINI ini = At(path, section, std::to_string(i) + " Kb");
        ini.SetValue(std::to_string(i));
        acknowledged += ini.LastReturnCode() != 0 ? 1 : 0;
      }
      ::_exit(acknowledged == kWrites ? 0 : 1);
    }
    writers.push_back(child);
  }
  for (const pid_t writer : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    // A nonzero exit means at least one write in that child was refused.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write was refused";
  }
  for (const char* section : {"Integer1", "Float1"}) {
    int kept = 0;
    for (int i = 0; i < kWrites; ++i) {
      // Every acknowledged write must survive the other process's writes; a write made from a
      // stale copy of the file would drop the other section's keys.
      kept += At(path, section, std::to_string(i) + " Kb").Value() == std::to_string(i) ? 1 : 0;
    }
    EXPECT_EQ(kept, kWrites) << section;
  }
}

// Files as other programs write them, read and written as the Windows profile functions do: the
// value each read gives, and the bytes after writing Name=new into [Processor].
TEST(ProfileStore, FilesOtherProgramsWrite) {
  const std::string bom = "\xEF\xBB\xBF";
  // afterWrite is the whole file after Name=new. In the comment-line case no entry matches, so
  // "name=new" is appended in the spelling the write was given; elsewhere the file's own "Name"
  // spelling is kept, CR-only ends become CR LF, and a closing ^Z stays as a line of its own.
  const struct {
    const char* what;
    std::string file;
    const char* key;
    const char* read;
    std::string afterWrite;
  } cases[] = {
      {"UTF-8 mark", bom + "[Processor]\r\nName=old\r\n", "Name", "old",
       bom + "[Processor]\r\nName=new\r\n"},
      {"double quotes", "[Processor]\r\nName=\" two blanks \"\r\n", "Name", " two blanks ",
       "[Processor]\r\nName=new\r\n"},
      {"single quotes", "[Processor]\r\nName='x'\r\n", "Name", "x", "[Processor]\r\nName=new\r\n"},
      {"unmatched quotes", "[Processor]\r\nName=\"x'\r\n", "Name", "\"x'",
       "[Processor]\r\nName=new\r\n"},
      {"a lone quote", "[Processor]\r\nName=\"\r\n", "Name", "\"", "[Processor]\r\nName=new\r\n"},
      {"bare key line", "[Processor]\r\nName\r\nSpeed=1\r\n", "Name", "",
       "[Processor]\r\nName=new\r\nSpeed=1\r\n"},
      {"CR line ends", "[Processor]\rSpeed=1\rName=old\r", "Name", "old",
       "[Processor]\r\nSpeed=1\r\nName=new\r\n"},
      {"^Z after the value", "[Processor]\r\nName=old\x1A\r\n", "Name", "old",
       "[Processor]\r\nName=new\r\n"},
      {"^Z closing the file", "[Processor]\r\nName=old\r\n\x1A", "Name", "old",
       "[Processor]\r\nName=new\r\n\x1A\r\n"},
      {"NUL inside the value", std::string("[Processor]\r\nName=ab\0cd\r\n", 25), "Name", "ab",
       "[Processor]\r\nName=new\r\n"},
      {"comment line", "[Processor]\r\n;Name=x\r\n", "Name", "",
       "[Processor]\r\n;Name=x\r\nname=new\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox sandbox;
    const std::string path = sandbox / "Data.dat";
    WriteFile(path, c.file);
    EXPECT_EQ(At(path, "Processor", c.key).Value(), c.read);
    // The write names "processor" and "name" in lower case, so each expected file shows whether
    // the existing spelling was kept.
    settings::cINI ini = At(path, "processor", "name");
    ini.SetValue("new");
    EXPECT_NE(ini.LastReturnCode(), 0);
    EXPECT_EQ(ReadFile(path), c.afterWrite);
  }
}

// Builds UTF-16 bytes from ASCII text: the two-byte mark for the chosen byte order, then each
// character paired with a NUL, after it for little-endian and before it for big-endian, so 'A'
// becomes 'A','\0' little-endian.
std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string units = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) {
    units += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  }
  return units;
}

TEST(ProfileStore, Utf16FilesStayUtf16) {
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    Sandbox sandbox;
    const std::string path = sandbox / "Data.dat";
    WriteFile(path, Utf16("[Memory]\r\nTotal=8,165\r\n", bigEndian));
    EXPECT_EQ(At(path, "Memory", "Total").Value(), "8,165");
    At(path, "Memory", "Free").SetValue("5,012");
    // A file that starts as UTF-16 is read as such and rewritten in the same encoding and byte
    // order, with the new entry added.
    EXPECT_EQ(ReadFile(path), Utf16("[Memory]\r\nTotal=8,165\r\nFree=5,012\r\n", bigEndian));

    // A value UTF-16 cannot hold would be written as something else: the write fails instead.
    settings::cINI ini = At(path, "Memory", "Slot1");
    // These bytes are not valid UTF-8, so they have no UTF-16 form; the write is refused and the
    // file is unchanged.
    ini.SetValue("\xFF\xFE bytes");
    EXPECT_EQ(ini.LastReturnCode(), 0);
    EXPECT_EQ(ReadFile(path), Utf16("[Memory]\r\nTotal=8,165\r\nFree=5,012\r\n", bigEndian));
  }
}

TEST(ProfileStore, AFileThatIsNotValidUtf16IsLeftAlone) {
  Sandbox sandbox;
  const std::string path = sandbox / "Data.dat";
  // One extra byte gives the file an odd length, which no UTF-16 text has; the write is refused
  // and the bytes stay as they were.
  const std::string odd = Utf16("[Memory]\r\nTotal=1\r\n", false) + "x";
  WriteFile(path, odd);
  settings::cINI ini = At(path, "Memory", "Free");
  ini.SetValue("2");
  EXPECT_EQ(ini.LastReturnCode(), 0);
  EXPECT_EQ(ReadFile(path), odd);
}

// Data.dat and Full Test files copied in from elsewhere may be spelled in another case.
TEST(ProfileStore, TheFileIsFoundInAnyLetterCase) {
  Sandbox sandbox;
  // The file on disk is spelled data.DAT; reads and writes aimed at Data.dat both reach it, and no
  // second file is made.
  WriteFile(sandbox / "data.DAT", "[Integer1]\r\n1 Kb=5\r\n");
  EXPECT_EQ(At(sandbox / "Data.dat", "Integer1", "1 Kb").Value(), "5");
  At(sandbox / "Data.dat", "Integer1", "2 Kb").SetValue("6");
  EXPECT_EQ(ReadFile(sandbox / "data.DAT"), "[Integer1]\r\n1 Kb=5\r\n2 Kb=6\r\n");
  EXPECT_FALSE(std::filesystem::exists(sandbox / "Data.dat")) << "no second file beside it";
}

// The 1,023-byte cut steps back only over the start of one UTF-8 character it would split.
TEST(ProfileStore, TheReadCutKeepsBytesThatAreNotUtf8) {
  Sandbox sandbox;
  const std::string path = sandbox / "Data.dat";
  const struct {
    const char* what;
    std::string value;
    std::string read;
  } cases[] = {
      {"continuation bytes only", std::string(1100, '\x80'), std::string(1023, '\x80')},
      {"Latin-1 text", std::string(1100, '\xE9'), std::string(1023, '\xE9')},
      {"a three-byte character split after two", std::string(1021, 'a') + "\xE2\x82\xAC" + "tail",
       std::string(1021, 'a')},
      {"a four-byte character ending at the cut", std::string(1019, 'a') + "\xF0\x9F\x98\x80" + "t",
       std::string(1019, 'a') + "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    At(path, "Memory", "Value").SetValue(c.value);
    EXPECT_EQ(At(path, "Memory", "Value").Value(), c.read);
  }
}

}  // namespace
