#pragma once

#include <QObject>
#include <QTcpServer>
#include <functional>
#include <optional>
#include <string>

#include "http_request.h"
#include "http_response.h"

namespace results_server {

// Serves HTTP/1.1 on a listening socket: every request is read within bounds (HttpRequestReader,
// a 1 MB body) and time (10 s from its first byte; an idle kept-alive connection is closed after
// 10 s too), then answered by the handler - at once, or later through the function it is given
// (the connection reads its next request only after that). At most kMaxConnections are open at
// once; more wait in the listen queue.
class HttpServer : public QObject {
  Q_OBJECT

 public:
  using Respond = std::function<void(const HttpResponse& response)>;
  // The answer, or nothing when the handler keeps `later` to answer with.
  using Handler = std::function<std::optional<HttpResponse>(
      const HttpRequest& request, const std::string& peer, Respond later)>;

  static constexpr int kMaxConnections = 256;
  static constexpr int kTimeoutMs = 10000;
  static constexpr std::size_t kMaxBody = 1024 * 1024;

  HttpServer(Handler handler, QObject* parent = nullptr);
  ~HttpServer() override;

  bool Listen(const QHostAddress& address, quint16 port);
  QString errorString() const { return server_.errorString(); }
  quint16 port() const { return server_.serverPort(); }

 private:
  void Accept();

  QTcpServer server_;
  Handler handler_;
  int open_ = 0;
  bool stopping_ = false;
};

}  // namespace results_server
