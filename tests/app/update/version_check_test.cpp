// GetVer against a download site on 127.0.0.1, the updater replaced by a stub that records how it
// was started.

#include "version_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "cut_off_replacement.h"
#include "download_site.h"
#include "recorded_messages.h"
#include "sandbox.h"
#include "test_http_server.h"
#include "timing.h"

namespace {

namespace fs = std::filesystem;

// A companion file carried the way the program carries Ambrel.exe, built from text at run time.
class CarriedText {
 public:
  // The content is encoded into hex chunks, and pointers_ holds each chunk's C string. text_ is
  // built from pointers_.data(), so all three must live as long as the object and stay unchanged
  // after construction.
  explicit CarriedText(const std::string& content)
      : chunks_(startup::EncodeHexText({content.begin(), content.end()})) {
    for (const std::string& chunk : chunks_) {
      pointers_.push_back(chunk.c_str());
    }
    text_ = {pointers_.data(), pointers_.size()};
  }
  const startup::HexText& text() const { return text_; }

 private:
  std::vector<std::string> chunks_;
  std::vector<const char*> pointers_;
  startup::HexText text_{};
};

// The stand-in updater: leaves "<its path>.ran" holding its working folder and its arguments.
const CarriedText kStubUpdater(
    "#!/bin/sh\n"
    "{ pwd; echo \"$@\"; } > \"$0.running\" && mv \"$0.running\" \"$0.ran\"\n");
// $0 in the stub is its own path, here Ambrel.exe in the program folder. Its record therefore
// lands beside it as Ambrel.exe.ran, written under another name first and renamed so it appears
// only whole.
const startup::CompanionFile kAmbrel{"Ambrel.exe", startup::CompanionFolder::ProgramFolder,
                                     kStubUpdater.text()};

// A copy made on Yes must hold exactly these bytes, and the tests treat the installed version as
// 0.10.
const std::string kProgram = "#!/bin/sh\necho 0.10\n";

class GetVer : public testing::Test {
 protected:
  // Every test starts with a runnable vantora in the program folder; its 0755 mode is what the
  // copy made on Yes must match.
  void SetUp() override {
    // The program's own updater, whatever this build chose; the package manager's case is set
    // where it is tested.
    check_.source = update::UpdateSource::Updater;
    fs::create_directory(state_.TempFolder);
    fs::create_directory(state_.ProgramFolder);
    WriteFile(state_.ProgramFolder + "/vantora", kProgram);
    ::chmod((state_.ProgramFolder + "/vantora").c_str(), 0755);
  }

  // Version files live under /Performance/ on the site; the one-argument form serves
  // VantoraVersion.Dat with status 200.
  void ServeVersion(const std::string& fileName, TestHttpServer::Reply reply) {
    server_.Serve("/Performance/" + fileName, std::move(reply));
  }
  void ServeVersion(const std::string& text) {
    ServeVersion("VantoraVersion.Dat", {200, text, 0, std::nullopt});
  }

  std::string Program(const std::string& name) const { return state_.ProgramFolder + "/" + name; }
  // This is where GetVer keeps the downloaded version file, and url2 must name it.
  std::string VersionFile() const { return state_.TempFolder + "/MVersion.Dat"; }

  // What the stub updater recorded, once it is there.
  std::string UpdaterRun() const {
    // Polls every 10 ms for up to 10 s. The record reads working folder, newline, arguments,
    // newline, for example the program folder followed by -U.
    const std::string ran = Program("Ambrel.exe.ran");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(ran) && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ReadFile(ran);
  }

