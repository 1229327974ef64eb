/*
 * Runs `ReplaceFiles` on a sandbox folder that starts with three old files, then checks the
 * entries, contents and permission bits it leaves. A folder in the way, a file size limit or a
 * missing write right must each leave the old files as they were. Runs killed after a given number
 * of placements leave an ".ambrel-journal". `FinishInterruptedReplacement` then rolls forward when
 * every new file is there and undamaged, and rolls back otherwise. A later `ReplaceFiles` settles
 * such a leftover before doing its own work.
 */
#include "folder_replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "cut_off_replacement.h"
#include "sandbox.h"
#include "without_write_right.h"

namespace fs = std::filesystem;

namespace {

class FolderReplacement : public testing::Test {
 protected:
  // The loop tests call `SetUp` again after removing the folder, so it must rebuild the folder
  // from nothing.
  void SetUp() override {
    ::chmod(sandbox_.path().c_str(), 0755);
    fs::create_directory(folder_);
    ::chmod(folder_.c_str(), 0755);
    Put("vantora", "old program", 0755);
    // The package spells this "ambrel.exe". The replacement matches it to this file and keeps this
    // spelling.
    Put("Ambrel.exe", "old updater", 0755);
    Put("other.txt", "not in the package", 0644);
  }

  void Put(const std::string& name, const std::string& content, mode_t mode) {
    WriteFile(folder_ + "/" + name, content);
    ::chmod((folder_ + "/" + name).c_str(), mode);
  }

  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // `lstat` reports a link's own mode rather than its target's. Only the permission bits are kept.
  mode_t Mode(const std::string& name) const {
    struct stat entry {};
    ::lstat((folder_ + "/" + name).c_str(), &entry);
    return entry.st_mode & 07777;
  }

  void ExpectOldFiles(const std::set<std::string>& entries) const {
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(ReadFile(folder_ + "/vantora"), "old program");
    EXPECT_EQ(Mode("vantora"), 0755u);
    EXPECT_EQ(ReadFile(folder_ + "/Ambrel.exe"), "old updater");
    EXPECT_EQ(ReadFile(folder_ + "/other.txt"), "not in the package");
  }

