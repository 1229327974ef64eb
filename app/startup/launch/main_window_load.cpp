/*
 * Starts the main window. It sets the temporary folder and machine facts on ProgramState and picks
 * the edition. It then fills the view from a stored system summary when that is usable, or gathers
 * a fresh one, reads the processor, and lists past Full Test files for comparison. The view is
 * marked busy while it is filled. UnloadMainWindow ends the engine share that LoadMainWindow took
 * through SelectEdition.
 */
#include "main_window_load.h"

#include <filesystem>

#include "available_memory.h"
#include "cpu_panel.h"
#include "edition.h"
#include "file_lookup.h"
#include "folders.h"
#include "full_test_file.h"
#include "host.h"
#include "message_box.h"
#include "run_catalogue.h"
#include "show_files.h"
#include "stored_summary.h"
#include "system_summary.h"
#include "whole_file.h"
#include "win32_processor.h"

namespace startup {

std::string NoTempFolderText(const std::string& why) {
  return "No test can be run: no private temporary folder can be had (" + why + ").";
}

bool LoadMainWindow(state::ProgramState& state, runner::DOSOutputs& objDOSB,
                    settings::INIReadWrite& ini, LoadView& view, const std::string& exePath,
                    const std::function<bool()>& getVer, EngineFileUse& engineUse) {
  // Without one, every path of the engine and the store would be built at the root.
  const platform::FolderResult temp = platform::TempFolder();
  if (!temp.ok()) {
    platform::MsgBox(NoTempFolderText(temp.error), platform::MsgButtons::OK,
                     platform::MsgIcon::Critical);
    return false;
  }
  state.TempFolder = temp.path;
  state.CoreCount = platform::CoreCount();
  state.ComputerName = platform::ComputerName();
  // These are reset on each load, so values from an earlier load cannot enable a test box below
  // unless the steps in between set them again.
  state.HasMMX = false;
  state.HasSSE = false;
  state.ProgramVersion = "0.10";
  state.ProgramDate = "21 Sep 12";
  SelectEdition(state, exePath, engineUse);
  // A failed version check ends the load before the view is touched, with the engine share already
  // taken.
  if (getVer && !getVer()) {
    return false;
  }
  view.SetBusy(true);
  std::error_code ignored;
  // Errors are ignored, and the load goes on even when the folder cannot be made.
  std::filesystem::create_directories(results::FullTestFolder(state.ProgramWriteFolder), ignored);
  // The sizes offered run from 2 to 16 in steps of 2, with 8 preselected.
  view.SetTestSizeItems({"2", "4", "6", "8", "10", "12", "14", "16"}, "8");

  ReadStoredSummary(state, ini);
  const auto summaryFile = platform::FindInFolder(state.TempFolder, "SystemInfo.txt");
  const platform::FileRead summary =
      summaryFile ? platform::ReadWholeFile(*summaryFile) : platform::FileRead{};
  // The stored summary is reused only when the summary text was read and a stored free-memory
  // figure exists. If either is missing, SysINFO gathers everything again.
  if (summary.status == platform::FileRead::Status::Ok && !state.MemFree.empty()) {
    view.SetWinBoxText(summary.content);
    view.EnableSelectP8();
    // The free memory changes from start to start; the rest of the stored summary does not.
    const std::string available = sysinfo::AvailableMemoryNow();
    // An empty reading keeps the stored figure rather than blanking it.
    if (!available.empty()) {
      state.MemFree = available;
    }
    // A summary stored before the clock was taken from the kernel has none.
    if (state.ProcSpeed.empty()) {
      state.ProcSpeed = sysinfo::SpeedText(sysinfo::SystemProcessorFallbacks().maxClockSpeed);
    }
  } else {
    sysinfo::SysINFO(state, objDOSB, ini, view);
  }
  sysinfo::GetCPU(state, objDOSB, view);
  // Each box the processor flags rule out is unticked and disabled. Other boxes keep their state.
  for (const session::TestBox& box : session::TestBoxes()) {
    if (!session::BoxAvailable(box, state.HasMMX, state.HasSSE)) {
      view.SetRunTestChecked(box.index, false);
      view.SetRunTestEnabled(box.index, false);
    }
  }

  const std::vector<std::string> oldTest =
      results::ShowFiles(results::FullTestFolder(state.ProgramWriteFolder));
  view.SetOldTest(oldTest);
  // The compare menu is enabled only when at least one past Full Test exists, and its caption is
  // built from the count.
  view.SetCompareMenu(!oldTest.empty(), results::CompareMenuCaption(oldTest.size()));
  view.SetAllResults(view.CPUInfoText());
  view.SetLabel5(SummaryLabel(state));
  view.SetBusy(false);
  return true;
}

void UnloadMainWindow(const state::ProgramState& state, EngineFileUse& engineUse) {
  DeleteEngineFile(state, engineUse);
}

}  // namespace startup