  Sandbox sandbox_;
  TestHttpServer server_;
  ScopedEnvironment site_{"VANTORA_DOWNLOAD_SITE", server_.Address()};
  // No WinDir is set here, since only the temp and program folders take part in the version check.
  state::ProgramState state_ = [this] {
    state::ProgramState state;
    state.TempFolder = sandbox_ / "temp";
    state.ProgramFolder = sandbox_ / "program";
    state.ProgramWriteFolder = state.ProgramFolder;
    return state;
  }();
  update::VersionCheck check_;
  // Records each prompt. Tests that want Yes set yesNoAnswer, and the parameterised test relies on
  // the default answering No.
  RecordedMessages prompts_;
};

// One parameter row: the name that becomes the test's name, the reply served, whether a single
// prompt is expected, and the expected stored file.
struct RemoteVersion {
  const char* name;
  TestHttpServer::Reply reply;
  bool prompts;
  const char* storedAs;  // what MVersion.Dat then holds; nullptr: nothing
};

// Lets gtest print a row by its name in failure messages.
void PrintTo(const RemoteVersion& remote, std::ostream* out) { *out << remote.name; }

class GetVerVersions : public GetVer, public testing::WithParamInterface<RemoteVersion> {};

// Whatever the reply, start-up continues and the body of any 200 reply is stored byte for byte.
// With the default No, neither the updater nor the copy appears.
TEST_P(GetVerVersions, PromptsOnlyForANewerVersion) {
  const RemoteVersion& remote = GetParam();
  ServeVersion("VantoraVersion.Dat", remote.reply);

  EXPECT_EQ(check_.GetVer(state_, kAmbrel), update::NextStep::ContinueStartUp);
  EXPECT_EQ(prompts_.shown.size(), remote.prompts ? 1u : 0u);
  if (remote.storedAs != nullptr) {
    EXPECT_EQ(ReadFile(VersionFile()), remote.storedAs);
  } else {
    EXPECT_FALSE(fs::exists(VersionFile()));
  }
  EXPECT_EQ(check_.url1, server_.Address() + "/Performance/VantoraVersion.Dat");
  EXPECT_EQ(check_.url2, VersionFile());
  // Answered No: nothing else happened.
  EXPECT_FALSE(fs::exists(Program("Ambrel.exe")));
  EXPECT_FALSE(fs::exists(Program("vantora0.10")));
}

// Against the installed 0.10, only 0.11 prompts, and both 1.0 rows expect no prompt. An HTML page
// served with status 200 is stored but does not prompt, and a 404 stores nothing.
const RemoteVersion kRemoteVersions[] = {
    {"Newer", {200, "0.11\r\n", 0, std::nullopt}, true, "0.11\r\n"},
    {"Same", {200, "0.10\r\n", 0, std::nullopt}, false, "0.10\r\n"},
    {"Older", {200, "0.09", 0, std::nullopt}, false, "0.09"},
    {"OnePointZeroAndLineFeed", {200, "1.0\n", 0, std::nullopt}, false, "1.0\n"},
    {"OnePointZeroAndCrLf", {200, "1.0\r\n", 0, std::nullopt}, false, "1.0\r\n"},
    {"ErrorPageServedAsTheFile",
     {200, "<html><body>Not Found</body></html>", 0, std::nullopt},
     false,
     "<html><body>Not Found</body></html>"},
    {"ErrorStatus", {404, "<html><body>Not Found</body></html>", 0, std::nullopt}, false, nullptr},
};

// Row names become test names, so each must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Remote, GetVerVersions, testing::ValuesIn(kRemoteVersions),
                         [](const testing::TestParamInfo<RemoteVersion>& info) {
                           return std::string(info.param.name);
                         });

// Yes writes and starts the updater in the program folder with -U and keeps vantora0.10 as a copy
// with the program's permissions. It also records 0.10 in .VantoraVersion.Dat and ends the
// process.
TEST_F(GetVer, YesKeepsACopyStartsTheUpdaterWithUAndEndsTheProcess) {
  ServeVersion("0.11\r\n");
  prompts_.yesNoAnswer = platform::MsgAnswer::Yes;

  EXPECT_EQ(check_.GetVer(state_, kAmbrel), update::NextStep::EndProcess);
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_EQ(prompts_.Titled()[0],
            "Update: An update is available for Vantora, would you like to update now?");
  EXPECT_EQ(prompts_.shown[0].buttons, platform::MsgButtons::YesNo);
  EXPECT_EQ(UpdaterRun(), state_.ProgramFolder + "\n-U\n");
  EXPECT_EQ(ReadFile(Program("vantora0.10")), kProgram);
  EXPECT_EQ(fs::status(Program("vantora0.10")).permissions(),
            fs::status(Program("vantora")).permissions());
  EXPECT_EQ(ReadFile(Program(".VantoraVersion.Dat")), "0.10\r\n");
}

TEST_F(GetVer, YesRecordsTheInstalledVersionButNeverLowersIt) {
  // An older copy of the program, started while the folder records a newer install.
  ServeVersion("0.11\r\n");
  prompts_.yesNoAnswer = platform::MsgAnswer::Yes;
  // The record keeps the higher of itself and 0.10: 0.12 stays, while 0.09 and the unreadable junk
  // are both replaced by 0.10.
  for (const auto& [recorded, kept] :
       {std::pair{"0.12\r\n", "0.12\r\n"}, std::pair{"0.09\r\n", "0.10\r\n"},
        std::pair{"junk", "0.10\r\n"}}) {
    WriteFile(Program(".VantoraVersion.Dat"), recorded);
    EXPECT_EQ(check_.GetVer(state_, kAmbrel), update::NextStep::EndProcess);
    EXPECT_EQ(ReadFile(Program(".VantoraVersion.Dat")), kept) << recorded;
  }
}

