#pragma once

#include <QDir>
#include <QProcess>
#include <QTemporaryFile>
#include <QTcpSocket>
#include <map>
#include <string>
#include <vector>

namespace results_server {

// A vantora-results process on free loopback ports, stopped when this object goes.
class RunningServer {
 public:
  // Starts the program with `--db database`, HTTP and TCP on port 0 and the extra arguments;
  // false (with the program's output in `failure`) when it does not come up.
  bool Start(const std::string& database, const std::vector<std::string>& extra = {});
  ~RunningServer();

  quint16 httpPort() const { return httpPort_; }
  quint16 tcpPort() const { return tcpPort_; }
  std::string failure;
  // What the program wrote to standard error so far.
  std::string Errors();

 private:
  QTemporaryFile errors_{QDir::tempPath() + "/vantora-results-errors-XXXXXX"};
  QProcess process_;
  quint16 httpPort_ = 0;
  quint16 tcpPort_ = 0;
};

struct Reply {
  int status = 0;  // 0: no answer
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

// Sends raw bytes to the HTTP port and reads the answer until the server closes the connection.
Reply Exchange(quint16 port, const std::string& bytes, int timeoutMs = 15000);
// A request with "Connection: close".
Reply Request(quint16 port, const std::string& method, const std::string& target,
              const std::string& body = "", const std::vector<std::string>& headers = {});
// Sends bytes over one TCP connection and closes it, as the desktop program sends a Full Test.
void SendOverTcp(quint16 port, const std::string& bytes);

}  // namespace results_server
