#pragma once

#include <string>

#include "editions.h"

namespace updates {

// The record of an edition's installed version in its program folder, ".VantoraVersion.Dat",
// holding the version and a line break like the site's version file. The updater writes it with
// the files of every version it installs, and the program before it starts the updater, so that
// nothing older than what is installed is ever installed over it. Packages cannot hold hidden
// names, so no package brings a record of its own.
std::string InstalledVersionFileName(const Edition& edition);

// The record's content for `version`.
std::string InstalledVersionText(const std::string& version);

// The version recorded in `folder`; empty when there is no record or it names no version.
std::string RecordedVersion(const std::string& folder, const Edition& edition);

// The newer of two versions; an empty one counts as the oldest.
std::string NewerVersion(const std::string& first, const std::string& second);

}  // namespace updates
