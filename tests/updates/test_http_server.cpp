/*
 * Runs a local HTTP server on its own QThread with its own event loop, so the test thread may
 * block while requests are answered. The constructor starts the thread and waits on a promise for
 * the port. Each connection gathers bytes until the end of the request head, parses the path and
 * headers, records the request, and looks up the reply for that path. The reply then goes out
 * whole, cut short, one byte at a time, endlessly, or as a reset. replies_ and requests_ are
 * touched by both threads, so each access holds mutex_.
 */
#include "test_http_server.h"

#include <sys/socket.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <future>
#include <memory>

class TestHttpServer::Thread : public QThread {
 public:
  explicit Thread(TestHttpServer& owner) : owner_(owner) {}

  // Set once in run() after listening, and read by the constructor's future, so port_ is known
  // before the constructor returns.
  std::promise<quint16> listening;

 protected:
  void run() override {
    // The server lives on run()'s stack, so it and its sockets belong to this thread's event loop
    // and go away when exec() returns.
    QTcpServer server;
    // Port 0 lets the system pick a free port, which serverPort() then reports.
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
      // One newConnection signal may stand for several waiting connections, so all of them are
      // taken.
      while (QTcpSocket* socket = server.nextPendingConnection()) {
        Accept(socket);
      }
    });
    listening.set_value(server.serverPort());
    exec();
  }

 private:
  void Accept(QTcpSocket* socket) {
    // The buffer is shared by the readyRead handler and freed when the socket is destroyed.
    auto* received = new QByteArray;
    QObject::connect(socket, &QObject::destroyed, [received] { delete received; });
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
      // Checking for the end of the head before appending means Answer runs once, on the read that
      // first completes "\r\n\r\n". Bytes arriving later, such as a body, are appended but never
      // answered again.
      const bool started = received->contains("\r\n\r\n");
      received->append(socket->readAll());
      if (!started && received->contains("\r\n\r\n")) {
        Answer(socket, *received);
      }
    });
    // Deleting the socket on disconnect also frees its buffer through the destroyed connection
    // above.
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }

  void Answer(QTcpSocket* socket, const QByteArray& head) {
    Request request;
    // Lines split on '\n' keep their '\r', which trimmed() removes. "GET /a HTTP/1.1" gives the
    // path "/a", and "Range: bytes=0-" gives the header "range" = "bytes=0-". A line with no
    // colon, or starting with one, is skipped.
    const QList<QByteArray> lines = head.left(head.indexOf("\r\n\r\n")).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.path = first.value(1).toStdString();
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const qsizetype colon = lines[i].indexOf(':');
      if (colon > 0) {
        request.headers[lines[i].left(colon).trimmed().toLower().toStdString()] =
            lines[i].mid(colon + 1).trimmed().toStdString();
      }
    }
    // The request is recorded before any reply, so a test also counts requests answered with a
    // reset or a 404.
    owner_.Record(request);
    const Reply reply = owner_.ReplyFor(request.path)
                            .value_or(Reply{404, "<html>Not found</html>", 0, std::nullopt});
    if (reply.reset) {
      // A linger time of zero makes the close a reset.
      const linger abortive{1, 0};
      ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive,
                   sizeof abortive);
      // With the zero linger set above, abort() makes the kernel send a reset rather than a normal
      // close.
      socket->abort();
      return;
    }
    // The socket is the timer's context, so the answer is dropped if the socket is destroyed
    // during the delay. The reply is copied into the lambda.
    QTimer::singleShot(reply.delayMilliSeconds, socket, [socket, reply] {
      // Only two status texts exist: "OK" for 200, and "Error" for any other status.
      QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) +
                        (reply.status == 200 ? " OK" : " Error") +
                        "\r\nContent-Type: application/octet-stream\r\n";
      // An endless body has no Content-Length, so the client can only stop by closing or by its
      // own limits.
      if (!reply.endless) {
        head += "Content-Length: " + QByteArray::number(static_cast<qsizetype>(reply.body.size())) +
                "\r\n";
      }
      socket->write(head + "Connection: close\r\n\r\n");
      if (reply.endless) {
        SendEndlessly(socket, QByteArray::fromStdString(reply.body));
      } else if (reply.trickleMilliSeconds > 0) {
        Trickle(socket, QByteArray::fromStdString(reply.body), reply.trickleMilliSeconds);
      } else {
        // dropAfter is capped at the body's size. For a 10-byte body with dropAfter 4, four bytes
        // are sent and the connection closes, while Content-Length still says 10.
        const std::size_t sent = reply.dropAfter.value_or(reply.body.size());
        socket->write(reply.body.data(), static_cast<qint64>(std::min(sent, reply.body.size())));
        socket->disconnectFromHost();
      }
    });
  }

  // Writes `chunk` again and again while the client reads, within the server's bounds.
  static void SendEndlessly(QTcpSocket* socket, const QByteArray& chunk) {
    // The timer is parented to the socket and is deleted with it.
    auto* timer = new QTimer(socket);
    // The start time and byte count sit in shared_ptrs, so every timeout call of the copied lambda
    // updates the same values.
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    auto sent = std::make_shared<std::size_t>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, since, sent, chunk] {
      // Stops when the client has gone, when 64 MiB have been queued, or when 20 seconds have
      // passed.
      if (socket->state() != QAbstractSocket::ConnectedState || *sent >= kEndlessBytes ||
          since->elapsed() > kEndlessMilliSeconds) {
        timer->stop();
        socket->disconnectFromHost();
        return;
      }
      // Each tick tops the send queue up to about 1 MiB. sent counts bytes queued, not bytes the
      // client received.
      while (socket->bytesToWrite() < 1024 * 1024 && *sent < kEndlessBytes) {
        socket->write(chunk);
        *sent += static_cast<std::size_t>(chunk.size());
      }
    });
    timer->start(1);
  }

  // Writes one byte of `body` every `milliSeconds`, then closes.
  static void Trickle(QTcpSocket* socket, const QByteArray& body, int milliSeconds) {
    auto* timer = new QTimer(socket);
    auto next = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, body, next] {
      // Also ends an empty body at the first tick, closing without writing anything.
      if (socket->state() != QAbstractSocket::ConnectedState || *next >= body.size()) {
        timer->stop();
        socket->disconnectFromHost();
        return;
      }
      // Writes the byte at *next, then advances the index.
      socket->write(body.mid((*next)++, 1));
    });
    timer->start(milliSeconds);
  }

  TestHttpServer& owner_;
};

