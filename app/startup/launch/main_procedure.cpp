#include "main_procedure.h"

#include "carried_files.h"
#include "companion_writer.h"
#include "download_site.h"
#include "file_lookup.h"
#include "folders.h"
#include "main_window_load.h"
#include "message_box.h"
#include "runtime_components.h"
#include "timing.h"
#include "trusted_location.h"

namespace startup {

bool Main(state::ProgramState& state, update::frmData& data,
          const std::vector<std::string>& RequiredFiles, const updates::PublicKey& makerKey) {
  if (const platform::FolderResult winDir = platform::WinDir(); winDir.ok()) {
    state.WinDir = winDir.path;
  }
  state.ProgramFolder = platform::ProgramFolder();
  state.ProgramWriteFolder =
      platform::ProgramWriteFolder(state.ProgramFolder, platform::UserDataFolder().path,
                                   platform::BuiltProgramFolderOwner());
  const platform::FolderResult temp = platform::TempFolder();
  if (!temp.ok()) {
    platform::MsgBox(NoTempFolderText(temp.error), platform::MsgButtons::OK,
                     platform::MsgIcon::Critical);
    return false;
  }
  state.TempFolder = temp.path;

  data.GetRUNTIMME(state);
  // The pause lets the download go on; without a download site there is none to wait for.
  if (!updates::DownloadSite().empty()) {
    runner::Delay(2000);
  }

  state.SysFolder = platform::SysFolder(state.WinDir);
  // Into the system folder, created private when missing, unless the system has the tool.
  WriteCompanionFile(kSystemInfoFile);
  return update::CheckRuntimeComponents(state, RequiredFiles, data, makerKey) ==
         update::NextStep::ContinueStartUp;
}

void StartMonitor(const state::ProgramState& state, const CompanionFile& monitor,
                  const ProgramStarter& start) {
  const std::string& folder = state.ProgramWriteFolder;
  RefreshCompanionFile(monitor, folder);
  runner::Delay(100);
  // The same check as for every program the desktop starts: a monitor in a folder another user
  // could have written to may be theirs.
  const auto program = platform::FindInFolder(folder, monitor.name, platform::EntryKind::File);
  const std::optional<std::string> trusted =
      program ? platform::TrustedProgramPath(*program) : std::nullopt;
  if (trusted) {
    start(*trusted, {}, folder);
  }
}

}  // namespace startup
