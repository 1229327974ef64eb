// The exchange over real loopback sockets: an answer read whole, and the limits that give up on
// a service that refuses, never answers or answers without end.
#include "http_exchange.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace vbench {
namespace {

// A TCP socket on 127.0.0.1 and a free port; listening only when asked, so that a socket bound
// but not listening refuses every connection.
class LoopbackSocket {
 public:
  explicit LoopbackSocket(bool listening) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        (listening && listen(fd_, 4) != 0)) {
      ADD_FAILURE() << "cannot open a socket on 127.0.0.1";
    }
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackSocket() { close(fd_); }
  int fd() const { return fd_; }
  ServiceAddress address() const {
    ServiceAddress address;
    address.host = "127.0.0.1";
    address.port = port_;
    return address;
  }

 private:
  int fd_;
  std::uint16_t port_ = 0;
};

// Accepts one connection, reads the request's head and sends `answer`, then `endless` bytes
// more in a loop until the peer goes, and closes.
void serveOnce(int listener, const std::string& answer, bool endless, std::string& request) {
  const int connection = accept(listener, nullptr, nullptr);
  if (connection < 0) return;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
    if (count <= 0) break;
    request.append(buffer, static_cast<std::size_t>(count));
  }
  send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
  const std::string filler(4096, 'x');
  while (endless && send(connection, filler.data(), filler.size(), MSG_NOSIGNAL) > 0) {
  }
  close(connection);
}

TEST(HttpExchange, SendsTheRequestAndReadsTheAnswer) {
  const LoopbackSocket service(true);
  std::string request;
  std::thread server(serveOnce, service.fd(),
                     "HTTP/1.1 201 Created\r\nContent-Length: 8\r\nConnection: close\r\n\r\n"
                     "{\"id\":1}",
                     false, std::ref(request));
  HttpAnswer answer;
  const std::string sent = "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n";
  EXPECT_EQ(exchangeHttp(service.address(), sent, ExchangeLimits(), answer), "");
  server.join();
  EXPECT_EQ(request, sent);
  EXPECT_EQ(answer.status, 201);
  EXPECT_EQ(answer.body, "{\"id\":1}");
}

TEST(HttpExchange, GivesUpWithinItsLimits) {
  const LoopbackSocket refusing(false);
  HttpAnswer answer;
  EXPECT_EQ(exchangeHttp(refusing.address(), "GET / HTTP/1.1\r\n\r\n", ExchangeLimits(), answer),
            "cannot connect to 127.0.0.1:" + std::to_string(refusing.address().port) +
                ": Connection refused");

  // Accepted by the system's listen queue, never answered.
  const LoopbackSocket silent(true);
  ExchangeLimits quick;
  quick.totalMs = 300;
  EXPECT_EQ(exchangeHttp(silent.address(), "GET / HTTP/1.1\r\n\r\n", quick, answer),
            "no whole answer within 0.3 s");

  const LoopbackSocket endless(true);
  std::string request;
  std::thread server(serveOnce, endless.fd(), "HTTP/1.1 200 OK\r\n\r\n", true, std::ref(request));
  ExchangeLimits small;
  small.maxAnswerBytes = 16 * 1024;
  EXPECT_EQ(exchangeHttp(endless.address(), "GET / HTTP/1.1\r\n\r\n", small, answer),
            "the answer is larger than 16 KB");
  server.join();

  const LoopbackSocket closing(true);
  std::thread quiet(serveOnce, closing.fd(), "", false, std::ref(request));
  EXPECT_EQ(exchangeHttp(closing.address(), "GET / HTTP/1.1\r\n\r\n", ExchangeLimits(), answer),
            "the service closed the connection without an answer");
  quiet.join();

}

}  // namespace
}  // namespace vbench
