/*
 * Works out which edition the running executable is and puts that edition's engine in place. The
 * command line is rebuilt from /proc/self/cmdline and read by GetEXEName. SelectEdition takes
 * EngineFileUse's shared lock on a lock file in the temporary folder before writing the engine.
 * DeleteEngineFile trades that lock for an exclusive one, so the engine is removed only by the
 * last copy still running.
 */
#include "edition.h"

#include <unistd.h>

#include <algorithm>

#include "carried_files.h"
#include "companion_writer.h"
#include "file_lookup.h"
#include "text_case.h"
#include "whole_file.h"

namespace startup {
namespace {

constexpr std::size_t kCommandLineLimit = 65533;
constexpr char kUseLockName[] = ".ram.exe.lock";

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string FileName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string GetEXEName(const std::string& commandLine) {
  std::string text = commandLine.substr(0, kCommandLineLimit);
  text = Trimmed(text.substr(0, text.find('\0')));
  // Only the text before the first NUL counts, so with ProcessCommandLine's result just the
  // program path remains. For example, "/opt/my app/x" arrives quoted, followed by NUL-separated
  // arguments: the quotes are stripped and "/opt/my app/x" comes back.
  if (!text.empty() && text.front() == '"') {
    text = text.substr(1, text.size() - 2);
    return text.substr(0, text.find('"'));
  }
  return text.substr(0, text.find(' '));
}

std::string ProcessCommandLine() {
  const platform::FileRead file = platform::ReadWholeFile("/proc/self/cmdline");
  if (file.status != platform::FileRead::Status::Ok) {
    return {};
  }
  // With no NUL the whole content is the program; end then equals the size and nothing follows it.
  const std::size_t end = std::min(file.content.find('\0'), file.content.size());
  const std::string program = file.content.substr(0, end);
  const std::string quoted =
      program.find(' ') == std::string::npos ? program : "\"" + program + "\"";
  return quoted + file.content.substr(end);
}

int EditionOf(const std::string& exePath) {
  // This is checked first, so a path naming both executables gives edition 0.
  if (platform::ContainsNoCase(exePath, "Vantora.exe")) {
    return 0;
  }
  if (platform::ContainsNoCase(exePath, "Pellisto.exe") ||
      platform::EqualsNoCase(FileName(exePath), "pellisto")) {
    return 1;
  }
  return 0;
}

void EngineFileUse::Begin(const std::string& tempFolder) {
  if (tempFolder.empty()) {
    return;
  }
  // When Acquire yields nothing, lock_ stays empty and HoldAlone reports false, so this copy never
  // removes the engine.
  lock_ = platform::FileLock::Acquire(tempFolder + "/" + kUseLockName,
                                      platform::FileLock::Kind::Shared);
}

// This is false without a lock, so a copy that never took its share never deletes the file.
bool EngineFileUse::HoldAlone() { return lock_ && lock_->TryExclusive(); }

void SelectEdition(state::ProgramState& state, const std::string& exePath, EngineFileUse& use) {
  state.Edition = EditionOf(exePath);
  use.Begin(state.TempFolder);
  if (state.Edition == 0) {
    // The path is set whether or not the write below succeeds. An existing file is kept as found.
    state.EnginePath = state.TempFolder + "/ram.exe";
    WriteCompanionFile(kRamExeFile, state.TempFolder);
    return;
  }
  if (platform::FindInFolder(state.ProgramFolder, "pellisto-win32.exe",
                             platform::EntryKind::File)) {
    state.EnginePath = state.ProgramFolder + "/pellisto-win32.exe";
    return;
  }
  state.EnginePath = state.TempFolder + "/pellisto-win32.exe";
  WriteCompanionFile(kPellistoEngineFile, state.TempFolder);
}

void DeleteEngineFile(const state::ProgramState& state, EngineFileUse& use) {
  if (!state.TempFolder.empty() && use.HoldAlone()) {
    // Only the name edition 0 writes is looked for, in any letter case.
    if (const auto engine = platform::FindInFolder(state.TempFolder, "ram.exe")) {
      ::unlink(engine->c_str());
    }
  }
  // This runs whether or not the file was removed, releasing whichever hold this copy has.
  use.End();
}

}  // namespace startup
