#pragma once

#include <optional>
#include <string>

#include "file_lock.h"
#include "program_state.h"

namespace startup {

// GetEXEName: the executable's path as written on the process command line. From the command
// line's first 65533 characters, cut at its first NUL and trimmed: a quoted path is taken up to its
// closing quote, an unquoted one up to the first blank.
std::string GetEXEName(const std::string& commandLine);

// The command line this process was started with, as Windows would hold it: the program's path,
// in quotes when it has blanks (the system keeps the arguments apart, so none need quoting), and
// the arguments after it separated by NULs.
std::string ProcessCommandLine();

// The edition an executable path names: 0 for "Vantora.exe" anywhere in it (any case) or a file
// named "vantora", 1 for "Pellisto.exe" or "pellisto". A path that names neither runs the
// Vantora edition, so a renamed copy still works.
int EditionOf(const std::string& exePath);

// The Vantora edition's engine file is shared by every running copy of the program that has the
// same temporary folder. Each copy holds a shared lock on ".ram.exe.lock" there from before it
// writes the engine until it closes; the copy that closes last, the only one that can then hold
// the lock alone, removes the file.
class EngineFileUse {
 public:
  // Takes this copy's share; waits while a closing copy removes the file.
  void Begin(const std::string& tempFolder);
  // Trades this copy's share for the lock held alone, so that no copy starting meanwhile finds
  // the file going; false when another copy holds a share.
  bool HoldAlone();
  // Gives up whatever this copy holds.
  void End() { lock_.reset(); }

 private:
  std::optional<platform::FileLock> lock_;
};

// Sets Edition and EnginePath for the executable path, takes this copy's share of `use`, and
// writes the edition's engine into TempFolder when it is needed there and absent: RAM.exe for the
// Vantora edition; the earlier build for the Pellisto edition unless the program folder
// holds "pellisto-win32.exe", which is then run.
void SelectEdition(state::ProgramState& state, const std::string& exePath, EngineFileUse& use);

// The unload handler's clean-up: the Vantora edition's engine file lives as long as a copy of the
// program uses it; the last copy to close removes it. Ends this copy's share.
void DeleteEngineFile(const state::ProgramState& state, EngineFileUse& use);

}  // namespace startup
