/*
 * Starts the results program as a child process on loopback port 0 and learns its real HTTP and
 * TCP ports from the lines it prints on standard output. Its standard error goes to a temporary
 * file, which Errors reads back. Exchange writes raw bytes to a port and parses the HTTP answer by
 * hand. Request builds such bytes with Connection: close, and SendOverTcp sends bytes over one
 * connection without reading any answer. Start must succeed before the port getters hold real
 * ports, and the destructor stops the process.
 */
#include "running_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

namespace results_server {

bool RunningServer::Start(const std::string& database, const std::vector<std::string>& extra) {
  QStringList arguments = {"--db", QString::fromStdString(database), "--http", "127.0.0.1:0",
                           "--tcp", "127.0.0.1:0"};
  for (const std::string& argument : extra) arguments << QString::fromStdString(argument);
  // Standard output is the read channel, so waitForReadyRead and the port matching below watch
  // standard output only.
  process_.setReadChannel(QProcess::StandardOutput);
  // The temporary file is opened first so that it has a unique name before the child is told to
  // write its errors there.
  if (!errors_.open()) {
    failure = "cannot make a file for the program's errors";
    return false;
  }
  process_.setStandardErrorFile(errors_.fileName());
  process_.start(VANTORA_RESULTS_PROGRAM, arguments);
  QByteArray output;
  QElapsedTimer clock;
  clock.start();
  const QRegularExpression http("http://127\\.0\\.0\\.1:(\\d+)/");
  const QRegularExpression tcp("tcp 127\\.0\\.0\\.1:(\\d+)");
  // Polls for up to 30 seconds in 200 ms waits. It stops early only when no data arrived and the
  // process has exited, so a program that dies at start fails fast.
  while (clock.elapsed() < 30000) {
    if (!process_.waitForReadyRead(200) && process_.state() == QProcess::NotRunning) break;
    output += process_.readAllStandardOutput();
    // Each pass matches the whole output gathered so far, because a port line may arrive split
    // across two reads.
    const auto httpMatch = http.match(QString::fromUtf8(output));
    const auto tcpMatch = tcp.match(QString::fromUtf8(output));
    // Only the first two extra arguments are checked for "--tcp off". When they match, no TCP line
    // is awaited and tcpPort_ stays 0.
    const bool tcpOff = extra.size() >= 2 && extra[0] == "--tcp" && extra[1] == "off";
    if (httpMatch.hasMatch() && (tcpMatch.hasMatch() || tcpOff)) {
      httpPort_ = static_cast<quint16>(httpMatch.captured(1).toUInt());
      if (!tcpOff) tcpPort_ = static_cast<quint16>(tcpMatch.captured(1).toUInt());
      return true;
    }
  }
  // On timeout or exit, failure holds both the standard output seen and the standard error file.
  failure = output.toStdString() + Errors();
  return false;
}

RunningServer::~RunningServer() {
  // Asks the process to end with terminate and waits up to 10 s. If it is still running, it is
  // killed and waited on for up to 5 s more, so the process has ended before QProcess is
  // destroyed.
  if (process_.state() != QProcess::NotRunning) {
    process_.terminate();
    if (!process_.waitForFinished(10000)) process_.kill();
    process_.waitForFinished(5000);
  }
}

// Reopens the file by name and reads everything the child has written so far; if the open fails,
// the result is an empty string.
std::string RunningServer::Errors() {
  QFile file(errors_.fileName());
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

Reply Exchange(quint16 port, const std::string& bytes, int timeoutMs) {
  QTcpSocket socket;
  socket.connectToHost("127.0.0.1", port);
  Reply reply;
  // A reply with status 0 means the connection failed within 5 s; it also comes back when no blank
  // line ending the headers arrives.
  if (!socket.waitForConnected(5000)) return reply;
  socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
  QByteArray received;
  QElapsedTimer clock;
  clock.start();
  // Read until the peer closes, or until the body its Content-Length announces is complete.
  int headEnd = -1;
  qsizetype expected = -1;
  while (socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < timeoutMs) {
    socket.waitForReadyRead(100);
    received += socket.readAll();
    // The head is cut at the blank line and lowercased, and the header is searched after a newline
    // so the status line cannot match; 16 is the length of "\ncontent-length:". If that header is
    // last, no '\r' follows it in the cut head, indexOf gives -1, and mid with a negative length
    // takes the rest. For example, "content-length: 12" sets expected to 12.
    if (headEnd < 0 && (headEnd = received.indexOf("\r\n\r\n")) >= 0) {
      const QByteArray head = received.left(headEnd).toLower();
      const int length = head.indexOf("\ncontent-length:");
      if (length >= 0) {
        expected = head.mid(length + 16, head.indexOf('\r', length + 1) - length - 16).trimmed().toLongLong();
      }
    }
    // Without a Content-Length, the loop runs until the peer closes or timeoutMs passes.
    if (headEnd >= 0 && expected >= 0 && received.size() - headEnd - 4 >= expected) break;
  }
  // A last read picks up bytes that arrived together with the close.
  received += socket.readAll();
  headEnd = received.indexOf("\r\n\r\n");
  if (headEnd < 0) return reply;
  const QList<QByteArray> lines = received.left(headEnd).split('\n');
  // The status is the second space-separated word of the first line, so "HTTP/1.1 404 Not Found"
  // gives 404. A missing word gives 0.
  reply.status = lines.front().split(' ').value(1).toInt();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    // Each line still ends in '\r', which trimmed removes from the value. Names are lowercased,
    // and a repeated name keeps its last value.
    const int colon = lines[i].indexOf(':');
    reply.headers[lines[i].left(colon).toLower().toStdString()] =
        lines[i].mid(colon + 1).trimmed().toStdString();
  }
  reply.body = received.mid(headEnd + 4).toStdString();
  return reply;
}

Reply Request(quint16 port, const std::string& method, const std::string& target,
              const std::string& body, const std::vector<std::string>& headers) {
  // Connection: close makes the server end the connection, which Exchange treats as the end of the
  // answer.
  std::string bytes = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
  for (const std::string& header : headers) bytes += header + "\r\n";
  // A POST always announces Content-Length, even 0; other methods announce it only when they carry
  // a body.
  if (!body.empty() || method == "POST") bytes += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return Exchange(port, bytes + "\r\n" + body);
}

// Blocks until every byte is written, then closes and waits for the disconnect. The server has
// therefore seen the end of the stream before this returns. A failed connect sends nothing and
// reports nothing.
void SendOverTcp(quint16 port, const std::string& bytes) {
  QTcpSocket socket;
  socket.connectToHost("127.0.0.1", port);
  if (!socket.waitForConnected(5000)) return;
  socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
  while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(5000)) {
  }
  socket.disconnectFromHost();
  if (socket.state() != QAbstractSocket::UnconnectedState) socket.waitForDisconnected(5000);
}

}  // namespace results_server
