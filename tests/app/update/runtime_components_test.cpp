// The start-up step for missing runtime components, against a download site on 127.0.0.1 and a
// maker's key made in the test.

#include "runtime_components.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "recorded_messages.h"
#include "sandbox.h"
#include "signing_key.h"
#include "test_http_server.h"

namespace {

namespace fs = std::filesystem;

// The stand-in installer: leaves "installer-ran" holding its working folder there.
const std::string kInstaller =
    "#!/bin/sh\npwd > .installer-running && mv .installer-running installer-ran\n";

// Each test gets a sandbox with a WinDir whose system32 holds some components, a program folder, a
// temp folder and a local HTTP server that VANTORA_DOWNLOAD_SITE points at. Tests then serve or
// withhold the installer and read what the check showed, fetched and started.
class RuntimeComponents : public testing::Test {
 protected:
  // kAllThere asks for ole32.dll while OLE32.DLL is written here, and SysFolder is System32 over a
  // system32 folder. AllPresentGoesOnWithoutAMessage therefore passes only if the lookup ignores
  // letter case.
  void SetUp() override {
    // The qt6 subfolder lets a required name with a slash, qt6/widgets.so, resolve below system32.
    fs::create_directories(state_.WinDir + "/system32/qt6");
    fs::create_directory(state_.TempFolder);
    ::chmod(state_.TempFolder.c_str(), 0700);
    fs::create_directory(state_.ProgramFolder);
    for (const char* name : {"libvantora-runtime.so", "OLE32.DLL", "qt6/widgets.so"}) {
      WriteFile(state_.WinDir + "/system32/" + name, "component");
    }
    fs::create_directory(state_.WinDir + "/system32/richtx32.ocx");  // a folder counts too
  }

  // Serves the installer and its signature side by side; the check verifies the .sig route against
  // the maker's public key.
  void ServeInstaller(const std::string& signature) {
    server_.Serve("/RuntimeSetup.exe", kInstaller);
    server_.Serve("/RuntimeSetup.exe.sig", signature);
  }

  // Every check gets the same state, the data_ that later holds the download's source and
  // destination, the maker's public key and kFastPolling.
  update::NextStep Check(const std::vector<std::string>& required) {
    return update::CheckRuntimeComponents(state_, required, data_, maker_.Public(), kFastPolling);
  }

