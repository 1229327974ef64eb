/*
 * Gathers the system summary by running the summary tool through objDOSB and taking its output
 * from the view's DOS box, which is cleared first so that only this run's text is read. The text
 * is shown, saved to SystemInfo.txt and listed line by line without blank lines. With enough
 * lines, the memory and processor values go into the state and Data.dat, and the memory inventory
 * is refreshed.
 */
#include "system_summary.h"

#include <QCoreApplication>

#include "figure_store.h"
#include "file_lookup.h"
#include "memory_inventory.h"
#include "output_lines.h"
#include "summary_values.h"
#include "whole_file.h"
#include "win32_processor.h"

namespace sysinfo {
namespace {

constexpr std::size_t kFewestSummaryLines = 10;

}  // namespace

// Syswow64 is tried before System32. When neither holds the tool, the System32 path is returned
// anyway and the run finds nothing there.
std::string SummaryToolPath(const std::string& winDir) {
  for (const char* folder : {"Syswow64", "System32"}) {
    if (const auto found = platform::FindInFolder(winDir, folder, platform::EntryKind::Folder)) {
      if (const auto tool = platform::FindInFolder(*found, "Systeminfo.exe")) {
        return *tool;
      }
    }
  }
  return winDir + "/System32/Systeminfo.exe";
}

void SysINFO(state::ProgramState& state, runner::DOSOutputs& objDOSB, settings::INIReadWrite& ini,
             SummaryView& view, const QLocale& locale) {
  view.SetMousePointer(MousePointer::Hourglass);
  view.ClearDosBox();
  view.ClearList1();

  objDOSB.SetCommandLine(SummaryToolPath(state.WinDir));
  objDOSB.ExecuteCommand();
  const std::string text = view.DosBoxText();
  if (!text.empty()) {
    view.SetWinBoxText(text);
    view.EnableSelectP8();
  }
  // Written even when the output is empty, replacing the text of an earlier gathering.
  platform::ReplaceWholeFile(state.TempFolder + "/SystemInfo.txt", text);

  std::vector<std::string> lines;
  for (const std::string_view piece : results::OutputLines(text)) {
    if (!results::IsBlankLine(piece)) {
      lines.emplace_back(piece);
      view.AddList1Item(lines.back());
    }
    // Events are processed after every line, blank ones included, so the window keeps answering
    // during a long listing.
    QCoreApplication::processEvents();
  }
  // Fewer than ten non-blank lines (nine, say) ends the gathering here. The state, Data.dat and
  // the memory inventory are then left as they were.
  if (lines.size() < kFewestSummaryLines) {
    return;
  }

  ReadSummaryValues(lines, state);
  const std::vector<Win32_Processor> processors = QueryWin32_Processor();
  // Only the first processor is used; when none is reported, the earlier processor values stay.
  if (!processors.empty()) {
    const Win32_Processor& first = processors.front();
    state.ProcName = first.Name;
    state.ProcSpeed = SpeedText(first.MaxClockSpeed);
    state.ProcSocket = first.SocketDesignation;
  }

  // MemTotal may still hold an earlier gathering's value, because ReadSummaryValues keeps values
  // that have no line.
  if (!state.MemTotal.empty()) {
    const std::string dataFile = results::DataFilePath(state.TempFolder);
    ini.WriteIniValue(dataFile, "Processor", "Name", state.ProcName);
    ini.WriteIniValue(dataFile, "Processor", "Speed", state.ProcSpeed);
    ini.WriteIniValue(dataFile, "Processor", "Sock", state.ProcSocket);
    ini.WriteIniValue(dataFile, "Processor", "Number", state.ProcCount);
    ini.WriteIniValue(dataFile, "Processor", "Cores", state.CoreCount);
    ini.WriteIniValue(dataFile, "Memory", "Total", state.MemTotal);
    ini.WriteIniValue(dataFile, "Memory", "Free", state.MemFree);
  }
  // Runs whether or not the values above were written.
  getmem(state, ini, locale);
}

}  // namespace sysinfo
