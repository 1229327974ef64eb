#include "dwn_loader1.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "whole_file.h"

namespace update {

void dwnLoader1::BeginDownload(const std::string& url, const std::string& SaveFile,
                               const updates::TransferLimit& limit) {
  QNetworkRequest request(QUrl(QString::fromStdString(url)));
  // Every proxy and cache on the way is asked for the site's current file.
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setRawHeader("Cache-Control", "no-cache");
  request.setRawHeader("Pragma", "no-cache");
  // The bytes as stored, so that the announced length is the length received.
  request.setRawHeader("Accept-Encoding", "identity");
  QNetworkReply* reply = network_.get(request);
  // A transfer past its limits is stopped and ends as one that failed.
  auto exceeded = std::make_shared<bool>(false);
  const auto stop = [reply, exceeded] {
    *exceeded = true;
    reply->abort();
  };
  auto* timeLimit = new QTimer(reply);
  timeLimit->setSingleShot(true);
  connect(timeLimit, &QTimer::timeout, reply, stop);
  timeLimit->start(limit.maxMilliSeconds);
  const qint64 maxBytes = limit.maxBytes;
  connect(reply, &QNetworkReply::downloadProgress, this,
          [this, SaveFile, maxBytes, stop](qint64 received, qint64 total) {
            if (received > maxBytes || total > maxBytes) {
              stop();
            } else if (received != 0) {
              emit DownloadProgress(SaveFile, received, total);
            }
          });
  connect(reply, &QNetworkReply::finished, this, [this, reply, SaveFile, exceeded] {
    reply->deleteLater();
    const QByteArray bytes = reply->readAll();
    // A connection cut short can end without an error being reported: the length the server
    // announced is the check that the file is whole.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const bool whole = !announced.isValid() || announced.toLongLong() == bytes.size();
    const bool written =
        !*exceeded && reply->error() == QNetworkReply::NoError && whole && !bytes.isEmpty() &&
        platform::ReplaceWholeFile(SaveFile, std::string_view(bytes.constData(), bytes.size()));
    if (!written) {
      emit DownloadError(SaveFile);
    }
    emit DownloadComplete(SaveFile, bytes.size());
  });
}

}  // namespace update
