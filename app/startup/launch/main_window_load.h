#pragma once

#include <functional>

#include "dos_outputs.h"
#include "edition.h"
#include "ini_read_write.h"
#include "load_view.h"
#include "program_state.h"

namespace startup {

// The main window's load handler: folders and environment, the edition and its engine, the version
// check (`getVer`, false when the process is to end: LoadMainWindow then returns false at once),
// the "Full Test" folder, the test sizes, the system summary from Data.dat and "SystemInfo.txt" or
// gathered anew, the CPU panel and the tests its features allow, the past Full Tests, the results
// log and the summary label. Each step that fails is skipped. `exePath` is the executable's path
// as GetEXEName gives it. Without a temporary folder no test could run: one message says why and
// LoadMainWindow returns false. `engineUse` holds this copy's share of the engine file until the
// unload.
bool LoadMainWindow(state::ProgramState& state, runner::DOSOutputs& objDOSB,
                    settings::INIReadWrite& ini, LoadView& view, const std::string& exePath,
                    const std::function<bool()>& getVer, EngineFileUse& engineUse);

// The unload handler's work before the process ends: the Vantora edition's engine file goes when
// no other copy of the program uses it.
void UnloadMainWindow(const state::ProgramState& state, EngineFileUse& engineUse);

// The one message that tells why no temporary folder can be had.
std::string NoTempFolderText(const std::string& why);

}  // namespace startup
