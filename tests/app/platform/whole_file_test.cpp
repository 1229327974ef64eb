#include "whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <ctime>
#include <filesystem>

#include "sandbox.h"

namespace {

using platform::FileRead;

std::size_t EntryCount(const std::string& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++count;
  }
  return count;
}

TEST(WholeFile, ReadTellsMissingFromUnreadable) {
  Sandbox sandbox;
  WriteFile(sandbox / "a.dat", "x\r\ny");
  const FileRead ok = platform::ReadWholeFile(sandbox / "a.dat");
  EXPECT_EQ(ok.status, FileRead::Status::Ok);
  EXPECT_EQ(ok.content, "x\r\ny");
  EXPECT_EQ(platform::ReadWholeFile(sandbox / "none.dat").status, FileRead::Status::Missing);
  EXPECT_EQ(platform::ReadWholeFile(sandbox.path()).status, FileRead::Status::Failed);
  // Opens, then fails to read (nothing is mapped at address 0).
  EXPECT_EQ(platform::ReadWholeFile("/proc/self/mem").status, FileRead::Status::Failed);
}

TEST(WholeFile, ReadRefusesAFileLongerThanItsLimit) {
  Sandbox sandbox;
  WriteFile(sandbox / "ten.dat", "0123456789");
  EXPECT_EQ(platform::ReadWholeFile(sandbox / "ten.dat", 10).content, "0123456789");
  const FileRead longer = platform::ReadWholeFile(sandbox / "ten.dat", 9);
  EXPECT_EQ(longer.status, FileRead::Status::Failed);
  EXPECT_EQ(longer.content, "");
  // A device without end stops at the limit instead of filling the memory.
  EXPECT_EQ(platform::ReadWholeFile("/dev/zero", 1 << 20).status, FileRead::Status::Failed);
}

TEST(WholeFile, ReplaceCreatesOrReplacesAndKeepsPermissions) {
  Sandbox sandbox;
  const std::string path = sandbox / "Data.dat";
  ASSERT_TRUE(platform::ReplaceWholeFile(path, "first"));
  EXPECT_EQ(ReadFile(path), "first");
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(platform::ReplaceWholeFile(path, "second"));
  EXPECT_EQ(ReadFile(path), "second");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(EntryCount(sandbox.path()), 1u);
}

TEST(WholeFile, ReplaceRefusesAFolderAndAMissingFolder) {
  Sandbox sandbox;
  ASSERT_EQ(::mkdir((sandbox / "Data.dat").c_str(), 0700), 0);
  EXPECT_FALSE(platform::ReplaceWholeFile(sandbox / "Data.dat", "x"));
  EXPECT_FALSE(platform::ReplaceWholeFile(sandbox / "missing/Data.dat", "x"));
  EXPECT_EQ(EntryCount(sandbox.path()), 1u);
}

// The disk fills up half-way through the new content: the old file must survive untouched.
TEST(WholeFile, WriteFailingHalfWayLeavesTheOldFile) {
  Sandbox sandbox;
  const std::string path = sandbox / "Data.dat";
  const std::string old = "[Integer1]\r\n1 Kb=19046418164\r\n";
  WriteFile(path, old);
  const int replaced = ExitCodeWithFileSizeLimit(
      4096, [&] { return platform::ReplaceWholeFile(path, std::string(100000, 'x')) ? 1 : 0; });
  EXPECT_EQ(replaced, 0) << "the write should have failed";
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(EntryCount(sandbox.path()), 1u) << "the half-written file must be gone";
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Sets the process's umask for one scope.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(saved_); }

 private:
  mode_t saved_;
};

// New files get what the user's umask allows, and no file is left for other users to write,
// whatever the umask or the replaced file's own permissions.
TEST(WholeFile, PermissionsFollowTheUmaskAndNeverLetOthersWrite) {
  const struct {
    const char* what;
    mode_t umask;
    int existingMode;  // -1: no file before
    bool create;       // CreateWholeFile, else ReplaceWholeFile
    unsigned mode;     // the mode asked for a new file
    mode_t expected;
  } cases[] = {
      {"new, usual umask", 022, -1, false, 0666, 0644},
      {"new, no umask", 0, -1, false, 0666, 0664},
      {"new store, no umask", 0, -1, false, 0600, 0600},
      {"replacing a world-writable file", 022, 0666, false, 0666, 0664},
      {"replacing a private file", 0, 0600, false, 0666, 0600},
      {"program, private umask", 077, -1, true, 0755, 0700},
      {"program, no umask", 0, -1, true, 0777, 0775},
      {"empty file, no umask", 0, -1, true, 0666, 0664},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox sandbox;
    const std::string path = sandbox / "file";
    if (c.existingMode >= 0) {
      WriteFile(path, "old");
      ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.existingMode)), 0);
    }
    ScopedUmask umask(c.umask);
    ASSERT_TRUE(c.create ? platform::CreateWholeFile(path, "new", c.mode)
                         : platform::ReplaceWholeFile(path, "new", c.mode));
    EXPECT_EQ(ModeOf(path), c.expected);
  }
}

// Writers killed between creating their new file and the rename leave it behind; the next write
// of the same file removes those of its own that are old enough, and nothing else.
TEST(WholeFile, LeftoverNewFilesOfKilledWritersAreRemoved) {
  Sandbox sandbox;
  const std::string path = sandbox / "Data.dat";
  WriteFile(path, "[Integer1]\r\n");
  const auto aged = [&](const std::string& name, int ageSeconds) {
    WriteFile(sandbox / name, "x");
    const timeval then[2] = {{std::time(nullptr) - ageSeconds, 0},
                             {std::time(nullptr) - ageSeconds, 0}};
    ::utimes((sandbox / name).c_str(), then);
  };
  const int old = platform::kStaleNewFileAgeSeconds + 60;
  aged(".Data.dat.4242-7.new", old);
  aged(".Data.dat.1-0.new", old);
  aged(".Data.dat.4243-1.new", 5);   // a writer at work
  aged(".Data.dat.notes.new", old);  // not a name the writers give
  aged(".Data.dat.12-3.new.keep", old);
  aged(".Other.dat.4242-7.new", old);  // another file's: cleaned when that file is written
  aged("Data.dat.4242-7.new", old);

  ASSERT_TRUE(platform::ReplaceWholeFile(path, "[Integer2]\r\n"));
  EXPECT_FALSE(std::filesystem::exists(sandbox / ".Data.dat.4242-7.new"));
  EXPECT_FALSE(std::filesystem::exists(sandbox / ".Data.dat.1-0.new"));
  for (const char* kept : {".Data.dat.4243-1.new", ".Data.dat.notes.new", ".Data.dat.12-3.new.keep",
                           ".Other.dat.4242-7.new", "Data.dat.4242-7.new"}) {
    EXPECT_TRUE(std::filesystem::exists(sandbox / kept)) << kept;
  }
  EXPECT_EQ(ReadFile(path), "[Integer2]\r\n");
}

}  // namespace
