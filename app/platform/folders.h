#pragma once

#include <string>

namespace platform {

// A folder the program needs, or why there is none.
struct FolderResult {
  std::string path;   // empty on failure
  std::string error;  // empty on success

  bool ok() const { return !path.empty(); }
};

// The user's own data folder, ${XDG_DATA_HOME:-~/.local/share}/vantora, created private when
// missing.
FolderResult UserDataFolder();

// The user's own settings folder, ${XDG_CONFIG_HOME:-~/.config}/vantora, created private when
// missing.
FolderResult UserConfigFolder();

// WinDir: the environment's WinDir, else the user's data folder.
FolderResult WinDir();

// SysFolder: "Syswow64" when `winDir` holds a folder of that name (in any case), else "System32".
std::string SysFolder(const std::string& winDir);

// TempFolder, where the engine is written and run, so it must be a private folder that the rule
// for running programs trusts (IsTrustedFolder). The environment's TEMP when it names a folder
// only the user can enter (created 0700 when missing); otherwise (as /tmp, or a 0755 folder of
// the user's, whose permissions are left as they are) its private subfolder "vantora-<uid>". When
// neither is trusted (a folder above TEMP that others can write), or without TEMP:
// $XDG_RUNTIME_DIR/vantora, else ${TMPDIR:-/tmp}/vantora-<uid>, else
// ${XDG_CACHE_HOME:-~/.cache}/vantora. On failure, the error of the first candidate.
FolderResult TempFolder();

// The folder of the running executable.
std::string ProgramFolder();

// Whose the program's own folder is: the user's, for a copy put anywhere that updates itself; or
// the package manager's, for a build from a distribution's package (self-update off), whose files
// nothing but the package manager changes.
enum class ProgramFolderOwner { User, PackageManager };

// The owner this build was made for.
ProgramFolderOwner BuiltProgramFolderOwner();

// The folder for what the program writes beside itself (the "Full Test" folder, companion tools,
// "Results.txt"): `programFolder` when it is the user's, the user can write there and nobody else
// can, since the companions are run from there; otherwise `dataFolder`. A package's folder is
// never written to, not even by root, who can write anywhere.
std::string ProgramWriteFolder(const std::string& programFolder, const std::string& dataFolder,
                               ProgramFolderOwner owner);

}  // namespace platform