  Sandbox sandbox_;
  // Declared after `sandbox_`, so the sandbox exists before the path is taken from it.
  const std::string folder_ = sandbox_ / "program";
  const std::vector<updates::PackageFile> files_{{"vantora", 0755, "new program"},
                                                 {"ambrel.exe", 0750, "new updater"},
                                                 {"notes.txt", 0644, "new notes"}};
};

TEST_F(FolderReplacement, ReplacesEveryFileAndAddsTheNewOnes) {
  const updates::Replacement result = updates::ReplaceFiles(folder_, files_);
  ASSERT_EQ(result.status, updates::Replacement::Status::Replaced) << result.detail;
  // The updater keeps the spelling it had; nothing else is left behind.
  EXPECT_EQ(Entries(), (std::set<std::string>{"vantora", "Ambrel.exe", "other.txt", "notes.txt"}));
  EXPECT_EQ(ReadFile(folder_ + "/vantora"), "new program");
  EXPECT_EQ(ReadFile(folder_ + "/Ambrel.exe"), "new updater");
  EXPECT_EQ(Mode("Ambrel.exe"), 0750u);
  EXPECT_EQ(ReadFile(folder_ + "/notes.txt"), "new notes");
  EXPECT_EQ(Mode("notes.txt"), 0644u);
  EXPECT_EQ(ReadFile(folder_ + "/other.txt"), "not in the package");
}

TEST_F(FolderReplacement, NoInstalledFileIsWritableByOthers) {
  const struct {
    // Write rights for group and others are cleared: 0777 becomes 0755 and 0666 becomes 0644. 0700
    // stays unchanged.
    unsigned asked;
    mode_t installed;
  } kModes[] = {{0777, 0755}, {0666, 0644}, {0775, 0755}, {0757, 0755}, {0700, 0700}};
  for (const auto& mode : kModes) {
    const updates::Replacement result =
        updates::ReplaceFiles(folder_, {{"vantora", mode.asked, "new program"}});
    ASSERT_EQ(result.status, updates::Replacement::Status::Replaced) << result.detail;
    EXPECT_EQ(Mode("vantora"), mode.installed) << std::oct << mode.asked;
  }
}

TEST_F(FolderReplacement, ReplacesALinkItselfNotWhatItPointsTo) {
  // The link points at "vantora", so writing through it would change the wrong file.
  fs::create_symlink("vantora", folder_ + "/pellisto");
  const updates::Replacement result =
      updates::ReplaceFiles(folder_, {{"pellisto", 0755, "new pellisto"}});
  ASSERT_EQ(result.status, updates::Replacement::Status::Replaced) << result.detail;
  EXPECT_FALSE(fs::is_symlink(folder_ + "/pellisto"));
  EXPECT_EQ(ReadFile(folder_ + "/pellisto"), "new pellisto");
  EXPECT_EQ(ReadFile(folder_ + "/vantora"), "old program");
}

TEST_F(FolderReplacement, AFileThatCannotTakeItsPlacePutsEveryOldFileBack) {
  // The last file's name is taken by a folder: the files placed before it go back.
  fs::create_directories(folder_ + "/zz-data/inside");
  std::vector<updates::PackageFile> files = files_;
  files.push_back({"zz-data", 0644, "a file where a folder is"});
  const updates::Replacement result = updates::ReplaceFiles(folder_, files);
  EXPECT_EQ(result.status, updates::Replacement::Status::Failed);
  // The failure detail names the file that could not take its place.
  EXPECT_NE(result.detail.find("zz-data"), std::string::npos) << result.detail;
  ExpectOldFiles({"vantora", "Ambrel.exe", "other.txt", "zz-data"});
  EXPECT_TRUE(fs::is_directory(folder_ + "/zz-data/inside"));
}

TEST_F(FolderReplacement, AFullDiskWhileWritingChangesNothing) {
  std::vector<updates::PackageFile> files = files_;
  files.push_back({"large", 0644, std::string(200000, 'x')});
  // The file size limit of 100000 bytes is below the 200000-byte file. The replacement's status is
  // returned as a number and compared as one.
  const int status = ExitCodeWithFileSizeLimit(
      100000, [&] { return static_cast<int>(updates::ReplaceFiles(folder_, files).status); });
  EXPECT_EQ(status, static_cast<int>(updates::Replacement::Status::Failed));
  ExpectOldFiles({"vantora", "Ambrel.exe", "other.txt"});
}

TEST_F(FolderReplacement, AFolderThisUserMayNotWriteChangesNothing) {
  // 100 stands apart from `NoPermission`, so the test fails if `CanWriteFolder` reports the folder
  // writable.
  const int status = ExitCodeWithoutWriteRight(folder_, [&] {
    return updates::CanWriteFolder(folder_)
               ? 100
               : static_cast<int>(updates::ReplaceFiles(folder_, files_).status);
  });
  EXPECT_EQ(status, static_cast<int>(updates::Replacement::Status::NoPermission));
  ExpectOldFiles({"vantora", "Ambrel.exe", "other.txt"});
}

TEST_F(FolderReplacement, LeftoversOfAnInterruptedRunAreReplaced) {
  // Hidden leftovers of a killed run must not stop a new run, and none of them may remain
  // afterwards.
  Put(".vantora.ambrel-new", "half written", 0600);
  Put(".vantora.ambrel-old", "an older program", 0755);
  const updates::Replacement result = updates::ReplaceFiles(folder_, files_);
  ASSERT_EQ(result.status, updates::Replacement::Status::Replaced) << result.detail;
  EXPECT_EQ(ReadFile(folder_ + "/vantora"), "new program");
  EXPECT_EQ(Entries(), (std::set<std::string>{"vantora", "Ambrel.exe", "other.txt", "notes.txt"}));
}

TEST_F(FolderReplacement, AReplacementCutOffAfterAnyFileIsFinishedLater) {
  // Placement follows the order of `files_`. After one placement only "vantora" is new, after two
  // the updater is new as well, and after three every file is placed but the journal is still
  // there.
  for (std::size_t placements = 1; placements <= files_.size(); ++placements) {
    // The fixture's own `SetUp` runs once per test, so each pass rebuilds the folder itself.
    SetUp();
    ASSERT_TRUE(ReplaceFilesCutOffAfter(folder_, files_, placements)) << placements;
    EXPECT_TRUE(fs::exists(folder_ + "/.ambrel-journal")) << placements;
    if (placements < files_.size()) {
      EXPECT_EQ(ReadFile(folder_ + "/vantora"), "new program");
      EXPECT_EQ(ReadFile(folder_ + "/Ambrel.exe"), placements > 1 ? "new updater" : "old updater");
    }

    EXPECT_EQ(updates::FinishInterruptedReplacement(folder_), updates::Recovery::RolledForward);
    EXPECT_EQ(Entries(), (std::set<std::string>{"vantora", "Ambrel.exe", "other.txt", "notes.txt"}))
        << placements;
    EXPECT_EQ(ReadFile(folder_ + "/vantora"), "new program");
    EXPECT_EQ(ReadFile(folder_ + "/Ambrel.exe"), "new updater");
    EXPECT_EQ(Mode("Ambrel.exe"), 0750u);
    EXPECT_EQ(ReadFile(folder_ + "/notes.txt"), "new notes");
    // A second call finds no journal and does nothing.
    EXPECT_EQ(updates::FinishInterruptedReplacement(folder_), updates::Recovery::NothingToDo);
    fs::remove_all(folder_);
  }
}

TEST_F(FolderReplacement, AReplacementCutOffWithANewFileLostIsUndone) {
  // One new file is damaged in one pass and removed in the other. Either way the replacement is
  // rolled back, and "vantora", which was already placed, returns to its old content.
  for (const char* lost : {".Ambrel.exe.ambrel-new", ".notes.txt.ambrel-new"}) {
    SetUp();
    ASSERT_TRUE(ReplaceFilesCutOffAfter(folder_, files_, 1));
    if (std::string(lost) == ".notes.txt.ambrel-new") {
      fs::remove(folder_ + "/" + lost);
    } else {
      WriteFile(folder_ + "/" + lost, "damaged");
    }

    EXPECT_EQ(updates::FinishInterruptedReplacement(folder_), updates::Recovery::RolledBack);
    ExpectOldFiles({"vantora", "Ambrel.exe", "other.txt"});
    fs::remove_all(folder_);
  }
}

TEST_F(FolderReplacement, ANewReplacementSettlesOneCutOffFirst) {
  // The cut-off run lost a new file, so it is rolled back first and "vantora" is old again. Then
  // "other.txt" is replaced, and "notes.txt" never appears.
  ASSERT_TRUE(ReplaceFilesCutOffAfter(folder_, files_, 1));
  fs::remove(folder_ + "/.notes.txt.ambrel-new");
  const updates::Replacement result =
      updates::ReplaceFiles(folder_, {{"other.txt", 0644, "changed"}});
  ASSERT_EQ(result.status, updates::Replacement::Status::Replaced) << result.detail;
  EXPECT_EQ(Entries(), (std::set<std::string>{"vantora", "Ambrel.exe", "other.txt"}));
  EXPECT_EQ(ReadFile(folder_ + "/vantora"), "old program");
  EXPECT_EQ(ReadFile(folder_ + "/other.txt"), "changed");
}

TEST_F(FolderReplacement, AJournalThatIsNotOneIsRemovedAndNothingElseTouched) {
  // The journal's entry names a path outside the folder. The recovery fails and removes the
  // journal, and every other file is left unchanged.
  WriteFile(folder_ + "/.ambrel-journal", "AMBREL-JOURNAL 1\nfile 1 3 abc ../../etc/passwd\n");
  EXPECT_EQ(updates::FinishInterruptedReplacement(folder_), updates::Recovery::Failed);
  ExpectOldFiles({"vantora", "Ambrel.exe", "other.txt"});
}

}  // namespace
