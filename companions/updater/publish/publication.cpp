/*
 * Turns a set of files into one edition's published version. It checks the version text and each
 * file name, and requires the edition's program among the files. It then builds and signs the
 * package, and writes a manifest naming the package with its SHA-256 hex digest, which is signed
 * in turn.
 */
#include "publication.h"

#include <stdexcept>

#include "digest.h"
#include "manifest.h"
#include "plain_name.h"

namespace updates {

Publication Publish(const SigningKey& key, const Edition& edition, const std::string& version,
                    const std::vector<PackageFile>& files) {
  if (!IsVersionText(version)) {
    throw std::invalid_argument("the version \"" + version + "\" is not of the form 0.11");
  }
  bool holdsProgram = false;
  for (const PackageFile& file : files) {
    if (!IsPlainFileName(file.name)) {
      throw std::invalid_argument("\"" + file.name + "\" is not a plain file name");
    }
    holdsProgram = holdsProgram || file.name == edition.program;
  }
  if (!holdsProgram) {
    throw std::invalid_argument("a " + std::string(edition.name) + " package must hold \"" +
                                edition.program + "\"");
  }
  Publication publication;
  publication.packageName = std::string(edition.program) + "-" + version + ".pkg";
  publication.package = BuildPackage({edition.name, version, files});
  // The built package is parsed back, so a package the reader would refuse is never signed or
  // published.
  const PackageRead check = ParsePackage(publication.package);
  if (!check.package) {
    throw std::invalid_argument("the package would be malformed: " + check.error);
  }
  publication.signature = key.Sign(publication.package);
  publication.manifest = ManifestText(
      {edition.name, version, publication.packageName, Sha256Hex(publication.package)});
  publication.manifestSignature = key.Sign(publication.manifest);
  // For example, version "0.11" gives the version file "0.11\r\n".
  publication.versionFile = version + "\r\n";
  return publication;
}

}  // namespace updates