// An updater already on disk with other bytes is overwritten with the decoded carried text, and
// that is what runs.
TEST_F(GetVer, AnUpdaterOnDiskThatDiffersFromTheCarriedOneIsReplaced) {
  // An updater left by an earlier version of the program.
  WriteFile(Program("Ambrel.exe"), "#!/bin/sh\necho an older updater\n");
  ::chmod(Program("Ambrel.exe").c_str(), 0755);
  ServeVersion("0.11");
  prompts_.yesNoAnswer = platform::MsgAnswer::Yes;

  EXPECT_EQ(check_.GetVer(state_, kAmbrel), update::NextStep::EndProcess);
  EXPECT_EQ(UpdaterRun(), state_.ProgramFolder + "\n-U\n");
  const std::vector<unsigned char> carried = *startup::DecodeHexText(kStubUpdater.text());
  EXPECT_EQ(ReadFile(Program("Ambrel.exe")), std::string(carried.begin(), carried.end()));
}

// Edition 1 reads PellistoVersion.Dat and never VantoraVersion.Dat, names Pellisto in the prompt
// and starts the updater with -R.
TEST_F(GetVer, YesInThePellistoEditionUsesItsFilesAndR) {
  // pellisto is a link to vantora and pellisto0.10 already exists, so the copy must follow the
  // link and overwrite the earlier file.
  fs::create_symlink("vantora", Program("pellisto"));
  WriteFile(Program("pellisto0.10"), "an earlier copy");
  ServeVersion("PellistoVersion.Dat", {200, "0.11", 0, std::nullopt});
  state_.Edition = 1;
  prompts_.yesNoAnswer = platform::MsgAnswer::Yes;

  EXPECT_EQ(check_.GetVer(state_, kAmbrel), update::NextStep::EndProcess);
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_NE(prompts_.Titled()[0].find("available for Pellisto,"), std::string::npos);
  EXPECT_EQ(UpdaterRun(), state_.ProgramFolder + "\n-R\n");
  // The copy is the program the link leads to, replacing the earlier copy.
  EXPECT_FALSE(fs::is_symlink(Program("pellisto0.10")));
  EXPECT_EQ(ReadFile(Program("pellisto0.10")), kProgram);
  EXPECT_EQ(server_.RequestsFor("/Performance/VantoraVersion.Dat"), 0);
}

TEST_F(GetVer, AnUpdaterThatCannotStartLeavesTheProgramRunning) {
  // A folder holds the updater's name, so no updater can be written or started.
  fs::create_directory(Program("Ambrel.exe"));
  ServeVersion("0.11");
  prompts_.yesNoAnswer = platform::MsgAnswer::Yes;

  // Although the person said Yes, a failed start keeps the program running, and the folder in the
  // way is left untouched.
  EXPECT_EQ(check_.GetVer(state_, kAmbrel), update::NextStep::ContinueStartUp);
  EXPECT_EQ(prompts_.shown.size(), 1u);
  EXPECT_TRUE(fs::is_directory(Program("Ambrel.exe")));
}

TEST_F(GetVer, AnUpdateCutOffWithAFileLostIsUndoneAtTheNextStart) {
  // Leaves the program folder as ReplaceFilesCutOffAfter shapes it, and the next line deletes the
  // .ambrel-new file for notes.txt so one new file is lost.
  ASSERT_TRUE(ReplaceFilesCutOffAfter(state_.ProgramFolder,
                                      {{"vantora", 0755, "#!/bin/sh\necho 0.11\n"},
                                       {"notes.txt", 0644, "new"},
                                       {".VantoraVersion.Dat", 0644, "0.11\r\n"}},
                                      1));
  fs::remove(Program(".notes.txt.ambrel-new"));
  // With no site, whatever changes the folder comes from GetVer's handling of what is on disk, not
  // from a download.
  ScopedEnvironment noSite("VANTORA_DOWNLOAD_SITE", std::nullopt);

  // The result is not checked; only the folder matters. It must hold the original vantora and
  // nothing else: no notes.txt, no record and no leftovers.
  check_.GetVer(state_, kAmbrel);
  EXPECT_EQ(ReadFile(Program("vantora")), kProgram);
  std::set<std::string> entries;
  for (const auto& entry : fs::directory_iterator(state_.ProgramFolder)) {
    entries.insert(entry.path().filename().string());
  }
  EXPECT_EQ(entries, std::set<std::string>{"vantora"});
}

