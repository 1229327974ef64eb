/*
 * The start-up step for missing runtime components: it looks up each required file, and when any
 * is missing it fetches the runtime installer and its signature through frmData. It then polls the
 * write folder for them, verifies the installer against the maker's key, copies those exact bytes
 * into the temporary folder and starts the copy. Control runs from CheckRuntimeComponents through
 * ComponentPresent, GetRUNTIMME, the Arrived polling with runner::Delay and VerifiedInstaller to
 * StartDetached. Every path past a missing component returns EndProcess.
 */
#include "runtime_components.h"

#include <unistd.h>

#include "download_site.h"
#include "file_lookup.h"
#include "message_box.h"
#include "start_detached.h"
#include "timing.h"
#include "trusted_location.h"
#include "whole_file.h"

namespace update {
namespace {

// The same name GetRUNTIMME saves the signature under: the installer's name plus the suffix.
const std::string kInstallerSignature =
    std::string(updates::kRuntimeInstallerName) + updates::kSignatureSuffix;

bool ComponentPresent(const state::ProgramState& state, const std::string& name) {
  // An absolute path is looked up directly. Any other name needs WinDir set and its SysFolder
  // found as a folder; an empty WinDir counts as absent.
  if (!name.empty() && name.front() == '/') {
    return platform::FindPath(name).has_value();
  }
  const std::optional<std::string> systemFolder =
      state.WinDir.empty()
          ? std::nullopt
          : platform::FindInFolder(state.WinDir, state.SysFolder, platform::EntryKind::Folder);
  return systemFolder && platform::FindPath(*systemFolder + "/" + name).has_value();
}

// Without a write folder nothing can arrive, so the polling below runs its full count.
bool Arrived(const state::ProgramState& state, const std::string& name) {
  return !state.ProgramWriteFolder.empty() &&
         platform::FindInFolder(state.ProgramWriteFolder, name).has_value();
}

std::string ReadFound(const std::string& folder, const std::string& name) {
  const std::optional<std::string> path =
      platform::FindInFolder(folder, name, platform::EntryKind::File);
  // A file that is not found gives empty text, and an empty installer is refused below.
  return path ? platform::ReadWholeFile(*path).content : std::string();
}

// A copy of the installer in the private temporary folder, made from the very bytes whose
// signature was checked, so that no later transfer into the write folder can change what runs.
std::optional<std::string> VerifiedInstaller(const state::ProgramState& state,
                                             const updates::PublicKey& makerKey) {
  const std::string installer = ReadFound(state.ProgramWriteFolder, updates::kRuntimeInstallerName);
  const std::string signature = ReadFound(state.ProgramWriteFolder, kInstallerSignature);
  if (installer.empty() || state.TempFolder.empty() ||
      !updates::VerifySignature(makerKey, installer, signature)) {
    return std::nullopt;
  }
  const std::string copy = state.TempFolder + "/" + updates::kRuntimeInstallerName;
  ::unlink(copy.c_str());
  if (!platform::CreateWholeFile(copy, installer, 0700)) {
    return std::nullopt;
  }
  return platform::TrustedProgramPath(copy);
}

}  // namespace

std::string DownloadFromMessage(const std::string& site) {
  const std::string text = "Files Required for this program to run properly are missing";
  return site.empty() ? text + "."
                      : text + ", download from " + updates::RuntimeInstallerAddress(site);
}

std::string InstallAndRestartMessage() {
  return "Files Required for this program to run properly are missing, install the following "
         "files and restart.";
}

NextStep CheckRuntimeComponents(const state::ProgramState& state,
                                const std::vector<std::string>& RequiredFiles, frmData& data,
                                const updates::PublicKey& makerKey, const RuntimePolling& polling) {
  bool missing = false;
  for (const std::string& name : RequiredFiles) {
    // ComponentPresent comes before ||, so every name is looked up even after one is missing.
    missing = !ComponentPresent(state, name) || missing;
  }
  if (!missing) {
    return NextStep::ContinueStartUp;
  }
  const std::string site = updates::DownloadSite();
  data.GetRUNTIMME(state);
  // The wait is for the signature too, which comes with the installer. Without a site no transfer
  // runs that could bring either.
  for (int poll = 0;
       !site.empty() && poll < polling.polls &&
       !(Arrived(state, updates::kRuntimeInstallerName) && Arrived(state, kInstallerSignature));
       ++poll) {
    runner::Delay(polling.pollMilliSeconds);
  }
  if (!Arrived(state, updates::kRuntimeInstallerName)) {
    platform::MsgBox(DownloadFromMessage(site));
    return NextStep::EndProcess;
  }
  // Events keep flowing during the pause, so a transfer still under way can complete before the
  // files are read.
  runner::Delay(polling.settleMilliSeconds);
  const std::optional<std::string> installer = VerifiedInstaller(state, makerKey);
  if (!installer) {
    platform::MsgBox(DownloadFromMessage(site));
    return NextStep::EndProcess;
  }
  platform::MsgBox(InstallAndRestartMessage());
  // The copy starts without arguments, in the program folder; whatever StartDetached returns, the
  // process ends.
  platform::StartDetached(*installer, {}, state.ProgramFolder);
  return NextStep::EndProcess;
}

}  // namespace update
