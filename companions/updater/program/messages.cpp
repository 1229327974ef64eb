/*
 * Builds the text of every message the updater shows, each from the edition and the names or
 * reasons passed in. Each failure message but NoProgramMessage ends with the sentence from
 * Unchanged. NotStartedMessage is the one message for an update whose files were replaced.
 * UsageMessage is the only one that takes no edition. The reasons put in parentheses come from
 * Fetched::reason, for example "it did not end within 31 seconds".
 */
#include "messages.h"

namespace updater {
namespace {

// The closing sentence of the failure messages, with a leading space so that it follows the
// sentence before it directly.
std::string Unchanged(const updates::Edition& edition) {
  return " The installed " + std::string(edition.name) + " is unchanged.";
}

}  // namespace

// Shown by RunUpdater when it is given no known switch; the process then exits with code 2.
std::string UsageMessage() {
  return "Ambrel updates Vantora. It is started by the program, in the program's folder, with -U "
         "for the Vantora edition or -R for the Pellisto edition.";
}

// The program is looked for in the folder before anything is fetched. This message ends with
// "Nothing was changed." rather than Unchanged, since no installed program of this edition was
// found there.
std::string NoProgramMessage(const updates::Edition& edition, const std::string& folder) {
  return "There is no " + std::string(edition.name) + " program (\"" + edition.program + "\") in " +
         folder + ". Ambrel updates the program in the folder it is started in." +
         " Nothing was changed.";
}

// Used both before any download and when the file replacement itself reports that it has no
// permission.
std::string NoPermissionMessage(const updates::Edition& edition, const std::string& folder) {
  return "Ambrel may not change the program folder " + folder + ". Update " + edition.name +
         " as a user who may write there (for an installation for all users, the "
         "administrator)." +
         Unchanged(edition);
}

// An empty site setting leads here before anything is fetched.
std::string NoSiteMessage(const updates::Edition& edition) {
  return "No download site is set, so there is nothing to update from. The environment variable "
         "VANTORA_DOWNLOAD_SITE names it." +
         Unchanged(edition);
}

// Used when a transfer could not reach the site and the site has not answered any earlier transfer
// in this update. `reason` is the network's error text.
std::string NoNetworkMessage(const updates::Edition& edition, const std::string& site,
                             const std::string& reason) {
  return "The download site " + site + " cannot be reached (" + reason +
         "). Check the network connection and try again." + Unchanged(edition);
}

// `file` is the manifest, a signature or the package; `reason` may be the size-limit text.
std::string SiteErrorMessage(const updates::Edition& edition, const std::string& file,
                             const std::string& reason) {
  return "The download site could not deliver " + file + " (" + reason + "). Try again later." +
         Unchanged(edition);
}

// Covers stalls, the time limit and connections that broke off, including a failed connection
// after the site has already answered once.
std::string InterruptedMessage(const updates::Edition& edition, const std::string& file,
                               const std::string& reason) {
  return "The download of " + file + " broke off (" + reason + "). Try again later." +
         Unchanged(edition);
}

// Used only when the site reports the manifest as not found; other failed fetches of the manifest
// get the transfer messages.
std::string MissingManifestMessage(const updates::Edition& edition, const std::string& site,
                                   const std::string& manifest) {
  return "The download site " + site + " offers no update for " + edition.name + ": its " +
         manifest + " is missing." + Unchanged(edition);
}

// Used both for a manifest that does not parse and for a signed one that names another edition.
std::string MalformedManifestMessage(const updates::Edition& edition, const std::string& manifest,
                                     const std::string& error) {
  return "The update description " + manifest + " on the download site is malformed: " + error +
         "." + Unchanged(edition);
}

// Used both for a missing manifest signature and for one that fails to verify against the trusted
// key.
std::string BadManifestSignatureMessage(const updates::Edition& edition,
                                        const std::string& manifest) {
  return "The update description " + manifest +
         " on the download site is not signed by the maker of " + edition.name +
         ", so nothing was installed." + Unchanged(edition);
}

// Used when the site reports the package as not found.
std::string MissingPackageMessage(const updates::Edition& edition, const std::string& package) {
  return "The update package " + package + " is missing on the download site." + Unchanged(edition);
}

// Used when the package's SHA-256 differs from the digest in the signed manifest.
std::string DamagedPackageMessage(const updates::Edition& edition, const std::string& package) {
  return "The downloaded package " + package +
         " is incomplete or damaged: it does not match its update description. Try again later." +
         Unchanged(edition);
}

// Used for a missing package signature and for one that fails to verify.
std::string BadSignatureMessage(const updates::Edition& edition, const std::string& package) {
  return "The update package " + package + " is not signed by the maker of " + edition.name +
         ", so it was not installed." + Unchanged(edition);
}

// Used for a package that does not parse, or that names another edition or version, or that lacks
// the program.
std::string MalformedPackageMessage(const updates::Edition& edition, const std::string& package,
                                    const std::string& error) {
  return "The update package " + package + " cannot be installed: " + error + "." +
         Unchanged(edition);
}

// The offered version is rejected when the check against the installed version says it is not
// newer.
std::string NotNewerMessage(const updates::Edition& edition, const std::string& offered,
                            const std::string& installed) {
  return "The download site offers " + std::string(edition.name) + " " + offered +
         ", which is not newer than the installed " + installed + ", so it was not installed." +
         Unchanged(edition);
}

// `detail` comes from the file replacement, whose failure the text reports as undone.
std::string ReplaceFailedMessage(const updates::Edition& edition, const std::string& detail) {
  return "The new files could not be put in place (" + detail +
         "); the previous files were restored." + Unchanged(edition);
}

// The one message for an update that succeeded: the new files are in place, but the program could
// not be started.
std::string NotStartedMessage(const updates::Edition& edition, const std::string& version) {
  return std::string(edition.name) + " was updated to version " + version +
         " but could not be started. Start it as usual.";
}

}  // namespace updater
