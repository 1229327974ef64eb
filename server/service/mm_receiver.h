#pragma once

#include <QObject>
#include <QTcpServer>
#include <functional>
#include <string>

namespace results_server {

// Receives Full Tests the way the desktop program sends them: one TCP connection carrying "MM"
// and the Full Test file's text, ended by the sender closing it. Nothing is sent back. A message
// that does not begin with "MM", grows beyond 1 MB or takes longer than 10 s is dropped and the
// connection closed; a complete one goes to the handler with the text after "MM".
class MmReceiver : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void(const std::string& text, const std::string& peer)>;
  // Told why a connection's message was dropped.
  using Dropped = std::function<void(const std::string& why, const std::string& peer)>;

  static constexpr int kMaxConnections = 256;
  static constexpr int kTimeoutMs = 10000;
  static constexpr qint64 kMaxMessage = 1024 * 1024;

  MmReceiver(Handler handler, Dropped dropped, QObject* parent = nullptr);
  ~MmReceiver() override;

  bool Listen(const QHostAddress& address, quint16 port);
  QString errorString() const { return server_.errorString(); }
  quint16 port() const { return server_.serverPort(); }

 private:
  void Accept();

  QTcpServer server_;
  Handler handler_;
  Dropped dropped_;
  int open_ = 0;
  bool stopping_ = false;
};

}  // namespace results_server
