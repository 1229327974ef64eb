#pragma once

#include <string>

#include "companion_file.h"
#include "dwn_loader1.h"
#include "next_step.h"
#include "program_state.h"

namespace update {

// The file the fetched version file is saved as, in the temporary folder, for both editions.
constexpr char kVersionFileName[] = "MVersion.Dat";

// The prompt that offers the edition's update.
std::string UpdatePrompt(int edition);

// Who replaces the program's files with a newer version: the program itself through the updater,
// or the package manager of the distribution it was installed from (a build with
// VANTORA_SELF_UPDATE off), which owns those files.
enum class UpdateSource { Updater, PackageManager };

// This build's choice.
UpdateSource BuiltUpdateSource();

// What a build for a distribution package says of a newer version instead of offering it.
std::string PackageManagerNotice(int edition, const std::string& version);

// The main window's part in the version check: its download component, which must live on after
// GetVer returns (a late transfer still brings the version file for the next start), and the two
// address fields.
class VersionCheck {
 public:
  // At start-up: settles an update of the program folder that was cut off half way (finished, or
  // undone when its new files are not all there); then fetches the edition's version file from the
  // download site into the temporary folder, waits one second (events flowing), and compares the
  // version in the file there, from this or an earlier run, with the program's. For a newer one it
  // asks the user; on Yes it writes `ambrel` (the updater) into the program's write folder when
  // missing or different, keeps a copy of the program as, say, "vantora0.10", records the installed
  // version in the program folder (never lowering a newer record), and starts the updater with the
  // edition's switch in the program folder; the process must then end. An updater that cannot be
  // started leaves the program running. Without a download site it goes no further than the first
  // step. When the package manager delivers updates, a newer version is only named, with where it
  // comes from, and start-up goes on.
  NextStep GetVer(const state::ProgramState& state, const startup::CompanionFile& ambrel);

  UpdateSource source = BuiltUpdateSource();

  std::string url1;  // the version file's address
  std::string url2;  // the file it is saved in
  dwnLoader1 dwnLoader;
};

}  // namespace update
