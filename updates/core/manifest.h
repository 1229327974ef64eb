#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace updates {

// An edition's manifest on the download site names the edition, its current version, the
// version's package and the package's SHA-256 digest, one "Key=Value" line each:
//   Edition=Vantora
//   Version=0.11
//   Package=vantora-0.11.pkg
//   SHA256=<64 hexadecimal digits>
// Lines end in LF or CR LF; blank lines, lines starting with ';' or '#' and other keys are
// ignored; keys are matched in any letter case. The maker signs the manifest as well as the
// package, so the choice it describes (which edition, which version) cannot be edited, and a
// replayed older manifest names a version that is not newer than the installed one.
struct Manifest {
  std::string edition;  // the edition's name, "Vantora" or "Pellisto"
  std::string version;  // "0.11"
  std::string package;  // a plain file name under "/Performance/"
  std::string sha256;   // lower case
};

// The manifest of the text, or the reason it is malformed.
struct ManifestRead {
  std::optional<Manifest> manifest;
  std::string error;
};

ManifestRead ParseManifest(std::string_view text);

// The text of a manifest, lines ending in CR LF.
std::string ManifestText(const Manifest& manifest);

}  // namespace updates