// The thread holds a reference to this server for Record and ReplyFor. port.get() blocks until
// run() has listened.
TestHttpServer::TestHttpServer() : thread_(new Thread(*this)) {
  std::future<quint16> port = thread_->listening.get_future();
  thread_->start();
  port_ = port.get();
}

TestHttpServer::~TestHttpServer() {
  // quit() ends the thread's exec(), and wait() lets run() return and destroy the server before
  // the thread object is deleted.
  thread_->quit();
  thread_->wait();
  delete thread_;
}

std::string TestHttpServer::Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

void TestHttpServer::Serve(const std::string& path, Reply reply) {
  const std::lock_guard<std::mutex> lock(mutex_);
  replies_[path] = std::move(reply);
}

void TestHttpServer::Remove(const std::string& path) {
  const std::lock_guard<std::mutex> lock(mutex_);
  replies_.erase(path);
}

std::vector<TestHttpServer::Request> TestHttpServer::Requests() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

int TestHttpServer::RequestsFor(const std::string& path) const {
  int count = 0;
  // Requests() returns a copy taken under the lock, so the counting runs unlocked.
  for (const Request& request : Requests()) {
    count += request.path == path ? 1 : 0;
  }
  return count;
}

std::optional<TestHttpServer::Reply> TestHttpServer::ReplyFor(const std::string& path) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto found = replies_.find(path);
  // Returns a copy, so the server thread uses the reply after the lock is released.
  return found == replies_.end() ? std::nullopt : std::optional<Reply>(found->second);
}

void TestHttpServer::Record(Request request) {
  const std::lock_guard<std::mutex> lock(mutex_);
  requests_.push_back(std::move(request));
}

// Listens on a free port and closes it at once, leaving an address that refuses connections.
std::string TestHttpServer::ClosedAddress() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return "http://127.0.0.1:" + std::to_string(port);
}
