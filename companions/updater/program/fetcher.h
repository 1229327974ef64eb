#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "transfer_limits.h"

class QNetworkReply;

namespace updater {

// How a transfer ended.
struct Fetched {
  enum class Status {
    Ok,
    Unreachable,  // no connection to the site: no network, no such host, refused, timed out
    NotFound,     // the site has no such file
    SiteError,    // the site answered with another error, or with more than the file can hold
    Interrupted,  // the connection broke off, stalled or outlasted its time limit
    Cancelled,    // Cancel() was called
  };
  Status status = Status::Unreachable;
  QByteArray body;  // the whole file when Ok
  std::string reason;
};

// Fetches one file at a time into memory, always from the network, never from a cache, within
// the size and time limits of its kind.
class Fetcher : public QObject {
  Q_OBJECT

 public:
  static constexpr int kStallMilliSeconds = 30000;

  using QObject::QObject;

  // Starts fetching `address`; `done` is called once, on this thread, when the transfer ends.
  void Fetch(const std::string& address, const updates::TransferLimit& limit,
             std::function<void(const Fetched&)> done);

  // Ends the running transfer as Cancelled.
  void Cancel();

 signals:
  void Progress(qint64 received, qint64 total);

 private:
  // Ends the running transfer for a reason of ours.
  void Stop(Fetched::Status status, const std::string& reason);
  void Finish(QNetworkReply* reply, const std::function<void(const Fetched&)>& done);

  QNetworkAccessManager network_;
  QPointer<QNetworkReply> reply_;
  QTimer timeLimit_;
  // Set when we end the transfer: what it ended as and why.
  std::optional<Fetched::Status> stopped_;
  std::string stopReason_;
};

}  // namespace updater
