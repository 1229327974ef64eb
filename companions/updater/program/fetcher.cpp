/*
 * Fetches one file over the network into memory and reports how the transfer ended. Fetch starts a
 * request that bypasses every cache and sets a stall limit through Qt's transfer timeout. It also
 * starts an overall time limit on timeLimit_ and checks the progress reports against the size
 * limit. Stop aborts the reply after recording in stopped_ and stopReason_ why it ended. Finish
 * runs from the reply's finished signal and turns either that record or the network error into the
 * Fetched it hands to the caller's done. Fetch clears the stop record, so the record always
 * belongs to the latest transfer.
 */
#include "fetcher.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace updater {
namespace {

// Maps a network error to a status. `received` tells a timeout after some bytes came (Interrupted)
// from one before any came (Unreachable): TimeoutError with 0 received gives Unreachable, and with
// 512 received gives Interrupted.
Fetched::Status StatusOf(QNetworkReply::NetworkError error, qint64 received) {
  switch (error) {
    case QNetworkReply::NoError:
      return Fetched::Status::Ok;
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError:
      return Fetched::Status::NotFound;
    case QNetworkReply::RemoteHostClosedError:
      // The site accepted the connection and then closed or reset it.
      return Fetched::Status::Interrupted;
    case QNetworkReply::OperationCanceledError:  // the stall limit
    case QNetworkReply::TimeoutError:
      return received > 0 ? Fetched::Status::Interrupted : Fetched::Status::Unreachable;
    default:
      break;
  }
  // In Qt's NetworkError enum, the values from ContentAccessDenied to UnknownServerError take in
  // content, protocol and server errors, and all of them count as SiteError. Anything outside that
  // range, such as a connection or proxy error, counts as Unreachable.
  if (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownServerError) {
    return Fetched::Status::SiteError;
  }
  return Fetched::Status::Unreachable;
}

// The reason text for a transfer ended by the size limit. It is worded to sit inside the
// parentheses of a message.
std::string TooLarge(qint64 maxBytes) {
  return "it is larger than the " + std::to_string(maxBytes) + " bytes such a file can have";
}

}  // namespace

void Fetcher::Fetch(const std::string& address, const updates::TransferLimit& limit,
                    std::function<void(const Fetched&)> done) {
  // Forgets the stop of the previous transfer, so that Stop can end this one and Finish does not
  // report an old reason.
  stopped_.reset();
  stopReason_.clear();
  QNetworkRequest request(QUrl(QString::fromStdString(address)));
  // Every proxy and cache on the way is asked for the site's current file.
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setRawHeader("Cache-Control", "no-cache");
  request.setRawHeader("Pragma", "no-cache");
  // A stall this long with no data aborts the reply with OperationCanceledError, which StatusOf
  // reads as the stall limit.
  request.setTransferTimeout(kStallMilliSeconds);
  QNetworkReply* reply = network_.get(request);
  // reply_ is a QPointer, so it becomes null once the reply is deleted, and Stop then does
  // nothing.
  reply_ = reply;
  const qint64 maxBytes = limit.maxBytes;
  connect(reply, &QNetworkReply::downloadProgress, this,
          [this, maxBytes](qint64 received, qint64 total) {
            // Both the bytes received and the announced total are checked, so a site that declares
            // a file too large is stopped before it sends it. With a 1000-byte limit, a total of
            // 5000 stops the transfer at once.
            if (received > maxBytes || total > maxBytes) {
              Stop(Fetched::Status::SiteError, TooLarge(maxBytes));
              return;
            }
            emit Progress(received, total);
          });
  connect(reply, &QNetworkReply::finished, this,
          [this, reply, done = std::move(done)] { Finish(reply, done); });
  // Drops the timeout connection of any earlier Fetch, so that only this transfer's message is
  // connected when the timer fires.
  timeLimit_.disconnect();
  timeLimit_.setSingleShot(true);
  // Rounds up to whole seconds for the message: 30500 ms reads as 31 seconds and 30000 as 30.
  const int seconds = (limit.maxMilliSeconds + 999) / 1000;
  connect(&timeLimit_, &QTimer::timeout, this, [this, seconds] {
    Stop(Fetched::Status::Interrupted,
         "it did not end within " + std::to_string(seconds) + " seconds");
  });
  timeLimit_.start(limit.maxMilliSeconds);
}

void Fetcher::Cancel() { Stop(Fetched::Status::Cancelled, {}); }

void Fetcher::Stop(Fetched::Status status, const std::string& reason) {
  // Only the first stop counts: once stopped_ is set, a later size stop, time stop or Cancel
  // leaves it as it is. stopped_ is set before abort because aborting leads to finished, and
  // Finish reads stopped_.
  if (reply_ && !stopped_) {
    stopped_ = status;
    stopReason_ = reason;
    reply_->abort();
  }
}

void Fetcher::Finish(QNetworkReply* reply, const std::function<void(const Fetched&)>& done) {
  // The transfer has ended, so the time limit must not fire afterwards.
  timeLimit_.stop();
  // The reply is deleted only after control returns to the event loop, so it can still be read
  // below.
  reply->deleteLater();
  Fetched fetched;
  const QNetworkReply::NetworkError error = reply->error();
  // A stop of ours wins over the network error, which after abort says only that the request was
  // cancelled. The body stays empty.
  if (stopped_) {
    fetched.status = *stopped_;
    fetched.reason = stopReason_;
  } else {
    fetched.body = reply->readAll();
    fetched.status = StatusOf(error, fetched.body.size());
    // On any error the partial body is dropped, so the body holds the whole file only when the
    // status is Ok.
    if (error != QNetworkReply::NoError) {
      fetched.reason = reply->errorString().toStdString();
      fetched.body.clear();
    }
  }
  done(fetched);
}

}  // namespace updater
