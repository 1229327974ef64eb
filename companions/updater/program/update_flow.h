#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "editions.h"
#include "fetcher.h"
#include "manifest.h"
#include "package.h"
#include "signature.h"
#include "transfer_limits.h"

namespace updater {

// One update of the program in a folder, step by step: the folder is checked; the manifest and its
// signature are fetched, and the manifest must be signed with the trusted key, name this edition
// and a version newer than the installed one; the package's signature and the package are
// fetched, and the package must match the manifest's digest, edition and version and be signed
// with the trusted key; its files and the record of the new version replace the old ones, and the
// updated program is started. Any failure ends it with a message and the installed program
// unchanged.
class UpdateFlow : public QObject {
  Q_OBJECT

 public:
  enum class Outcome { Updated, Failed, Cancelled };

  struct Settings {
    const updates::Edition* edition;
    std::string programFolder;
    std::string site;
    updates::PublicKey trustedKey;
    std::string installedVersion;  // a package must be newer than this
    updates::TransferLimits limits = updates::kTransferLimits;
  };

  explicit UpdateFlow(Settings settings, QObject* parent = nullptr);

  void Start();

  // Stops a transfer; once the files are being replaced, the update goes on to its end.
  void Cancel();
  bool Installing() const { return installing_; }

  const updates::Edition& edition() const { return *settings_.edition; }

 signals:
  void StatusChanged(const QString& text);
  void Progress(qint64 received, qint64 total);
  // The message is empty when there is nothing to tell: updated and started, or cancelled.
  void Finished(updater::UpdateFlow::Outcome outcome, const QString& message);

 private:
  // Fetches a file under the site's "/Performance/" and hands the result to `handler`.
  void FetchFromSite(const std::string& file, const updates::TransferLimit& limit,
                     void (UpdateFlow::*handler)(const Fetched&));
  void OnManifest(const Fetched& fetched);
  void OnManifestSignature(const Fetched& fetched);
  void OnSignature(const Fetched& fetched);
  void OnPackage(const Fetched& fetched);
  void Install(const updates::Package& package);
  // The message of a failed transfer of `file`; `notFound` is the one for a missing file.
  void FailTransfer(const Fetched& fetched, const std::string& file, const std::string& notFound);
  void Fail(const std::string& message);

  Settings settings_;
  Fetcher fetcher_;
  std::string manifestText_;
  updates::Manifest manifest_;
  std::string signature_;
  // Once the site has answered, a transfer that fails to connect broke off: the site was reached.
  bool siteAnswered_ = false;
  bool installing_ = false;
};

}  // namespace updater