  // What the installer left, once it is there; empty when it did not run within a while.
  std::string InstallerRun(std::chrono::milliseconds patience = std::chrono::seconds(10)) const {
    // The installer writes .installer-running and then renames it, so this file appears only
    // whole. It holds the working folder as pwd printed it, for example the program folder
    // followed by a newline.
    const std::string ran = state_.ProgramFolder + "/installer-ran";
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    // Polls every 10 ms until the file appears or the patience runs out.
    while (!fs::exists(ran) && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ReadFile(ran);
  }

  static constexpr update::RuntimePolling kFastPolling{50, 20, 50};
  // All of these are present after SetUp: one in another letter case, one a folder and one below a
  // subfolder.
  const std::vector<std::string> kAllThere{"libvantora-runtime.so", "ole32.dll", "richtx32.ocx",
                                           "qt6/widgets.so"};
  // Only shell32.dll is absent, so each check with this list takes the install path.
  const std::vector<std::string> kOneMissing{"libvantora-runtime.so", "ole32.dll", "shell32.dll",
                                             "richtx32.ocx"};

  Sandbox sandbox_;
  TestHttpServer server_;
  // Members start in declaration order, so sandbox_ and server_ must stay above site_ and state_,
  // whose initialisers use them.
  ScopedEnvironment site_{"VANTORA_DOWNLOAD_SITE", server_.Address()};
  state::ProgramState state_ = [this] {
    state::ProgramState state;
    state.WinDir = sandbox_ / "windows";
    state.SysFolder = "System32";
    state.TempFolder = sandbox_ / "temp";
    state.ProgramFolder = sandbox_ / "program";
    // With the write folder equal to the program folder, the download lands and runs where the
    // tests look for it.
    state.ProgramWriteFolder = state.ProgramFolder;
    return state;
  }();
  const updates::SigningKey maker_ = updates::SigningKey::Generate();
  update::frmData data_;
  RecordedMessages messages_;
};

// Even with a valid installer on offer, a complete set sends no request at all.
TEST_F(RuntimeComponents, AllPresentGoesOnWithoutAMessage) {
  ServeInstaller(maker_.Sign(kInstaller));
  EXPECT_EQ(Check(kAllThere), update::NextStep::ContinueStartUp);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_TRUE(server_.Requests().empty());
}

// On Linux the components are the shared libraries the program loaded, named by their paths.
TEST_F(RuntimeComponents, AbsolutePathsAreLookedForWhereTheyPoint) {
  ServeInstaller(maker_.Sign(kInstaller));
  // An absolute path is checked where it points, not under system32; the second check names a file
  // that was never written.
  WriteFile(sandbox_ / "libQt6Core.so.6", "");
  EXPECT_EQ(Check({sandbox_ / "libQt6Core.so.6", "ole32.dll"}), update::NextStep::ContinueStartUp);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(Check({sandbox_ / "libQt6Gui.so.6"}), update::NextStep::EndProcess);
}

TEST_F(RuntimeComponents, AMissingOneFetchesTheSignedInstallerAndStartsIt) {
  // The signed installer is saved into the program folder and started there, as its pwd shows, and
  // the person is told to install and restart with a single OK button.
  ServeInstaller(maker_.Sign(kInstaller));
  EXPECT_EQ(Check(kOneMissing), update::NextStep::EndProcess);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{update::InstallAndRestartMessage()});
  EXPECT_EQ(messages_.shown[0].buttons, platform::MsgButtons::OK);
  EXPECT_EQ(InstallerRun(), state_.ProgramFolder + "\n");
  EXPECT_EQ(ReadFile(state_.ProgramFolder + "/RuntimeSetup.exe"), kInstaller);
  // url1 and url2 in data_ record the address fetched and the file written.
  EXPECT_EQ(data_.url1, server_.Address() + "/RuntimeSetup.exe");
  EXPECT_EQ(data_.url2, state_.ProgramFolder + "/RuntimeSetup.exe");
}

TEST_F(RuntimeComponents, NoInstallerArrivingEndsWithTheDownloadAddress) {
  // With nothing served, the message falls back to the full download address after exactly one
  // attempt, and no partial file is left behind.
  EXPECT_EQ(Check(kOneMissing), update::NextStep::EndProcess);
  EXPECT_EQ(messages_.Texts(),
            std::vector<std::string>{"Files Required for this program to run properly are missing, "
                                     "download from " +
                                     server_.Address() + "/RuntimeSetup.exe"});
  EXPECT_EQ(server_.RequestsFor("/RuntimeSetup.exe"), 1);
  EXPECT_FALSE(fs::exists(state_.ProgramFolder + "/RuntimeSetup.exe"));
}

TEST_F(RuntimeComponents, AnEarlierSignedInstallerIsUsedAtOnce) {
  // The closed site means success here can only come from the installer and signature already on
  // disk.
  ScopedEnvironment closed("VANTORA_DOWNLOAD_SITE", TestHttpServer::ClosedAddress());
  WriteFile(state_.ProgramFolder + "/RuntimeSetup.exe", kInstaller);
  WriteFile(state_.ProgramFolder + "/RuntimeSetup.exe.sig", maker_.Sign(kInstaller));
  EXPECT_EQ(Check(kOneMissing), update::NextStep::EndProcess);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{update::InstallAndRestartMessage()});
  EXPECT_EQ(InstallerRun(), state_.ProgramFolder + "\n");
}

TEST_F(RuntimeComponents, AnInstallerNotSignedByTheMakerIsNeverStarted) {
  const updates::SigningKey other = updates::SigningKey::Generate();
  // These are three ways to fail verification: a signature by another key, the maker's signature
  // over different bytes, and no signature route at all.
  const std::pair<const char*, std::string> signatures[] = {
      {"another key", other.Sign(kInstaller)},
      {"another file", maker_.Sign(kInstaller + "#")},
      {"no signature", ""},
  };
  for (const auto& [name, signature] : signatures) {
    // Each case starts with no saved installer or signature and no recorded messages, so an
    // earlier case cannot satisfy it.
    fs::remove(state_.ProgramFolder + "/RuntimeSetup.exe");
    fs::remove(state_.ProgramFolder + "/RuntimeSetup.exe.sig");
    messages_.shown.clear();
    server_.Serve("/RuntimeSetup.exe", kInstaller);
    if (signature.empty()) {
      server_.Remove("/RuntimeSetup.exe.sig");
    } else {
      server_.Serve("/RuntimeSetup.exe.sig", signature);
    }
    EXPECT_EQ(Check(kOneMissing), update::NextStep::EndProcess) << name;
    EXPECT_EQ(messages_.Texts(),
              std::vector<std::string>{update::DownloadFromMessage(server_.Address())})
        << name;
  }
  // A short patience suffices because the wait is for the file to stay absent; the empty result
  // means no case started the installer.
  EXPECT_EQ(InstallerRun(std::chrono::milliseconds(300)), "");
}

}  // namespace
