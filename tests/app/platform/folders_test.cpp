/*
 * Tests how the platform layer reads environment variables and picks its folders, each test
 * changing variables through ScopedEnvironment objects whose scopes bound the change, with
 * std::nullopt clearing a variable. Lookup by name ignores case but prefers the exact spelling,
 * and missing variables give an empty string or a host value. The folders WinDir and
 * UserConfigFolder choose are created with mode 0700. SysFolder answers Syswow64 only for a real
 * folder, and ProgramWriteFolder keeps the program's own folder only when the user alone may write
 * it and no package manager owns it.
 */
#include "folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "environment.h"
#include "host.h"
#include "sandbox.h"

namespace {

// A name set only in lower case is still found; once the exact spelling is also set, it wins over
// the lower-case one.
TEST(Environment, NamesMatchWithoutRegardToCaseExactSpellingFirst) {
  ScopedEnvironment lower("vantora_test_name", std::string("lower"));
  EXPECT_EQ(platform::EnvironmentValue("VANTORA_TEST_NAME"), "lower");
  ScopedEnvironment exact("VANTORA_TEST_NAME", std::string("exact"));
  EXPECT_EQ(platform::EnvironmentValue("VANTORA_TEST_NAME"), "exact");
  EXPECT_EQ(platform::EnvironmentValue("VANTORA_TEST_UNSET_NAME"), "");
}

TEST(Environment, ModuleValuesFollowTheirVariables) {
  ScopedEnvironment computer("Computername", std::string("BENCH-PC"));
  ScopedEnvironment cores("NUMBER_OF_PROCESSORS", std::string("12"));
  EXPECT_EQ(platform::ComputerName(), "BENCH-PC");
  EXPECT_EQ(platform::CoreCount(), "12");
}

TEST(Environment, HostDefaultsWithoutVariables) {
  // With both variables cleared, the values come from the host itself: its host name and its count
  // of online processors, as decimal text.
  ScopedEnvironment computer("Computername", std::nullopt);
  ScopedEnvironment cores("NUMBER_OF_PROCESSORS", std::nullopt);
  char host[256] = {};
  // The buffer is zeroed and one byte is held back, so the name stays terminated even if
  // gethostname cuts it short.
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  EXPECT_EQ(platform::ComputerName(), host);
  EXPECT_EQ(platform::CoreCount(), std::to_string(::sysconf(_SC_NPROCESSORS_ONLN)));
}

TEST(Folders, WinDirIsTheVariableElseThePrivateDataFolder) {
  Sandbox sandbox;
  // Points the data home into the sandbox so that the fallback folder is made there and not under
  // the real home.
  ScopedEnvironment dataHome("XDG_DATA_HOME", sandbox / "share");
  {
    ScopedEnvironment winDir("WinDir", sandbox / "Windows");
    EXPECT_EQ(platform::WinDir().path, sandbox / "Windows");
  }
  // Without WinDir, the answer is XDG_DATA_HOME plus "vantora", made on the spot with only owner
  // bits (mask 0777 drops the file-type bits).
  ScopedEnvironment winDir("WinDir", std::nullopt);
  const std::string data = sandbox / "share/vantora";
  EXPECT_EQ(platform::WinDir().path, data);
  struct stat info {};
  ASSERT_EQ(::stat(data.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(Folders, TheSettingsFolderIsPrivateUnderTheConfigHomeElseTheHome) {
  Sandbox sandbox;
  struct stat info {};
  {
    ScopedEnvironment configHome("XDG_CONFIG_HOME", sandbox / "config");
    EXPECT_EQ(platform::UserConfigFolder().path, sandbox / "config/vantora");
    ASSERT_EQ(::stat((sandbox / "config/vantora").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  // Without XDG_CONFIG_HOME, the folder falls back to HOME/.config/vantora.
  ScopedEnvironment configHome("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnvironment home("HOME", sandbox / "home");
  EXPECT_EQ(platform::UserConfigFolder().path, sandbox / "home/.config/vantora");
}

TEST(Folders, SysFolderIsSyswow64OnlyWhenSuchAFolderExists) {
  Sandbox sandbox;
  EXPECT_EQ(platform::SysFolder(sandbox.path()), "System32");
  // A regular file named SysWOW64 does not count; in a second sandbox a folder spelled SYSWOW64
  // does, so the name is matched without regard to case, while the answer is always spelled
  // "Syswow64".
  WriteFile(sandbox / "SysWOW64", "a file does not count");
  EXPECT_EQ(platform::SysFolder(sandbox.path()), "System32");
  Sandbox other;
  ASSERT_EQ(::mkdir((other / "SYSWOW64").c_str(), 0700), 0);
  EXPECT_EQ(platform::SysFolder(other.path()), "Syswow64");
}

TEST(Folders, ProgramFolderHoldsThisTest) {
  char self[4096] = {};
  // /proc/self/exe links to this test binary; the expected folder is its path up to the last
  // slash.
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  const std::string executable(self);
  EXPECT_EQ(platform::ProgramFolder(), executable.substr(0, executable.find_last_of('/')));
}

// own (0755, written by its owner only) is kept; open (0777), a missing folder and a read-only one
// (0555) all give the data folder.
TEST(Folders, ProgramWriteFolderNeedsAFolderOnlyTheUserWrites) {
  using Owner = platform::ProgramFolderOwner;
  Sandbox sandbox;
  const std::string data = sandbox / "data";
  const std::string own = sandbox / "own";
  const std::string open = sandbox / "open";
  ASSERT_EQ(::mkdir(own.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
  ::chmod(open.c_str(), 0777);
  EXPECT_EQ(platform::ProgramWriteFolder(own, data, Owner::User), own);
  EXPECT_EQ(platform::ProgramWriteFolder(open, data, Owner::User), data);
  EXPECT_EQ(platform::ProgramWriteFolder(sandbox / "missing", data, Owner::User), data);
  // Root writes regardless of permission bits, so the read-only case means something only for
  // other users.
  if (::geteuid() != 0) {
    const std::string readOnly = sandbox / "installed";
    ASSERT_EQ(::mkdir(readOnly.c_str(), 0555), 0);
    EXPECT_EQ(platform::ProgramWriteFolder(readOnly, data, Owner::User), data);
  }
}

// A package's folder (/usr/bin) is the package manager's even for root, who can write there as
// this user can write `own`.
TEST(Folders, APackagesProgramWritesOnlyIntoTheDataFolder) {
  using Owner = platform::ProgramFolderOwner;
  Sandbox sandbox;
  const std::string data = sandbox / "data";
  const std::string own = sandbox / "own";
  ASSERT_EQ(::mkdir(own.c_str(), 0755), 0);
  // Proves own is writable, so the data answer below comes from the PackageManager owner alone.
  ASSERT_EQ(::access(own.c_str(), W_OK), 0);
  EXPECT_EQ(platform::ProgramWriteFolder(own, data, Owner::PackageManager), data);
  EXPECT_EQ(platform::ProgramWriteFolder(sandbox / "missing", data, Owner::PackageManager), data);
}

}  // namespace
