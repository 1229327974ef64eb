#pragma once

#include <QObject>
#include <QTcpServer>
#include <functional>
#include <string>

#include "http_request.h"
#include "http_response.h"

namespace results_server {

// Serves HTTP/1.1 on a listening socket: every request is read within bounds (HttpRequestReader,
// a 1 MB body) and time (10 s from its first byte; an idle kept-alive connection is closed after
// 10 s too), then answered by the handler. At most kMaxConnections are open at once; more wait in
// the listen queue.
class HttpServer : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<HttpResponse(const HttpRequest& request, const std::string& peer)>;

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