TEST_F(GetVer, APackagedBuildNamesTheNewerVersionAndItsSourceAndTouchesNoFile) {
  // prompts_ is not cleared between editions, so the second edition's message is the second entry.
  for (const int edition : {0, 1}) {
    state_.Edition = edition;
    ServeVersion(edition == 0 ? "VantoraVersion.Dat" : "PellistoVersion.Dat",
                 {200, "0.11\r\n", 0, std::nullopt});
    // From the package manager the check only informs: one OK button, start-up continues even with
    // Yes set, and nothing in the program folder is written.
    check_.source = update::UpdateSource::PackageManager;
    prompts_.yesNoAnswer = platform::MsgAnswer::Yes;

    EXPECT_EQ(check_.GetVer(state_, kAmbrel), update::NextStep::ContinueStartUp);
  }
  ASSERT_EQ(prompts_.shown.size(), 2u);
  EXPECT_EQ(prompts_.shown[0].buttons, platform::MsgButtons::OK);
  EXPECT_EQ(prompts_.Titled()[0],
            "Update: Vantora 0.11 is available. This copy was installed from your distribution's "
            "package, so the newer version comes from its package manager: update it there.");
  // rfind from position 0 returns 0 only when the text starts with this phrase.
  EXPECT_EQ(prompts_.Texts()[1].rfind("Pellisto 0.11 is available.", 0), 0u);
  // The package manager's files stay as they are: no updater, no copy, no record.
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(state_.ProgramFolder)) {
    files.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(files, std::vector<std::string>{"vantora"});
}

TEST_F(GetVer, APackagedBuildStaysQuietWithoutANewerVersion) {
  ServeVersion("0.10\r\n");
  check_.source = update::UpdateSource::PackageManager;
  // An equal version gives the packaged build nothing to report.
  EXPECT_EQ(check_.GetVer(state_, kAmbrel), update::NextStep::ContinueStartUp);
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(GetVer, WithoutServerOrEarlierFileGoesOnWithoutAsking) {
  // With an unreachable site and no MVersion.Dat, there is no prompt and no version file is
  // created.
  ScopedEnvironment closed("VANTORA_DOWNLOAD_SITE", TestHttpServer::ClosedAddress());
  EXPECT_EQ(check_.GetVer(state_, kAmbrel), update::NextStep::ContinueStartUp);
  EXPECT_TRUE(prompts_.shown.empty());
  EXPECT_FALSE(fs::exists(VersionFile()));
}

TEST_F(GetVer, ASlowSiteLeavesTheCheckToTheEarlierFileAndServesTheNextStart) {
  // The earlier version file says 0.10, so falling back to it shows no prompt.
  WriteFile(VersionFile(), "0.10\r\n");
  ServeVersion("VantoraVersion.Dat", {200, "0.11\r\n", 1500, std::nullopt});

  EXPECT_EQ(check_.GetVer(state_, kAmbrel), update::NextStep::ContinueStartUp);
  EXPECT_TRUE(prompts_.shown.empty());
  EXPECT_EQ(ReadFile(VersionFile()), "0.10\r\n");

  // The transfer still completes, for the next start.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The late reply still overwrites MVersion.Dat once it arrives, and this loop waits up to 10 s
  // for it.
  while (ReadFile(VersionFile()) != "0.11\r\n" && std::chrono::steady_clock::now() < giveUp) {
    runner::Delay(20);
  }
  EXPECT_EQ(ReadFile(VersionFile()), "0.11\r\n");
  // With the route gone, the next check prompts from the 0.11 that the late reply stored.
  server_.Remove("/Performance/VantoraVersion.Dat");
  EXPECT_EQ(check_.GetVer(state_, kAmbrel), update::NextStep::ContinueStartUp);
  EXPECT_EQ(prompts_.shown.size(), 1u);
}

TEST_F(GetVer, WithoutADownloadSiteNothingIsFetchedOrChecked) {
  ScopedEnvironment noSite("VANTORA_DOWNLOAD_SITE", std::nullopt);
  // Unsetting the variable leaves any site the build names itself, so the test holds only when
  // there is none.
  if (!updates::DownloadSite().empty()) {
    GTEST_SKIP() << "this build names a download site of its own";
  }
  // Even a newer version file already on disk is not consulted without a site.
  WriteFile(VersionFile(), "0.11\r\n");
  EXPECT_EQ(check_.GetVer(state_, kAmbrel), update::NextStep::ContinueStartUp);
  EXPECT_TRUE(prompts_.shown.empty());
  EXPECT_TRUE(server_.Requests().empty());
}

}  // namespace
