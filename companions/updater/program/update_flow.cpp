/*
 * Carries out one update as a chain of fetches. Each FetchFromSite hands its result to the next
 * handler in turn (OnManifest, OnManifestSignature, OnSignature, OnPackage), and each handler
 * checks the result and starts the next fetch or ends the flow. Install replaces the files and
 * starts the program. The manifest text, the parsed manifest and the package signature are kept
 * between steps. siteAnswered_ records across all the fetches whether the site has answered at
 * least once. installing_ is set before the files are replaced and makes Cancel do nothing from
 * then on.
 */
#include "update_flow.h"

#include "digest.h"
#include "download_site.h"
#include "file_lookup.h"
#include "folder_replacement.h"
#include "installed_version.h"
#include "messages.h"
#include "start_detached.h"
#include "text_case.h"
#include "trusted_location.h"
#include "version_number.h"

namespace updater {

UpdateFlow::UpdateFlow(Settings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {
  connect(&fetcher_, &Fetcher::Progress, this, &UpdateFlow::Progress);
}

void UpdateFlow::Start() {
  const std::string& folder = settings_.programFolder;
  // An earlier update cut off half way is finished or undone first; one that cannot be settled
  // now stops this update when its files are to be replaced, with a message.
  updates::FinishInterruptedReplacement(folder);
  // FindInFolder returns the program's path, or nothing when the program is missing.
  if (!platform::FindInFolder(folder, edition().program, platform::EntryKind::File)) {
    Fail(NoProgramMessage(edition(), folder));
    return;
  }
  // Write access is checked before any download, so a user without it is told before a package is
  // fetched.
  if (!updates::CanWriteFolder(folder)) {
    Fail(NoPermissionMessage(edition(), folder));
    return;
  }
  // An empty site means none was set.
  if (settings_.site.empty()) {
    Fail(NoSiteMessage(edition()));
    return;
  }
  emit StatusChanged(QString("Reading the update description..."));
  // Each fetch names the handler for its result. The manifest comes first, within the manifest's
  // own limits.
  FetchFromSite(updates::ManifestFileName(edition()), settings_.limits.manifest,
                &UpdateFlow::OnManifest);
}

void UpdateFlow::Cancel() {
  // Once installing_ is set the transfers are over and the replacement runs to its end, so a
  // cancel is ignored.
  if (!installing_) {
    fetcher_.Cancel();
  }
}

void UpdateFlow::FetchFromSite(const std::string& file, const updates::TransferLimit& limit,
                               void (UpdateFlow::*handler)(const Fetched&)) {
  fetcher_.Fetch(updates::PerformanceAddress(settings_.site, file), limit,
                 [this, handler](const Fetched& fetched) {
                   // siteAnswered_ only ever turns from false to true. Any result other than
                   // Unreachable or Cancelled, even NotFound or an interruption, shows that the
                   // site was reached.
                   siteAnswered_ =
                       siteAnswered_ || (fetched.status != Fetched::Status::Unreachable &&
                                         fetched.status != Fetched::Status::Cancelled);
                   (this->*handler)(fetched);
                 });
}

void UpdateFlow::OnManifest(const Fetched& fetched) {
  const std::string manifestName = updates::ManifestFileName(edition());
  // Any failed transfer goes through FailTransfer; the missing-manifest message is used only when
  // the site reports the file as not found.
  if (fetched.status != Fetched::Status::Ok) {
    FailTransfer(fetched, manifestName,
                 MissingManifestMessage(edition(), settings_.site, manifestName));
    return;
  }
  // The raw text is kept because OnManifestSignature verifies the signature against these exact
  // bytes, not against the parsed manifest.
  manifestText_ = fetched.body.toStdString();
  const updates::ManifestRead read = updates::ParseManifest(manifestText_);
  if (!read.manifest) {
    Fail(MalformedManifestMessage(edition(), manifestName, read.error));
    return;
  }
  // The parsed manifest is not acted on until its signature has been checked in the next step.
  manifest_ = *read.manifest;
  const std::string signatureName = manifestName + updates::kSignatureSuffix;
  FetchFromSite(signatureName, settings_.limits.signature, &UpdateFlow::OnManifestSignature);
}

void UpdateFlow::OnManifestSignature(const Fetched& fetched) {
  const std::string manifestName = updates::ManifestFileName(edition());
  if (fetched.status != Fetched::Status::Ok) {
    // A manifest the site offers without a signature is treated as one with a wrong signature.
    FailTransfer(fetched, manifestName + updates::kSignatureSuffix,
                 BadManifestSignatureMessage(edition(), manifestName));
    return;
  }
  // The manifest text is verified with the trusted key against the fetched signature bytes.
  if (!updates::VerifySignature(settings_.trustedKey, manifestText_, fetched.body.toStdString())) {
    Fail(BadManifestSignatureMessage(edition(), manifestName));
    return;
  }
  // Signed by the maker from here on; what follows guards against a manifest meant for another
  // edition or an older version being replayed in place of the current one.
  if (!platform::EqualsNoCase(manifest_.edition, edition().name)) {
    // A signed manifest for another edition is reported as malformed, naming the edition it is
    // for.
    Fail(MalformedManifestMessage(edition(), manifestName, "it is meant for " + manifest_.edition));
    return;
  }
  // If the offered version is not newer than installedVersion, the flow stops before the package
  // or its signature is fetched.
  if (!updates::IsNewerVersion(manifest_.version, settings_.installedVersion)) {
    Fail(NotNewerMessage(edition(), manifest_.version, settings_.installedVersion));
    return;
  }
  const std::string signatureName = manifest_.package + updates::kSignatureSuffix;
  // The package's signature is fetched before the package, so the package can be checked as soon
  // as it arrives.
  FetchFromSite(signatureName, settings_.limits.signature, &UpdateFlow::OnSignature);
}

void UpdateFlow::OnSignature(const Fetched& fetched) {
  if (fetched.status != Fetched::Status::Ok) {
    // A package the site offers without a signature is treated as one with a wrong signature.
    FailTransfer(fetched, manifest_.package + updates::kSignatureSuffix,
                 BadSignatureMessage(edition(), manifest_.package));
    return;
  }
  // Kept for OnPackage, which verifies the package bytes against it.
  signature_ = fetched.body.toStdString();
  emit StatusChanged(QString::fromStdString("Downloading " + manifest_.package + "..."));
  FetchFromSite(manifest_.package, settings_.limits.package, &UpdateFlow::OnPackage);
}

void UpdateFlow::OnPackage(const Fetched& fetched) {
  const std::string& name = manifest_.package;
  if (fetched.status != Fetched::Status::Ok) {
    FailTransfer(fetched, name, MissingPackageMessage(edition(), name));
    return;
  }
  emit StatusChanged(QString("Checking the package..."));
  const std::string bytes = fetched.body.toStdString();
  // The digest from the signed manifest is checked first, which tells a damaged download apart
  // from a bad signature.
  if (updates::Sha256Hex(bytes) != manifest_.sha256) {
    Fail(DamagedPackageMessage(edition(), name));
    return;
  }
  if (!updates::VerifySignature(settings_.trustedKey, bytes, signature_)) {
    Fail(BadSignatureMessage(edition(), name));
    return;
  }
  // Signed by the maker from here on; it must be the version the signed manifest describes.
  const updates::PackageRead read = updates::ParsePackage(bytes);
  if (!read.package) {
    Fail(MalformedPackageMessage(edition(), name, read.error));
    return;
  }
  const updates::Package& package = *read.package;
  if (!platform::EqualsNoCase(package.edition, edition().name)) {
    Fail(MalformedPackageMessage(edition(), name, "it is meant for " + package.edition));
    return;
  }
  // Versions are compared exactly, unlike editions, which are compared without regard to case.
  if (package.version != manifest_.version) {
    Fail(MalformedPackageMessage(
        edition(), name, "it holds version " + package.version + ", not " + manifest_.version));
    return;
  }
  bool holdsProgram = false;
  // The package must hold the edition's program, compared without regard to case, because Install
  // looks for that program afterwards to start it.
  for (const updates::PackageFile& file : package.files) {
    holdsProgram = holdsProgram || platform::EqualsNoCase(file.name, edition().program);
  }
  if (!holdsProgram) {
    Fail(MalformedPackageMessage(edition(), name,
                                 "it does not hold \"" + std::string(edition().program) + "\""));
    return;
  }
  Install(package);
}

void UpdateFlow::Install(const updates::Package& package) {
  const std::string& version = package.version;
  // Set before the status signal, so the window's handler, which enables Cancel by Installing(),
  // disables it from here on.
  installing_ = true;
  emit StatusChanged(
      QString::fromStdString("Installing " + std::string(edition().name) + " " + version + "..."));
  const std::string& folder = settings_.programFolder;
  // The record of the installed version goes in with the files, all or nothing.
  std::vector<updates::PackageFile> files = package.files;
  // The version record, with mode 0644 (owner read-write, others read), joins the package's files,
  // so ReplaceFiles puts it in along with them.
  files.push_back(
      {updates::InstalledVersionFileName(edition()), 0644, updates::InstalledVersionText(version)});
  const updates::Replacement replacement = updates::ReplaceFiles(folder, files);
  // NoPermission gets the same message Start gives. Any status other than Replaced reports the
  // replacement's detail.
  if (replacement.status == updates::Replacement::Status::NoPermission) {
    Fail(NoPermissionMessage(edition(), folder));
    return;
  }
  if (replacement.status != updates::Replacement::Status::Replaced) {
    Fail(ReplaceFailedMessage(edition(), replacement.detail));
    return;
  }
  emit StatusChanged(
      QString::fromStdString("Starting " + std::string(edition().name) + " " + version + "..."));
  const std::optional<std::string> program =
      platform::FindInFolder(folder, edition().program, platform::EntryKind::File);
  // The program is started only through the path TrustedProgramPath gives. If that gives none, if
  // the program is not found, or if starting fails, the outcome is still Updated, but with the
  // not-started message.
  const std::optional<std::string> trusted =
      program ? platform::TrustedProgramPath(*program) : std::nullopt;
  const bool started = trusted && platform::StartDetached(*trusted, {}, folder);
  emit Finished(
      Outcome::Updated,
      started ? QString() : QString::fromStdString(NotStartedMessage(edition(), version)));
}

void UpdateFlow::FailTransfer(const Fetched& fetched, const std::string& file,
                              const std::string& notFound) {
  Fetched::Status status = fetched.status;
  // An Unreachable result after the site has once answered is shown as broken off rather than as
  // no network. For example, a manifest is fetched and then the package's connection fails: that
  // reads as Interrupted.
  if (status == Fetched::Status::Unreachable && siteAnswered_) {
    status = Fetched::Status::Interrupted;
  }
  switch (status) {
    // Callers pass only failed transfers, and Ok emits nothing.
    case Fetched::Status::Ok:
      break;
    // A cancelled update ends without a message.
    case Fetched::Status::Cancelled:
      emit Finished(Outcome::Cancelled, QString());
      return;
    case Fetched::Status::NotFound:
      Fail(notFound);
      return;
    case Fetched::Status::Unreachable:
      Fail(NoNetworkMessage(edition(), settings_.site, fetched.reason));
      return;
    case Fetched::Status::SiteError:
      Fail(SiteErrorMessage(edition(), file, fetched.reason));
      return;
    case Fetched::Status::Interrupted:
      Fail(InterruptedMessage(edition(), file, fetched.reason));
      return;
  }
}

// Each failure ends the flow as Failed, with its message.
void UpdateFlow::Fail(const std::string& message) {
  emit Finished(Outcome::Failed, QString::fromStdString(message));
}

}  // namespace updater
