#include "http_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace results_server {
namespace {

// One client connection: reads requests, answers each in turn, and closes on a protocol error,
// on "Connection: close", or when the time runs out.
class HttpConnection : public QObject {
 public:
  HttpConnection(QTcpSocket* socket, const HttpServer::Handler& handler, std::function<void()> closed)
      : QObject(socket), socket_(socket), handler_(handler), reader_(HttpServer::kMaxBody),
        peer_(socket->peerAddress().toString().toStdString()) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { TimedOut(); });
    connect(socket_, &QTcpSocket::readyRead, this, [this] { Read(); });
    connect(socket_, &QTcpSocket::disconnected, socket_, &QObject::deleteLater);
    connect(socket_, &QObject::destroyed, this, [closed = std::move(closed)] { closed(); });
    timer_.start(HttpServer::kTimeoutMs);
  }

 private:
  void Read() {
    if (closing_) {
      socket_->readAll();
      return;
    }
    const bool wasIdle = !reader_.midRequest();
    const QByteArray bytes = socket_->readAll();
    if (wasIdle && !bytes.isEmpty() && !waiting_) timer_.start(HttpServer::kTimeoutMs);
    reader_.Feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    Process();
  }

  // Answers the requests read so far, in order, until one is answered later.
  void Process() {
    while (reader_.state() == HttpRequestReader::State::Ready && !closing_ && !waiting_) {
      const HttpRequest request = reader_.Take();
      const bool keepAlive = request.keepAlive;
      const bool headOnly = request.method == "HEAD";
      QPointer<HttpConnection> self(this);
      waiting_ = true;
      const std::optional<HttpResponse> response =
          handler_(request, peer_, [self, keepAlive, headOnly](const HttpResponse& later) {
            if (self && self->Answer(later, keepAlive, headOnly)) self->Process();
          });
      if (response) Answer(*response, keepAlive, headOnly);
    }
    if (reader_.state() == HttpRequestReader::State::Failed && !closing_ && !waiting_) {
      Send(ErrorResponse(reader_.failureStatus(), reader_.failure()), false, false);
    }
  }

  // Sends the answer to the request waiting for one; false when none was (a connection that
  // timed out meanwhile).
  bool Answer(const HttpResponse& response, bool keepAlive, bool headOnly) {
    if (!waiting_ || closing_) return false;
    waiting_ = false;
    Send(response, keepAlive, headOnly);
    if (!closing_) timer_.start(HttpServer::kTimeoutMs);
    return true;
  }

  void TimedOut() {
    if (closing_) {
      socket_->abort();
      return;
    }
    if (reader_.midRequest() || waiting_) {
      Send(ErrorResponse(408, "the request took longer than 10 seconds"), false, false);
    } else {
      Close();
    }
  }

  void Send(const HttpResponse& response, bool keepAlive, bool headOnly) {
    const std::string bytes = SerializedResponse(response, keepAlive, headOnly);
    socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (!keepAlive) Close();
  }

  // Sends what is queued, then closes; a peer that does not read it is cut off when the time
  // runs out.
  void Close() {
    closing_ = true;
    timer_.start(HttpServer::kTimeoutMs);
    socket_->disconnectFromHost();
  }

  QTcpSocket* socket_;
  const HttpServer::Handler& handler_;
  HttpRequestReader reader_;
  std::string peer_;
  QTimer timer_;
  bool closing_ = false;
  bool waiting_ = false;  // for the handler's later answer
};

}  // namespace

HttpServer::HttpServer(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
  server_.setMaxPendingConnections(kMaxConnections);
  connect(&server_, &QTcpServer::newConnection, this, [this] { Accept(); });
}

HttpServer::~HttpServer() {
  stopping_ = true;
  server_.close();
  qDeleteAll(server_.findChildren<QTcpSocket*>());
}

bool HttpServer::Listen(const QHostAddress& address, quint16 port) {
  return server_.listen(address, port);
}

void HttpServer::Accept() {
  while (open_ < kMaxConnections && server_.hasPendingConnections()) {
    QTcpSocket* socket = server_.nextPendingConnection();
    ++open_;
    new HttpConnection(socket, handler_, [this] {
      --open_;
      if (!stopping_) Accept();
    });
  }
  // Connections beyond the limit wait in the listen queue until one closes.
  if (open_ >= kMaxConnections) server_.pauseAccepting(); else server_.resumeAccepting();
}

}  // namespace results_server
