/*
 * Sends one text per connection. SendR stores the text and connects, the connected handler writes
 * it in one call, and the bytesWritten handler closes once nothing is left to write. Finish runs a
 * local event loop until the socket is unconnected or the timeout passes.
 */
#include "frm_send.h"

#include <QEventLoop>
#include <QTimer>

namespace session {

frmSend::frmSend(QObject* parent) : QObject(parent) {
  connect(&Winsock1, &QTcpSocket::connected, this,
          [this] { Winsock1.write(sendtext.data(), static_cast<qint64>(sendtext.size())); });
  connect(&Winsock1, &QTcpSocket::bytesWritten, this, [this] {
    if (Winsock1.bytesToWrite() == 0) {
      Winsock1.disconnectFromHost();
    }
  });
}

void frmSend::SendR(const std::string& SendStrg, const std::string& host, quint16 port) {
  sendtext = SendStrg;
  // abort drops an earlier connection and its unwritten data at once, so only the text stored
  // above is written next.
  Winsock1.abort();
  Winsock1.connectToHost(QString::fromStdString(host), port);
}

void frmSend::Finish(int timeoutMs) {
  if (Winsock1.state() == QAbstractSocket::UnconnectedState) {
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  connect(&Winsock1, &QAbstractSocket::stateChanged, &loop, [&loop](auto state) {
    if (state == QAbstractSocket::UnconnectedState) {
      loop.quit();
    }
  });
  loop.exec();
}

}  // namespace session
