/*
 * Accepts connections that each carry one "MM"-prefixed message, and hands the text to the handler
 * once the sender disconnects. For each connection, a shared Incoming record, a timer owned by the
 * socket and the socket's signals work together; finished makes sure a message is handed on or
 * dropped, never both. Open connections are counted, so accepting pauses at kMaxConnections and
 * resumes as sockets are destroyed.
 */
#include "mm_receiver.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace results_server {

MmReceiver::MmReceiver(Handler handler, Dropped dropped, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), dropped_(std::move(dropped)) {
  server_.setMaxPendingConnections(kMaxConnections);
  connect(&server_, &QTcpServer::newConnection, this, [this] { Accept(); });
}

MmReceiver::~MmReceiver() {
  stopping_ = true;
  server_.close();
  qDeleteAll(server_.findChildren<QTcpSocket*>());
}

bool MmReceiver::Listen(const QHostAddress& address, quint16 port) {
  return server_.listen(address, port);
}

void MmReceiver::Accept() {
  while (open_ < kMaxConnections && server_.hasPendingConnections()) {
    QTcpSocket* socket = server_.nextPendingConnection();
    ++open_;
    const std::string peer = socket->peerAddress().toString().toStdString();
    // What has arrived, and whether the message was already handed on or dropped.
    struct Incoming {
      QByteArray bytes;
      bool finished = false;
    };
    // Shared so the lambdas below, which outlive this loop pass, see the same bytes and flag;
    // message points into this record, which those lambdas keep alive.
    const auto incoming = std::make_shared<Incoming>();
    QByteArray* message = &incoming->bytes;
    // Started once, at accept, so the 10 s cover the whole message rather than each read.
    auto* timer = new QTimer(socket);
    const auto drop = [this, socket, peer, incoming](const std::string& why) {
      if (incoming->finished) return;
      incoming->finished = true;
      dropped_(why, peer);
      socket->abort();
    };
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, socket, [drop] { drop("the message took longer than 10 seconds"); });
    connect(socket, &QTcpSocket::readyRead, socket, [socket, message, incoming, drop] {
      message->append(socket->readAll());
      // The bound leaves room for the two-byte "MM" prefix on top of 1 MB.
      if (message->size() > kMaxMessage + 2) {
        drop("the message is larger than 1 MB");
      } else if (!QByteArray("MM").startsWith(message->left(2))) {
        drop("the message does not begin with \"MM\"");
      }
    });
    connect(socket, &QTcpSocket::disconnected, socket, [this, socket, message, peer, incoming, drop] {
      if (!incoming->finished) {
        message->append(socket->readAll());
        if (message->size() > kMaxMessage + 2) {
          drop("the message is larger than 1 MB");
        } else if (!message->startsWith("MM")) {
          drop("the message does not begin with \"MM\"");
        } else {
          incoming->finished = true;
          handler_(message->mid(2).toStdString(), peer);
        }
      }
      socket->deleteLater();
    });
    connect(socket, &QObject::destroyed, this, [this] {
      --open_;
      if (!stopping_) Accept();
    });
    timer->start(kTimeoutMs);
  }
  if (open_ >= kMaxConnections) server_.pauseAccepting(); else server_.resumeAccepting();
}

}  // namespace results_server
